#pragma once

#include <QString>

class VX_Osoba;
class VX_Rodzina;

// The printed life lines of a person and a union: the sign, the date and the place of a
// birth, a death, a marriage or the end of a union, "?" standing for a date the data does not
// give, so that a place is printed wherever its event is. The chart boxes, the list of
// persons, the descendants scheme and the narrative's children lists print through these,
// each with its own signs, a sign carrying the blank its section wants after it ("* ", "*").
// The windows' one-line notes, without places, are VX_Osoba::BirthLine and DeathLine.

// What a birth the data tells nothing of gives.
enum class EmptyBirth {
    SignAlone,  // its sign, trimmed: a line of a form to complete by hand
    NoLine
};

// "* 02-03-1931 r. Kraków", "* ? Kraków", "* 1931".
QString BirthEntryLine(const QString& sign, const VX_Osoba& person, EmptyBirth empty);
// For a person known to be dead, also by the rules alone: "+ 1970 Bochnia", "+ ? Bochnia",
// "+ ?"; "" for the living, whatever death the data stores.
QString DeathEntryLine(const QString& sign, const VX_Osoba& person);
// Birth and death joined by the separator ("*1914, +?"), either left out with its separator
// where it gives no line; "" when neither does.
QString LifeLines(const QString& birthSign, const QString& deathSign, const VX_Osoba& person,
                  const QString& separator);

// The marriage of the union; "" when the data gives neither its date nor its place.
QString UnionMarriageLine(const QString& sign, const VX_Rodzina& family);
// The end of a union that ended, as a death ("ø ?" when neither date nor place is known); ""
// for a union that did not end.
QString UnionDivorceLine(const QString& sign, const VX_Rodzina& family);
