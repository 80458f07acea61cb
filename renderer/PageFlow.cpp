#include "renderer/Gfwachlarzdraw.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/HeaderFooter.h"
#include "renderer/PageBackground.h"
#include "renderer/PageSetup.h"
#include "renderer/PdfStateGuard.h"

bool GF_WachlarzDraw::PageBreakNeeded(double y, double needed) const
{
    const double bottom = CmToUnits(Projekt->PageMarginBottom);
    // a block that ends exactly on the bottom margin fits
    return !(PageHeight - (bottom + needed) >= y);
}

bool GF_WachlarzDraw::NewPageAt(double y, double needed, bool footer, bool header, bool background,
                                bool backgroundFull)
{
    if (!PageBreakNeeded(y, needed))
        return false;
    Document->AddPage();
    SetupPage(*this, 1.0);
    const double bottom = CmToUnits(Projekt->PageMarginBottom);
    const double top = CmToUnits(Projekt->PageMarginTop);
    const int number = PrintedPageNumber();
    PdfStateGuard keepCallersState(*Document);
    if (background)
        DrawPageBackground(*this, backgroundFull);
    if (footer)
        DrawFooter(*this, number, LeftMargin(), PageWidth - RightMargin(), PageHeight - bottom);
    if (header)
        DrawHeader(*this, number, LeftMargin(), PageWidth - RightMargin(), top);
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
