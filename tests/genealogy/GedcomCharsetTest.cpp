/*
 * Tests how GEDCOM bytes become text. DetectGedcomCharset picks a charset and the number of
 * leading bytes to skip, and DecodeGedcomBytes turns bytes into a QString under a given charset.
 * Each is driven by a table of named rows, and PrintTo prints a row by its name so a failure shows
 * the name and not raw bytes.
 */
#include "genealogy/GedcomCharset.h"

#include "GedcomTestSupport.h"

#include <QStringEncoder>

namespace {

// Encodes text as UTF-16 in the given byte order and writes a byte order mark only when bom is
// set, so rows can have a file with or without a mark.
QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding, bool bom)
{
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// Skip is the length of the byte order mark: 3 for UTF-8, 2 for UTF-16 and 0 when the charset
// comes from the header.
struct DetectCase {
    const char* name;
    QByteArray bytes;
    GED_Charset charset;
    qsizetype skip;
};

void PrintTo(const DetectCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomCharsetDetection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(GedcomCharsetDetection, ByByteOrderMarkElseHeader)
{
    const GED_CharsetChoice choice = DetectGedcomCharset(GetParam().bytes);
    EXPECT_EQ(choice.Charset, GetParam().charset);
    EXPECT_EQ(choice.Skip, GetParam().skip);
}

// kHead is encoded as UTF-16 in the rows below. The UnicodeInEightBitFile row shows that the same
// CHAR value in single-byte text gives Utf8.
const QString kHead = QStringLiteral("0 HEAD\r\n1 CHAR UNICODE\r\n0 TRLR\r\n");

// A mark wins over the header: the first row declares ANSEL behind a UTF-8 mark and is still read
// as UTF-8. Without a mark, a CHAR line counts only at level 1 inside HEAD, and its value is
// matched without regard to case. ANSI gives Windows1250 when LANG is Polish, before or after
// CHAR, and Windows1252 otherwise; ASCII also gives Windows1252. No CHAR line, or no bytes at all,
// gives UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, GedcomCharsetDetection,
    ::testing::Values(
        DetectCase{"Utf8Bom", "\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n", GED_Charset::Utf8, 3},
        DetectCase{"Utf16LeBom", Utf16(kHead, QStringConverter::Utf16LE, true), GED_Charset::Utf16LE, 2},
        DetectCase{"Utf16BeBom", Utf16(kHead, QStringConverter::Utf16BE, true), GED_Charset::Utf16BE, 2},
        DetectCase{"Utf16LeWithoutBom", Utf16(kHead, QStringConverter::Utf16LE, false), GED_Charset::Utf16LE, 0},
        DetectCase{"Utf16BeWithoutBom", Utf16(kHead, QStringConverter::Utf16BE, false), GED_Charset::Utf16BE, 0},
        DetectCase{"NoCharLine", "0 HEAD\n1 SOUR X\n0 TRLR\n", GED_Charset::Utf8, 0},
        DetectCase{"Utf8", "0 HEAD\n1 CHAR UTF-8\n", GED_Charset::Utf8, 0},
        DetectCase{"UnicodeInEightBitFile", "0 HEAD\n1 CHAR UNICODE\n", GED_Charset::Utf8, 0},
        DetectCase{"Ansel", "0 HEAD\r\n1 CHAR ANSEL\r\n", GED_Charset::Ansel, 0},
        DetectCase{"AnselLowerCase", "0 HEAD\r\n1 CHAR ansel\r\n", GED_Charset::Ansel, 0},
        DetectCase{"AnsiPolish", "0 HEAD\n1 CHAR ANSI\n1 LANG Polish\n", GED_Charset::Windows1250, 0},
        DetectCase{"AnsiLanguageBeforeChar", "0 HEAD\n1 LANG Polish\n1 CHAR ANSI\n", GED_Charset::Windows1250, 0},
        DetectCase{"AnsiOtherLanguage", "0 HEAD\n1 CHAR ANSI\n1 LANG English\n", GED_Charset::Windows1252, 0},
        DetectCase{"AnsiNoLanguage", "0 HEAD\n1 CHAR ANSI\n", GED_Charset::Windows1252, 0},
        DetectCase{"AsciiReadAsAnsi", "0 HEAD\n1 CHAR ASCII\n", GED_Charset::Windows1252, 0},
        DetectCase{"CharOutsideHeaderIgnored", "0 HEAD\n0 @I1@ INDI\n1 CHAR ANSEL\n", GED_Charset::Utf8, 0},
        DetectCase{"CharBelowLevelOneIgnored", "0 HEAD\n2 CHAR ANSEL\n", GED_Charset::Utf8, 0},
        DetectCase{"Empty", "", GED_Charset::Utf8, 0}),
    [](const ::testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    GED_Charset charset;
    QString expected;
};

void PrintTo(const DecodeCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomCharsetDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(GedcomCharsetDecoding, GivesUnicodeText)
{
    // The skip is 0 because no row holds a mark, so every byte is decoded.
    EXPECT_EQ(DecodeGedcomBytes(GetParam().bytes, {GetParam().charset, 0}), GetParam().expected);
}

// Unreadable input becomes U+FFFD, including an invalid UTF-8 byte, an undefined ANSEL byte and an
// odd last byte of UTF-16. In ANSEL a mark comes before its letter and joins it into one
// precomposed character when one exists, and two marks join in order. A mark with no such form
// follows its letter as a combining character. A mark before a line break attaches to the
// character before it, and the non-sorting marks are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, GedcomCharsetDecoding,
    ::testing::Values(
        DecodeCase{"Utf8AllLengths", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC \xE2\x80\xA0 \xF0\x9F\x98\x80",
                   GED_Charset::Utf8, QStringLiteral("Łódź € † \U0001F600")},
        DecodeCase{"Utf8InvalidByte", "a\xE9z", GED_Charset::Utf8, QStringLiteral("a\uFFFDz")},
        DecodeCase{"Windows1250Polish", "\xA5\xB9\x8C\x9C\xC6\xE6\xAF\xBF\x8F\x9F\xA3\xB3\xD3\xF3\xCA\xEA\xD1\xF1",
                   GED_Charset::Windows1250, QStringLiteral("ĄąŚśĆćŻżŹźŁłÓóĘęŃń")},
        DecodeCase{"Windows1252", "\x93quoted\x94 caf\xE9 \x80", GED_Charset::Windows1252,
                   QStringLiteral("“quoted” café €")},
        DecodeCase{"AnselSpacing", "\xA1\xB1\xA2\xB2\xB9\xC3\xCF", GED_Charset::Ansel, QStringLiteral("ŁłØø£©ß")},
        DecodeCase{"AnselAcuteOnFollowingLetter", "\xE2" "a\xE2" "E", GED_Charset::Ansel, QStringLiteral("áÉ")},
        DecodeCase{"AnselOgonekAndDotAbove", "\xF1" "a\xF1" "e \xE7z", GED_Charset::Ansel, QStringLiteral("ąę ż")},
        DecodeCase{"AnselTwoMarksInOrder", "\xE8\xE2u", GED_Charset::Ansel, QStringLiteral("\u01D8")},
        DecodeCase{"AnselMarkWithoutPrecomposedForm", "\xE2" "b", GED_Charset::Ansel, QStringLiteral("b\u0301")},
        DecodeCase{"AnselMarkAtLineEndStaysOnItsLine", "x\xE2\r\ny", GED_Charset::Ansel, QStringLiteral("x\u0301\r\ny")},
        DecodeCase{"AnselNonSortingMarksDropped", "\x88The\x89 Book", GED_Charset::Ansel, QStringLiteral("The Book")},
        DecodeCase{"AnselUndefinedByte", "a\xD5z", GED_Charset::Ansel, QStringLiteral("a\uFFFDz")},
        DecodeCase{"Utf16LeOddByte", QByteArray("a\0b", 3), GED_Charset::Utf16LE, QStringLiteral("a\uFFFD")}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

} // namespace
