#include "genealogy/GedcomCharset.h"

#include <QStringDecoder>

#include <array>

namespace {

constexpr char16_t kUndefined = 0xFFFD;
constexpr char16_t kDropped = 0;

// Windows-1250, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kWindows1250 = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Windows-1252, bytes 0x80 to 0x9F; the bytes above are Latin-1.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// ANSEL, bytes 0x80 to 0xFF: spacing characters, and the combining marks from 0xE0 on.
// 0x88 and 0x89 (begin and end of non-sorting text) carry no character.
constexpr std::array<char16_t, 128> kAnsel = {
    // 0x80
    kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
    kDropped, kDropped, kUndefined, kUndefined, kUndefined, 0x200D, 0x200C, kUndefined,
    // 0x90
    kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
    kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
    // 0xA0: A1 slash L, A2 slash O, A3 slash D, A4 thorn, A5 AE, A6 OE, A7 soft sign, A8 middle dot,
    // A9 musical flat, AA registered (patent mark), AB plus-or-minus, AC hook O, AD hook U, AE alif
    kUndefined, 0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, kUndefined,
    // 0xB0: B0 ayn, B1 slash l, B2 slash o, B3 slash d, B4 thorn, B5 ae, B6 oe, B7 hard sign,
    // B8 dotless i, B9 pound, BA eth, BC hook o, BD hook u, BE empty box, BF black box
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,
    0x0131, 0x00A3, 0x00F0, kUndefined, 0x01A1, 0x01B0, 0x25A1, 0x25A0,
    // 0xC0: degree, script l, sound recording copyright, copyright, musical sharp, inverted
    // question and exclamation marks, eszett, euro; CD and CE midline e and o; CF eszett
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,
    0x20AC, kUndefined, kUndefined, kUndefined, kUndefined, 0x0065, 0x006F, 0x00DF,
    // 0xD0
    kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
    kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
    // 0xE0: hook above, grave, acute, circumflex, tilde, macron, breve, dot above, diaeresis,
    // caron, ring above, ligature left and right half, comma above right, double acute, candrabindu
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
    // 0xF0: cedilla, ogonek, dot below, diaeresis below, ring below, double low line, low line,
    // comma below, left half ring below, breve below, double tilde left and right half, comma above
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,
    0x031C, 0x032E, 0xFE22, 0xFE23, kUndefined, kUndefined, 0x0313, kUndefined,
};

bool IsAnselCombining(unsigned char byte)
{
    return byte >= 0xE0 && kAnsel[byte - 0x80] != kUndefined;
}

unsigned char AsciiUpper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(QByteArrayView text, const char* word)
{
    qsizetype i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size() || AsciiUpper(static_cast<unsigned char>(text[i])) != AsciiUpper(static_cast<unsigned char>(word[i])))
            return false;
    }
    return i == text.size();
}

QByteArrayView TrimBytes(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

struct HeaderLine {
    QByteArrayView Level;
    QByteArrayView Tag;
    QByteArrayView Value;
};

HeaderLine SplitHeaderLine(QByteArrayView line)
{
    HeaderLine result;
    const qsizetype firstBlank = line.indexOf(' ');
    if (firstBlank < 0) {
        result.Level = line;
        return result;
    }
    result.Level = line.first(firstBlank);
    const QByteArrayView rest = TrimBytes(line.sliced(firstBlank));
    const qsizetype secondBlank = rest.indexOf(' ');
    if (secondBlank < 0) {
        result.Tag = rest;
    } else {
        result.Tag = rest.first(secondBlank);
        result.Value = TrimBytes(rest.sliced(secondBlank));
    }
    return result;
}

bool IsPolish(QByteArrayView language)
{
    return EqualsIgnoringCase(language, "Polish") || EqualsIgnoringCase(language, "pl")
        || (language.size() > 3 && EqualsIgnoringCase(language.first(3), "pl-"));
}

// The CHAR and LANG values of the header record: the level-1 lines up to the next level-0 line.
void ReadHeaderCharset(QByteArrayView bytes, QByteArrayView& charset, QByteArrayView& language)
{
    bool headerSeen = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView line = TrimBytes(bytes.sliced(pos, end - pos));
        pos = end + 1;
        if (line.isEmpty())
            continue;
        const HeaderLine split = SplitHeaderLine(line);
        if (split.Level == "0") {
            if (headerSeen)
                return;
            headerSeen = true;
        } else if (split.Level == "1") {
            if (split.Tag == "CHAR" && charset.isEmpty())
                charset = split.Value;
            else if (split.Tag == "LANG" && language.isEmpty())
                language = split.Value;
        }
    }
}

QString DecodeUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

GED_CharsetChoice DetectGedcomCharset(QByteArrayView bytes)
{
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF)
        return {GED_Charset::Utf8, 3};
    if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE)
        return {GED_Charset::Utf16LE, 2};
    if (bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF)
        return {GED_Charset::Utf16BE, 2};
    if (bytes.size() >= 2) {
        if (byteAt(0) != 0 && byteAt(0) < 0x80 && byteAt(1) == 0)
            return {GED_Charset::Utf16LE, 0};
        if (byteAt(0) == 0 && byteAt(1) != 0 && byteAt(1) < 0x80)
            return {GED_Charset::Utf16BE, 0};
    }

    QByteArrayView charset;
    QByteArrayView language;
    ReadHeaderCharset(bytes, charset, language);
    if (EqualsIgnoringCase(charset, "ANSEL"))
        return {GED_Charset::Ansel, 0};
    if (EqualsIgnoringCase(charset, "ANSI") || EqualsIgnoringCase(charset, "ASCII"))
        return {IsPolish(language) ? GED_Charset::Windows1250 : GED_Charset::Windows1252, 0};
    return {GED_Charset::Utf8, 0};
}

QString DecodeGedcomBytes(QByteArrayView bytes, GED_CharsetChoice choice)
{
    const QByteArrayView body = bytes.sliced(qMin(choice.Skip, bytes.size()));
    switch (choice.Charset) {
    case GED_Charset::Utf8:
        return QString::fromUtf8(body);
    case GED_Charset::Utf16LE:
        return DecodeUtf16(body, QStringConverter::Utf16LE);
    case GED_Charset::Utf16BE:
        return DecodeUtf16(body, QStringConverter::Utf16BE);
    case GED_Charset::Ansel:
        return DecodeAnsel(body);
    case GED_Charset::Windows1250:
        return DecodeWindows1250(body);
    case GED_Charset::Windows1252:
        return DecodeWindows1252(body);
    }
    return QString::fromUtf8(body);
}

QString DecodeAnsel(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    QString pending;
    bool marked = false;
    const auto flush = [&] {
        text += pending;
        pending.clear();
    };
    for (const char raw : bytes) {
        const auto byte = static_cast<unsigned char>(raw);
        if (byte < 0x80) {
            if (byte == '\r' || byte == '\n') {
                flush();
                text += QChar(byte);
            } else {
                text += QChar(byte);
                flush();
            }
            continue;
        }
        if (IsAnselCombining(byte)) {
            pending += QChar(kAnsel[byte - 0x80]);
            marked = true;
            continue;
        }
        const char16_t c = kAnsel[byte - 0x80];
        if (c == kDropped)
            continue;
        text += QChar(c);
        flush();
    }
    flush();
    return marked ? text.normalized(QString::NormalizationForm_C) : text;
}

QString DecodeWindows1250(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char raw : bytes) {
        const auto byte = static_cast<unsigned char>(raw);
        *out++ = byte < 0x80 ? char16_t(byte) : kWindows1250[byte - 0x80];
    }
    return text;
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char raw : bytes) {
        const auto byte = static_cast<unsigned char>(raw);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? kWindows1252[byte - 0x80] : char16_t(byte);
    }
    return text;
}
