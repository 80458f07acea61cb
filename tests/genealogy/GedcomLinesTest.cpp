/*
 * Tests GED_Lines, which splits text into GEDCOM lines of level, tag and value. It cleans
 * characters on the way and mends lines that a bare line feed or a stray break has split. A table
 * of named texts checks the split, and the plain tests check the kept line text, the header source
 * flag and IsInteger.
 */
#include "genealogy/GedcomLines.h"

#include "GedcomTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SplitLine {
    int level;
    QString tag;
    QString value;
};

// Turns each tag and value into a QString so the rows can be compared after lines is gone.
std::vector<SplitLine> Split(const QString& text)
{
    GED_Lines lines;
    lines.Build(text);
    std::vector<SplitLine> result;
    for (int i = 0; i < lines.Count(); ++i)
        result.push_back({lines.Level(i), lines.Tag(i).toString(), lines.Value(i).toString()});
    return result;
}

struct LineCase {
    const char* name;
    QString text;
    std::vector<SplitLine> expected;
};

void PrintTo(const LineCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(GedcomLineRules, SplitsIntoLevelTagAndValue)
{
    const std::vector<SplitLine> actual = Split(GetParam().text);
    ASSERT_EQ(actual.size(), GetParam().expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].level, GetParam().expected[i].level);
        EXPECT_EQ(actual[i].tag, GetParam().expected[i].tag);
        EXPECT_EQ(actual[i].value, GetParam().expected[i].value);
    }
}

// A value long enough to be cut at GED_Lines::kLineCut.
const QString kLongValue(2000, u'x');

// A bare LF joins the next text onto the value without a blank. It breaks instead before a
// one-digit level or near the end, while CR LF or a lone CR always ends a line. In the rows shown,
// a line without a valid level is broken. With no blank in it, it repeats the previous level and
// tag with an empty value. Otherwise its first two words are dropped and the rest becomes the
// value: a CONC one level down after NOTE or TEXT, or a repeat of the previous level and tag after
// PLAC. A broken first line gets level -1. A tab becomes a blank, a control character becomes ?,
// and DEL is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, GedcomLineRules,
    ::testing::Values(
        LineCase{"NameLine", "1 NAME Jan /Kowalski/\r\n", {{1, "NAME", "Jan /Kowalski/"}}},
        LineCase{"RecordLine", "0 @I1@ INDI\r\n", {{0, "@I1@", "INDI"}}},
        LineCase{"TwoBlanksAfterLevel", "1  NAME Jan\r\n", {{1, "NAME", "Jan"}}},
        LineCase{"NoValue", "0 TRLR", {{0, "TRLR", ""}}},
        LineCase{"BlankLinesAndPaddingDropped", "\r\n   0 HEAD   \r\n\r\n\n", {{0, "HEAD", ""}}},
        LineCase{"BareLfJoinsBrokenLine",
                 "1 NOTE first part\nsecond part\n0 TRLR\n",
                 {{1, "NOTE", "first partsecond part"}, {0, "TRLR", ""}}},
        LineCase{"BareLfJoinsTwoDigitLevel", "1 NOTE a\n12 CONC x\n", {{1, "NOTE", "a12 CONC x"}}},
        LineCase{"BareLfBeforeOneDigitLevelBreaks", "1 NOTE a\n2 CONC x\n", {{1, "NOTE", "a"}, {2, "CONC", "x"}}},
        LineCase{"BareLfNearEndBreaks", "1 NOTE a\nb", {{1, "NOTE", "a"}, {1, "NOTE", ""}}},
        LineCase{"CrLfBrokenNoteLineIsContinuation",
                 "1 NOTE first part\r\nsecond part\r\n",
                 {{1, "NOTE", "first part"}, {2, "CONC", ""}}},
        LineCase{"BrokenLineKeepsRestAsValue",
                 "1 NOTE x\r\none two three four\r\n",
                 {{1, "NOTE", "x"}, {2, "CONC", "three four"}}},
        LineCase{"BrokenLineAfterOtherTagRepeatsIt",
                 "2 PLAC Kraków\r\nfoo bar baz\r\n",
                 {{2, "PLAC", "Kraków"}, {2, "PLAC", "baz"}}},
        LineCase{"LineWithoutBlankRepeatsLevelAndTag",
                 "1 NAME Jan\r\nabc\r\n",
                 {{1, "NAME", "Jan"}, {1, "NAME", ""}}},
        LineCase{"FirstLineBroken", "abc def\r\n", {{-1, "", ""}}},
        LineCase{"LevelTooLargeIsBroken",
                 "1 TEXT a\r\n99999999999 CONC b\r\n",
                 {{1, "TEXT", "a"}, {2, "CONC", "b"}}},
        LineCase{"TabBecomesBlank", "1 NAME\tJan\r\n", {{1, "NAME", "Jan"}}},
        LineCase{"ControlBecomesQuestionMark", QStringLiteral("1 NAME J\u0007n\r\n"), {{1, "NAME", "J?n"}}},
        LineCase{"DeleteDropped", QStringLiteral("1 NAME J\u007Fan\r\n"), {{1, "NAME", "Jan"}}},
        LineCase{"LoneCrEndsLine", "0 HEAD\r1 CHAR UTF-8\r", {{0, "HEAD", ""}, {1, "CHAR", "UTF-8"}}},
        LineCase{"LongLineCut", "1 NOTE " + kLongValue, {{1, "NOTE", kLongValue.left(GED_Lines::kLineCut - 6)}}},
        LineCase{"AllCharactersKept",
                 QStringLiteral("1 NAME Zoë – “Ł” † \U0001F600\r\n"),
                 {{1, "NAME", QStringLiteral("Zoë – “Ł” † \U0001F600")}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(GedcomLines, KeepsTheCleanedText)
{
    GED_Lines lines;
    lines.Build(QStringLiteral("  1 NOTE\ta  \r\n"));
    ASSERT_EQ(lines.Count(), 1);
    // Text keeps the cleaned line, with the padding trimmed and the tab turned into a blank.
    EXPECT_EQ(lines.Text(0), u"1 NOTE a");
}

TEST(GedcomLines, NotesTheAgelongTreeHeader)
{
    GED_Lines lines;
    lines.Build(QStringLiteral("0 HEAD\r\n1 SOUR Other\r\n"));
    // The flag follows only the latest Build and goes back to false when the new text has no such
    // source line.
    EXPECT_FALSE(lines.FromAgelongTree());
    lines.Build(QStringLiteral("0 HEAD\r\n1 SOUR AgelongTree\r\n"));
    EXPECT_TRUE(lines.FromAgelongTree());
    lines.Build(QStringLiteral("0 HEAD\r\n"));
    EXPECT_FALSE(lines.FromAgelongTree());
}

TEST(GedcomLines, WholeNumbers)
{
    // A sign is allowed in front, but an empty text, a lone sign, a leading blank or any other
    // character is refused. 3000000000 is refused though it is all digits, so size counts as well
    // as form.
    EXPECT_TRUE(IsInteger(u"12"));
    EXPECT_TRUE(IsInteger(u"-3"));
    EXPECT_TRUE(IsInteger(u"+3"));
    EXPECT_FALSE(IsInteger(u""));
    EXPECT_FALSE(IsInteger(u"-"));
    EXPECT_FALSE(IsInteger(u"1a"));
    EXPECT_FALSE(IsInteger(u" 1"));
    EXPECT_FALSE(IsInteger(u"3000000000"));
}

} // namespace
