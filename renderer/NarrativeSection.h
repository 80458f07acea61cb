#pragma once

#include <QString>

class GF_WachlarzDraw;
class VX_Osoba;
struct BookContext;

// The narrative section: every person of the book's tree told in prose, one
// generation after the other, each under its number label with an optional picture box.
// Draws from the current page of the open document; dates are written with month names
// while it runs. Leaves the renderer's rich-text fonts set to the description font.
// Empty, or why only the title was drawn: the text column beside the number labels and
// pictures is too small for the description font (TextColumnFits).
QString DrawNarrativeSection(GF_WachlarzDraw& draw, const BookContext& book);

// The text a person's block is measured with: the description ("1" when empty) and, on a
// new line, the unions text when there is one.
QString MeasuredDescription(const VX_Osoba& person);
