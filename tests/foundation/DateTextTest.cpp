#include "DateTestFixture.h"

#include "foundation/Unitdatatext.h"

#include <gtest/gtest.h>

using datetest::DateFixture;
using datetest::R;
using datetest::Stored;

namespace {

struct FormatCase {
    const char* name;
    const char* stored;
    const char* expected;
    bool yearOnly = false;
    bool suffix = true;
    bool symbols = false;
    int code = 1;
    const char* format = "dd-MM-yyyy";
    QLocale::Language locale = QLocale::Polish;
    bool suffixGlobal = true;
    bool ascii = true;
    const char* language = "PL";
};

class DisplayText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayText, IsWrittenInTheChosenForm)
{
    const FormatCase& c = GetParam();
    DateFixture fixture(c.locale, c.language);
    gDateSymbolMode = c.symbols;
    gDateAsciiSigns = c.ascii;
    gDateFormatCode = c.code;
    SetDateFormat(QString::fromUtf8(c.format), c.suffixGlobal);
    EXPECT_EQ(Stored(c.stored).FormatText(c.yearOnly, c.suffix), R(c.expected));
}

constexpr auto EN = QLocale::English;

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayText,
    ::testing::Values(
        FormatCase{.name = "fullDay", .stored = "#112051900", .expected = "12-05-1900 r."},
        FormatCase{.name = "aboutYear", .stored = "#700001900", .expected = "około 1900 r."},
        FormatCase{.name = "beforeMonth", .stored = "#200051900", .expected = "przed 05-1900 r."},
        FormatCase{.name = "fromTo", .stored = "#400001900#00001910", .expected = "od 1900 r. do 1910 r."},
        FormatCase{.name = "fromAboutToAbout", .stored = "#800001900#00001910", .expected = "od około 1900 r. do około 1910 r."},
        FormatCase{.name = "fromAboutToExact", .stored = "#000001900#00001910", .expected = "od około 1900 r. do 1910 r."},
        FormatCase{.name = "monthPeriod", .stored = "#400051900#00061901", .expected = "od 05-1900 r. do 06-1901 r."},
        FormatCase{.name = "probably", .stored = "#A00001900", .expected = "? 1900 r."},
        FormatCase{.name = "unknown", .stored = "#NN#", .expected = "?"},
        FormatCase{.name = "empty", .stored = "", .expected = ""},
        FormatCase{.name = "noSuffixAsked", .stored = "#112051900", .expected = "12-05-1900", .suffix = false},
        FormatCase{.name = "suffixSwitchedOff", .stored = "#700001900", .expected = "około 1900", .suffixGlobal = false},
        FormatCase{.name = "yearBelow1000NotPadded", .stored = "#100000900", .expected = "900 r."},
        FormatCase{.name = "qualifierWithoutYear", .stored = "#200050000", .expected = "przed 05"},
        FormatCase{.name = "yearOnlyWithoutYear", .stored = "#200050000", .expected = "", .yearOnly = true},
        FormatCase{.name = "yearOnlyOfDay", .stored = "#712051900", .expected = "około 1900 r.", .yearOnly = true},
        FormatCase{.name = "yearOnlyIgnoresEnd", .stored = "#400001900#00001910", .expected = "od 1900", .yearOnly = true,
                   .suffix = false},
        FormatCase{.name = "symbolAbout", .stored = "#700001900", .expected = "~ 1900", .suffix = false, .symbols = true},
        FormatCase{.name = "symbolBefore", .stored = "#200001900", .expected = "< 1900", .suffix = false, .symbols = true},
        FormatCase{.name = "symbolAfter", .stored = "#300001900", .expected = "> 1900", .suffix = false, .symbols = true},
        FormatCase{.name = "symbolBeforeModifierLetter", .stored = "#200001900", .expected = "\xCB\x82 1900",
                   .suffix = false, .symbols = true, .ascii = false},
        FormatCase{.name = "symbolPeriod", .stored = "#800001900#00001910", .expected = "od ~ 1900 do ~ 1910",
                   .suffix = false, .symbols = true},
        FormatCase{.name = "monthNameAlone", .stored = "#100051900", .expected = "maj 1900 r.", .code = 3},
        FormatCase{.name = "monthNameAloneShort", .stored = "#100071900", .expected = "lip 1900 r.", .code = 3},
        FormatCase{.name = "monthNameAboutGenitive", .stored = "#700051900", .expected = "około maja 1900 r.", .code = 3},
        FormatCase{.name = "monthNameBeforeInstrumental", .stored = "#200071900", .expected = "przed lipcem 1900 r.",
                   .code = 3},
        FormatCase{.name = "monthNameAfterLocative", .stored = "#300091900", .expected = "po wrześniu 1900 r.", .code = 3},
        FormatCase{.name = "monthNameToGenitive", .stored = "#500051900", .expected = "do maja 1900 r.", .code = 3},
        FormatCase{.name = "monthNameProbablyStandsAlone", .stored = "#A00051900", .expected = "? maj 1900 r.",
                   .code = 3},
        FormatCase{.name = "monthNameAfterSignStandsAlone", .stored = "#700051900", .expected = "~ maj 1900",
                   .suffix = false, .symbols = true, .code = 3},
        FormatCase{.name = "monthNameAfterSignedFromIsGenitive", .stored = "#800051900#00061910",
                   .expected = "od ~ maja 1900 do ~ czerwca 1910", .suffix = false, .symbols = true, .code = 3},
        FormatCase{.name = "monthNameEnglish", .stored = "#700051900", .expected = "about May 1900", .code = 3,
                   .locale = EN, .language = "EN"},
        FormatCase{.name = "monthNameEnglishAlone", .stored = "#100101900", .expected = "Oct 1900", .code = 3,
                   .locale = EN, .language = "EN"},
        FormatCase{.name = "beforeInEnglish", .stored = "#200101900", .expected = "before October 1900", .code = 3,
                   .locale = EN, .language = "EN"},
        FormatCase{.name = "afterInEnglish", .stored = "#300001900", .expected = "after 1900", .code = 3,
                   .locale = EN, .language = "EN"},
        FormatCase{.name = "monthNamePeriod", .stored = "#800051900#00051910",
                   .expected = "od około maja 1900 r. do około maja 1910 r.", .code = 3},
        FormatCase{.name = "monthNamePeriodToExact", .stored = "#400051900#00061901",
                   .expected = "od maja 1900 r. do czerwca 1901 r.", .code = 3},
        FormatCase{.name = "dayKeepsTheFormatsGenitiveBefore", .stored = "#212051900", .expected = "przed 12 maja 1900 r.",
                   .code = 3, .format = "d MMMM yyyy"},
        FormatCase{.name = "dayKeepsTheFormatsGenitiveAfter", .stored = "#312051900", .expected = "po 12 maja 1900 r.",
                   .code = 3, .format = "d MMMM yyyy"},
        FormatCase{.name = "formatShortMonthPolish", .stored = "#112051900", .expected = "12-maj-1900 r.",
                   .format = "dd-MMM-yyyy"},
        FormatCase{.name = "formatShortMonthEnglish", .stored = "#112051900", .expected = "12-May-1900",
                   .format = "dd-MMM-yyyy", .locale = EN, .language = "EN"},
        FormatCase{.name = "polishBookOnEnglishDesktop", .stored = "#112051900", .expected = "12-maj-1900 r.",
                   .format = "dd-MMM-yyyy", .locale = EN},
        FormatCase{.name = "englishBookOnPolishDesktop", .stored = "#112061904", .expected = "12-Jun-1904",
                   .format = "dd-MMM-yyyy", .language = "EN"},
        FormatCase{.name = "monthAloneByNameOnEnglishDesktop", .stored = "#100061904", .expected = "cze 1904 r.",
                   .code = 3, .locale = EN},
        FormatCase{.name = "formatLongMonthPolish", .stored = "#103101900", .expected = "3 października 1900 r.",
                   .format = "d MMMM yyyy"},
        FormatCase{.name = "formatLongMonthEnglish", .stored = "#103101900", .expected = "3 October 1900",
                   .format = "d MMMM yyyy", .locale = EN, .language = "EN"},
        // a month and a year take the chosen format's style; the narrative's month names keep theirs
        FormatCase{.name = "monthYearInDotFormat", .stored = "#100031970", .expected = "03.1970 r.",
                   .format = "dd.MM.yyyy"},
        FormatCase{.name = "monthPeriodInDotFormat", .stored = "#400051900#00061901",
                   .expected = "od 05.1900 r. do 06.1901 r.", .format = "dd.MM.yyyy"},
        FormatCase{.name = "monthYearShortName", .stored = "#100031970", .expected = "mar-1970 r.",
                   .format = "dd-MMM-yyyy"},
        FormatCase{.name = "monthYearShortNameAfterWord", .stored = "#200031970", .expected = "przed mar-1970 r.",
                   .format = "dd-MMM-yyyy"},
        FormatCase{.name = "monthYearLongNameAlone", .stored = "#100031970", .expected = "marzec 1970 r.",
                   .format = "d MMMM yyyy"},
        FormatCase{.name = "monthYearLongNameAfterWord", .stored = "#200051900", .expected = "przed majem 1900 r.",
                   .format = "d MMMM yyyy"},
        FormatCase{.name = "monthYearAmerican", .stored = "#100031970", .expected = "Mar 1970", .format = "MMM d, yyyy",
                   .locale = EN, .language = "EN"},
        FormatCase{.name = "monthYearDayLast", .stored = "#100031970", .expected = "1970-03 r.", .format = "yyyy-MM-dd"},
        FormatCase{.name = "monthYearKeptWhereTheFormatHasNoMonth", .stored = "#100031970", .expected = "03-1970 r.",
                   .format = "yyyy"},
        FormatCase{.name = "monthYearBelow1000", .stored = "#100030955", .expected = "03.955 r.", .format = "dd.MM.yyyy"},
        FormatCase{.name = "monthNamesOfTheNarrativeKeepTheirForm", .stored = "#100031970", .expected = "mar 1970 r.",
                   .code = 3, .format = "dd.MM.yyyy"},
        FormatCase{.name = "endOfNoPeriodNotRunTogether", .stored = "#100001900#00001910", .expected = "1900 r."},
        FormatCase{.name = "dayWithoutMonthOrYear", .stored = "#115000000", .expected = ""},
        FormatCase{.name = "qualifierWithoutDateNotShown", .stored = "#715000000", .expected = ""},
        FormatCase{.name = "shortYearOfFullDateNotPadded", .stored = "#112060955", .expected = "12 czerwca 955 r.",
                   .format = "d MMMM yyyy"},
        FormatCase{.name = "dualYear", .stored = "12-03-1637/38", .expected = "12-03-1637/38 r."},
        FormatCase{.name = "dualYearOverCentury", .stored = "1699/00", .expected = "1699/1700 r."},
        FormatCase{.name = "dualYearOnly", .stored = "przed 1637/1638", .expected = "przed 1637/38 r.", .yearOnly = true},
        FormatCase{.name = "beforeCommonEra", .stored = "około 0044 BC", .expected = "około 44 r.\xC2\xA0p.n.e."},
        FormatCase{.name = "beforeCommonEraEnglish", .stored = "~ 0044 BC", .expected = "about 44\xC2\xA0" "BC",
                   .locale = EN, .language = "EN"},
        FormatCase{.name = "beforeCommonEraFullDate", .stored = "15-03-0044 BC", .expected = "15-03-44 r.\xC2\xA0p.n.e."},
        FormatCase{.name = "unreadableShownAsWritten", .stored = "abt. 952 BC (or 736 BC)",
                   .expected = "abt. 952 BC (or 736 BC)"},
        FormatCase{.name = "unreadableShownAsWrittenYearOnly", .stored = "12 JUN", .expected = "12 JUN", .yearOnly = true},
        FormatCase{.name = "spanOfDoubtAsWrittenNotPadded", .stored = "935/950", .expected = "935/950"},
        FormatCase{.name = "notGivenStoredAsName", .stored = "N.N.", .expected = "?"},
        FormatCase{.name = "twoDigitYearFormat", .stored = "#102101962", .expected = "02.10.62 r.", .format = "dd.MM.yy"},
        FormatCase{.name = "twoDigitYearFormatShortYear", .stored = "#112060955", .expected = "12.06.955 r.",
                   .format = "dd.MM.yy"},
        FormatCase{.name = "englishShortMonthOfThreeLetters", .stored = "#102091962", .expected = "02-Sep-1962",
                   .format = "dd-MMM-yyyy", .locale = EN, .language = "EN"},
        FormatCase{.name = "englishMonthAloneOfThreeLetters", .stored = "#100091962", .expected = "Sep 1962", .code = 3,
                   .locale = EN, .language = "EN"},
        FormatCase{.name = "germanShortMonthWithoutStop", .stored = "#102101962", .expected = "02-Okt-1962",
                   .format = "dd-MMM-yyyy", .locale = EN, .language = "DE"},
        FormatCase{.name = "fromAboutDualToAbout", .stored = "od~ 10-02-1637/38 - do~ 1700",
                   .expected = "od około 10-02-1637/38 r. do około 1700 r."},
        FormatCase{.name = "toAboutBeforeEra", .stored = "do~ 0044 BC", .expected = "do około 44 r.\xC2\xA0p.n.e."}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompactCase {
    const char* name;
    const char* stored;
    int code;
    const char* expected;
};

class CompactText : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactText, ShowsTheStartOnly)
{
    DateFixture fixture;
    gDateFormatCode = GetParam().code;
    EXPECT_EQ(Stored(GetParam().stored).FormatCompact(true), R(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompactText,
    ::testing::Values(CompactCase{"period", "#400001900#00001910", 1, "~ 1900 r."},
                      CompactCase{"fullDay", "#412051900#00001910", 1, "~ 12-05-1900 r."},
                      CompactCase{"monthYear", "#400051900#00001910", 1, "~ 05-1900 r."},
                      CompactCase{"monthYearCode3", "#400051900#00001910", 3, "~ 05 1900 r."},
                      CompactCase{"nothing", "", 1, "~"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTextHelpers, PaddedPartsAndSeparators)
{
    DateFixture fixture;
    const QString zero = QStringLiteral("0");
    for (auto [year, padded] : {std::pair{0, "0000"}, {5, "0005"}, {99, "0099"}, {999, "0999"}, {1900, "1900"}}) {
        VXDataPart p;
        p.Year = year;
        EXPECT_EQ(p.YearText(false, zero), QLatin1String(padded));
        EXPECT_EQ(p.YearText(true, zero), QString::number(year));
    }
    VXDataPart p;
    p.Day = 3;
    p.Month = 11;
    EXPECT_EQ(p.DayText(), QStringLiteral("03"));
    EXPECT_EQ(p.MonthText(), QStringLiteral("11"));

    EXPECT_EQ(Stored("#400001900#00001910").RangeSeparator(), QStringLiteral(" do "));
    EXPECT_EQ(Stored("#000001900#00001910").RangeSeparator(), QStringLiteral(" do "));
    EXPECT_EQ(Stored("#800001900#00001910").RangeSeparator(), QStringLiteral(" do około "));
    EXPECT_EQ(Stored("#700001900").RangeSeparator(), QString());
    gDateSymbolMode = true;
    EXPECT_EQ(Stored("#800001900#00001910").RangeSeparator(), QStringLiteral(" do ~ "));
}

TEST(DateTextHelpers, MonthYearFormatLeavesTheDayOut)
{
    const std::pair<const char*, const char*> cases[] = {
        {"dd-MM-yyyy", "MM-yyyy"},     {"dd.MM.yyyy", "MM.yyyy"},   {"d MMM yyyy", "MMM yyyy"},
        {"MM/dd/yyyy", "MM/yyyy"},     {"MMM d, yyyy", "MMM yyyy"}, {"yyyy-MM-dd", "yyyy-MM"},
        {"dddd, d MMMM yyyy", "MMMM yyyy"}, {"ddMMyyyy", "MMyyyy"}, {"d 'of' MMMM yyyy", "MMMM yyyy"},
        {"yyyy", ""},                  {"dd.MM", ""},               {"", ""},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(MonthYearFormat(QString::fromUtf8(format)), QString::fromUtf8(expected)) << format;
}

TEST(DateTextHelpers, DateFormatLettersAndQuotes)
{
    DateFixture fixture;
    const QDate d(1905, 3, 4);
    EXPECT_EQ(FormatDateWith(d, QStringLiteral("d-m-yy")), QStringLiteral("4-3-05"));
    EXPECT_EQ(FormatDateWith(d, QStringLiteral("DD.MM.YYYY")), QStringLiteral("04.03.1905"));
    EXPECT_EQ(FormatDateWith(d, QStringLiteral("dddd, d 'dnia' mmmm")), QStringLiteral("sobota, 4 dnia marca"));
    EXPECT_EQ(FormatDateWith(d, QStringLiteral("\"unclosed")), QStringLiteral("unclosed"));
    EXPECT_EQ(FormatDateWith(QDate(), QStringLiteral("dd")), QString());
    EXPECT_EQ(FormatDateWith(QDate(33, 1, 2), QStringLiteral("yyyy")), QStringLiteral("0033"));
}

struct SpanCase {
    const char* name;
    QDate from;
    QDate to;
    int toMsecs;
    int years, months, days;
};

class Spans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(Spans, CountWholeYearsMonthsDays)
{
    const SpanCase& c = GetParam();
    int y = -1, m = -1, d = -1;
    EXPECT_TRUE(YearsMonthsDaysBetween(DayValue(c.from), DayValue(c.to, c.toMsecs), y, m, d));
    EXPECT_EQ(y, c.years);
    EXPECT_EQ(m, c.months);
    EXPECT_EQ(d, c.days);
}

constexpr int kEndOfDay = 86399999;

INSTANTIATE_TEST_SUITE_P(
    Cases, Spans,
    ::testing::Values(
        SpanCase{"leapDayPlusOneYear", {1904, 2, 29}, {1905, 2, 28}, 0, 1, 0, 0},
        SpanCase{"leapDayDayBefore", {1904, 2, 29}, {1905, 2, 27}, 0, 0, 11, 29},
        SpanCase{"wholeYear", {1900, 1, 1}, {1900, 12, 31}, 0, 0, 11, 30},
        SpanCase{"shortMonthClamps", {1900, 1, 31}, {1900, 2, 28}, 0, 0, 1, 0},
        SpanCase{"fiftyYears", {1900, 5, 12}, {1950, 5, 12}, 0, 50, 0, 0},
        SpanCase{"sameDay", {1900, 5, 12}, {1900, 5, 12}, 0, 0, 0, 0},
        SpanCase{"backwards", {1950, 5, 12}, {1900, 5, 12}, 0, 0, 0, 0},
        SpanCase{"endOfMonth", {1900, 5, 1}, {1900, 5, 31}, kEndOfDay, 0, 0, 30},
        SpanCase{"endOfMonthBefore1899", {1800, 5, 1}, {1800, 5, 31}, kEndOfDay, 0, 0, 30},
        SpanCase{"sameDayEndBefore1899", {1800, 5, 31}, {1800, 5, 31}, kEndOfDay, 0, 0, 0},
        SpanCase{"acrossTheEpoch", {1899, 12, 1}, {1900, 1, 1}, kEndOfDay, 0, 1, 0},
        SpanCase{"countsAreCut", {100, 1, 1}, {1500, 1, 1}, 0, 1001, 21, 51}),
    [](const auto& info) { return std::string(info.param.name); });

struct AgeCase {
    const char* name;
    int n;
    const char* expected;
};

class AgeWords : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeWords, FollowPolishNumberAgreement)
{
    EXPECT_EQ(AgeText(QStringLiteral(" mając"), GetParam().n, QStringLiteral("rok"), QStringLiteral("lata"),
                      QStringLiteral("lat")),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgeWords,
    ::testing::Values(AgeCase{"negative", -3, " mając mniej niż 1 rok"}, AgeCase{"zero", 0, " mając mniej niż 1 rok"},
                      AgeCase{"one", 1, " mając 1 rok"}, AgeCase{"two", 2, " mając 2 lata"},
                      AgeCase{"four", 4, " mając 4 lata"}, AgeCase{"five", 5, " mając 5 lat"},
                      AgeCase{"eleven", 11, " mając 11 lat"}, AgeCase{"twelve", 12, " mając 12 lat"},
                      AgeCase{"fourteen", 14, " mając 14 lat"}, AgeCase{"twentyOne", 21, " mając 21 lat"},
                      AgeCase{"twentyTwo", 22, " mając 22 lata"}, AgeCase{"twentyFour", 24, " mając 24 lata"},
                      AgeCase{"twentyFive", 25, " mając 25 lat"}, AgeCase{"hundred", 100, " mając 100 lat"},
                      AgeCase{"hundredOne", 101, " mając 101 lat"}, AgeCase{"hundredTwo", 102, " mając 102 lata"},
                      AgeCase{"hundredTwelve", 112, " mając 112 lat"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundCase {
    const char* name;
    const char* stored;
    bool found;
    QDate earliest;
    QDate latest;
    int latestMsecs = 0;
};

class DayBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(DayBounds, EarliestAndLatestDay)
{
    const BoundCase& c = GetParam();
    DateFixture fixture;
    const VXData d = Stored(c.stored);
    double early = 0, late = 0;
    ASSERT_EQ(d.EarliestDate(early), c.found);
    ASSERT_EQ(d.LatestDate(late), c.found);
    if (!c.found)
        return;
    EXPECT_EQ(DayOfValue(early), c.earliest);
    EXPECT_EQ(MsecsOfValue(early), 0);
    EXPECT_EQ(DayOfValue(late), c.latest);
    EXPECT_EQ(MsecsOfValue(late), c.latestMsecs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayBounds,
    ::testing::Values(
        BoundCase{"month", "#100051900", true, {1900, 5, 1}, {1900, 5, 31}, kEndOfDay},
        BoundCase{"leapFebruary", "#100021904", true, {1904, 2, 1}, {1904, 2, 29}, kEndOfDay},
        BoundCase{"monthBefore1899", "#100051800", true, {1800, 5, 1}, {1800, 5, 31}, kEndOfDay},
        BoundCase{"year", "#700001900", true, {1900, 1, 1}, {1900, 12, 31}},
        BoundCase{"day", "#112051900", true, {1900, 5, 12}, {1900, 5, 12}},
        BoundCase{"periodUsesStart", "#400001900#00001910", true, {1900, 1, 1}, {1900, 12, 31}},
        BoundCase{"dayAndYearOnly", "#112000000", false, {}, {}},
        BoundCase{"empty", "", false, {}, {}},
        BoundCase{"unknown", "#NN#", false, {}, {}},
        BoundCase{"monthWithoutYear", "#100050000", false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct YearsCase {
    const char* name;
    const char* from;
    const char* to;
    bool toLatest;
    int years;
};

class WholeYears : public ::testing::TestWithParam<YearsCase> {};

TEST_P(WholeYears, CountToTheLimitADateStates)
{
    const YearsCase& c = GetParam();
    DateFixture fixture;
    EXPECT_EQ(WholeYearsBetweenDates(Stored(c.from), Stored(c.to), c.toLatest), c.years);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeYears,
    ::testing::Values(
        YearsCase{"days", "#108051928", "#114031999", true, 70},
        YearsCase{"yearsToTheEndOfTheLast", "#100001872", "#100001941", true, 69},
        YearsCase{"deathBeforeAYearEndsTheYearBefore", "#119031925", "#200001988", true, 62},
        YearsCase{"birthAfterAYearBeginsTheYearAfter", "#300001902", "#100001950", true, 47},
        YearsCase{"birthBeforeAYear", "#200001900", "#111111944", true, 44},
        YearsCase{"unionStartFromItsEarliestDay", "#100001898", "#100001920", false, 22},
        YearsCase{"endBeforeStart", "#100001950", "#100001940", true, -1},
        YearsCase{"unknownEnd", "#100001900", "#NN#", true, -1},
        YearsCase{"emptyStart", "", "#100001900", true, -1},
        YearsCase{"dualYearCountsTheLaterYear", "10-02-1637/38", "#120021700", true, 62},
        YearsCase{"acrossTheEra", "0005 BC", "0010", true, 14},
        YearsCase{"beforeTheEra", "15-03-0044 BC", "0030 BC", true, 14},
        YearsCase{"oneBeforeTheEraToOneAfter", "0001 BC", "0001", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayBoundsRange, YearsTheCalendarCannotHold)
{
    VXData d;
    d.First.Year = 10000;
    double v = 0;
    EXPECT_FALSE(d.EarliestDate(v));
    EXPECT_FALSE(d.LatestDate(v));
    d.First.Month = 13;
    d.First.Year = 1900;
    EXPECT_FALSE(d.EarliestDate(v));
    EXPECT_FALSE(d.LatestDate(v));
}

} // namespace
