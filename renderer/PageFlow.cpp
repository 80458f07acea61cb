#include "renderer/PageFlow.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HeaderFooter.h"
#include "renderer/PageBackground.h"
#include "renderer/PageSetup.h"
#include "renderer/PdfStateGuard.h"

#include <algorithm>

QRectF PrintableBox(GF_WachlarzDraw& draw)
{
    const double top = draw.CmToUnits(draw.Projekt->PageMarginTop);
    const double bottom = draw.PageHeight - draw.CmToUnits(draw.Projekt->PageMarginBottom);
    const double left = draw.LeftMargin();
    const double right = draw.PageWidth - draw.RightMargin();
    return QRectF(QPointF(left, top), QPointF(std::max(left, right), std::max(top, bottom)));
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

void ForcedPage(GF_WachlarzDraw& draw, bool headerAndFooter)
{
    draw.AppendPage();
    FurnishPage(draw, headerAndFooter, headerAndFooter, true, true);
}

void BlankPage(GF_WachlarzDraw& draw)
{
    draw.AppendPage();
    FurnishPage(draw, false, false, true, true);
}

bool PlaceBlock(GF_WachlarzDraw& draw, double& y, double height, double continueAt)
{
    // a block taller than a whole page would begin page after page: it begins one page and
    // goes on from there
    const double page = RoomBelow(draw, continueAt);
    const double needed = height > page ? (y > continueAt ? page : 0.0) : height;
    if (!draw.NewPageAt(y, needed, true, true, true, true))
        return false;
    y = continueAt;
    return true;
}

double RoomBelow(GF_WachlarzDraw& draw, double y)
{
    return draw.PageHeight - draw.CmToUnits(draw.Projekt->PageMarginBottom) - y;
}

// --- the renderer's own page flow ---

bool GF_WachlarzDraw::PageBreakNeeded(double y, double needed) const
{
    const double bottom = CmToUnits(Projekt->PageMarginBottom);
    // a block that ends exactly on the bottom margin fits
    return !(PageHeight - (bottom + needed) >= y);
}

bool GF_WachlarzDraw::NewPageAt(double y, double needed, bool footer, bool header, bool background, bool backgroundFull)
{
    if (!PageBreakNeeded(y, needed))
        return false;
    AppendPage();
    FurnishPage(*this, footer, header, background, backgroundFull);
    return true;
}

bool GF_WachlarzDraw::NewPageIfNeeded(double y, double neededMm, bool footer, bool header)
{
    return NewPageAt(y, MmToUnits(neededMm), footer, header, true, true);
}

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
