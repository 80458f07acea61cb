/*
 * Builds the localised phrases and sentences of the book's narrative text from a person's or
 * union's data. Most helpers pick a label key by the person's sex, by whether the person is
 * deceased, or by the Polish count form of a number, and then look it up in the language manager;
 * LangFormat also fills the label's placeholders. The sentence builders chain together:
 * LifeSentence passes the birth sentence to DeathSentence as the text so far, and DeathSentence
 * appends its own clause after a separator. Names, places, dates and the burial place are escaped
 * as rich text before they are joined, because the result holds markup such as b, i and sup tags.
 */
#include "renderer/PhraseKit.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/Phrases.h"
#include "foundation/Unitdatatext.h"
#include "foundation/Utilfunction.h"
#include "genealogy/VxModel.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/RichText.h"

#include <QRegularExpression>

#include <array>

QString LangFormat(const QString& key, std::initializer_list<FormatArg> args)
{
    // With no language manager every formatted label comes back empty instead of being looked up.
    return gLangManager ? FormatChecked(gLangManager->GetText(key), args) : QString();
}

QString UpperFirst(const QString& text)
{
    // Only the first character is upper-cased and the rest is kept as it is; the empty check
    // avoids calling at(0) on an empty string.
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

QString BookName(const GF_WachlarzDraw& draw, const VX_Osoba& person)
{
    return EscapeRichText(person.FormatName(draw.NameMode));
}

QString OneFullStop(const QString& text)
{
    // The pattern matches two full stops that are separated only by b, i or sup tags, and the
    // replacement keeps those tags, so "Jan.</b>." becomes "Jan.</b>". The lookbehind and
    // lookahead stop it from matching inside a run of three stops. The expression is static, so it
    // is compiled only once.
    static const QRegularExpression kDoubleStop(QStringLiteral("(?<!\\.)\\.((?:</?(?:b|i|sup)>)*)\\.(?!\\.)"));
    // The argument is const, so the in-place replace works on a copy.
    QString result = text;
    return result.replace(kDoubleStop, QStringLiteral(".\\1"));
}

QString WhoWord(const VX_Osoba& person)
{
    return person.IsFemale() ? LangText("LABEL_KTORA") : LangText("LABEL_KTORY");
}

QString HisHerWord(const VX_Osoba& person)
{
    return person.IsFemale() ? LangText("LABEL_JEJ") : LangText("LABEL_JEGO");
}

QString BirthVerb(const VX_Osoba& person)
{
    return person.IsFemale() ? LangText("LABEL_URODZILA_SIE") : LangText("LABEL_URODZIL_SIE");
}

QString DeathVerb(const VX_Osoba& person)
{
    return person.IsFemale() ? LangText("LABEL_ZMARLA") : LangText("LABEL_ZMARL");
}

QString BecameVerb(const VX_Osoba& person)
{
    return person.IsFemale() ? LangText("LABEL_ZOSTALA") : LangText("LABEL_ZOSTAL");
}

QString OneUnionText(const VX_Osoba& person)
{
    return person.IsFemale() ? LangText("LABEL_ZAWARL_K_JEDEN_ZWIAZEK") : LangText("LABEL_ZAWARL_M_JEDEN_ZWIAZEK");
}

QString SpouseWord(const VX_Osoba& person, bool marriage)
{
    if (marriage)
        return person.IsFemale() ? LangText("LABEL_MALZONKA") : LangText("LABEL_MALZONEK");
    return person.IsFemale() ? LangText("LABEL_PARTNERKA") : LangText("LABEL_PARTNER");
}

QString BeVerb(const VX_Osoba& person, bool forcedPast)
{
    // A living person gets the present-tense label unless forcedPast is set; every other case
    // takes the past-tense form for the person's sex.
    if (!person.IsDeceased() && !forcedPast)
        return LangText("LABEL_JEST");
    return person.IsFemale() ? LangText("LABEL_BYLA") : LangText("LABEL_BYL");
}

QString OfWhichWord(bool single)
{
    return single ? LangText("LABEL_Z_KTOREGO") : LangText("LABEL_Z_KTORYCH");
}

QString TextBySexAndLife(const VX_Osoba& person, const QString& livingWoman, const QString& deadWoman,
                         const QString& livingMan, const QString& deadMan)
{
    if (person.IsFemale())
        return person.IsDeceased() ? deadWoman : livingWoman;
    return person.IsDeceased() ? deadMan : livingMan;
}

// The result is empty when the place is blank or the draw has no project. Otherwise the place goes
// through the project's place phrases, together with the draw's PlaceAsker.
QString PlaceText(GF_WachlarzDraw& draw, const QString& place)
{
    if (place.trimmed().isEmpty() || !draw.Projekt)
        return QString();
    return EscapeRichText(PlacePhrase(draw.Projekt->PlacePhrases, draw.PlaceAsker, place));
}

QString YearsText(int years)
{
    // An age of zero or less reads as "under a year".
    if (years <= 0)
        return LangText("LABEL_WIEK_PONIZEJ_ROKU");
    // The Many form, like any other form, falls through to the genitive key after the switch.
    switch (PolishCountForm(years)) {
    case CountForm::One: return LangFormat(QStringLiteral("LABEL_WIEK_ROK"), {qint64(years)});
    case CountForm::Few: return LangFormat(QStringLiteral("LABEL_WIEK_LATA"), {qint64(years)});
    case CountForm::Many: break;
    }
    return LangFormat(QStringLiteral("LABEL_WIEK_LAT"), {qint64(years)});
}

QString AgeClause(const VXData& from, const VXData& to, bool toLatest)
{
    const int years = WholeYearsBetweenDates(from, to, toLatest);
    // A negative count gives no age clause at all.
    if (years < 0)
        return QString();
    // A zero age goes through YearsText, so the under-a-year label is placed inside LABEL_MAJAC.
    if (years == 0)
        return QStringLiteral(", ") + LangFormat(QStringLiteral("LABEL_MAJAC"), {YearsText(years)});
    // An age between dates known only roughly is itself rough; Polish "około" takes the
    // genitive ("około 44 lat"), English says the age alone ("aged 26").
    const bool rough = from.HasQualifier() || to.HasQualifier();
    QString key;
    // Rough ages distinguish only 1 from every other number and do not use the three Polish count
    // forms.
    if (rough)
        key = years == 1 ? QStringLiteral("LABEL_MAJAC_OKOLO_ROK") : QStringLiteral("LABEL_MAJAC_OKOLO_LAT");
    else if (PolishCountForm(years) == CountForm::One)
        key = QStringLiteral("LABEL_MAJAC_ROK");
    else
        key = PolishCountForm(years) == CountForm::Few ? QStringLiteral("LABEL_MAJAC_LATA") : QStringLiteral("LABEL_MAJAC_LAT");
    return QStringLiteral(", ") + LangFormat(key, {qint64(years)});
}

QString BirthSentence(GF_WachlarzDraw& draw, const VX_Osoba& person, const QString& soFar,
                      const QString& separator)
{
    // With neither a birth date nor a birth place, the text so far comes back unchanged and no
    // separator is added.
    if (person.BirthDate.IsEmpty() && person.BirthPlace.isEmpty())
        return soFar;
    // The separator goes in only when earlier text precedes it.
    QString text = soFar.isEmpty() ? soFar : soFar + separator;
    text += BirthVerb(person);
    if (!person.BirthDate.IsEmpty())
        text += u' ' + EscapeRichText(DatePhrase(person.BirthDate, person.BirthDate.HasQualifier()));
    return JoinWithSeparators(text, QStringLiteral(" "), QString(), PlaceText(draw, person.BirthPlace));
}

QString DeathSentence(GF_WachlarzDraw& draw, const VX_Osoba& person, const QString& soFar,
                      const QString& separator)
{
    // Only a deceased person gets a death clause; for a living person the text so far is returned
    // as it is.
    if (!person.IsDeceased())
        return soFar;
    QString text = soFar.isEmpty() ? soFar : soFar + separator;
    text += DeathVerb(person);
    // A deceased person with no death date and no death place gets the no-information label in
    // their place.
    if (person.DeathDate.IsEmpty() && person.DeathPlace.isEmpty()) {
        text += u' ' + LangText("LABEL_BRAK_INFORMACJI_ZGON");
    } else {
        if (!person.DeathDate.IsEmpty())
            text += u' ' + EscapeRichText(DatePhrase(person.DeathDate, person.DeathDate.HasQualifier()));
        text = JoinWithSeparators(text, QStringLiteral(" "), QString(), PlaceText(draw, person.DeathPlace));
    }
    // The age is counted from birth to death. It is added even when the death itself is given only
    // by the no-information label.
    text += AgeClause(person.BirthDate, person.DeathDate, true);
    if (!person.BurialPlace.isEmpty())
        text += QStringLiteral(", ") + LangText("LABEL_MIEJSCE_POCHOWKU") + QStringLiteral(": ") + EscapeRichText(person.BurialPlace);
    return text;
}

QString LifeSentence(GF_WachlarzDraw& draw, const VX_Osoba& person, const QString& prefix,
                     const QString& suffix)
{
    QString text = DeathSentence(draw, person, BirthSentence(draw, person, QString(), QString()), QStringLiteral(", "));
    // When no birth or death text was produced, only the suffix is returned, without the prefix.
    text = text.isEmpty() ? suffix : prefix + text + suffix;
    // These replacements tidy the joins where a phrase already ends in a stop and the suffix or a
    // comma follows it.
    text.replace(QLatin1String(".."), QLatin1String("."));
    text.replace(QLatin1String(". ,"), QLatin1String(".,"));
    return text;
}

QString GenerationsWord(int n)
{
    // A count of zero or less gives the label for more than 21 generations.
    if (n <= 0)
        return LangText("LABEL_POKOLEN_OVER_21");
    switch (PolishCountForm(n)) {
    case CountForm::One: return QString::number(n) + u' ' + LangText("LABEL_POKOLENIE_LOWER");
    case CountForm::Few: return QString::number(n) + u' ' + LangText("LABEL_POKOLENIA_LOWER");
    case CountForm::Many: break;
    }
    return QString::number(n) + u' ' + LangText("LABEL_POKOLEN_LOWER");
}

bool UnionHasDateOrPlace(const VX_Rodzina& family)
{
    return !family.MarriageDate.IsEmpty() || !family.MarriagePlace.isEmpty();
}

QString UnionDatePlaceText(GF_WachlarzDraw& draw, const VX_Rodzina& family)
{
    if (!UnionHasDateOrPlace(family))
        return QString();
    QString text;
    if (!family.MarriageDate.IsEmpty())
        text += u' ' + EscapeRichText(DatePhrase(family.MarriageDate, family.MarriageDate.HasQualifier()));
    // The place is always appended after a space, so the result starts with a space and can follow
    // a word directly.
    text += u' ' + PlaceText(draw, family.MarriagePlace);
    text.replace(QLatin1String("  "), QLatin1String(" "));
    return text;
}

bool FamilyHasEventData(const VX_Rodzina& family)
{
    // This checks only the end of the union, its date or place, unlike UnionHasDateOrPlace, which
    // checks the marriage.
    return !family.EndDate.IsEmpty() || !family.EndPlace.isEmpty();
}

QString ChildrenCountText(int n, const QString& prefix)
{
    // The labels for 1 to 10 children are indexed by n - 1.
    static const std::array<const char*, 10> kCounts{
        "LABEL_1_DZIECKO", "LABEL_2_DZIECKO", "LABEL_3_DZIECKO", "LABEL_4_DZIECKO", "LABEL_5_DZIECKO",
        "LABEL_6_DZIECKO", "LABEL_7_DZIECKO", "LABEL_8_DZIECKO", "LABEL_9_DZIECKO", "LABEL_10_DZIECKO"};
    // A count of zero or less shows "? " before the plural label.
    if (n <= 0)
        return prefix + QStringLiteral("? ") + LangText("LABEL_DZIECI");
    // For example, n = 3 reads index 2, LABEL_3_DZIECKO. Counts above 10 print the number before
    // the plural label.
    if (n <= 10)
        return prefix + gLangManager->GetText(QString::fromLatin1(kCounts.at(n - 1)));
    return prefix + QString::number(n) + u' ' + LangText("LABEL_DZIECI");
}

QString ChildrenCountPhrase(const VX_Rodzina& family, const QString& prefix)
{
    return ChildrenCountText(family.ChildCount(), prefix);
}
