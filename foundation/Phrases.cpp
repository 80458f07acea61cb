#include "foundation/Phrases.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Unitdatatext.h"

#include <algorithm>

namespace {

const char* const kInMonth[12] = {"LABEL_W_MSC_1", "LABEL_W_MSC_2", "LABEL_W_MSC_3",  "LABEL_W_MSC_4",
                                  "LABEL_W_MSC_5", "LABEL_W_MSC_6", "LABEL_W_MSC_7",  "LABEL_W_MSC_8",
                                  "LABEL_W_MSC_9", "LABEL_W_MSC_10", "LABEL_W_MSC_11", "LABEL_W_MSC_12"};
const char* const kOfMonth[12] = {"LABEL_DOP_MSC_1", "LABEL_DOP_MSC_2", "LABEL_DOP_MSC_3",  "LABEL_DOP_MSC_4",
                                  "LABEL_DOP_MSC_5", "LABEL_DOP_MSC_6", "LABEL_DOP_MSC_7",  "LABEL_DOP_MSC_8",
                                  "LABEL_DOP_MSC_9", "LABEL_DOP_MSC_10", "LABEL_DOP_MSC_11", "LABEL_DOP_MSC_12"};
const char* const kBeforeMonth[12] = {"LABEL_MSC_PRZED_1",  "LABEL_MSC_PRZED_2",  "LABEL_MSC_PRZED_3",
                                      "LABEL_MSC_PRZED_4",  "LABEL_MSC_PRZED_5",  "LABEL_MSC_PRZED_6",
                                      "LABEL_MSC_PRZED_7",  "LABEL_MSC_PRZED_8",  "LABEL_MSC_PRZED_9",
                                      "LABEL_MSC_PRZED_10", "LABEL_MSC_PRZED_11", "LABEL_MSC_PRZED_12"};
const char* const kAfterMonth[12] = {"LABEL_MSC_PO_1",  "LABEL_MSC_PO_2",  "LABEL_MSC_PO_3",  "LABEL_MSC_PO_4",
                                     "LABEL_MSC_PO_5",  "LABEL_MSC_PO_6",  "LABEL_MSC_PO_7",  "LABEL_MSC_PO_8",
                                     "LABEL_MSC_PO_9",  "LABEL_MSC_PO_10", "LABEL_MSC_PO_11", "LABEL_MSC_PO_12"};
const char* const kAboutMonth[12] = {"LABEL_MSC_OKOLO_1",  "LABEL_MSC_OKOLO_2",  "LABEL_MSC_OKOLO_3",
                                     "LABEL_MSC_OKOLO_4",  "LABEL_MSC_OKOLO_5",  "LABEL_MSC_OKOLO_6",
                                     "LABEL_MSC_OKOLO_7",  "LABEL_MSC_OKOLO_8",  "LABEL_MSC_OKOLO_9",
                                     "LABEL_MSC_OKOLO_10", "LABEL_MSC_OKOLO_11", "LABEL_MSC_OKOLO_12"};

QString MonthFrom(const char* const (&keys)[12], int month)
{
    return month >= 1 && month <= 12 ? LangText(keys[month - 1]) : QString();
}

// The month after a qualifier word, in the case of the qualifier's key family; empty for
// a qualifier without one.
QString QualifiedMonth(const QString& family, int month)
{
    if (family == QLatin1String("PRZED"))
        return MonthFrom(kBeforeMonth, month);
    if (family == QLatin1String("PO"))
        return MonthFrom(kAfterMonth, month);
    if (family == QLatin1String("OKOLO"))
        return MonthFrom(kAboutMonth, month);
    return QString();
}

QString Abbreviation()
{
    const QString r = LangText("LABEL_SKROT_ROK");
    return YearAbbreviationOn() && !r.isEmpty() ? QString(QChar(0x00A0)) + r : QString();
}

QString Number(int n)
{
    return QString::number(n);
}

// A part with the given month word ("12 maja 1900", "maja 1900", "1900"); empty for any
// other shape.
QString PartWithMonth(const VXDataPart& p, const QString& month)
{
    if (p.IsYearOnly())
        return Number(p.Year);
    if (p.IsMonthYear())
        return month + u' ' + Number(p.Year);
    if (p.IsFullDate())
        return Number(p.Day) + u' ' + month + u' ' + Number(p.Year);
    return QString();
}

QString PartOfMonth(const VXDataPart& p)
{
    return PartWithMonth(p, MonthFrom(kOfMonth, p.Month));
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
        return QStringLiteral("{data nieznana}");
    const VXDataPart& p = date.First;
    QString t;
    if (hasQualifier) {
        t = QualifierWord(date);
        if (HasYearShape(p))
            t += u' ' + PartWithMonth(p, QualifiedMonth(QualifierKey(date), p.Month));
    } else if (p.IsYearOnly()) {
        t = LangText("LABEL_W_ROKU") + u' ' + Number(p.Year);
    } else if (p.IsMonthYear()) {
        t = MonthFrom(kInMonth, p.Month) + u' ' + Number(p.Year);
    } else {
        t = PartOfMonth(p);
    }
    // The abbreviation stands for "roku": only after a year.
    if (HasYearShape(p))
        t += Abbreviation();
    return t;
}

QString PeriodPhrase(const VXData& date)
{
    QString t = LangText("LABEL_W_OKRESIE") + u' ' + QualifierText(date);
    if (HasYearShape(date.First))
        t += u' ' + PartOfMonth(date.First) + Abbreviation();
    t += date.RangeSeparator();
    if (HasYearShape(date.Second))
        t += PartOfMonth(date.Second) + Abbreviation();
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
    if (dictionary.IndexOfName(place) >= 0)
        return dictionary.Value(place);

    const QString proposal = LangText("LABEL_W_MSC") + u' ' + place;
    QString phrase = proposal;
    if (asker && !asker->DefaultForAllChosen()) {
        QString chosen;
        if (asker->AskPhrase(place, proposal, chosen) && !chosen.isEmpty())
            phrase = chosen;
    }
    if (dictionary.Add(place + u'=' + phrase))
        dictionary.Save(gPlacesFile);
    // A place holding "=" or a line break is never found by its name; it still gets the
    // phrase just chosen.
    const int found = dictionary.IndexOfName(place);
    return found >= 0 ? dictionary.Value(place) : phrase;
}
