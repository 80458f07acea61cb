#pragma once

#include <QString>
#include <QtGlobal>

class GF_WachlarzDraw;
class GF_WachlarzProjekt;
class VX_Baza;
class VX_Osoba;
struct BookContext;

// The list of persons of the ancestors book: entry blocks per generation that double as forms
// to complete by hand, with rounded ancestor-number fields, photographs or empty frames and
// texts written on dashed writing lines.

// Kinds of entry block.
enum PersonsListBlockKind {
    ProbandBlock = 1,
    CoupleBlock = 2,  // with photographs, two per page
    CompactBlock = 3  // without photographs, four per page
};

// The whole section of the book, from a new page.
void DrawPersonsList(GF_WachlarzDraw& draw, const BookContext& book);

// One entry block for the couple of ancestor numbers (first the man, second the woman; -1 none)
// at its slot on the page; a proband block shows the database person of personId.
void DrawPersonsListBlock(GF_WachlarzDraw& draw, const BookContext& book, int generation, qint64 first, qint64 second,
                          int slot, int kind, int personId);

// A rounded field with the number (-1 shows "1"), centred vertically on y: a left field
// begins at x, a right field ends there. Beside it the numbers of the person's parents.
// The field's width: 14 mm, or the number's width + 2 mm when that is wider.
double DrawNumberField(GF_WachlarzDraw& draw, const BookContext& book, qint64 number, double x, double y, bool left);

// The picture of the photo id, else of the person's default photograph, else the avatar when
// the project asks for it, fitted into the frame; false when nothing was drawn.
bool DrawListPicture(GF_WachlarzDraw& draw, VX_Baza& base, int photoId, const VX_Osoba* person, double x, double y,
                     double width, double height);

// Line 1 (and 100) the name ("N.N." for a person the data names not), 2 the birth, 3 the
// death of the person, as the person's chart frame writes them; "" otherwise, for no person,
// a place without a person and in an empty book.
QString PersonEntryLine(const VX_Osoba* person, int line, const QString& birthPrefix, const QString& deathPrefix,
                        bool emptyBook);
bool IsEmptyBook(const GF_WachlarzProjekt& project);

// The date ("?" when not given) and place of the union that links the ancestor to its child,
// after "∞ "; "" when neither is known.
QString MarriageLine(const VX_Baza& base, const VX_Osoba* person);
// "ø " and the end's date and place ("ø ?" when neither is known) when that union ended and
// the book shows divorces.
QString DivorceLine(const GF_WachlarzProjekt& project, const VX_Baza& base, const VX_Osoba* person);
