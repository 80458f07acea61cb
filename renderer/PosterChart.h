#pragma once

#include <QImage>
#include <QString>

class GF_WachlarzDraw;

// Draws the poster page of gProjekt: the header lines, footer and ornament, the fan of
// ancestor columns on both halves, the centre panel with the proband or the couple, the
// children and the connectors, refilling the renderer's hit list in drawing order.
// Preview (exporting off): the page rendered at 72 x PreviewZoom dots per inch into
// PreviewImage, on the blank picture given when it is one of BlankPageImage for the page
// (PosterPageSize) at that resolution; the file name is not used. Export: the poster written to the file, on
// its outer frame, or with the project's PosterPrintVersion fitted to a plotter roll with
// its cut lines; the file is replaced only by a whole new poster. False, with nothing written
// and *message (when given) saying why, when there is no project, the sheet is too small for
// the boxes, no roll fits the print version, the drawing or writing throws (for want of
// memory, say) or the file cannot be written (an earlier file then stays as it was). Opens
// no window.
bool DrawPosterChart(GF_WachlarzDraw& draw, bool exporting, const QString& fileName,
                     QString* message = nullptr, QImage blank = QImage());

// Loads the faces of the poster's fonts for the run, so that the next drawing finds them
// loaded: a step that can go first while other work (pictures decoded on other threads)
// is under way. Leaves the renderer's document and font slots of its drawing as they were.
void LoadPosterFonts(GF_WachlarzDraw& draw);
