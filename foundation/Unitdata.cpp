#include "foundation/Unitdata.h"

#include "foundation/LangManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

const QString gUnknownNameText = QStringLiteral("N.N.");
const QString gUnknownDateText = QStringLiteral("?");
const QString gUnknownDateMark = QStringLiteral("#NN#");
QString gWordAbout = QStringLiteral("około");
QString gWordBefore = QStringLiteral("przed");
QString gWordAfter = QStringLiteral("po");
QString gWordProbably = QStringLiteral("prawdopodobnie");
QString gWordFrom = QStringLiteral("od");
QString gWordTo = QStringLiteral("do");
QString gWordUntil = QStringLiteral("do");
QString gDateFormat = QStringLiteral("dd-MMM-yyyy");
bool gDateSuffixR = true;
int gDateFormatCode = 1;
bool gDateSymbolMode = false;
bool gDateAsciiSigns = false;

namespace {

constexpr qint64 kMsecsPerDay = 86400000;
constexpr qint64 kEpochJulianDay = 2415019; // 30 December 1899

// Signs of the stored form for "from about" and "to about", the same in every language.
constexpr QStringView kStoredFromAbout = u"od~";
constexpr QStringView kStoredToAbout = u"do~";

// Removes a leading sign and the blank after it; true when the text began with them.
bool StripSign(QStringView& text, QStringView sign)
{
    if (text.size() <= sign.size() || !text.startsWith(sign) || text.at(sign.size()) != u' ')
        return false;
    text = text.sliced(sign.size() + 1).trimmed();
    return true;
}

// Proleptic Gregorian calendar, as QDate has it, the year on the astronomical scale: data
// files hold hundreds of thousands of dates, and this is much cheaper than a QDate for each.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

qint64 JulianDay(int year, int month, int day)
{
    const int a = (14 - month) / 12;
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Fills a part from the numbers of the stored form; false when they cannot stand in a
// date (no digits, a month above 12, a day the month cannot have).
bool FillStoredPart(VXDataPart& part, QStringView day, QStringView month, QStringView year)
{
    const auto d = DigitsValue(day);
    const auto m = DigitsValue(month);
    const auto y = DigitsValue(year);
    if (!d || !m || !y)
        return false;
    const int yy = std::min(*y, 3000);
    if (*m > 12 || *d > 31)
        return false;
    if (*d != 0 && *m != 0) {
        // Without a year the day must still fit the month (29 February allowed).
        if (*d > DaysInMonth(yy != 0 ? yy : 2000, *m))
            return false;
    }
    part.Day = *d;
    part.Month = *m;
    part.Year = yy;
    if (part.IsFullDate())
        part.Value = static_cast<double>(JulianDay(yy, *m, *d) - kEpochJulianDay);
    return true;
}

// The first and last calendar day a part can mean, in the year of today's reckoning; false
// for a part without month and year (an empty or unknown date) and for a year the calendar
// cannot hold.
bool PartDays(const VXDataPart& p, QDate& first, QDate& last)
{
    const int year = p.CalendarYear();
    if (p.IsFullDate()) {
        if (!IsCalendarDay(p.Day, p.Month, year))
            return false;
        first = last = QDate(year, p.Month, p.Day);
        return true;
    }
    if (p.Month == 0 && year == 0)
        return false;
    const int firstMonth = p.Month == 0 ? 1 : p.Month;
    const int lastMonth = p.Month == 0 ? 12 : p.Month;
    if (!IsCalendarDay(1, firstMonth, year))
        return false;
    first = QDate(year, firstMonth, 1);
    last = QDate(year, lastMonth, DaysInMonth(AstronomicalYear(year), lastMonth));
    return true;
}

int PartField(const VXDataPart& part, int which)
{
    switch (which) {
    case 1:
        return part.Day;
    case 2:
        return part.Month;
    case 3:
        return part.Year;
    default:
        return 0;
    }
}

} // namespace

// --- calendar rules shared by every reader ------------------------------------------------

std::optional<int> DigitsValue(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

bool IsCalendarDay(int day, int month, int year)
{
    return year != 0 && year >= -9999 && year <= 9999 && QDate::isValid(year, month, day);
}

std::optional<int> DualYearOf(int year, QStringView digits)
{
    const auto later = digits.size() <= 4 ? DigitsValue(digits) : std::nullopt;
    if (!later || year < 1)
        return std::nullopt;
    int scale = 1;
    for (qsizetype i = 0; i < digits.size(); ++i)
        scale *= 10;
    if ((year + 1) % scale != *later)
        return std::nullopt;
    return year + 1;
}

// --- day values ------------------------------------------------------------------------

double DayValue(const QDate& date, int msecsOfDay)
{
    const double days = static_cast<double>(date.toJulianDay() - kEpochJulianDay);
    const double fraction = static_cast<double>(msecsOfDay) / kMsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDate DayOfValue(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 5.0e6)
        return QDate();
    const QDate date = QDate::fromJulianDay(kEpochJulianDay + static_cast<qint64>(std::trunc(value)));
    return date.isValid() && date.year() >= -9999 && date.year() <= 9999 ? date : QDate();
}

int MsecsOfValue(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double fraction = std::fabs(value - std::trunc(value));
    return static_cast<int>(std::min<qint64>(std::llround(fraction * kMsecsPerDay), kMsecsPerDay - 1));
}

// --- VXDataPart --------------------------------------------------------------------------

void VXDataPart::Reset()
{
    Day = 0;
    Month = 0;
    Year = 0;
    Dual = 0;
}

double VXDataPart::SortKey(char qualifier) const
{
    const double year = ChronoYear();
    if (IsYearOnly()) {
        double offset = 416;
        if (qualifier == '2')
            offset = -2;
        else if (qualifier == '1')
            offset = -1;
        else if (qualifier == '3')
            offset = 417;
        return year * 440.0 + offset;
    }
    return year * 440.0 + Month * 32.0 + Day;
}

bool VXDataPart::ParseText(QStringView text)
{
    const QStringView era = u" BC";
    const bool beforeEra = text.endsWith(era);
    if (beforeEra)
        text.chop(era.size());

    // A dual year: one to four digits after a slash that follows the year's four digits.
    QStringView dualDigits;
    const qsizetype slash = text.lastIndexOf(u'/');
    if (slash >= 4 && text.size() - slash - 1 <= 4 && (slash == 4 || !text.at(slash - 5).isDigit())
        && DigitsValue(text.sliced(slash + 1))) {
        if (!DigitsValue(text.sliced(slash - 4, 4)) || beforeEra)
            return false;
        dualDigits = text.sliced(slash + 1);
        text = text.first(slash);
    }

    int d = 0;
    int m = 0;
    std::optional<int> y;
    if (text.size() == 10) {
        d = DigitsValue(text.mid(0, 2)).value_or(0);
        m = DigitsValue(text.mid(3, 2)).value_or(0);
        y = DigitsValue(text.mid(6, 4));
    } else if (text.size() == 7) {
        m = DigitsValue(text.mid(0, 2)).value_or(0);
        y = DigitsValue(text.mid(3, 4));
    } else if (text.size() == 4) {
        y = DigitsValue(text);
    }
    if (!y || *y < 1)
        return false;
    // The later year of a dual year is today's reckoning ("1637/38" is 1638); the two are
    // always consecutive.
    std::optional<int> dual;
    if (!dualDigits.isEmpty() && !(dual = DualYearOf(*y, dualDigits)))
        return false;
    const int calendarYear = dual ? *dual : (beforeEra ? -*y : *y);
    if (text.size() == 10 && !IsCalendarDay(d, m, calendarYear))
        return false;
    if (text.size() == 7 && !IsCalendarDay(1, m, calendarYear))
        return false;
    Day = d;
    Month = m;
    Year = beforeEra ? -*y : *y;
    Dual = dual.value_or(0);
    if (d != 0)
        Value = DayValue(QDate(calendarYear, m, d));
    return true;
}

// --- VXData ----------------------------------------------------------------------------

VXData::VXData() = default;

void VXData::Reset()
{
    First.Reset();
    Second.Reset();
    Qualifier = '1';
    Unknown = false;
    Text.clear();
}

bool VXData::IsRange() const
{
    return (Qualifier == '0' || Qualifier == '4' || Qualifier == '8') && !Second.IsEmpty();
}

int VXData::FirstPartField(int which) const
{
    return PartField(First, which);
}

int VXData::SecondPartField(int which) const
{
    return PartField(Second, which);
}

int VXData::Year() const
{
    return IsDated() ? First.CalendarYear() : 0;
}

double VXData::SortKey() const
{
    if (Unknown)
        return kUnknownDateKey;
    if (!IsDated())
        return kEmptyDateKey;
    return First.SortKey(Qualifier);
}

bool VXData::ParseStored(const QString& text)
{
    Reset();
    // "N.N." is how the program writes a date that is not given, the stored mark's twin.
    Unknown = text == gUnknownDateMark || text == gUnknownNameText;
    if (Unknown)
        return true;
    if ((text.size() != 10 && text.size() != 19) || text.at(0) != u'#') {
        ParseText(text);
        // A broken stored layout is no text a reader could use.
        if (IsText() && text.startsWith(u'#')) {
            Text.clear();
            return false;
        }
        return true;
    }
    const QStringView t(text);
    // The qualifier is one 8-bit character; anything wider is kept as a mark of its own.
    const char q = text.at(1).toLatin1();
    Qualifier = q != 0 ? q : '?';
    bool read = true;
    if (!FillStoredPart(First, t.mid(2, 2), t.mid(4, 2), t.mid(6, 4))) {
        First.Reset();
        Qualifier = '1';
        read = false;
    }
    if (t.size() == 19 && !FillStoredPart(Second, t.mid(11, 2), t.mid(13, 2), t.mid(15, 4))) {
        Second.Reset();
        read = false;
    }
    return read;
}

void VXData::ParseText(const QString& text)
{
    First.Reset();
    Second.Reset();
    Qualifier = '1';
    Text.clear();
    if (text.isEmpty())
        return;
    bool read = false;
    const int dash = text.indexOf(QLatin1String(" - "));
    if (dash >= 0) {
        QStringView start = QStringView(text).left(dash + 1).trimmed();
        QStringView end = QStringView(text).mid(dash + 3, 100).trimmed();
        const bool fromAbout = StripSign(start, kStoredFromAbout);
        const bool toAbout = StripSign(end, kStoredToAbout);
        Qualifier = fromAbout ? (toAbout ? '8' : '0') : '4';
        read = (fromAbout || !toAbout) && First.ParseText(start) && Second.ParseText(end);
    } else {
        const QStringView whole = QStringView(text).trimmed();
        const qsizetype blank = whole.indexOf(u' ');
        char q = '1';
        if (blank >= 0 && ParseQualifierWord(whole.first(blank).toString(), q)) {
            Qualifier = q;
            read = First.ParseText(whole.sliced(blank + 1).left(100).trimmed());
        } else {
            read = First.ParseText(whole);
        }
    }
    // What cannot be read whole is shown as it was written, never half of it. The text may
    // lend its characters only for this call: the kept copy owns its own.
    if (!read) {
        First.Reset();
        Second.Reset();
        Qualifier = '1';
        Text = QStringView(text).trimmed().toString();
    }
}

QString VXData::FormatStored() const
{
    if (Unknown)
        return gUnknownDateMark;
    if (IsText())
        return Text;
    if (IsEmpty())
        return QString();
    if (!First.FitsStoredLayout() || !Second.FitsStoredLayout())
        return ReadableText();
    const QString zero = QStringLiteral("0");
    QString t = u'#' + CharToText(Qualifier) + First.DayText() + First.MonthText() + First.YearText(false, zero);
    if (!Second.IsEmpty())
        t += u'#' + Second.DayText() + Second.MonthText() + Second.YearText(false, zero);
    return t;
}

namespace {

// A part as VXDataPart::ParseText reads it: "dd-MM-yyyy", "MM-yyyy" or "yyyy", the year with
// its dual year and era.
QString ReadablePart(const VXDataPart& part)
{
    QString year = QString::number(std::abs(part.Year)).rightJustified(4, u'0');
    if (part.Dual != 0)
        year += u'/' + QString::number(part.Dual);
    if (part.Year < 0)
        year += QStringLiteral(" BC");
    if (part.IsFullDate())
        return part.DayText() + u'-' + part.MonthText() + u'-' + year;
    if (part.IsMonthYear())
        return part.MonthText() + u'-' + year;
    return year;
}

} // namespace

QString VXData::ReadableText() const
{
    // Signs and fixed words that ParseText takes in every language.
    if (IsRange()) {
        const QString start = ReadablePart(First) + QStringLiteral(" - ");
        const QString fromAbout = kStoredFromAbout.toString() + u' ';
        if (Qualifier == '8')
            return fromAbout + start + kStoredToAbout.toString() + u' ' + ReadablePart(Second);
        if (Qualifier == '0')
            return fromAbout + start + ReadablePart(Second);
        return start + ReadablePart(Second);
    }
    QString word;
    switch (Qualifier) {
    case '2': word = QStringLiteral("<"); break;
    case '3': word = QStringLiteral(">"); break;
    case '4': word = QStringLiteral("od"); break;
    case '8':
    case '0': word = kStoredFromAbout.toString(); break;
    case '5': word = QStringLiteral("do"); break;
    case '9': word = kStoredToAbout.toString(); break;
    case '6':
    case '7': word = QStringLiteral("~"); break;
    case 'A': word = QStringLiteral("?"); break;
    default: break;
    }
    return word.isEmpty() ? ReadablePart(First) : word + u' ' + ReadablePart(First);
}

bool VXData::EarliestDate(double& value) const
{
    QDate first, last;
    if (!PartDays(First, first, last))
        return false;
    value = DayValue(first);
    return true;
}

bool VXData::LatestDate(double& value) const
{
    QDate first, last;
    if (!PartDays(First, first, last))
        return false;
    // A month ends at the last moment of its last day; a day or a year at the start of it.
    value = DayValue(last, First.IsMonthYear() ? kMsecsPerDay - 1 : 0);
    return true;
}

// --- qualifier vocabulary ------------------------------------------------------------------

void LoadDateQualifierWords()
{
    // An empty word would make qualified dates look exact: a missing text keeps the word.
    const auto load = [](QString& word, const QString& text) {
        if (!text.isEmpty())
            word = text;
    };
    load(gWordAbout, LangText("LABEL_OKOLO"));
    load(gWordBefore, LangText("LABEL_PRZED"));
    load(gWordAfter, LangText("LABEL_PO"));
    load(gWordProbably, LangText("LABEL_PRAWDOPODOBNIE"));
    load(gWordFrom, LangText("LABEL_OKRES_OD"));
    load(gWordTo, LangText("LABEL_OKRES_DO"));
    load(gWordUntil, LangText("LABEL_DO_DATY"));
}

QString QualifierText(const VXData& date)
{
    const bool symbols = gDateSymbolMode;
    switch (date.Qualifier) {
    case '2':
        return symbols ? (gDateAsciiSigns ? QStringLiteral("<") : QString(QChar(0x02C2))) : gWordBefore;
    case '3':
        return symbols ? (gDateAsciiSigns ? QStringLiteral(">") : QString(QChar(0x02C3))) : gWordAfter;
    case '4':
        return gWordFrom;
    case '5':
        return gWordUntil;
    case '6':
    case '7':
        return symbols ? QStringLiteral("~") : gWordAbout;
    case '8':
    case '0':
        return gWordFrom + u' ' + (symbols ? QStringLiteral("~") : gWordAbout);
    case '9':
        return gWordUntil + u' ' + (symbols ? QStringLiteral("~") : gWordAbout);
    case 'A':
        return QStringLiteral("?");
    default:
        return QString();
    }
}

QString QualifierWord(const VXData& date)
{
    // A limit or a start reads as in the date's display text ("do około 1870"), so one date
    // says the same in the prose as in the charts.
    switch (date.Qualifier) {
    case '2':
        return gWordBefore;
    case '3':
        return gWordAfter;
    case '4':
        return gWordFrom;
    case '5':
        return gWordUntil;
    case '6':
    case '7':
        return gWordAbout;
    case '8':
    case '0':
        return gWordFrom + u' ' + gWordAbout;
    case '9':
        return gWordUntil + u' ' + gWordAbout;
    case 'A':
        return gWordProbably + u' ' + gWordAbout;
    default:
        return QString();
    }
}

QString QualifierKey(const VXData& date)
{
    switch (date.Qualifier) {
    case '2':
        return QStringLiteral("PRZED");
    case '3':
        return QStringLiteral("PO");
    case '4':
    case '8':
    case '0':
        return QStringLiteral("OD");
    case '5':
    case '9':
        return QStringLiteral("DO");
    case '6':
    case '7':
    case 'A':
        return QStringLiteral("OKOLO");
    default:
        return QString();
    }
}

bool ParseQualifierWord(const QString& word, char& qualifier)
{
    // Checked in this order; a later match would overwrite an earlier one.
    const std::pair<QString, char> words[] = {
        {kStoredToAbout.toString(), '9'},
        {kStoredFromAbout.toString(), '8'},
        {QStringLiteral("do") + gWordAbout, '9'},
        {QStringLiteral("od") + gWordAbout, '8'},
        {QStringLiteral("~"), '7'},
        {QStringLiteral("?"), 'A'},
        {QStringLiteral("about"), '7'},
        {QStringLiteral("from"), '4'},
        {QStringLiteral("to"), '5'},
        {QStringLiteral("before"), '2'},
        {QStringLiteral("<"), '2'},
        {QString(QChar(0x02C2)), '2'},
        {QStringLiteral("after"), '3'},
        {QStringLiteral(">"), '3'},
        {QString(QChar(0x02C3)), '3'},
        {gWordAbout, '7'},
        {QStringLiteral("od"), '4'},
        {QStringLiteral("do"), '5'},
        {QStringLiteral("przed"), '2'},
        {QStringLiteral("po"), '3'},
    };
    qualifier = '1';
    for (const auto& [text, q] : words) {
        if (word == text)
            qualifier = q;
    }
    return qualifier != '1';
}

QString CharToText(char ch)
{
    return QString(QChar::fromLatin1(ch));
}
