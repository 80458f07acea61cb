#pragma once

#include <QString>

#include <functional>

class GF_WachlarzDraw;
class VX_Osoba;
class VX_Rodzina;
struct BookContext;

// The prose about a person's relatives: parents, unions with their spouses, ends and
// lengths, and children. A person described elsewhere in the book is a cross-reference:
// "<b>" name "<sup>" number "</sup></b>" (the ancestor number in the ancestors book, the
// descendant number text in the descendants book). While the project's IntroductionFlag (the
// plain-text switch) is on, names carry no markup, children lists no rules and children no
// life lines. Missing records never fail: they leave out their sentence.

// The ancestor number in decimal (ancestor mode) or the descendant number text.
QString PersonNumberText(const VX_Osoba& person, bool ancestorMode);

// "Jej rodzicami byli Jan Kowalski i Anna Nowak": both parents dead or both alive, else
// "Jej ojcem był Jan Kowalski, a matką jest Anna Nowak"; with one parent only that one
// ("Jej ojcem był Jan Kowalski"); "" without either. A parent is known when given with a
// database id: a blank place of the tree is nobody. Names are written by name.
QString ParentsWords(const QString& hisHer, const VX_Osoba* father, const VX_Osoba* mother,
                     const std::function<QString(const VX_Osoba&)>& name);

// " Jego rodzicami byli Jan Kowalski 2 i Anna Nowak 3." with cross-references, or the known
// parent alone; "" when neither is found (in the book's tree by ancestor number in ancestor
// mode, else in its database).
QString ParentsSentence(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, bool ancestorMode);

// The bold name, the life sentence and, when asked, the parents sentence.
QString RelatedPersonText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, bool withParents,
                          bool ancestorMode);

// The person's unions: SingleUnionText or MultipleUnionsText; "" without unions. With the
// name the paragraph begins with it; otherwise a leading blank and a closing CR LF as asked.
QString UnionsParagraph(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, bool withName,
                        bool leadingBlank, bool trailingLineBreak);
QString SingleUnionText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person);
QString MultipleUnionsText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person);

// "Związek małżeński zawarła", "Drugi związek małżeński zawarła", "5. związek zawarł" /
// "She married", "She married for the second time".
QString UnionOrdinalText(bool withOrdinal, int n, const VX_Osoba& person, bool marriage);
// "Związek zakończył się rozwodem 3 maja 1960 r. w Krakowie." or, with the ordinal, "Drugi
// związek małżeński zakończył się rozwodem."; "" for a union that did not end.
QString UnionEndText(GF_WachlarzDraw& draw, const VX_Rodzina& family, bool withOrdinal, int n);
// " Związek trwał 25 lat.": an ended union from its start to its end (unknown when either is
// missing), one not ended to the earlier death of its partners (nothing when none is known);
// "około" when the dates counted are not exact.
QString UnionDurationText(const VX_Rodzina& family, const VX_Osoba& person, const VX_Osoba* spouse);

// Whether a spouse entry of the descendants book has more to tell than the spouse's name:
// dates or places, parents, or fields of its own. One that has not is left out of the
// narrative, and the spouse's name in the partner's union carries no number.
bool SpouseEntryTells(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& entry);

// The children of a union after a colon: running (", " between, "." at the end) unless the
// project shows children as a list, then numbered lines, between rules with listRules.
QString ChildrenList(GF_WachlarzDraw& draw, const BookContext& book, const VX_Rodzina& family, bool listRules);

// "Jan Kowalski i Anna Nowak zawarli związek małżeński 5 maja 1950 r. w Krakowie, z którego
// urodziło się dwoje dzieci: ..."; "" without a union.
QString CoupleSentence(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& a, const VX_Osoba& b,
                       const VX_Rodzina* family);
QString CoupleChildrenSentence(GF_WachlarzDraw& draw, const BookContext& book, const VX_Rodzina& family,
                               const QString& text, const QString& separator, bool listRules, bool withList);
