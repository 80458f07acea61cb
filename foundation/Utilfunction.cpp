/*
 * Small helpers for texts, numbers, files and fonts. They join texts while skipping empty parts,
 * tidy comma lists of places, format and read numbers in the current locale with defaults and
 * clamping, list folder entries, resolve a relative path that must stay inside a folder, and split
 * a font text into face, size and style flags. Integer reading runs through ScanInteger, then
 * ParseWholeInteger, then TextToIntDef. Style words come through gLangManager, so ParseFontText
 * finds none while it is null.
 */
#include "foundation/Utilfunction.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

// Each character in forbidden becomes '_' and every other whitespace character (tab, line break)
// becomes a plain space, so the result keeps the length of text.
QString SafeFileName(const QString& text)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString out = text;
    for (QChar& c : out) {
        if (forbidden.contains(c))
            c = u'_';
        else if (c.isSpace() && c != u' ')
            c = u' ';
    }
    return out;
}

QString NewGuidText()
{
    // Braced and upper-case, so hex letters in the GUID are always capitals.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// The separator goes only between two non-empty texts; two empty texts give an empty text.
QString JoinNonEmpty(const QString& first, const QString& separator, const QString& second)
{
    if (second.isEmpty())
        return first;
    if (first.isEmpty())
        return second;
    return first + separator + second;
}

// An empty label adds value alone; an empty value leaves first unchanged.
QString JoinLabelled(const QString& first, const QString& separator, const QString& label, const QString& value)
{
    if (label.isEmpty() || value.isEmpty())
        return JoinNonEmpty(first, separator, value);
    return JoinNonEmpty(first, separator, label + u' ' + value);
}

// A value of blanks alone leaves first unchanged; with first empty the result is trimmed, so
// leading blanks of prefix fall away.
QString JoinWithSeparators(const QString& first, const QString& separator, const QString& prefix, const QString& value)
{
    if (value.trimmed().isEmpty())
        return first;
    if (first.isEmpty())
        return (prefix + value).trimmed();
    return first + separator + prefix + value;
}

QString PlaceWithoutEmptyParts(const QString& place)
{
    // Places are read by the hundred thousand: one look first, without making any text.
    if (!place.contains(u','))
        return place;
    const QStringView text(place);
    // Already in the printed form: no part empty, no blank around a part, ", " between them.
    bool printed = !text.front().isSpace() && !text.back().isSpace() && text.back() != u',';
    // Each comma needs a non-blank, non-comma character before it and ", " plus a non-blank,
    // non-comma character after it: "Kraków, Polska" passes, "Kraków ,Polska" and "Kraków,,Polska"
    // are rebuilt.
    for (qsizetype i = 0; printed && i < text.size(); ++i) {
        if (text[i] == u',')
            printed = i > 0 && !text[i - 1].isSpace() && text[i - 1] != u',' && i + 2 < text.size() &&
                      text[i + 1] == u' ' && !text[i + 2].isSpace() && text[i + 2] != u',';
    }
    if (printed)
        return place;
    QString kept;
    qsizetype start = 0;
    // The loop runs one past the end so the part after the last comma is flushed: " A , ,B " gives
    // "A, B".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u',') {
            const QStringView part = text.sliced(start, i - start).trimmed();
            if (!part.isEmpty()) {
                if (!kept.isEmpty())
                    kept += QStringLiteral(", ");
                kept += part;
            }
            start = i + 1;
        }
    }
    return kept;
}

QString FormatNumber(double x, int n)
{
    // The clamp keeps both the scale and the precision given to toString within 0..15.
    n = std::clamp(n, 0, 15);
    const double scale = std::pow(10.0, n);
    const double rounded = std::round(x * scale) / scale; // std::round rounds halves away from zero
    QLocale locale;
    // Group separators are switched on even where the default locale omits them: 12345.678 with n
    // = 2 gives "12,345.68" in an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(rounded, 'f', n);
}

QString EditNumberText(double x, int n)
{
    QLocale locale;
    // Without the group separator the text reads back as a number when typed: "12345.68".
    return FormatNumber(x, n).remove(locale.groupSeparator());
}

QString IntToText(qint64 n)
{
    return QString::number(n);
}

void ListFolderFiles(const QString& folder, const QString& mask, QStringList& list, bool withDate, bool clearFirst)
{
    if (clearFirst)
        list.clear();
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // Directories, hidden and system entries match the mask too, in the order the file system
    // gives them.
    const QFileInfoList entries = dir.entryInfoList({mask}, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (withDate)
            list.append(entry.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QStringLiteral(" | ") + entry.fileName());
        else
            list.append(entry.fileName());
    }
}

QString PathInsideFolder(const QString& folder, const QString& relative)
{
    QString rest = relative;
    rest.replace(u'\\', u'/');
    qsizetype slashes = 0;
    while (slashes < rest.size() && rest.at(slashes) == u'/')
        ++slashes;
    rest.remove(0, slashes);
    if (rest.isEmpty())
        return QString();
    // cleanPath resolves "..", so the prefix test below sees where the path really ends up: folder
    // "/data" with "..\\x" gives "/x", which is refused.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    // The root folder already ends with its separator.
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    const QString path = QDir::cleanPath(prefix + rest);
    // The path must lie strictly below the folder; one resolving to the folder itself gives an
    // empty text.
    return path.size() > prefix.size() && path.startsWith(prefix) ? path : QString();
}

QString GenderAvatarPath(int sex)
{
    // 1 takes m2.png, 0 takes k2.png, any other value takes n2.png.
    const char* name = sex == 1 ? "m2.png" : sex == 0 ? "k2.png" : "n2.png";
    return gProgramFolder + QStringLiteral("/IMG/") + QString::fromLatin1(name);
}

QString GenerationLabel(int number, bool roman)
{
    // Tens are written as repeated X, so Roman numerals are used only below 40: 24 gives "XX" +
    // "IV", 39 gives "XXXIX". Without roman, 0 and negatives give their digits.
    if (!roman || number >= 40)
        return QString::number(number);
    static const char* const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    // With roman, zero and negatives give an empty text.
    if (number <= 0)
        return QString();
    return QString(number / 10, u'X') + QString::fromLatin1(units[number % 10]);
}

namespace {

// 0..15 for an ASCII decimal or hexadecimal digit, -1 otherwise.
int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

// Accepts leading plain spaces, one sign, a "$" or "0x" hex prefix, then digits of that base.
// Whole needs at least one digit and nothing after them, not even a blank: "12ab" leaves Whole
// false and Prefix 12, and "0x" alone has no digits.
IntegerScan ScanInteger(const QString& text, int bits)
{
    IntegerScan scan;
    const quint64 maxPositive = bits >= 64 ? static_cast<quint64>(std::numeric_limits<qint64>::max())
                                           : (quint64(1) << (bits - 1)) - 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A negative number may reach one past the largest positive value: with bits 32, "-2147483648"
    // fits.
    const quint64 limit = maxPositive + (negative ? 1 : 0);
    quint64 value = 0;
    qsizetype digits = 0;
    for (; i < n; ++i, ++digits) {
        const int digit = DigitValue(text[i]);
        if (digit < 0 || digit >= base)
            break;
        // Tests value * base + digit > limit without computing it, so the unsigned value never
        // wraps.
        if (value > (limit - static_cast<quint64>(digit)) / static_cast<quint64>(base)) {
            scan.Overflow = true;
            return scan;
        }
        value = value * static_cast<quint64>(base) + static_cast<quint64>(digit);
    }
    scan.Whole = digits > 0 && i == n;
    // "-2147483648x": the digits fit only with the sign that the prefix drops.
    scan.Overflow = !scan.Whole && value > maxPositive;
    scan.Prefix = static_cast<qint64>(value);
    if (scan.Whole)
        scan.Value = negative ? static_cast<qint64>(0 - value) : static_cast<qint64>(value);
    return scan;
}

std::optional<qint64> ParseWholeInteger(const QString& text)
{
    const IntegerScan scan = ScanInteger(text, 64);
    return scan.Whole ? std::optional<qint64>(scan.Value) : std::nullopt;
}

int TextToIntDef(const QString& text, int def, bool useMin, bool useMax, int min, int max)
{
    // Blank text gives def unclamped; unreadable or out-of-int text gives def and is then clamped.
    // A trailing blank makes the text unreadable.
    if (text.trimmed().isEmpty())
        return def;
    const std::optional<qint64> parsed = ParseWholeInteger(text);
    int value = def;
    if (parsed && *parsed >= std::numeric_limits<int>::min() && *parsed <= std::numeric_limits<int>::max())
        value = static_cast<int>(*parsed);
    if (useMin && value < min)
        value = min;
    if (useMax && value > max)
        value = max;
    return value;
}

double AbsIf(double x, bool absolute)
{
    return absolute && x < 0 ? -x : x;
}

double TextToFloatDef(const QString& text, double def, bool absolute, bool useMin, bool useMax, double min, double max)
{
    QString candidate = text.trimmed();
    if (candidate.isEmpty())
        return def;
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    double value = def;
    const auto attempt = [&](const QString& t) {
        bool ok = false;
        const double v = locale.toDouble(t, &ok);
        if (ok && std::isfinite(v))
            value = AbsIf(v, absolute);
    };
    // The text is tried as typed, then with commas as points, then with points as commas; each
    // success overwrites value, so the last reading wins. With group separators rejected, "1,234"
    // in an English locale fails first and reads as 1.234 on the second try.
    attempt(candidate);
    if (candidate.contains(u',')) {
        candidate.replace(u',', u'.');
        attempt(candidate);
    }
    if (candidate.contains(u'.')) {
        candidate.replace(u'.', u',');
        attempt(candidate);
    }
    // Written as !(value >= min) so a NaN def is also raised to min.
    if (useMin && !(value >= min))
        value = min;
    if (useMax && value > max)
        value = max;
    return value;
}

bool HasStyleWord(const QString& fontText, const QString& key)
{
    if (!gLangManager)
        return false;
    // A project saved under one language keeps its styles when opened under another.
    for (const char* language : {"PL", "EN", "DE", "ES"}) {
        QString word = gLangManager->GetTextIn(key, QString::fromLatin1(language));
        // A leading '$' on the language text is dropped before the search.
        if (word.startsWith(u'$'))
            word.remove(0, 1);
        // The search covers the whole font text, face included, and is case-sensitive.
        if (!word.isEmpty() && fontText.contains(word, Qt::CaseSensitive))
            return true;
    }
    return false;
}

ParsedFont ParseFontText(const QString& fontText)
{
    ParsedFont font;
    const QStringList pieces = fontText.split(u',');
    if (!pieces.isEmpty())
        font.Face = pieces[0].trimmed();
    // Size and styles are read only when a second piece exists; the size needs "pt" in that piece
    // and takes at most nine leading digits, so toInt cannot overflow: "Arial, 12pt" gives size
    // 12.
    if (pieces.size() >= 2) {
        const QString sizeText = pieces[1].trimmed();
        if (sizeText.contains(QStringLiteral("pt"))) {
            qsizetype digits = 0;
            while (digits < sizeText.size() && sizeText[digits] >= u'0' && sizeText[digits] <= u'9' && digits < 9)
                ++digits;
            font.Size = digits == 0 ? 0 : sizeText.left(digits).toInt();
        }
        font.Bold = HasStyleWord(fontText, QStringLiteral("BOLD"));
        font.Italic = HasStyleWord(fontText, QStringLiteral("ITALIC"));
        font.Underline = HasStyleWord(fontText, QStringLiteral("UNDERLINE"));
    }
    return font;
}
