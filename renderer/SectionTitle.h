#pragma once

#include <QString>

class GF_WachlarzDraw;

// Where a section's title stands on its page.
struct PlacedTitle {
    double Top = 0.0;         // the top of its first line
    double Bottom = 0.0;      // the bottom of its last line; Top for an empty title
    double LineHeight = 0.0;  // of the title's font
    int Lines = 0;
};

// Draws a section's title centred across the printable width at spaceCm below the top margin,
// in its font and colour, on as many lines as it takes: a word wider than the page shrinks
// the title, never below 8 points. Every title of the book's sections is drawn here.
PlacedTitle DrawSectionTitle(GF_WachlarzDraw& draw, const QString& title, const QString& font, int colour, double spaceCm);
