#pragma once

#include <QString>

class GF_WachlarzDraw;

// Draws marked-up text centred in a box, inside a margin on each side, at the largest size
// that fits: from the start size (or the renderer's BoxTextFixedSize when that is set) down a
// point at a time while a line is too long or the lines too high, stopping at 6 points, then
// capped at the project's MaxFontSize. The text is measured in the renderer's rich-text fonts
// and each line drawn in the font of fontId, centred and shrunk to the width when needed;
// blank lines take no room. The size drawn at is recorded in BoxTextSmallestSize when smaller.
// Nothing is drawn in a box that the margins leave no room in.
void FitRichTextInBox(GF_WachlarzDraw& draw, int fontId, double startSize, const QString& text,
                      double x, double y, double width, double height, double margin);
