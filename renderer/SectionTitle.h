#pragma once

#include <QString>

class GF_WachlarzDraw;

// Draws a section's title centred on one line at spaceCm below the top margin, in its font
// and colour, also when it is empty; the y just below that line.
double DrawSectionTitle(GF_WachlarzDraw& draw, const QString& title, const QString& font, int colour, double spaceCm);
