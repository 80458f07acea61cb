#include "genealogy/GedcomDates.h"

#include "foundation/Unitdata.h"
#include "genealogy/GedcomLines.h"

#include <QVarLengthArray>

#include <array>
#include <optional>

namespace {

// Dates are short: they are rewritten in buffers on the stack.
using DateBuffer = QVarLengthArray<char16_t, 128>;
using Tokens = QVarLengthArray<QStringView, 16>;

constexpr std::array<char16_t[4], 12> kMonthCodes = {{u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                      u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"}};

// The text in upper case (national letters included) with every run of blanks made one blank.
DateBuffer UpperCase(QStringView text)
{
    DateBuffer buffer;
    buffer.reserve(text.size());
    bool wide = false;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        if (u >= 0x80) {
            wide = true;
            break;
        }
        if (u == u' ' && !buffer.isEmpty() && buffer.back() == u' ')
            continue;
        buffer.append(u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u);
    }
    if (wide) {
        buffer.clear();
        const QString upper = text.toString().toUpper();
        for (const QChar c : upper) {
            if (c == u' ' && !buffer.isEmpty() && buffer.back() == u' ')
                continue;
            buffer.append(c.unicode());
        }
    }
    return buffer;
}

Tokens Split(QStringView text)
{
    Tokens tokens;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u' ') {
            if (i > start)
                tokens.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    return tokens;
}

// A run of one to four digits as a number; nothing for anything else.
std::optional<int> SmallNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

int MonthNumber(QStringView token)
{
    if (token.size() != 3)
        return 0;
    for (size_t m = 0; m < kMonthCodes.size(); ++m) {
        if (token == QStringView(kMonthCodes[m], 3))
            return static_cast<int>(m) + 1;
    }
    return 0;
}

QStringView View(const DateBuffer& buffer)
{
    return QStringView(buffer.data(), buffer.size());
}

void AppendTwoDigits(DateBuffer& out, int n)
{
    out.append(char16_t(u'0' + n / 10));
    out.append(char16_t(u'0' + n % 10));
}

void Append(DateBuffer& out, QStringView text)
{
    out.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

bool IsEra(QStringView token)
{
    return token == u"BC" || token == u"B.C." || token == u"B.C" || token == u"BCE" || token == u"B.C.E."
           || token == u"(B.C.)";
}

bool IsCommonEra(QStringView token)
{
    return token == u"AD" || token == u"A.D." || token == u"CE" || token == u"(A.D.)";
}

// One date of the tokens from..to: [[day] month] year, the year of one to four digits with an
// optional dual year ("1637/38") or a following era word. Written as "dd-MM-yyyy", "MM-yyyy"
// or "yyyy" (the year padded to four digits), a dual year after it and " BC" after a year
// before the common era. False when the tokens are no such date.
bool AppendDate(DateBuffer& out, const Tokens& tokens, qsizetype from, qsizetype to)
{
    bool beforeEra = false;
    if (to - from > 1 && IsEra(tokens[to - 1])) {
        beforeEra = true;
        --to;
    } else if (to - from > 1 && IsCommonEra(tokens[to - 1])) {
        --to;
    }
    const qsizetype n = to - from;
    if (n < 1 || n > 3)
        return false;

    QStringView yearToken = tokens[to - 1];
    QStringView dualToken;
    if (const qsizetype slash = yearToken.indexOf(u'/'); slash >= 0) {
        dualToken = yearToken.sliced(slash + 1);
        yearToken = yearToken.first(slash);
        if (beforeEra)
            return false;
    }
    const std::optional<int> year = SmallNumber(yearToken);
    if (!year || *year == 0)
        return false;
    // A slash that joins no consecutive years is a span of doubt ("935/950"), no dual year:
    // the date keeps the file's text.
    std::optional<int> dual;
    if (!dualToken.isEmpty() && !(dual = DualYearOf(*year, dualToken)))
        return false;
    int month = 0;
    if (n >= 2 && (month = MonthNumber(tokens[to - 2])) == 0)
        return false;
    int day = 0;
    if (n == 3) {
        const std::optional<int> d = SmallNumber(tokens[from]);
        const int calendarYear = dual ? *dual : (beforeEra ? -*year : *year);
        if (!d || tokens[from].size() > 2 || !IsCalendarDay(*d, month, calendarYear))
            return false;
        day = *d;
    }

    if (day != 0) {
        AppendTwoDigits(out, day);
        out.append(u'-');
    }
    if (month != 0) {
        AppendTwoDigits(out, month);
        out.append(u'-');
    }
    for (qsizetype pad = yearToken.size(); pad < 4; ++pad)
        out.append(u'0');
    Append(out, yearToken);
    if (!dualToken.isEmpty()) {
        out.append(u'/');
        Append(out, dualToken);
    }
    if (beforeEra)
        Append(out, u" BC");
    return true;
}

qsizetype IndexOf(const Tokens& tokens, qsizetype from, QStringView word)
{
    for (qsizetype i = from; i < tokens.size(); ++i) {
        if (tokens[i] == word)
            return i;
    }
    return -1;
}

// A qualifier word, with or without its full stop ("ABT", "abt.").
QStringView Word(QStringView token)
{
    return token.endsWith(u'.') ? token.chopped(1) : token;
}

// The converted text, or nothing when the date is of a form the conversion does not know.
std::optional<QString> Convert(const Tokens& all)
{
    qsizetype from = 0;
    // A calendar escape of the Gregorian or Julian calendar changes nothing in how the date
    // is written.
    if (!all.isEmpty() && (all[0] == u"@#DGREGORIAN@" || all[0] == u"@#DJULIAN@"))
        from = 1;
    if (from >= all.size())
        return QString();
    const QStringView head = Word(all[from]);
    DateBuffer out;

    // FROM ... TO ... and BET ... AND ... are periods; a missing end leaves the start alone.
    const auto period = [&](QStringView separator, QStringView single) -> std::optional<QString> {
        const qsizetype at = IndexOf(all, from + 1, separator);
        if (at < 0) {
            if (single.isEmpty())
                return std::nullopt;
            Append(out, single);
            if (from + 1 >= all.size())
                return QString();
            return AppendDate(out, all, from + 1, all.size()) ? std::optional(View(out).toString()) : std::nullopt;
        }
        if (at == from + 1)
            return std::nullopt;
        if (!AppendDate(out, all, from + 1, at))
            return std::nullopt;
        if (at + 1 < all.size()) {
            Append(out, u" - ");
            if (!AppendDate(out, all, at + 1, all.size()))
                return std::nullopt;
        }
        return View(out).toString();
    };

    QStringView qualifier;
    if (head == u"ABT" || head == u"CAL" || head == u"EST")
        qualifier = u"około ";
    else if (head == u"BEF")
        qualifier = u"przed ";
    else if (head == u"AFT")
        qualifier = u"po ";
    else if (head == u"TO")
        qualifier = u"do ";
    else if (head == u"FROM")
        return period(u"TO", u"od ");
    else if (head == u"BET")
        return period(u"AND", {});

    qsizetype to = all.size();
    if (head == u"INT") {
        // An interpreted date: the date before its phrase in parentheses.
        ++from;
        for (qsizetype i = from; i < all.size(); ++i) {
            if (all[i].startsWith(u'(')) {
                to = i;
                break;
            }
        }
    } else if (!qualifier.isEmpty()) {
        ++from;
        // A qualifier without a date says nothing.
        if (from >= to)
            return QString();
    }
    Append(out, qualifier);
    if (!AppendDate(out, all, from, to))
        return std::nullopt;
    return View(out).toString();
}

} // namespace

QString ConvertGedcomDate(QStringView date)
{
    const QStringView written = date.trimmed();
    if (written.isEmpty())
        return QString();
    const DateBuffer upper = UpperCase(written);
    const QStringView text(upper.data(), upper.size());
    if (text.size() == 4 && IsInteger(text))
        return text.toString();
    const std::optional<QString> converted = Convert(Split(text));
    // Kept as written, its runs of blanks made one ("ABT    1103/1105" is "ABT 1103/1105").
    return converted ? *converted : written.toString().simplified();
}
