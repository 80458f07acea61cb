#include "renderer/PageFrame.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HeaderFooter.h"
#include "renderer/PageBackground.h"
#include "renderer/PageSetup.h"
#include "renderer/PdfStateGuard.h"

#include <algorithm>

PageFrame::PageFrame(GF_WachlarzDraw& draw) : m_draw(draw) {}

void PageFrame::BeginPage()
{
    m_draw.AppendPage();
    FurnishPage(m_draw, true, true, true, true);
    Y = Continuation();
}

void PageFrame::BeginBarePage(bool backgroundFull)
{
    m_draw.AppendPage();
    FurnishPage(m_draw, false, false, true, backgroundFull);
    Y = Continuation();
}

QRectF PageFrame::Box() const
{
    const GF_WachlarzProjekt& project = *m_draw.Projekt;
    const double top = m_draw.CmToUnits(project.PageMarginTop);
    const double bottom = m_draw.PageHeight - m_draw.CmToUnits(project.PageMarginBottom);
    const double left = m_draw.LeftMargin();
    const double right = m_draw.PageWidth - m_draw.RightMargin();
    return QRectF(QPointF(left, top), QPointF(std::max(left, right), std::max(top, bottom)));
}

double PageFrame::Bottom() const
{
    const QRectF box = Box();
    return std::max(box.top(), box.bottom() - m_draw.MmToUnits(kFooterReserveMm));
}

void PageFrame::SetContinuation(double top)
{
    m_continuation = top;
}

double PageFrame::Continuation() const
{
    return m_continuation < 0.0 ? Top() : HighestOpening(m_continuation);
}

double PageFrame::HighestOpening(double top) const
{
    const double first = Top();
    return std::clamp(top, first, first + std::max(0.0, Bottom() - first) / 2.0);
}

bool PageFrame::Fits(double height) const
{
    // a block that ends exactly on the bottom of the content fits
    return Y + height <= Bottom();
}

bool PageFrame::Breaks(double height) const
{
    // a block taller than a whole page would begin page after page: it begins one and goes
    // on from there
    return !Fits(height) && !(height > Bottom() - Continuation() && Y <= Continuation());
}

bool PageFrame::Place(double height)
{
    if (!Breaks(height))
        return false;
    BeginPage();
    return true;
}

void FurnishPage(GF_WachlarzDraw& draw, bool footer, bool header, bool background, bool backgroundFull)
{
    SetupPage(draw, 1.0);
    const double bottom = draw.CmToUnits(draw.Projekt->PageMarginBottom);
    const double top = draw.CmToUnits(draw.Projekt->PageMarginTop);
    const int number = draw.PrintedPageNumber();
    // one group, first on the page: the furniture leaves nothing behind for the content
    PdfStateGuard keepCallersState(draw);
    if (background)
        DrawPageBackground(draw, backgroundFull);
    if (footer)
        DrawFooter(draw, number, draw.LeftMargin(), draw.PageWidth - draw.RightMargin(), draw.PageHeight - bottom);
    if (header)
        DrawHeader(draw, number, draw.LeftMargin(), draw.PageWidth - draw.RightMargin(), top);
}

// --- the renderer's pages ---

int GF_WachlarzDraw::PrintedPageNumber() const
{
    return Document->PageCount() - 1 - FrontPages;
}

void GF_WachlarzDraw::AppendPage()
{
    // The document's empty first page goes before the book is saved: it is not counted.
    Run.CheckPages(Document->PageCount());
    // a page store that could not write stops the book now, not when it is saved
    if (const QString error = Document->PagesError(); !error.isEmpty())
        throw DocumentFailed(error);
    Document->AddPage();
    Run.Report(Document->PageCount() - 1);
}

void GF_WachlarzDraw::TellProgress() const
{
    Run.Report(Document->PageCount() - 1);
}
