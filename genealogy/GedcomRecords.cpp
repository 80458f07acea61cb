/*
 * Splits the name value of a person into given names, surname, suffix and maiden name.
 * SplitStandard reads the "Given /Surname/ suffix" form, but only into fields that are still
 * empty. For AgelongTree files, SplitAgelongTree then overwrites those fields with its own
 * reading, in which a maiden name follows the surname in parentheses.
 */
#include "genealogy/GedcomRecords.h"

namespace {

void SplitStandard(GED_Osoba& person)
{
    // Example: "Jan /Kowalski/ Jr." gives GivenNames "Jan " (left untrimmed), Surname "Kowalski"
    // and NameSuffix "Jr.".
    if (person.Surname.isEmpty() && person.GivenNames.isEmpty() && !person.FullName.isEmpty()) {
        const QString& name = person.FullName;
        const qsizetype slash = name.indexOf(u'/');
        if (slash < 0) {
            // No surname marked: the whole value names the person.
            person.GivenNames = name.trimmed();
        } else {
            person.GivenNames = name.left(slash);
            if (slash + 1 < name.size()) {
                const QString rest = name.mid(slash + 1);
                const qsizetype second = rest.indexOf(u'/');
                if (second < 0) {
                    person.Surname = rest;
                } else {
                    person.Surname = rest.left(second).trimmed();
                    person.NameSuffix = rest.mid(second + 1).trimmed();
                }
            }
        }
    }
    // Without a maiden name of its own, the person keeps the surname as the maiden name.
    if (person.MaidenName.isEmpty())
        person.MaidenName = person.Surname;
}

void SplitAgelongTree(GED_Osoba& person)
{
    const QString& name = person.FullName;
    const qsizetype slash = name.indexOf(u'/');
    if (slash < 0 || name == u"//") {
        person.Surname.clear();
        person.GivenNames.clear();
        person.MaidenName.clear();
        return;
    }
    person.GivenNames = name.left(slash).trimmed();
    const QString rest = name.mid(slash + 1, 1000);
    const qsizetype open = rest.indexOf(u'(');
    // Example: "Anna /Nowak (Kowalska)/" gives Surname "Nowak" and MaidenName "Kowalska"; without
    // a closing parenthesis the maiden name is empty.
    if (open >= 0) {
        person.Surname = rest.left(open).trimmed();
        const qsizetype close = rest.indexOf(u')', open + 1);
        person.MaidenName = close < 0 ? QString() : rest.mid(open + 1, close - open - 1);
    } else {
        person.MaidenName.clear();
        const qsizetype second = rest.indexOf(u'/');
        person.Surname = second < 0 ? QString() : rest.left(second);
    }
}

} // namespace

void SplitGedcomName(GED_Osoba& person, bool agelongTree)
{
    SplitStandard(person);
    // Runs after the standard split, so its values replace those just set.
    if (agelongTree)
        SplitAgelongTree(person);
}
