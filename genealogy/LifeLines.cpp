/*
 * Builds one-line birth, death, marriage and divorce entries from a person's or family's dates and
 * places, each prefixed with a caller-given sign. DateAndPlace joins date and place. Birth and
 * marriage entries drop the line when it is empty, or for birth can leave the bare sign. Death and
 * divorce entries appear only when the event happened, falling back to the unknown-date text.
 */
#include "genealogy/LifeLines.h"

#include "foundation/Unitdata.h"
#include "genealogy/VxModel.h"

namespace {

// The date, "?" for one the data does not give, and the place after a blank; "" when the data
// gives neither.
QString DateAndPlace(const VXData& date, const QString& place)
{
    const QString text = date.FormatText(false, true);
    const QString where = place.trimmed();
    if (text.isEmpty() && where.isEmpty())
        return {};
    // The final trim drops the blank when the place is empty, so date "1900" with no place gives
    // "1900".
    return ((text.isEmpty() ? gUnknownDateText : text) + u' ' + where).trimmed();
}

// An event known to have happened: its date and place, "?" when the data gives neither.
QString KnownEventLine(const QString& sign, const VXData& date, const QString& place)
{
    const QString text = DateAndPlace(date, place);
    return sign + (text.isEmpty() ? gUnknownDateText : text);
}

} // namespace

QString BirthEntryLine(const QString& sign, const VX_Osoba& person, EmptyBirth empty)
{
    const QString text = DateAndPlace(person.BirthDate, person.BirthPlace);
    if (!text.isEmpty())
        return sign + text;
    return empty == EmptyBirth::SignAlone ? sign.trimmed() : QString();
}

QString DeathEntryLine(const QString& sign, const VX_Osoba& person)
{
    return person.IsDeceased() ? KnownEventLine(sign, person.DeathDate, person.DeathPlace) : QString();
}

QString LifeLines(const QString& birthSign, const QString& deathSign, const VX_Osoba& person, const QString& separator)
{
    const QString birth = BirthEntryLine(birthSign, person, EmptyBirth::NoLine);
    const QString death = DeathEntryLine(deathSign, person);
    // When either part is empty the sum is just the other, so no separator is left hanging.
    return birth.isEmpty() || death.isEmpty() ? birth + death : birth + separator + death;
}

QString UnionMarriageLine(const QString& sign, const VX_Rodzina& family)
{
    const QString text = DateAndPlace(family.MarriageDate, family.MarriagePlace);
    return text.isEmpty() ? QString() : sign + text;
}

QString UnionDivorceLine(const QString& sign, const VX_Rodzina& family)
{
    return family.EndOfUnion != 0 ? KnownEventLine(sign, family.EndDate, family.EndPlace) : QString();
}
