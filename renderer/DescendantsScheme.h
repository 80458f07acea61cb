#pragma once

#include <QString>
#include <QStringList>

class GF_WachlarzDraw;
class VX_Osoba;
struct BookContext;

// The descendants scheme of the descendants book: every descendant of the book's tree in
// tree order, indented by generation, under its number with its name line, description and
// union lines, joined to its parent by connector lines that are cut at the page edges (with
// both persons' numbers) when they cross pages. The name lines and
// descriptions are the book persons' NameLine and DescriptionText. Empty, or why only the
// title was drawn: the deepest generation's column is too small for the fonts (TextColumnFits).
QString DrawDescendantsScheme(GF_WachlarzDraw& draw, const BookContext& book);

// The union lines of a person into lines: per union an empty line, a "#i (children) " head
// when there are several, the marriage, divorce and spouse lines; a closing empty line.
// Empty for a person without unions.
void DescendantLineText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, QStringList& lines,
                        bool withoutSpouseLines);

// The birth and death of an entry and of a spouse: "*1914 Athens, +?".
QString SchemeLifeLine(const VX_Osoba& person);

// The height the union lines take at the width: emptyLineHeight for an empty line, nothing
// for a head, whose width the lines after it lose; other lines wrapped.
double UnionLinesHeight(GF_WachlarzDraw& draw, int fontId, int size, const QStringList& lines, double width,
                        double emptyLineHeight);
