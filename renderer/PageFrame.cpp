#include "renderer/PageFrame.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HeaderFooter.h"
#include "renderer/PageBackground.h"
#include "renderer/PageSetup.h"
#include "renderer/PdfStateGuard.h"

#include <algorithm>
#include <exception>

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

FlowingLines FlowingLines::Paragraph(int count, double lineHeight)
{
    FlowingLines lines;
    for (int i = 0; i < count; ++i)
        lines.AddLine(lineHeight);
    return lines;
}

void FlowingLines::BeginParagraph(bool item)
{
    if (!m_lines.empty())
        m_items.push_back(item);
}

void FlowingLines::AddLine(double height, double gap)
{
    if (m_items.empty())
        m_items.push_back(false);
    m_lines.push_back({gap, height, int(m_items.size()) - 1, false});
}

void FlowingLines::MarkLeadIn()
{
    if (!m_lines.empty())
        m_lines.back().LeadIn = true;
}

bool FlowingLines::KeepsWithNext(int line) const
{
    if (line < 0 || line + 1 >= Count())
        return false;
    const int next = line + 1;
    if (line == 0 || next == Count() - 1 || m_lines[size_t(line)].LeadIn)
        return true;
    const int paragraph = m_lines[size_t(line)].Paragraph;
    if (m_lines[size_t(next)].Paragraph == paragraph) {
        // within a paragraph: an item keeps whole, other text its last two lines
        return Item(line) || next + 1 == Count() || m_lines[size_t(next + 1)].Paragraph != paragraph;
    }
    // between paragraphs: a list holds to the lines before and after it
    return Item(line) != Item(next);
}

double FlowingLines::Needed(int line) const
{
    if (line < 0 || line >= Count())
        return 0.0;
    const Line& first = m_lines[size_t(line)];
    if (KeepsWithNext(line - 1))
        return first.Height;
    double height = first.Height;
    for (int next = line; KeepsWithNext(next); ++next)
        height += m_lines[size_t(next + 1)].Gap + m_lines[size_t(next + 1)].Height;
    return height;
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
    ThrowPagesFailure();
    Document->AddPage();
    Run.Report(Document->PageCount() - 1);
}

void GF_WachlarzDraw::ThrowPagesFailure() const
{
    const QString error = Document->PagesError();
    if (error.isEmpty())
        return;
    // a failure of the writing thread is told as it would be on this one ("not enough memory")
    if (const std::exception_ptr failure = Document->PagesFailure())
        std::rethrow_exception(failure);
    throw DocumentFailed(error);
}

void GF_WachlarzDraw::TellProgress() const
{
    Run.Report(Document->PageCount() - 1);
}
