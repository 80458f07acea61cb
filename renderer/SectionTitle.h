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

// Draws a section's title centred across the printable width at spaceCm below the top margin
// (never lower than the page frame lets a section open), in its font and colour, on as many
// lines as a quarter of the page holds: a word wider than the page or lines beyond that shrink
// the title, never below 8 points, and what still passes is cut with an ellipsis. Every title
// of the book's sections is drawn here.
PlacedTitle DrawSectionTitle(GF_WachlarzDraw& draw, const QString& title, const QString& font, int colour, double spaceCm);
