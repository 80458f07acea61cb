#include "foundation/Unitdatatext.h"

#include "foundation/LangManager.h"
#include "foundation/MonthForms.h"
#include "foundation/TextFormat.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// A moment: the calendar day and the milliseconds into it.
struct Moment {
    QDate Date;
    int Msecs = 0;
};

bool IsAfter(const Moment& a, const Moment& b)
{
    return a.Date != b.Date ? a.Date > b.Date : a.Msecs > b.Msecs;
}

Moment MomentOf(double value)
{
    return {DayOfValue(value), MsecsOfValue(value)};
}

Moment Plus(const Moment& m, int years, int months, int days)
{
    return {m.Date.addYears(years).addMonths(months).addDays(days), m.Msecs};
}

// How a text form writes a date.
struct DateStyle {
    QString Format;             // of full days; a month and a year follow its style
    bool MonthNames = false;    // a month without a day by name (gDateFormatCode 3)
    bool DeclineMonths = true;  // a month name after a word in the case the word asks for
    bool Typed = false;         // a text VXData::ParseTyped reads back
};

DateStyle BookStyle()
{
    return {gDateFormat, gDateFormatCode == 3};
}

// YearDigits; in a typed text a dual year's first year has four digits, the only dual year
// the reader takes ("0999/1000").
QString StyledYearDigits(const VXDataPart& part, const DateStyle& style)
{
    const QString digits = YearDigits(part);
    const qsizetype slash = digits.indexOf(u'/');
    return style.Typed && slash >= 0 && slash < 4 ? QString(4 - slash, u'0') + digits : digits;
}

// A full day in the style's format. A year the format's digits cannot write (below 1000, a
// dual year, one before the common era) is written as the books write it; any other as the
// format asks ("yy" two digits).
QString FullDayText(const VXDataPart& part, const DateStyle& style)
{
    const bool ordinary = part.Year >= 1000 && part.Dual == 0;
    return FormatDateWith(QDate(part.CalendarYear(), part.Month, part.Day), style.Format,
                          ordinary ? QString() : StyledYearDigits(part, style));
}

// The year, the suffix after it and the era after that ("44 r. p.n.e.").
QString YearWritten(const VXDataPart& part, const QString& suffix, const DateStyle& style)
{
    return StyledYearDigits(part, style) + suffix + EraText(part);
}

// A date format in pieces: fields (a run of one letter d, m or y, either case) and the text
// between them, quoted text included.
struct FormatPiece {
    QString Text;
    QChar Field; // the field's letter in lower case; null between fields
};

std::vector<FormatPiece> FormatPieces(const QString& format)
{
    std::vector<FormatPiece> pieces;
    const auto literal = [&pieces](const QString& text) {
        if (pieces.empty() || !pieces.back().Field.isNull())
            pieces.push_back({QString(), QChar()});
        pieces.back().Text += text;
    };
    int i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        const QChar lower = c.toLower();
        if (c == u'\'' || c == u'"') {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? format.size() : end + 1;
            literal(format.mid(i, stop - i));
            i = stop;
        } else if (lower == u'd' || lower == u'm' || lower == u'y') {
            int run = 1;
            while (i + run < format.size() && format.at(i + run).toLower() == lower)
                ++run;
            pieces.push_back({format.mid(i, run), lower});
            i += run;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    return pieces;
}

// The pieces of the format without its day fields (see MonthYearFormat); none when what is
// left does not write both the month and the year.
std::vector<FormatPiece> MonthYearPieces(const QString& format)
{
    std::vector<FormatPiece> pieces = FormatPieces(format);
    const auto at = [&pieces](size_t k) { return pieces.begin() + qsizetype(k); };
    for (size_t k = 0; k < pieces.size();) {
        if (pieces[k].Field != u'd') {
            ++k;
            continue;
        }
        // a text between fields stands at k + 1 only when a field follows it
        const bool fieldAfter = k + 2 < pieces.size();
        if (fieldAfter && pieces[k + 1].Field.isNull()) {
            pieces.erase(at(k), at(k + 2));
        } else if (!fieldAfter && k > 0 && pieces[k - 1].Field.isNull()) {
            pieces.erase(at(k - 1), at(k + 1));
            --k;
        } else {
            pieces.erase(at(k));
        }
    }
    const auto has = [&pieces](char16_t field) {
        return std::any_of(pieces.begin(), pieces.end(), [field](const FormatPiece& p) { return p.Field == field; });
    };
    if (!has(u'm') || !has(u'y'))
        pieces.clear();
    return pieces;
}

// A month and a year in the style's format ("03.1970" beside "04.02.1956"); a month
// written by its full name takes, after a word, the case the word asks for ("przed majem
// 1900"), and stands in its own form alone ("maj 1900"); a short name is an abbreviation and
// stays as it is. The digits-and-hyphen form when the format leaves no month and year to
// write them with.
QString MonthYearText(const VXDataPart& part, const QString& suffix, std::optional<MonthForm> form,
                      const DateStyle& style)
{
    std::vector<FormatPiece> pieces = MonthYearPieces(style.Format);
    const QString declined = form && style.DeclineMonths ? MonthWord(*form, part.Month) : QString();
    QString format;
    for (FormatPiece& piece : pieces) {
        if (piece.Field == u'm' && piece.Text.size() >= 4 && !declined.isEmpty() && !declined.contains(u'\''))
            piece.Text = u'\'' + declined + u'\'';
        format += piece.Text;
    }
    const bool ordinary = part.Year >= 1000 && part.Dual == 0;
    const QString text = format.isEmpty()
        ? QString()
        : FormatDateWith(QDate(part.CalendarYear(), part.Month, 1), format.trimmed(),
                         ordinary ? QString() : StyledYearDigits(part, style), true);
    if (text.isEmpty())
        return part.MonthText() + u'-' + YearWritten(part, suffix, style);
    return text + suffix + EraText(part);
}

// The month form that follows the qualifier's text: the case its word asks for; none after
// a sign or without a word. The period words stay words in symbol mode.
std::optional<MonthForm> MonthFormAfter(const VXData& date)
{
    switch (date.Qualifier) {
    case '2':
        return gDateSymbolMode ? std::nullopt : std::optional(MonthForm::Before);
    case '3':
        return gDateSymbolMode ? std::nullopt : std::optional(MonthForm::After);
    case '6':
    case '7':
        return gDateSymbolMode ? std::nullopt : std::optional(MonthForm::About);
    case '0':
    case '4':
    case '5':
    case '8':
    case '9':
        return MonthForm::Of;
    default:
        return std::nullopt;
    }
}

// A month without a day. With code 3 by name: after a word in the case the word asks for
// ("około maja", "przed majem"), since the locale's short name ("maj") cannot be declined;
// alone, or when the language text lacks the form, the locale's short name.
QString MonthOfPart(const VXDataPart& part, std::optional<MonthForm> form, const DateStyle& style)
{
    if (!style.MonthNames)
        return part.MonthText();
    const QString declined = form ? MonthWord(*form, part.Month) : QString();
    return declined.isEmpty() ? ShortMonthName(part.Month) : declined;
}

// One part of a full-form date text, its month in the given form. With leadingBlank the
// first element is preceded by a blank (the first part); the second part follows a
// separator that ends in one.
QString PartText(const VXDataPart& part, bool leadingBlank, const QString& suffix, std::optional<MonthForm> form,
                 const DateStyle& style)
{
    const QString lead = leadingBlank ? QStringLiteral(" ") : QString();
    if (part.IsFullDate())
        return lead + FullDayText(part, style) + suffix + EraText(part);
    // A day without month or year is left out: it names no day that could be shown.
    if (part.Month != 0 && part.Year != 0 && !style.MonthNames)
        return lead + MonthYearText(part, suffix, form, style);
    QString t;
    if (part.Month != 0) {
        t += lead + MonthOfPart(part, form, style);
        if (part.Year != 0)
            t += u' ' + YearWritten(part, suffix, style);
    } else if (part.Year != 0) {
        t += lead + YearWritten(part, suffix, style);
    }
    return t;
}

// The full form of a date (VXData::FormatText without yearOnly) in a style.
QString FullText(const VXData& date, const QString& suffix, const DateStyle& style)
{
    QString text = PartText(date.First, true, suffix, MonthFormAfter(date), style);
    // The end is written only after a separator: a second part of a date that is no
    // period would otherwise run into the first.
    const QString separator = date.RangeSeparator();
    if (!date.Second.IsEmpty() && !separator.isEmpty())
        text += separator + PartText(date.Second, false, suffix, MonthForm::Of, style);
    // A qualifier is never shown without a date.
    if (text.trimmed().isEmpty())
        return QString();
    return ((date.HasQualifier() ? QualifierText(date) : QString()) + text).trimmed();
}

// The separators a typed date may hold ("-", ".", blank, "/", ","), of a format's text
// between two fields; quoted text and any other character dropped, blanks run into one.
QString TypedSeparators(const QString& literal)
{
    QString kept;
    bool quoted = false;
    QChar quote;
    for (const QChar c : literal) {
        if (quoted) {
            quoted = c != quote;
        } else if (c == u'\'' || c == u'"') {
            quoted = true;
            quote = c;
        } else if (QStringView(u"-./,").contains(c) || (c.isSpace() && !kept.endsWith(u' '))) {
            kept += c.isSpace() ? QChar(u' ') : c;
        }
    }
    return kept;
}

} // namespace

QString YearSuffix(bool suffix)
{
    if (!suffix || !gDateSuffixR)
        return QString();
    // "r." is Polish: the book's language gives its own abbreviation, none in English.
    const QString r = gLangManager ? LangText("LABEL_SKROT_ROK") : QStringLiteral("r.");
    return r.isEmpty() ? QString() : QString(QChar(0x00A0)) + r;
}

QString YearDigits(const VXDataPart& part)
{
    QString digits = QString::number(std::abs(part.Year));
    if (part.Dual != 0) {
        const bool sameCentury = part.Dual / 100 == part.Year / 100;
        digits += u'/' + (sameCentury ? QStringLiteral("%1").arg(part.Dual % 100, 2, 10, QLatin1Char('0'))
                                      : QString::number(part.Dual));
    }
    return digits;
}

QString EraText(const VXDataPart& part)
{
    return EraOfYear(part.Year);
}

QString EraOfYear(int calendarYear)
{
    if (calendarYear >= 0)
        return QString();
    const QString era = gLangManager ? LangText("LABEL_PNE") : QStringLiteral("p.n.e.");
    return era.isEmpty() ? QString() : QString(QChar(0x00A0)) + era;
}

QString WrittenYear(int calendarYear)
{
    return QString::number(std::abs(calendarYear)) + EraOfYear(calendarYear);
}

QString ShortMonthName(int month)
{
    const QLocale locale = LanguageLocale();
    QString name = locale.monthName(month, QLocale::ShortFormat);
    // A date holds no full stop of its own ("02-Okt-1962"), and English writes three letters
    // ("Sep", where the British locale has "Sept").
    if (name.endsWith(u'.'))
        name.chop(1);
    return locale.language() == QLocale::English ? name.left(3) : name;
}

QString VXDataPart::DayText() const
{
    return QStringLiteral("%1").arg(Day, 2, 10, QLatin1Char('0'));
}

QString VXDataPart::MonthText() const
{
    return QStringLiteral("%1").arg(Month, 2, 10, QLatin1Char('0'));
}

QString VXDataPart::YearText(bool noPad, const QString& pad) const
{
    const QString number = QString::number(Year);
    if (noPad)
        return number;
    if (Year < 10)
        return pad.repeated(3) + number;
    if (Year < 100)
        return pad.repeated(2) + number;
    if (Year < 1000)
        return pad + number;
    return number;
}

QString VXData::RangeSeparator() const
{
    switch (Qualifier) {
    case '4':
    case '0':
        return u' ' + gWordTo + u' ';
    case '8':
        return u' ' + gWordTo + u' ' + (gDateSymbolMode ? QStringLiteral("~") : gWordAbout) + u' ';
    default:
        return QString();
    }
}

QString VXData::FormatText(bool yearOnly, bool suffix) const
{
    if (Unknown)
        return gUnknownDateText;
    if (IsText())
        return Text;
    const QString sfx = YearSuffix(suffix);
    if (!yearOnly)
        return FullText(*this, sfx, BookStyle());
    if (First.Year == 0)
        return QString();
    const QString qualifier = HasQualifier() ? QualifierText(*this) : QString();
    return (qualifier + u' ' + YearWritten(First, sfx, BookStyle())).trimmed();
}

QString VXData::FormatTyped() const
{
    if (Unknown || IsText())
        return FormatText(false, false);
    const auto readsBack = [this](const QString& text) {
        VXData read;
        return read.ParseTyped(text) == 1 && read.FormatStored() == FormatStored();
    };
    DateStyle style{TypedDateFormat(gDateFormat)};
    style.Typed = true;
    const QString declined = FullText(*this, QString(), style);
    if (readsBack(declined))
        return declined;
    // A month's case from the language text that the reader does not take ("marzo de"):
    // the month as the locale names it.
    style.DeclineMonths = false;
    const QString named = FullText(*this, QString(), style);
    return readsBack(named) ? named : declined;
}

QString VXData::FormatCompact(bool suffix) const
{
    if (IsText())
        return Text;
    const QString sfx = YearSuffix(suffix);
    QString t = QStringLiteral("~");
    const DateStyle style = BookStyle();
    if (First.IsFullDate()) {
        t += u' ' + FullDayText(First, style) + sfx + EraText(First);
    } else if (First.Month != 0 && First.Year != 0 && !style.MonthNames) {
        t += u' ' + MonthYearText(First, sfx, std::nullopt, style);
    } else {
        if (First.Month != 0)
            t += u' ' + First.MonthText();
        if (First.Year != 0)
            t += u' ' + YearWritten(First, sfx, style);
    }
    return t.trimmed();
}

QString FormatDateWith(const QDate& date, const QString& format, const QString& yearText, bool monthAlone)
{
    if (!date.isValid())
        return QString();
    const QLocale locale = LanguageLocale();
    QString out;
    int i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == u'\'' || c == u'"') {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        if (lower != u'd' && lower != u'm' && lower != u'y') {
            out += c;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == lower)
            ++run;
        i += run;
        if (lower == u'd') {
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else
                out += locale.dayName(date.dayOfWeek(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (lower == u'm') {
            if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            else if (run == 3)
                out += ShortMonthName(date.month());
            else
                out += monthAlone ? locale.standaloneMonthName(date.month(), QLocale::LongFormat)
                                  : locale.monthName(date.month(), QLocale::LongFormat);
        } else if (!yearText.isEmpty()) {
            out += yearText;
        } else if (run <= 2) {
            out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
        } else {
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        }
    }
    return out;
}

QString MonthYearFormat(const QString& format)
{
    QString text;
    for (const FormatPiece& piece : MonthYearPieces(format))
        text += piece.Text;
    return text.trimmed();
}

QString TypedDateFormat(const QString& format)
{
    QString typed;
    QString fields; // the letters of the fields kept, in their order
    QString between;
    for (const FormatPiece& piece : FormatPieces(format)) {
        const bool dayName = piece.Field == u'd' && piece.Text.size() > 2;
        if (piece.Field.isNull()) {
            between += TypedSeparators(piece.Text);
            continue;
        }
        if (dayName || fields.contains(piece.Field))
            continue;
        // Fields need a separator between them; text before the first one goes.
        if (!fields.isEmpty())
            typed += between.trimmed().isEmpty() ? QStringLiteral(" ") : between;
        between.clear();
        typed += piece.Field == u'y' ? QStringLiteral("yyyy") : piece.Text;
        fields += piece.Field;
    }
    if (fields.size() < 3)
        return QStringLiteral("dd-MM-yyyy");
    // A slash after a year would make the next number a dual year ("2011/12").
    if (!fields.endsWith(u'y'))
        typed.replace(u'/', u'-');
    return typed;
}

bool YearsMonthsDaysBetween(double from, double to, int& years, int& months, int& days)
{
    years = 0;
    months = 0;
    days = 0;
    const Moment start = MomentOf(from);
    const Moment end = MomentOf(to);
    if (!start.Date.isValid() || !end.Date.isValid() || IsAfter(start, end))
        return true;
    while (years <= 1000 && !IsAfter(Plus(start, years + 1, 0, 0), end))
        ++years;
    while (months <= 20 && !IsAfter(Plus(start, years, months + 1, 0), end))
        ++months;
    while (days <= 50 && !IsAfter(Plus(start, years, months, days + 1), end))
        ++days;
    return true;
}

bool LimitDay(const VXData& date, bool latest, double& value)
{
    double day = 0;
    if (date.Qualifier == '2') {
        if (!date.EarliestDate(day))
            return false;
        const QDate before = DayOfValue(day).addDays(-1);
        value = DayValue(before);
        return before.isValid();
    }
    if (date.Qualifier == '3') {
        if (!date.LatestDate(day))
            return false;
        const QDate after = DayOfValue(day).addDays(1);
        value = DayValue(after);
        return after.isValid();
    }
    if (!(latest ? date.LatestDate(day) : date.EarliestDate(day)))
        return false;
    value = day;
    return true;
}

int WholeYearsBetweenDates(const VXData& from, const VXData& to, bool toLatest)
{
    double start = 0;
    double end = 0;
    if (!LimitDay(from, false, start) || !LimitDay(to, toLatest, end) || DayOfValue(end) < DayOfValue(start))
        return -1;
    int years = 0;
    int months = 0;
    int days = 0;
    YearsMonthsDaysBetween(start, end, years, months, days);
    return years;
}

QString AgeText(const QString& prefix, int n, const QString& one, const QString& few, const QString& many)
{
    if (n <= 0)
        return prefix + QStringLiteral(" mniej niż 1 ") + one;
    if (n == 1)
        return prefix + QStringLiteral(" 1 ") + one;
    return prefix + u' ' + QString::number(n) + u' ' + (PolishCountForm(n) == CountForm::Few ? few : many);
}

void SetDateFormat(const QString& format, bool suffixOn)
{
    gDateFormat = format;
    gDateSuffixR = suffixOn;
}
