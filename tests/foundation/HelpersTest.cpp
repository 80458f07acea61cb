/*
 * Exercises the shared helper functions: text-to-number conversion with defaults and bounds,
 * confining a relative path to a folder, label and join builders, file-name cleaning, GUID text,
 * locale-aware number text, font text parsing, edition detection from an executable path and the
 * global program and data folders. Table-driven cases run through parameterized suites, and each
 * row's name field becomes the gtest case name. Tests that depend on the locale or the current
 * language pin it with scoped guards, so the change is undone when the guard leaves scope. The
 * folder test resets the edition to an empty EditionInfo so that later tests see no edition.
 */
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"

#include "common/ScopedLanguage.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row for TextToIntDef: input text, fallback def, flags that switch min and max on, the
// bounds, and the expected result.
struct IntCase {
    const char* name;
    QString text;
    int def;
    bool useMin, useMax;
    int min, max;
    int expected;
};

// The empty fixture only gives each TEST_P access to GetParam.
class TextToInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToInt, ConvertsOrFallsBack)
{
    const IntCase& c = GetParam();
    // Arguments go in the order text, default, use-min flag, use-max flag, min, max.
    EXPECT_EQ(TextToIntDef(c.text, c.def, c.useMin, c.useMax, c.min, c.max), c.expected);
}

// A leading blank parses, but a trailing one falls back, so " 12" gives 12 and "12 " gives 5.
// Empty or blank text returns the default even with min 10 active, while unparsable "abc" returns
// the min 10. Hex is read with either a $ or a 0x prefix. "3000000000" does not fit an int and
// gives the default 4. The lambda turns each row's name into the case name, so names must be
// unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToInt,
    ::testing::Values(IntCase{"blankBefore", QStringLiteral(" 12"), 5, false, false, 0, 0, 12},
                      IntCase{"blankAfter", QStringLiteral("12 "), 5, false, false, 0, 0, 5},
                      IntCase{"emptyIgnoresBounds", QStringLiteral(""), 5, true, false, 10, 0, 5},
                      IntCase{"blanksIgnoreBounds", QStringLiteral("   "), 5, true, false, 10, 0, 5},
                      IntCase{"notANumberThenMin", QStringLiteral("abc"), 5, true, false, 10, 0, 10},
                      IntCase{"aboveMax", QStringLiteral("99"), 5, false, true, 0, 50, 50},
                      IntCase{"hexDollar", QStringLiteral("$ff"), 0, false, false, 0, 0, 255},
                      IntCase{"hex0x", QStringLiteral("0x10"), 0, false, false, 0, 0, 16},
                      IntCase{"negative", QStringLiteral("-7"), 0, false, false, 0, 0, -7},
                      IntCase{"overflow", QStringLiteral("3000000000"), 4, false, false, 0, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct InsideCase {
    const char* name;
    const char* folder;
    const char* relative;
    const char* expected; // "" when the path would not stay inside
};

class PathInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PathInside, GivesTheCleanPathOrNothing)
{
    const InsideCase& c = GetParam();
    // An empty expected string means PathInsideFolder must refuse the path.
    EXPECT_EQ(PathInsideFolder(QString::fromUtf8(c.folder), QString::fromUtf8(c.relative)), QString::fromUtf8(c.expected));
}

// Backslashes become slashes, and leading slashes are read as relative, so "//etc/passwd" lands
// below the folder. "D:" stays an ordinary folder name. Dots are resolved before the check, and
// the folder itself is cleaned first. A result outside the folder, equal to it, or in a sibling
// sharing its prefix ("/data/photos2") gives an empty string, as does empty or slash-only input.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathInside,
    ::testing::Values(InsideCase{"plain", "/data/photos", "a.jpg", "/data/photos/a.jpg"},
                      InsideCase{"backslashes", "/data/photos", "sub\\a.jpg", "/data/photos/sub/a.jpg"},
                      InsideCase{"leadingBackslash", "/data/photos", "\\sub\\a.jpg", "/data/photos/sub/a.jpg"},
                      InsideCase{"absoluteReadBelow", "/data/photos", "//etc/passwd", "/data/photos/etc/passwd"},
                      InsideCase{"driveIsAFolderName", "/data/photos", "D:\\a.jpg", "/data/photos/D:/a.jpg"},
                      InsideCase{"innerDots", "/data/photos", "./sub/../a.jpg", "/data/photos/a.jpg"},
                      InsideCase{"outAndBackIn", "/data/photos", "../photos/a.jpg", "/data/photos/a.jpg"},
                      InsideCase{"uncleanFolder", "/data/x/../photos/", "a.jpg", "/data/photos/a.jpg"},
                      InsideCase{"rootFolder", "/", "a.jpg", "/a.jpg"},
                      InsideCase{"leaves", "/data/photos", "../a.jpg", ""},
                      InsideCase{"leavesDeep", "/data/photos", "sub\\..\\..\\..\\etc\\passwd", ""},
                      InsideCase{"siblingWithSamePrefix", "/data/photos", "../photos2/a.jpg", ""},
                      InsideCase{"folderItself", "/data/photos", "sub/..", ""},
                      InsideCase{"onlySlashes", "/data/photos", "\\/", ""},
                      InsideCase{"empty", "/data/photos", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A relative folder is resolved against QDir::currentPath before the relative part is appended.
TEST(Helpers, PathInsideFolderReadsARelativeFolderFromTheCurrentOne)
{
    EXPECT_EQ(PathInsideFolder(QStringLiteral("photos"), QStringLiteral("a.jpg")), QDir::currentPath() + QStringLiteral("/photos/a.jpg"));
}

// The float parser must not depend on the locale: in all three locales both a comma and a point
// are read as the decimal mark, and surrounding blanks are allowed, unlike TextToIntDef.
TEST(Helpers, TextToFloatAcceptsCommaAndPointInAnyLocale)
{
    for (const QLocale& locale : {QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        testsupport::ScopedLocale pinned(locale);
        // Tags any failure with the locale name, since the same checks run three times.
        SCOPED_TRACE(qPrintable(locale.name()));
        EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("1,5"), 0.0), 1.5);
        EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral(" 1.5 "), 0.0), 1.5);
        // With the third argument true, "-2,5" comes back as 2.5.
        EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("-2,5"), 0.0, true), 2.5);
        EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("abc"), 3.25), 3.25);
        // The bounds behave as for integers: empty text gives the default 3.25 despite min 10,
        // unparsable text gives the min 10, and 120 is capped at max 100.
        EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral(""), 3.25, false, true, false, 10.0), 3.25);
        EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("abc"), 3.25, false, true, false, 10.0), 10.0);
        EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("120"), 3.25, false, false, true, 0.0, 100.0), 100.0);
    }
}

// Roman numerals are used only from 1 to 39, so 40 falls back to digits. Zero and negative numbers
// give an empty label, and roman false always gives digits.
TEST(Helpers, GenerationLabels)
{
    const struct {
        int number;
        bool roman;
        const char* expected;
    } cases[] = {{14, true, "XIV"}, {39, true, "XXXIX"}, {40, true, "40"}, {0, true, ""}, {-3, true, ""},
                 {7, false, "7"}, {1, true, "I"}, {9, true, "IX"}, {20, true, "XX"}};
    for (const auto& c : cases)
        EXPECT_EQ(GenerationLabel(c.number, c.roman), QString::fromLatin1(c.expected)) << c.number;
}

// JoinNonEmpty adds the separator only when both sides are non-empty. JoinLabelled puts the label
// and a space before the value, and drops both label and separator when the value is empty.
TEST(Helpers, Joins)
{
    const QString sep = QStringLiteral(", ");
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), sep, QString()), QStringLiteral("a"));
    EXPECT_EQ(JoinNonEmpty(QString(), sep, QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), sep, QStringLiteral("b")), QStringLiteral("a, b"));
    EXPECT_EQ(JoinLabelled(QStringLiteral("a"), sep, QStringLiteral("ur."), QString()), QStringLiteral("a"));
    EXPECT_EQ(JoinLabelled(QStringLiteral("a"), sep, QString(), QStringLiteral("v")), QStringLiteral("a, v"));
    EXPECT_EQ(JoinLabelled(QString(), sep, QStringLiteral("ur."), QStringLiteral("v")), QStringLiteral("ur. v"));
    // JoinWithSeparators glues the prefix and value with no added space and trims the outer ends,
    // so " p: " + " v " gives "p:  v". A blank value drops the prefix and the separator.
    EXPECT_EQ(JoinWithSeparators(QString(), sep, QStringLiteral(" p: "), QStringLiteral(" v ")), QStringLiteral("p:  v"));
    EXPECT_EQ(JoinWithSeparators(QStringLiteral("a"), sep, QStringLiteral("p:"), QStringLiteral("   ")), QStringLiteral("a"));
    EXPECT_EQ(JoinWithSeparators(QStringLiteral("a"), sep, QStringLiteral("p:"), QStringLiteral("v")), QStringLiteral("a, p:v"));
}

TEST(Helpers, SafeFileNameReplacesTheNineCharactersAndOddBlanks)
{
    EXPECT_EQ(SafeFileName(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j")), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(SafeFileName(QStringLiteral("Żółć księga. (1)")), QStringLiteral("Żółć księga. (1)"));
    // The year abbreviation of a date comes with a no-break space; a file name gets a plain one.
    EXPECT_EQ(SafeFileName(QStringLiteral("Jan Nowak ur. 1984\u00a0r. ID 3")), QStringLiteral("Jan Nowak ur. 1984 r. ID 3"));
}

// Expects braces around uppercase hex in 8-4-4-4-12 groups, and a new value from each call.
TEST(Helpers, NewGuidTextHasTheWindowsShape)
{
    const QString guid = NewGuidText();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(guid)
                    .hasMatch())
        << qPrintable(guid);
    EXPECT_NE(guid, NewGuidText());
}

// Halves round away from zero: 1234.5 gives 1,235, -2.5 gives -3, and .125 at two places gives
// .13. The grouping and decimal marks come from the pinned locale.
TEST(Helpers, FormatNumberRoundsHalfAwayFromZeroWithGrouping)
{
    testsupport::ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatNumber(1234.5, 0), QStringLiteral("1,235"));
    EXPECT_EQ(FormatNumber(-2.5, 0), QStringLiteral("-3"));
    EXPECT_EQ(FormatNumber(1234567.125, 2), QStringLiteral("1,234,567.13"));
    // The second guard nests inside the first, so the guards restore the locale in reverse order
    // at scope end.
    testsupport::ScopedLocale polish(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(FormatNumber(12.5, 1), QStringLiteral("12,5"));
}

// What an edit shows is read back whole: no group separator in any locale.
TEST(Helpers, EditNumberTextReadsBackInEveryLocale)
{
    // Only the decimal mark changes with the locale; 1234567.125 rounds to .13 with no grouping.
    const std::pair<QLocale, const char*> cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "1234567.13"},
                                                     {QLocale(QLocale::Polish, QLocale::Poland), "1234567,13"},
                                                     {QLocale(QLocale::German, QLocale::Germany), "1234567,13"}};
    for (const auto& [locale, expected] : cases) {
        testsupport::ScopedLocale scoped(locale);
        EXPECT_EQ(EditNumberText(1234567.125, 2), QString::fromUtf8(expected));
        // The text is parsed back with a default of 21.0, so a failed parse would show as 21
        // instead of 1000.5.
        EXPECT_DOUBLE_EQ(TextToFloatDef(EditNumberText(1000.5, 2), 21.0, true), 1000.5) << qPrintable(locale.name());
    }
}

// The built-in language text, Polish until a test switches it.
class WithLanguage : public ::testing::Test {
protected:
    // The guard restores the language when the fixture is destroyed, and lang is bound to its
    // manager so tests can set CurrentLanguage.
    testsupport::ScopedLanguage language;
    PP_LangManager& lang = language.Manager();
};

// Font text is "face, Npt, styles". Style words are recognised whatever the current language, so
// the Polish bold word still counts after switching to EN, and the German word without its mark is
// accepted. Matching is case-sensitive, so "Bold" is not bold. A face alone gives size 10, size
// text without "pt" keeps 10, and "xpt" gives 0.
TEST_F(WithLanguage, StylesAreReadInEveryLanguage)
{
    const QString text = QStringLiteral("Tahoma, 12pt, pogrubienie");
    ParsedFont font = ParseFontText(text);
    EXPECT_EQ(font.Face, QStringLiteral("Tahoma"));
    EXPECT_EQ(font.Size, 12);
    EXPECT_TRUE(font.Bold);
    EXPECT_FALSE(font.Italic);
    EXPECT_FALSE(font.Underline);

    lang.CurrentLanguage = QStringLiteral("EN");
    font = ParseFontText(text);
    EXPECT_EQ(font.Size, 12);
    EXPECT_TRUE(font.Bold) << "a project saved in Polish keeps its bold in English";
    EXPECT_TRUE(ParseFontText(QStringLiteral("Arial, 9pt, kursiv")).Italic) << "the German word without its mark";
    EXPECT_FALSE(ParseFontText(QStringLiteral("Arial, 9pt, Bold")).Bold) << "letter case counts";
    font = ParseFontText(QStringLiteral("Times New Roman, 9pt, bold, italic, underline"));
    EXPECT_EQ(font.Face, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(font.Bold && font.Italic && font.Underline);

    font = ParseFontText(QStringLiteral("Georgia"));
    EXPECT_EQ(font.Face, QStringLiteral("Georgia"));
    EXPECT_EQ(font.Size, 10);
    EXPECT_FALSE(font.Bold);
    EXPECT_EQ(ParseFontText(QStringLiteral("Georgia, large")).Size, 10);
    EXPECT_EQ(ParseFontText(QStringLiteral("Georgia, xpt")).Size, 0);
}

// Only the file name selects the edition, and matching ignores letter case, as the path and
// capitalisation variants show. An "en" or "de" suffix sets the language, which is otherwise PL.
// An unknown suffix or name gives empty code and tag.
TEST(Editions, ExecutableNameSelectsEdition)
{
    const struct {
        const char* path;
        const char* code;
        const char* tag;
        const char* language;
    } cases[] = {{"/usr/bin/lindmarrow", "JW", "jwq", "PL"},
                 {"/opt/x/Fenwarden", "XF", "xfq", "PL"},
                 {"ostrelle", "ZQ", "qzq", "PL"},
                 {"/usr/bin/zqen", "ZQ", "qzq", "EN"},
                 {"ZQde.exe", "ZQ", "qzq", "DE"},
                 {"/usr/bin/zqx", "", "", "PL"},
                 {"/usr/bin/other", "", "", "PL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const EditionInfo info = EditionForExecutable(QString::fromLatin1(c.path));
        EXPECT_EQ(info.Code, QString::fromLatin1(c.code));
        EXPECT_EQ(info.Tag, QString::fromLatin1(c.tag));
        EXPECT_EQ(info.Language, QString::fromLatin1(c.language));
    }
    // ApplyEdition sets the globals read by the IsEdition checks, and one matched edition makes
    // only its own check true.
    ApplyEdition(EditionForExecutable(QStringLiteral("fenwarden")));
    EXPECT_TRUE(IsEditionXF());
    EXPECT_FALSE(IsEditionJW() || IsEditionZQ());
    ApplyEdition(EditionForExecutable(QStringLiteral("unknown")));
    EXPECT_FALSE(IsEditionJW() || IsEditionXF() || IsEditionZQ());
}

TEST_F(WithLanguage, FoldersFollowEditionAndLanguage)
{
    // The edition and the language are set before InitProgramFolders, because the program name and
    // the settings file paths follow them.
    ApplyEdition(EditionForExecutable(QStringLiteral("/usr/bin/zqen")));
    lang.CurrentLanguage = QStringLiteral("EN");
    InitProgramFolders(QStringLiteral("/opt/lindmarrow/bin/zqen"));
    EXPECT_EQ(gProgramFolder, QStringLiteral("/opt/lindmarrow/bin"));
    EXPECT_EQ(gProgramName, QStringLiteral("Ostrelle"));
    EXPECT_TRUE(gSettingsFile.endsWith(QStringLiteral("/korvello/ostrelle/Ostrelle.ini")));
    EXPECT_TRUE(gVXSettingsFile.endsWith(QStringLiteral("/korvello/vx/vx8.ini")));

    QTemporaryDir dir;
    // Doubled slashes collapse and one trailing slash is kept. The derived folders are created,
    // which the loop below checks.
    ASSERT_TRUE(SetDataFolders(dir.path() + QStringLiteral("//data//")));
    EXPECT_EQ(gDataFolder, dir.path() + QStringLiteral("/data/"));
    EXPECT_EQ(gProjectsFolder, gDataFolder + QStringLiteral("Projects"));
    EXPECT_EQ(gBooksFolder, gDataFolder + QStringLiteral("PDF"));
    EXPECT_EQ(gPlacesFile, gProjectsFolder + QStringLiteral("/miejsca.txt"));
    for (const QString& folder : {gProjectsFolder, gBooksFolder, gTempFolder, gDownloadFolder})
        EXPECT_TRUE(QDir(folder).exists()) << qPrintable(folder);
    // Blank text is refused.
    EXPECT_FALSE(SetDataFolders(QStringLiteral("  ")));
    // Clears the edition so later tests start with none.
    ApplyEdition(EditionInfo{});
}

// Empty files are created; each QFile closes when it leaves scope at the end of its loop pass.
TEST(Helpers, ListFolderFilesMatchesMaskWithOptionalDate)
{
    QTemporaryDir dir;
    for (const char* name : {"a.jwq", "b.jwq", "c.pdf"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList list{QStringLiteral("old")};
    // The fifth argument true clears "old" from the list first. Directory order is not guaranteed,
    // hence the sort.
    ListFolderFiles(dir.path(), QStringLiteral("*.jwq"), list, false, true);
    list.sort();
    EXPECT_EQ(list, (QStringList{QStringLiteral("a.jwq"), QStringLiteral("b.jwq")}));
    // With the fourth argument true each name gets a "yyyy-MM-dd hh:mm | " prefix, and with the
    // fifth false it is appended to the existing two.
    ListFolderFiles(dir.path(), QStringLiteral("c.*"), list, true, false);
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d \\| c\\.pdf$")).match(list[2]).hasMatch())
        << qPrintable(list[2]);
    // A missing folder adds nothing, but the clearing flag still empties the list.
    ListFolderFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("*"), list, false, true);
    EXPECT_TRUE(list.isEmpty());
}

} // namespace
