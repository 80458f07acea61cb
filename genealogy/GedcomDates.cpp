#include "genealogy/GedcomDates.h"

#include "genealogy/GedcomLines.h"

#include <array>

namespace {

struct MonthPatterns {
    std::array<QString, 12> Spaced;      // " JAN "
    std::array<QString, 12> SpacedTo;    // "-01-"
    std::array<QString, 12> Trailing;    // "JAN "
    std::array<QString, 12> TrailingTo;  // "01-"
};

const MonthPatterns& Months()
{
    static const MonthPatterns patterns = [] {
        const std::array<const char*, 12> codes = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        MonthPatterns p;
        for (size_t m = 0; m < codes.size(); ++m) {
            const QString code = QString::fromLatin1(codes[m]);
            const QString number = QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
            p.Spaced[m] = u' ' + code + u' ';
            p.SpacedTo[m] = u'-' + number + u'-';
            p.Trailing[m] = code + u' ';
            p.TrailingTo[m] = number + u'-';
        }
        return p;
    }();
    return patterns;
}

// Which month codes occur in the text, as bits 0 to 11.
int MonthsPresent(const QString& date)
{
    static constexpr std::array<char16_t[4], 12> codes = {{u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                          u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"}};
    int present = 0;
    const char16_t* text = reinterpret_cast<const char16_t*>(date.constData());
    for (qsizetype i = 0; i + 2 < date.size(); ++i) {
        if (text[i] < u'A' || text[i] > u'Z')
            continue;
        for (size_t m = 0; m < codes.size(); ++m) {
            if (text[i] == codes[m][0] && text[i + 1] == codes[m][1] && text[i + 2] == codes[m][2])
                present |= 1 << m;
        }
    }
    return present;
}

// " JAN " -> "-01-" for every month, then "JAN " -> "01-".
QString ReplaceMonths(QString date)
{
    const int present = MonthsPresent(date);
    if (present == 0)
        return date;
    const MonthPatterns& months = Months();
    for (size_t m = 0; m < 12; ++m) {
        if (present & (1 << m))
            date.replace(months.Spaced[m], months.SpacedTo[m]);
    }
    for (size_t m = 0; m < 12; ++m) {
        if (present & (1 << m))
            date.replace(months.Trailing[m], months.TrailingTo[m]);
    }
    return date;
}

QString PadDay(const QString& date)
{
    return date.size() == 9 ? u'0' + date : date;
}

// Text from a 1-based position on, at most count characters (count < 0: to the end).
QString From(const QString& text, qsizetype position, qsizetype count = -1)
{
    const qsizetype index = qMax<qsizetype>(position - 1, 0);
    return text.mid(index, count);
}

// The first count characters (none when count is not positive).
QString Before(const QString& text, qsizetype count)
{
    return count > 0 ? text.left(count) : QString();
}

} // namespace

QString ConvertGedcomDate(const QString& date)
{
    const QString text = date.toUpper();
    if (text.isEmpty())
        return QString();
    if (text.size() == 4)
        return IsInteger(text) ? text : QString();

    QString qualifier;
    QString first = text;
    QString second;
    const QStringView head = QStringView(text).first(qMin<qsizetype>(3, text.size()));
    if (head == u"ABT" || head == u"BEF" || head == u"AFT" || head == u"CAL" || head == u"EST") {
        qualifier = head.toString() + u' ';
        first = From(text, 5, 100);
    } else if (head == u"TO ") {
        qualifier = QStringLiteral("TO ");
        first = From(text, 4, 100);
    } else if (head == u"FRO") {
        const qsizetype t = text.indexOf(u"TO") + 1;
        if (t > 0) {
            second = From(text, t + 3, 100);
            first = Before(text, t - 2).mid(5);
        } else {
            qualifier = QStringLiteral("FROM ");
            first = From(text, 6);
        }
    } else if (head == u"BET") {
        const qsizetype a = text.indexOf(u"AND") + 1;
        second = From(text, a + 4);
        first = Before(text, a - 2).mid(4);
    }

    first = ReplaceMonths(first);
    if (!second.isEmpty())
        second = ReplaceMonths(second);

    qualifier.replace(QStringLiteral("FROM"), QStringLiteral("od"));
    qualifier.replace(QStringLiteral("TO"), QStringLiteral("do"));
    qualifier.replace(QStringLiteral("CAL"), QStringLiteral("ABT"));
    qualifier.replace(QStringLiteral("EST"), QStringLiteral("ABT"));
    qualifier.replace(QStringLiteral("ABT"), QStringLiteral("około"));
    qualifier.replace(QStringLiteral("BEF"), QStringLiteral("przed"));
    qualifier.replace(QStringLiteral("AFT"), QStringLiteral("po"));

    first = PadDay(first);
    second = PadDay(second);
    if (second.isEmpty())
        return (qualifier + first).trimmed();
    return (first + QStringLiteral(" - ") + second).trimmed();
}
