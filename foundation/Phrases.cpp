#include "foundation/Phrases.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/MonthForms.h"
#include "foundation/TextFormat.h"
#include "foundation/Unitdatatext.h"

#include <algorithm>
#include <optional>

namespace {

// The month form after a qualifier word, by the qualifier's key family; none for a
// qualifier without one.
std::optional<MonthForm> FormAfterWord(const QString& family)
{
    if (family == QLatin1String("PRZED"))
        return MonthForm::Before;
    if (family == QLatin1String("PO"))
        return MonthForm::After;
    if (family == QLatin1String("OKOLO"))
        return MonthForm::About;
    // "od" and "do" take the genitive, also with "około" between ("do około maja").
    if (family == QLatin1String("OD") || family == QLatin1String("DO"))
        return MonthForm::Of;
    return std::nullopt;
}

QString Abbreviation()
{
    const QString r = LangText("LABEL_SKROT_ROK");
    return YearAbbreviationOn() && !r.isEmpty() ? QString(QChar(0x00A0)) + r : QString();
}

// A part: the year; the month in the given form and the year; or the day and the month in
// the form that follows a day, whatever word stands before ("przed 12 maja 1900",
// "po 12 maja 1900"). Without a form the month word is empty. Empty for any other shape.
QString PartPhrase(const VXDataPart& p, std::optional<MonthForm> monthForm)
{
    if (p.IsYearOnly())
        return YearDigits(p);
    if (p.IsMonthYear())
        return (monthForm ? MonthWord(*monthForm, p.Month) : QString()) + u' ' + YearDigits(p);
    if (p.IsFullDate())
        return DayBeforeMonth(p.Day) + QChar(0x00A0) + MonthWord(MonthForm::Of, p.Month) + u' ' + YearDigits(p);
    return QString();
}

bool HasYearShape(const VXDataPart& p)
{
    return p.IsYearOnly() || p.IsMonthYear() || p.IsFullDate();
}

const QString kDurationPrefix = QStringLiteral(" Związek trwał");

int WholeYearsBetween(double from, double to)
{
    int years = 0, months = 0, days = 0;
    YearsMonthsDaysBetween(from, to, years, months, days);
    return years;
}

QString YearsText(const QString& prefix, int years)
{
    return AgeText(prefix, years, QStringLiteral("rok"), QStringLiteral("lata"), QStringLiteral("lat"));
}

} // namespace

bool YearAbbreviationOn()
{
    return gDateSuffixR;
}

QString DatePhrase(const VXData& date, bool hasQualifier)
{
    if (date.IsRange())
        return PeriodPhrase(date);
    if (date.IsEmpty())
        return QString();
    if (date.IsUnknown())
        return LangText("LABEL_DATA_NIEZNANA");
    if (date.IsText())
        return date.Text;
    const VXDataPart& p = date.First;
    QString t;
    if (hasQualifier) {
        t = QualifierWord(date);
        if (HasYearShape(p))
            t += u' ' + PartPhrase(p, FormAfterWord(QualifierKey(date)));
    } else if (p.IsYearOnly()) {
        t = LangText("LABEL_W_ROKU") + u' ' + YearDigits(p);
    } else if (p.IsMonthYear()) {
        t = MonthWord(MonthForm::In, p.Month) + u' ' + YearDigits(p);
    } else {
        // Polish writes a day without a preposition; English, German and Spanish need one
        // ("on 12 June 1925", "am 12. Juni 1925").
        t = FormatChecked(LangText("LABEL_DNIA"), {PartPhrase(p, MonthForm::Of)});
    }
    // The abbreviation stands for "roku": only after a year.
    if (HasYearShape(p))
        t += Abbreviation() + EraText(p);
    return t;
}

QString PeriodPhrase(const VXData& date)
{
    if (!date.IsRange())
        return DatePhrase(date, date.HasQualifier());
    // The from- and to-words come from the language text: the display text's fixed Polish
    // "od" and "do" would stand in an English sentence.
    const QString about = u' ' + gWordAbout;
    QString t = LangText("LABEL_W_OKRESIE") + u' ' + LangText("LABEL_OKRES_OD");
    if (date.Qualifier != '4')
        t += about;
    if (HasYearShape(date.First))
        t += u' ' + PartPhrase(date.First, MonthForm::Of) + Abbreviation() + EraText(date.First);
    t += u' ' + LangText("LABEL_OKRES_DO");
    if (date.Qualifier == '8')
        t += about;
    if (HasYearShape(date.Second))
        t += u' ' + PartPhrase(date.Second, MonthForm::Of) + Abbreviation() + EraText(date.Second);
    return t;
}

QString AgeAtUnionText(const VXData& unionStart, const VXData& birth)
{
    double born = 0;
    double married = 0;
    if (!birth.EarliestDate(born) || !unionStart.EarliestDate(married))
        return QString();
    return u' ' + YearsText(QStringLiteral(" mając"), WholeYearsBetween(born, married));
}

QString MarriageDurationText(const VXData& unionStart, int endKind, const VXData& unionEnd,
                             const VXData& personDeath, const VXData& spouseDeath)
{
    double start = 0;
    const bool hasStart = unionStart.EarliestDate(start);
    if (endKind != 0) {
        double end = 0;
        if (!hasStart || !unionEnd.LatestDate(end))
            return kDurationPrefix + QStringLiteral(" (?) lat.");
        return YearsText(kDurationPrefix, WholeYearsBetween(start, end)) + u'.';
    }
    if (!hasStart)
        return QString();
    int known = -1;
    for (const VXData* death : {&personDeath, &spouseDeath}) {
        double end = 0;
        if (death->LatestDate(end)) {
            const int years = WholeYearsBetween(start, end);
            known = known < 0 ? years : std::min(known, years);
        }
    }
    return known < 0 ? QString() : YearsText(kDurationPrefix, known) + u'.';
}

QString PlacePhrase(PlacePhraseDictionary& dictionary, PlacePhraseAsker* asker, const QString& place)
{
    if (place.isEmpty())
        return QString();
    const QString proposal = LangText("LABEL_W_MSC") + u' ' + place;
    // The dictionary holds Polish declined forms ("w Krakowie"): a book in another language
    // names the place as it stands.
    if (gLangManager && gLangManager->CurrentLanguage != u"PL")
        return proposal;
    if (dictionary.Contains(place))
        return dictionary.Value(place);

    QString phrase = proposal;
    const bool asked = asker && !asker->DefaultForAllChosen();
    if (asked) {
        QString chosen;
        if (asker->AskPhrase(place, proposal, chosen) && !chosen.isEmpty())
            phrase = chosen;
    }
    // What the user answered is written at once; a proposal nobody was asked about may wait
    // for the others of the book.
    if (dictionary.Add(place + u'=' + phrase))
        dictionary.SaveAddition(gPlacesFile, asked);
    // A place holding "=" or a line break is never found by its name; it still gets the
    // phrase just chosen.
    return dictionary.Contains(place) ? dictionary.Value(place) : phrase;
}
