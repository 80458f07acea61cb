#pragma once

#include "foundation/TextFormat.h"

#include <QString>

#include <initializer_list>

class GF_WachlarzDraw;
class VX_Osoba;
class VX_Rodzina;
class VXData;

// The small builders of the book's prose. Every word is a text of the language, so the
// Polish forms (sex, tense, case, number) can be translated; a person who is not a woman
// (a man or sex not given) takes the masculine form.

// The key's text used as a format, filled by the checked formatter: a translator's text with
// other conversions than ours still reads, and never crashes.
QString LangFormat(const QString& key, std::initializer_list<FormatArg> args);

// The blank that keeps a short word with the next one ("i\u00A0Anna").
inline constexpr QChar kNoBreakSpace{0x00A0};
// A person's name as the sections write it, in the renderer's name mode.
QString BookName(const GF_WachlarzDraw& draw, const VX_Osoba& person);

// The text with its first character in upper case.
QString UpperFirst(const QString& text);

// The prose with one full stop where a sentence ends after a word that ends in one ("N.N.",
// "1950 r."): of two stops with only bold or superscript marks between them the second goes;
// an ellipsis of three stops stays.
QString OneFullStop(const QString& text);

// Word choosers: która / który, Jej / Jego, urodziła się / urodził się, zmarła / zmarł,
// została / został, "Zawarła jeden związek" / "Zawarł jeden związek", małżonką / małżonkiem
// (partnerką / partnerem outside marriage).
QString WhoWord(const VX_Osoba& person);
QString HisHerWord(const VX_Osoba& person);
QString BirthVerb(const VX_Osoba& person);
QString DeathVerb(const VX_Osoba& person);
QString BecameVerb(const VX_Osoba& person);
QString OneUnionText(const VX_Osoba& person);
QString SpouseWord(const VX_Osoba& person, bool marriage);
// była / był for the dead or with forcedPast; jest for the living.
QString BeVerb(const VX_Osoba& person, bool forcedPast);
// z którego (single) / z których.
QString OfWhichWord(bool single);
// The first text for a living woman, the second for a dead woman, the third for a living
// man, the fourth for a dead man.
QString TextBySexAndLife(const VX_Osoba& person, const QString& livingWoman, const QString& deadWoman,
                         const QString& livingMan, const QString& deadMan);

// The birth and death sentence of a person between prefix and suffix ("urodził się 3 maja
// 1901 r. w Krakowie, zmarł 8 stycznia 1970 r. w Poznaniu, mając 68 lat, miejsce pochówku:
// ..."); the suffix alone when there is nothing to tell. Places become phrases through the
// project's dictionary (a missing one is asked through the renderer's PlaceAsker).
QString LifeSentence(GF_WachlarzDraw& draw, const VX_Osoba& person, const QString& prefix,
                     const QString& suffix);
// The text so far extended by the birth sentence (after the separator when not empty).
QString BirthSentence(GF_WachlarzDraw& draw, const VX_Osoba& person, const QString& soFar,
                      const QString& separator);
// The same for the death of a deceased person: date, place, age and burial place; a living
// person has none, even with a death date recorded.
QString DeathSentence(GF_WachlarzDraw& draw, const VX_Osoba& person, const QString& soFar,
                      const QString& separator);
// "46 lat", "3 lata", "1 rok", "mniej niż rok" / "46 years", "less than a year".
QString YearsText(int years);
// ", mając 46 lat" / ", aged 46 years": the whole years from one date to the other
// (WholeYearsBetweenDates), "około" when either date is not exact; "" when either has no
// such day or the second lies before the first.
QString AgeClause(const VXData& from, const VXData& to, bool toLatest);

// The place phrase of the project's dictionary ("w Krakowie"); "" for an empty place.
QString PlaceText(GF_WachlarzDraw& draw, const QString& place);


// "1 pokolenie", "3 pokolenia", "23 pokolenia", "25 pokoleń"; the "more than 21" text for 0
// and below.
QString GenerationsWord(int n);

// Whether the union has a start date or place, and its " 12 czerwca 1925 r. w Poznaniu".
bool UnionHasDateOrPlace(const VX_Rodzina& family);
QString UnionDatePlaceText(GF_WachlarzDraw& draw, const VX_Rodzina& family);
// Whether the union has an end date or an end place.
bool FamilyHasEventData(const VX_Rodzina& family);

// prefix + "jedno dziecko" .. "dziesięcioro dzieci"; above ten the number and "dzieci";
// "? dzieci" for 0 and below.
QString ChildrenCountText(int n, const QString& prefix);
QString ChildrenCountPhrase(const VX_Rodzina& family, const QString& prefix);
