// What the person form shows of a date reads back as that date, in every date format.
#include "DateTestFixture.h"

#include "foundation/Unitdatatext.h"

#include <gtest/gtest.h>

using datetest::DateFixture;
using datetest::Stored;

namespace {

struct NamedFormat {
    const char* name;
    const char* format;
};

// The formats the settings window offers, then formats a user may type.
constexpr NamedFormat kFormats[] = {
    {"ddMMyyyyDashes", "dd-MM-yyyy"},
    {"dMMyyyyDashes", "d-MM-yyyy"},
    {"ddMMyyyyDots", "dd.MM.yyyy"},
    {"dMMMyyyy", "d MMM yyyy"},
    {"ddMMMyyyyDashes", "dd-MMM-yyyy"},
    {"dMMMyyyyDashes", "d-MMM-yyyy"},
    {"MMddyyyyDashes", "MM-dd-yyyy"},
    {"MMddyyyySlashes", "MM/dd/yyyy"},
    {"MMMdCommayyyy", "MMM d, yyyy"},
    {"yyyyAlone", "yyyy"},
    {"dMyyTwoDigitYear", "d.M.yy"},
    {"dMMMMyyyyWithLiteral", "d MMMM yyyy 'r.'"},
    {"yyyyMMddDashes", "yyyy-MM-dd"},
    {"yyyyMMddSlashes", "yyyy/MM/dd"},
    {"yyMMddTwoDigitYearFirst", "yy.MM.dd"},
    {"dayNameFirst", "dddd, d MMMM yyyy"},
    {"noSeparators", "ddMMyyyy"},
    {"quotedWords", "d 'de' MMMM 'de' yyyy"},
    {"yearBetween", "d/yyyy/M"},
    {"lowerCaseLetters", "dd-mmm-yy"},
    {"withoutDay", "MMMM yyyy"},
    {"withoutYear", "dd.MM"},
    {"empty", ""},
};

struct Mode {
    const char* name;
    const char* language;
    bool symbols; // the poster edition writes qualifiers as signs
};

constexpr Mode kModes[] = {
    {"PolishWords", "PL", false}, {"PolishSigns", "PL", true}, {"EnglishWords", "EN", false},
    {"GermanWords", "DE", false}, {"SpanishWords", "ES", false},
};

struct DateKind {
    const char* name;
    const char* stored; // the stored form, or a text the data files' reader takes
};

constexpr DateKind kDates[] = {
    {"fullDay", "#105031901"},
    {"monthYear", "#100031901"},
    {"yearOnly", "#100001901"},
    {"fullDayOfYear1", "#105030001"},
    {"monthOfYear1", "#100030001"},
    {"monthOfYear12", "#100050012"},
    {"yearOnly1", "#100000001"},
    {"fullDay2101", "#105012101"},
    {"monthOf2101", "#100012101"},
    {"monthOf999", "#100120999"},
    {"fullDayBC", "15-03-0044 BC"},
    {"monthYearBC", "03-0044 BC"},
    {"yearBC", "0044 BC"},
    {"fullDayDual", "10-02-1637/38"},
    {"monthYearDual", "02-1637/38"},
    {"yearDual", "1637/38"},
    {"dualAcrossCenturies", "1699/1700"},
    {"dualBelow1000", "0999/1000"},
    {"about", "#700001900"},
    {"aboutMonth", "#700051900"},
    {"beforeFullDay", "#212051900"},
    {"beforeMonth", "#200071900"},
    {"afterMonth", "#300091900"},
    {"until", "#500051900"},
    {"toAbout", "#900031900"},
    {"probably", "#A00001900"},
    {"fromWithoutEnd", "#400001900"},
    {"fromTo", "#400001900#00001910"},
    {"fromMonthToMonth", "#400051900#00061901"},
    {"fromAboutToAbout", "#800031900#00001910"},
    {"fromAboutToExact", "#000001900#00051910"},
    {"aboutBC", "~ 0044 BC"},
    {"periodBC", "0100 BC - 0050 BC"},
    {"periodOfDualYears", "1637/38 - 1699/1700"},
    {"unknown", "#NN#"},
    {"empty", ""},
};

class ShownDate : public ::testing::TestWithParam<std::tuple<NamedFormat, Mode>> {};

TEST_P(ShownDate, ReadsBackAsTheSameDate)
{
    const auto& [format, mode] = GetParam();
    DateFixture fixture(QLocale::Polish, mode.language);
    gDateSymbolMode = mode.symbols;
    gDateAsciiSigns = mode.symbols;
    SetDateFormat(QString::fromUtf8(format.format), true);
    for (const DateKind& kind : kDates) {
        const VXData date = Stored(kind.stored);
        ASSERT_EQ(date.IsEmpty(), *kind.stored == 0) << kind.name << " is a date of the data files";
        const QString shown = date.FormatTyped();
        SCOPED_TRACE(std::string(kind.name) + ": " + shown.toStdString());
        EXPECT_EQ(shown.isEmpty(), date.IsEmpty());
        VXData read;
        EXPECT_EQ(read.ParseTyped(shown), 1);
        EXPECT_EQ(read.FormatStored(), date.FormatStored());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ShownDate, ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(kModes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(ShownDateText, KeepsTheChosenFormsStyleWhereItCarriesTheDate)
{
    struct Case {
        const char* format;
        const char* stored;
        const char* shown;
        const char* book; // the book's text, suffix off: unchanged
    };
    const Case cases[] = {
        // A two-digit year cannot tell 2101 from the year 1: four digits in the form.
        {"d.M.yy", "#100012101", "1.2101", "1.01"},
        {"d.M.yy", "#105012101", "5.1.2101", "5.1.01"},
        // Literal text of the format is the book's, not the date's.
        {"d MMMM yyyy 'r.'", "#100120999", "grudzień 999", "grudzień 999 r."},
        {"d MMMM yyyy 'r.'", "#700120999", "około grudnia 999", "około grudnia 999 r."},
        // Year first without a day: read year first, as shown.
        {"yyyy-MM-dd", "#100030001", "1-03", "1-03"},
        {"yyyy/MM/dd", "#100122011", "2011-12", "2011/12"},
        {"MM/dd/yyyy", "#105031901", "03/05/1901", "03/05/1901"},
        {"dddd, d MMMM yyyy", "#105031901", "5 marca 1901", "wtorek, 5 marca 1901"},
        {"ddMMyyyy", "#105031901", "05 03 1901", "05031901"},
        {"yyyy", "#105031901", "05-03-1901", "1901"},
        {"dd-MM-yyyy", "15-03-0044 BC", "15-03-44\u00A0p.n.e.", "15-03-44\u00A0p.n.e."},
        {"dd-MM-yyyy", "0999/1000", "0999/1000", "999/1000"},
    };
    DateFixture fixture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.stored);
        SetDateFormat(QString::fromUtf8(c.format), false);
        const VXData date = Stored(c.stored);
        EXPECT_EQ(date.FormatTyped(), QString::fromUtf8(c.shown));
        EXPECT_EQ(date.FormatText(false, true), QString::fromUtf8(c.book));
    }
}

TEST(ShownDateText, AMonthsCaseThatDoesNotReadBackGivesTheLocalesName)
{
    // Spanish declines a month after a word into two words ("marzo de").
    DateFixture fixture(QLocale::Spanish, "ES");
    SetDateFormat(QStringLiteral("d MMMM yyyy"), false);
    EXPECT_EQ(Stored("#200031900").FormatText(false, false), QStringLiteral("antes de marzo de 1900"));
    EXPECT_EQ(Stored("#200031900").FormatTyped(), QStringLiteral("antes de marzo 1900"));
}

TEST(ShownDateText, TypedFormatsCarryDayMonthAndYear)
{
    const std::pair<const char*, const char*> cases[] = {
        {"dd-MM-yyyy", "dd-MM-yyyy"},          {"MMM d, yyyy", "MMM d, yyyy"},
        {"d.M.yy", "d.M.yyyy"},                {"d MMMM yyyy 'r.'", "d MMMM yyyy"},
        {"yyyy/MM/dd", "yyyy-MM-dd"},          {"MM/dd/yyyy", "MM/dd/yyyy"},
        {"dddd, d MMMM yyyy", "d MMMM yyyy"},  {"ddMMyyyy", "dd MM yyyy"},
        {"d 'de' MMMM 'de' yyyy", "d MMMM yyyy"}, {"yyyy'年'M'月'd'日'", "yyyy M d"},
        {"d.M.yyyy (d)", "d.M.yyyy"},          {"yyyy", "dd-MM-yyyy"},
        {"dd.MM", "dd-MM-yyyy"},               {"", "dd-MM-yyyy"},
    };
    for (const auto& [format, typed] : cases)
        EXPECT_EQ(TypedDateFormat(QString::fromUtf8(format)), QString::fromUtf8(typed)) << format;
}

} // namespace
