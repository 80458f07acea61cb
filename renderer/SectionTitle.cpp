#include "renderer/SectionTitle.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFlow.h"
#include "renderer/TextFit.h"

namespace {

constexpr int kTitleFloorSize = 8;

} // namespace

PlacedTitle DrawSectionTitle(GF_WachlarzDraw& draw, const QString& title, const QString& font, int colour, double spaceCm)
{
    const FontSlot slot = draw.SelectFont(font, title, colour);
    const QRectF box = PrintableBox(draw);
    PlacedTitle placed;
    placed.Top = box.top() + draw.CmToUnits(spaceCm);
    const FittedText fitted = FitText(draw, slot.Id, title, slot.Size, box.width(), FitRule{kTitleFloorSize});
    placed.LineHeight = fitted.LineHeight;
    placed.Lines = int(fitted.Lines.size());
    placed.Bottom = placed.Top + DrawFitted(draw, slot.Id, fitted, 1, box.left(), placed.Top, box.width());
    return placed;
}
