#include "genealogy/GedcomDates.h"

#include "genealogy/GedcomLines.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Dates are short: they are rewritten in a buffer on the stack.
using DateBuffer = QVarLengthArray<char16_t, 128>;

constexpr std::array<char16_t[4], 12> kMonthCodes = {{u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                      u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"}};
constexpr std::array<char16_t[3], 12> kMonthNumbers = {{u"01", u"02", u"03", u"04", u"05", u"06",
                                                        u"07", u"08", u"09", u"10", u"11", u"12"}};

// Which month codes occur in the text, as bits 0 to 11.
int MonthsPresent(const DateBuffer& date)
{
    int present = 0;
    for (qsizetype i = 0; i + 2 < date.size(); ++i) {
        if (date[i] < u'A' || date[i] > u'Z')
            continue;
        for (size_t m = 0; m < kMonthCodes.size(); ++m) {
            if (date[i] == kMonthCodes[m][0] && date[i + 1] == kMonthCodes[m][1] && date[i + 2] == kMonthCodes[m][2])
                present |= 1 << m;
        }
    }
    return present;
}

// Every occurrence of pattern, left to right and not overlapping, becomes replacement,
// which is not longer.
void ReplaceAll(DateBuffer& text, std::u16string_view pattern, std::u16string_view replacement)
{
    const qsizetype n = text.size();
    const qsizetype p = static_cast<qsizetype>(pattern.size());
    qsizetype read = 0;
    qsizetype write = 0;
    while (read < n) {
        if (read + p <= n && std::u16string_view(text.data() + read, p) == pattern) {
            for (const char16_t c : replacement)
                text[write++] = c;
            read += p;
        } else {
            text[write++] = text[read++];
        }
    }
    text.resize(write);
}

// " JAN " -> "-01-" for every month, then "JAN " -> "01-".
void ReplaceMonths(DateBuffer& date)
{
    const int present = MonthsPresent(date);
    if (present == 0)
        return;
    char16_t pattern[5];
    char16_t replacement[4];
    for (size_t m = 0; m < 12; ++m) {
        if (!(present & (1 << m)))
            continue;
        pattern[0] = u' ';
        std::copy_n(kMonthCodes[m], 3, pattern + 1);
        pattern[4] = u' ';
        replacement[0] = u'-';
        std::copy_n(kMonthNumbers[m], 2, replacement + 1);
        replacement[3] = u'-';
        ReplaceAll(date, {pattern, 5}, {replacement, 4});
    }
    for (size_t m = 0; m < 12; ++m) {
        if (!(present & (1 << m)))
            continue;
        std::copy_n(kMonthCodes[m], 3, pattern);
        pattern[3] = u' ';
        std::copy_n(kMonthNumbers[m], 2, replacement);
        replacement[2] = u'-';
        ReplaceAll(date, {pattern, 4}, {replacement, 3});
    }
}

DateBuffer ToBuffer(QStringView text)
{
    DateBuffer buffer;
    buffer.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    return buffer;
}

QStringView View(const DateBuffer& buffer)
{
    return QStringView(buffer.data(), buffer.size());
}

void Append(DateBuffer& out, QStringView text)
{
    out.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// A one-digit day gets its leading zero: 2-01-1900 becomes 02-01-1900.
void AppendPadded(DateBuffer& out, const DateBuffer& date)
{
    if (date.size() == 9)
        out.append(u'0');
    out.append(date.data(), date.size());
}

// The text in upper case, national letters included.
DateBuffer UpperCase(QStringView text)
{
    DateBuffer buffer;
    buffer.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return ToBuffer(text.toString().toUpper());
        buffer.append(u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u);
    }
    return buffer;
}

// Text from a 1-based position on, at most count characters (count < 0: to the end).
QStringView From(QStringView text, qsizetype position, qsizetype count = -1)
{
    const qsizetype index = qMin(qMax<qsizetype>(position - 1, 0), text.size());
    const qsizetype available = text.size() - index;
    return text.sliced(index, count < 0 ? available : qMin(count, available));
}

// The first count characters, without the first skip of them.
QStringView Between(QStringView text, qsizetype count, qsizetype skip)
{
    if (count <= skip)
        return {};
    return text.sliced(skip, qMin(count, text.size()) - skip);
}

} // namespace

QString ConvertGedcomDate(QStringView date)
{
    if (date.isEmpty())
        return QString();
    const DateBuffer upper = UpperCase(date);
    const QStringView text = View(upper);
    if (text.size() == 4)
        return IsInteger(text) ? text.toString() : QString();

    // The qualifier words come out in Polish; estimated and calculated dates read as "about".
    QStringView qualifier;
    QStringView first = text;
    QStringView second;
    const QStringView head = QStringView(text).first(qMin<qsizetype>(3, text.size()));
    if (head == u"ABT" || head == u"CAL" || head == u"EST") {
        qualifier = u"około ";
        first = From(text, 5, 100);
    } else if (head == u"BEF") {
        qualifier = u"przed ";
        first = From(text, 5, 100);
    } else if (head == u"AFT") {
        qualifier = u"po ";
        first = From(text, 5, 100);
    } else if (head == u"TO ") {
        qualifier = u"do ";
        first = From(text, 4, 100);
    } else if (head == u"FRO") {
        const qsizetype t = text.indexOf(u"TO") + 1;
        if (t > 0) {
            second = From(text, t + 3, 100);
            first = Between(text, t - 2, 5);
        } else {
            qualifier = u"od ";
            first = From(text, 6);
        }
    } else if (head == u"BET") {
        const qsizetype a = text.indexOf(u"AND") + 1;
        second = From(text, a + 4);
        first = Between(text, a - 2, 4);
    }

    DateBuffer firstDate = ToBuffer(first);
    ReplaceMonths(firstDate);
    DateBuffer result;
    if (second.isEmpty()) {
        Append(result, qualifier);
        AppendPadded(result, firstDate);
    } else {
        DateBuffer secondDate = ToBuffer(second);
        ReplaceMonths(secondDate);
        AppendPadded(result, firstDate);
        Append(result, u" - ");
        AppendPadded(result, secondDate);
    }
    return View(result).trimmed().toString();
}
