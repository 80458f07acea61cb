/*
 * Draws a section title at the top of the page frame's content box, fitted by FitText to the box's
 * width with 8 as the floor size, and returns its top, bottom, line height and line count.
 */
#include "renderer/SectionTitle.h"

#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFrame.h"
#include "renderer/TextFit.h"

#include <algorithm>

namespace {

constexpr int kTitleFloorSize = 8;
// A title takes at most this share of the content's height; what passes it is cut.
constexpr double kTitleShareOfPage = 0.25;

} // namespace

PlacedTitle DrawSectionTitle(GF_WachlarzDraw& draw, const QString& title, const QString& font, int colour, double spaceCm)
{
    const FontSlot slot = draw.SelectFont(font, title, colour);
    const PageFrame frame(draw);
    const QRectF box = frame.Box();
    PlacedTitle placed;
    placed.Top = frame.HighestOpening(box.top() + draw.CmToUnits(spaceCm));
    // The title gets a quarter of the height from the content top to the frame's bottom, but at
    // least one line at the floor size; 800 points of content give 200.
    const double room = std::max(draw.LineHeight(slot.Id, kTitleFloorSize),
                                 kTitleShareOfPage * (frame.Bottom() - box.top()));
    const FittedText fitted =
        FitText(draw, slot.Id, title, slot.Size, box.width(), FitRule{kTitleFloorSize, room, true});
    placed.LineHeight = fitted.LineHeight;
    placed.Lines = int(fitted.Lines.size());
    placed.Bottom = placed.Top + DrawFitted(draw, slot.Id, fitted, 1, box.left(), placed.Top, box.width());
    return placed;
}
