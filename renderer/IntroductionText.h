#pragma once

#include <QString>

class GF_WachlarzDraw;
class VX_Osoba;
struct BookContext;

// The generated introduction of a book, plain text with CR LF line breaks: the proband (or
// the probands, or the founding couple of a descendants book) with their life sentences and,
// when asked, their unions; the proband's parents; how many generations and persons the book
// covers; the oldest ancestor or the youngest descendant; an invitation to read. It reads the
// statistics of the book's tree, which must be computed first. Cross-reference numbers are dropped
// with the markup: in running text they would stick to the names. "" for a null person or one
// without an id.
QString IntroductionText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba* person, bool severalProbands,
                         bool withUnions);

// The introduction of a descendants book (the one IntroductionText gives in that edition).
// The project's plain-text switch is on only while the unions are told, and off afterwards.
QString DescendantsIntroText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person);
