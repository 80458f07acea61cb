#pragma once

#include <QString>

class GF_WachlarzDraw;

// Draws marked-up text centred in a box, inside a margin on each side, at the largest whole
// size that fits: from the start size (or the renderer's BoxTextFixedSize when that is set)
// down a point at a time while a line is too long or the lines too high, never below 6
// points, then capped at the project's MaxFontSize. The text is laid out and drawn in the one
// face of fontId at the one size drawn, so what was measured is what is printed; blank lines
// take no room. Text that does not fit even at 6 points is cut: the lines that fit the box,
// the last of them and any word wider than the box ending in an ellipsis. Nothing is drawn in
// a box that the margins leave no room in.
void FitRichTextInBox(GF_WachlarzDraw& draw, int fontId, double startSize, const QString& text,
                      double x, double y, double width, double height, double margin);

// The text cut at its end so that, with an ellipsis after it, it is no wider than the width
// in the font at the size; the text itself when it fits.
QString ElideToWidth(GF_WachlarzDraw& draw, int fontId, int size, const QString& text, double width);
