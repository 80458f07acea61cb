// Reading a date as a user types it, and as the person form shows it (VXData::FormatTyped).
#include "foundation/Unitdata.h"

#include "foundation/LangManager.h"
#include "foundation/Unitdatatext.h"

#include <QLocale>

#include <utility>
#include <vector>

namespace {

bool IsSeparator(QChar c)
{
    // A no-break space joins a year and its era in the date texts.
    return c == u'-' || c == u'.' || c == u' ' || c == u'/' || c == u',' || c == QChar(0x00A0);
}

// The runs between separators. A slash between four digits and the next year's last two or
// all four digits stays in its token: a dual year ("1637/38").
QStringList Tokens(const QString& text)
{
    QStringList tokens;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!IsSeparator(c)) {
            current += c;
            continue;
        }
        if (c == u'/' && current.size() == 4 && DigitsValue(current)) {
            qsizetype end = i + 1;
            while (end < text.size() && !IsSeparator(text.at(end)))
                ++end;
            const QStringView later = QStringView(text).sliced(i + 1, end - i - 1);
            if ((later.size() == 2 || later.size() == 4) && DualYearOf(*DigitsValue(current), later)) {
                current += u'/' + later.toString();
                i = end - 1;
                continue;
            }
        }
        if (!current.isEmpty())
            tokens << current;
        current.clear();
    }
    if (!current.isEmpty())
        tokens << current;
    return tokens;
}

// True when the tokens hold the words of phrase from position at on.
bool PhraseAt(const QStringList& tokens, qsizetype at, const QStringList& phrase, Qt::CaseSensitivity cs)
{
    if (phrase.isEmpty() || at + phrase.size() > tokens.size())
        return false;
    for (qsizetype i = 0; i < phrase.size(); ++i) {
        if (tokens[at + i].compare(phrase[i], cs) != 0)
            return false;
    }
    return true;
}

// The token that stands for the era's word after a date: a separator, which no typed token holds.
constexpr QStringView kEraMark = u"-";

// The era's word after a number becomes kEraMark: the date it ends lies before the common
// era ("44 p.n.e.", "15-03-44 BC", "44-03-15 v. Chr." in the language's word).
void MarkEras(QStringList& tokens)
{
    const QString eras[] = {EraOfYear(-1), QStringLiteral("p.n.e."), QStringLiteral("BC")};
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        if (!DigitsValue(tokens[i - 1]))
            continue;
        for (const QString& era : eras) {
            const QStringList words = Tokens(era);
            if (PhraseAt(tokens, i, words, Qt::CaseInsensitive)) {
                tokens.remove(i, words.size());
                tokens.insert(i, kEraMark.toString());
                break;
            }
        }
    }
}

// Qualifier words of the date texts in the language's words, a word of several tokens
// included ("antes de", "from about", "do ~"), beside the signs and words ParseQualifierWord
// knows.
std::vector<std::pair<QString, char>> ShownQualifiers()
{
    const QString tilde = QStringLiteral("~");
    std::vector<std::pair<QString, char>> words = {
        {gWordBefore, '2'}, {gWordAfter, '3'}, {gWordFrom, '4'}, {gWordUntil, '5'}, {gWordAbout, '7'}};
    for (const QString& about : {gWordAbout, tilde}) {
        for (const QString& from : {QStringLiteral("od"), gWordFrom})
            words.push_back({from + u' ' + about, '8'});
        for (const QString& until : {QStringLiteral("do"), gWordUntil})
            words.push_back({until + u' ' + about, '9'});
    }
    return words;
}

// The qualifier the tokens begin with (compared exactly) and how many tokens its word takes:
// the longest word wins; 0 when they begin with none.
qsizetype LeadingQualifier(const QStringList& tokens, char& qualifier)
{
    qsizetype length = ParseQualifierWord(tokens[0], qualifier) ? 1 : 0;
    for (const auto& [text, q] : ShownQualifiers()) {
        const QStringList words = Tokens(text);
        if (words.size() >= length && PhraseAt(tokens, 0, words, Qt::CaseSensitive)) {
            length = words.size();
            qualifier = q;
        }
    }
    return length;
}

// The first token, from `from` on, of the word that begins a period's end, case ignored, and
// in length the tokens it takes; -1 when there is none. With about only an end "to about".
qsizetype PeriodEnd(const QStringList& tokens, qsizetype from, bool about, qsizetype& length)
{
    QStringList words = {QStringLiteral("to"), QStringLiteral("do"), gWordTo};
    if (about) {
        QStringList toAbout;
        for (const QString& to : words) {
            for (const QString& sign : {gWordAbout, QStringLiteral("~")})
                toAbout << to + u' ' + sign;
        }
        words = toAbout;
    }
    for (const QString& word : words) {
        const QStringList phrase = Tokens(word);
        for (qsizetype i = from; i < tokens.size(); ++i) {
            if (PhraseAt(tokens, i, phrase, Qt::CaseInsensitive)) {
                length = phrase.size();
                return i;
            }
        }
    }
    return -1;
}

// A typed year: 1..2999 of at most four digits, or such a year of four digits with its dual
// year ("1637/38", "1637/1638"): year is the one before the slash, dual the later one or 0.
// Before the common era a year of at most four digits, no dual year (year -44 for 44 BC).
bool ParseYearToken(const QString& token, bool beforeEra, int& year, int& dual)
{
    const qsizetype slash = beforeEra ? -1 : token.indexOf(u'/');
    const QStringView digits = QStringView(token).first(slash < 0 ? token.size() : slash);
    if (digits.size() > 4 || (slash >= 0 && digits.size() != 4))
        return false;
    const auto y = DigitsValue(digits);
    if (!y || *y < 1 || (*y > 2999 && !beforeEra))
        return false;
    std::optional<int> later;
    if (slash >= 0 && !(later = DualYearOf(*y, QStringView(token).sliced(slash + 1))))
        return false;
    year = beforeEra ? -*y : *y;
    dual = later.value_or(0);
    return true;
}

bool ParseMonthToken(const QString& token, int& month)
{
    if (const auto m = DigitsValue(token)) {
        if (*m < 1 || *m > 12)
            return false;
        month = *m;
        return true;
    }
    static const char* const english[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QLocale locale = LanguageLocale();
    const QString head = token.left(3).toUpper();
    for (int i = 1; i <= 12; ++i) {
        if (head == locale.monthName(i, QLocale::ShortFormat).left(3).toUpper()
            || head == QLatin1String(english[i - 1])
            || head == locale.monthName(i, QLocale::LongFormat).left(3).toUpper()) {
            month = i;
            return true;
        }
    }
    return false;
}

bool ParseDayToken(const QString& token, int month, int year, int& day)
{
    const auto d = DigitsValue(token);
    if (!d || *d < 1 || *d > 31 || !IsCalendarDay(*d, month, year))
        return false;
    day = *d;
    return true;
}

// Day, month and year from the tokens in the order of layout ("DMY", "MY", "Y"); false when
// one of them does not read.
bool ReadLayout(QStringView layout, const QString* tokens, bool beforeEra, int& day, int& month, int& year, int& dual)
{
    const auto token = [&](char16_t field) -> const QString& { return tokens[layout.indexOf(QChar(field))]; };
    day = month = year = dual = 0;
    if (!ParseYearToken(token(u'Y'), beforeEra, year, dual))
        return false;
    if (layout.contains(u'M') && !ParseMonthToken(token(u'M'), month))
        return false;
    return !layout.contains(u'D') || ParseDayToken(token(u'D'), month, dual != 0 ? dual : year, day);
}

// The order of day, month and year in the chosen date format ("DMY", "MDY", "YMD"): the
// person form writes dates in it, so a typed date is read in it first.
QString ChosenFieldOrder()
{
    QString order;
    for (const QChar c : TypedDateFormat(gDateFormat)) {
        const QChar lower = c.toLower();
        const QChar field = lower == u'd' ? u'D' : lower == u'm' ? u'M' : u'Y';
        if (c.isLetter() && !order.contains(field))
            order += field;
    }
    return order;
}

} // namespace

int VXData::ParseTokens(VXDataPart& part, int from, int to, const QStringList& tokens)
{
    const bool beforeEra = to - from > 1 && tokens[to - 1] == kEraMark;
    const int n = to - from - (beforeEra ? 1 : 0);
    QString chosen = ChosenFieldOrder();
    if (n < 3)
        chosen.remove(u'D');
    if (n < 2)
        chosen.remove(u'M');
    // After the chosen order: month before year, then year before month; day first, then
    // month first, then year first.
    const QString layouts[] = {chosen,
                               QStringLiteral("Y"),
                               QStringLiteral("MY"),
                               QStringLiteral("YM"),
                               QStringLiteral("DMY"),
                               QStringLiteral("MDY"),
                               QStringLiteral("YMD")};
    int day = 0;
    int month = 0;
    int year = 0;
    int dual = 0;
    for (const QString& layout : layouts) {
        if (layout.size() != n || !ReadLayout(layout, tokens.constData() + from, beforeEra, day, month, year, dual))
            continue;
        part.Day = day;
        part.Month = month;
        part.Year = year;
        part.Dual = dual;
        if (day != 0)
            part.Value = DayValue(QDate(dual != 0 ? dual : year, month, day));
        return 1;
    }
    return -1;
}

int VXData::ParseTyped(const QString& text)
{
    First.Reset();
    Second.Reset();
    Qualifier = '1';
    const QString trimmed = text.trimmed();
    if (trimmed == gUnknownNameText || trimmed == gUnknownDateText) {
        Unknown = true;
        return 1;
    }
    Unknown = false;

    QStringList tokens = Tokens(text);
    if (tokens.isEmpty())
        return 1;
    MarkEras(tokens);

    char q = '1';
    const qsizetype words = LeadingQualifier(tokens, q);
    qsizetype to = -1;
    qsizetype toWords = 0;
    if (words > 0) {
        if (q == '8') {
            to = PeriodEnd(tokens, words, true, toWords);
            if (to < 0 && (to = PeriodEnd(tokens, words, false, toWords)) >= 0)
                q = '0';
        } else if (q == '4') {
            to = PeriodEnd(tokens, words, false, toWords);
        }
        // A to-word right after the from-word, or a qualifier without a date, is no date.
        if (to == words || tokens.size() == words)
            return -1;
    }

    Qualifier = q;
    const int n = int(tokens.size());
    if (to < 0)
        return ParseTokens(First, int(words), n, tokens);
    if (ParseTokens(First, int(words), int(to), tokens) < 0 || ParseTokens(Second, int(to + toWords), n, tokens) < 0)
        return -1;
    return First.SortKey(Qualifier) > Second.SortKey(Qualifier) ? -1 : 1;
}
