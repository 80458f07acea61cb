#pragma once

#include "foundation/PlacePhraseDictionary.h"
#include "foundation/Unitdata.h"

#include <QString>

// Pieces of the narrative's Polish prose: dates with the right case of the month name
// (12 maja 1900 r., przed majem 1900 r., po 12 maja 1900 r.), periods, ages at a union,
// the length of a union, and the declined phrase of a place (w Krakowie). The words come
// from the language text, except the fixed Polish age and duration words.

// Asks the user for the phrase of a place the dictionary lacks. The windows fill it with
// the place dialog; without one every missing place gets its proposal.
class PlacePhraseAsker {
public:
    virtual ~PlacePhraseAsker() = default;
    // True once the user kept the proposal for this and every later place: no more questions.
    virtual bool DefaultForAllChosen() const = 0;
    // Shows the question with the proposal. True with the user's phrase in chosen when it was
    // saved; false when the question was cancelled or closed.
    virtual bool AskPhrase(const QString& place, const QString& proposal, QString& chosen) = 0;
};

// Whether phrases end years with the abbreviation (gDateSuffixR).
bool YearAbbreviationOn();

// The date as a phrase: a period through PeriodPhrase; "" for an empty date,
// the marked "{data nieznana}" (LABEL_DATA_NIEZNANA) for an unknown one; with hasQualifier the qualifier word and the
// month in the case that word needs ("przed majem 1900", "po maju 1900"), but after a day
// always in the genitive ("przed 12 maja 1900"); otherwise "w 1900", "w maju 1900",
// "12 maja 1900". Years are followed by the abbreviation of LABEL_SKROT_ROK when it is on.
QString DatePhrase(const VXData& date, bool hasQualifier);

// A period: "w okresie od maja 1900 r. do czerwca 1901 r.", "w okresie od około 1900 r.
// do 1910 r.", with the from- and to-words of the language text. A date that is no
// period gives its DatePhrase.
QString PeriodPhrase(const VXData& date);

// "  mając 25 lat": the whole years from the earliest day of the birth date to the earliest
// day of the union's start date; "" when either date has no earliest day (a missing union or
// person is passed as an empty date).
QString AgeAtUnionText(const VXData& unionStart, const VXData& birth);

// " Związek trwał 25 lat.": for an ended union (endKind not 0) the years from its start to
// the latest day of its end, " Związek trwał (?) lat." when either is missing; for a union not
// ended the years from its start to the earlier of the partners' deaths, "" when none is
// known or the start has no earliest day. A partner's death date is passed only for a
// partner who is given and deceased, an empty date otherwise. Without a union there is no text.
QString MarriageDurationText(const VXData& unionStart, int endKind, const VXData& unionEnd,
                             const VXData& personDeath, const VXData& spouseDeath);

// The phrase of a place from the dictionary; "" for an empty place. A place the dictionary
// lacks is asked through asker (when set and the user has not chosen the proposal for all)
// and added with the phrase chosen, or with the proposal (LABEL_W_MSC, a blank and the
// place) when it was not asked or the question was cancelled; the dictionary is then
// written to gPlacesFile, whose failure leaves the addition in memory only (a place not asked
// while the dictionary's writes are held waits for the hold's end). A place the dictionary
// cannot hold (one with a line break) gets its phrase and is not added.
QString PlacePhrase(PlacePhraseDictionary& dictionary, PlacePhraseAsker* asker, const QString& place);
