#include "renderer/SectionTitle.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"

double DrawSectionTitle(GF_WachlarzDraw& draw, const QString& title, const QString& font, int colour, double spaceCm)
{
    draw.SelectFont(font, title, colour);
    draw.Document->SetTextAlign(1);
    const double lineHeight = draw.Document->LineHeight();
    const double top = draw.CmToUnits(draw.Projekt->PageMarginTop) + draw.CmToUnits(spaceCm);
    draw.DrawTextBox(draw.LeftMargin(), top, draw.PageWidth - draw.LeftMargin() - draw.RightMargin(), lineHeight, title, 1);
    return top + lineHeight;
}
