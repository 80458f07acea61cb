#pragma once

#include <QSizeF>
#include <QString>

class GF_WachlarzDraw;
class PageFrame;
struct FontSlot;

// Scales of SetupPage besides 1.0 (books, previews and the poster's own page).
constexpr double kPosterOuterFrameScale = -1.0;  // the poster at its outer frame size
constexpr double kPosterRollScale = -100.0;      // the outer frame fitted to a plotter roll

// Plotter roll widths in centimetres, tried in this order.
constexpr double kPlotterRollWidths[] = {42.0, 84.1, 91.4};

// Sets up the selected page of the renderer's document: its size from the project (in the
// poster edition widened or heightened to the inner frame's proportions, or the outer frame
// size, or that fitted to a roll), the viewer preferences, and for scale 1.0 the renderer's
// page width and height. A side that is not positive becomes A4's and one above the PDF limit
// (200 inches) is cut to it; any scale not positive other than the two poster scales counts
// as 1.0. False, with the page untouched, only when a poster fits no plotter roll.
bool SetupPage(GF_WachlarzDraw& draw, double scale);

// The page in points SetupPage(draw, 1.0) sets up, worked out without a document.
QSizeF PosterPageSize(const GF_WachlarzDraw& draw);

// Fits a page of width x height points onto a roll of rollWidthCm: the height goes across
// the roll when it fits there, otherwise the width; the side across grows to the full roll
// width and the renderer's print length becomes the other side in centimetres. Already
// fitted answers true and changes nothing; false when neither side fits.
bool FitToPlotterRoll(GF_WachlarzDraw& draw, bool alreadyFitted, double rollWidthCm,
                      double& width, double& height);

// The least a section's text column holds on every page: this many letters of the font
// across, and this many of its lines between the frame's continuation top and the bottom of
// its content.
constexpr int kMinColumnLetters = 10;
constexpr int kMinColumnLines = 3;

// True when a column of the width (points), whose text starts at the frame's continuation top
// on every page, holds the least text above in the font. Otherwise the section is refused:
// message names the section and says what to change, the same note is placed at the frame's
// cursor in a plain 10 pt face (on the next page when it has no room there), and the section
// is to draw nothing more.
bool TextColumnFits(GF_WachlarzDraw& draw, PageFrame& frame, const QString& section, double width, const FontSlot& font,
                    QString& message);
