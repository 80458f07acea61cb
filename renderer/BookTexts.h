#pragma once

#include <QString>

class GF_WachlarzDraw;
class QJ_Tree;
class VX_Osoba;
struct BookContext;

// The characters every book's fonts hold whatever its persons: the angle signs of the
// scheme's links, the date qualifier words and the quotes and signs of the prose.
QString ExtraSubsetChars();

// Writes the name line and the description text of every person of the tree (the chart
// frames of the ancestors book and the descendants scheme draw them) and answers the
// characters the book's fonts must hold: those texts, the surnames and the fixed signs.
QString ComposeBookPersonTexts(GF_WachlarzDraw& draw, const BookContext& book);

// For a descendant placed a second time: the reference to the first placing ("zob. 6.37");
// empty for any other node.
QString FirstPlacingText(const QJ_Tree& tree, const VX_Osoba& person);

// The ancestors-book description of a chart frame: the birth line ("*" alone where the data
// tells nothing of it), the death line of a person known to be dead, the marriage and divorce
// lines; a place stands with "?" for a date the data does not give.
QString ChartDescriptionText(const BookContext& book, const VX_Osoba& person);

// Fills the book's index with every person of its tree that has a database id and is not a
// second placing: an entry under the surname and, for a woman known by another maiden name,
// one under that name; then sorts it.
// Dates are written "dd-MM-yyyy" with qualifier signs while it runs.
void FillBookIndex(GF_WachlarzDraw& draw, const BookContext& book);
