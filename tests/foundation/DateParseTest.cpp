#include "DateTestFixture.h"

#include "foundation/Unitdata.h"

#include <gtest/gtest.h>

using datetest::DateFixture;
using datetest::PartDMY;
using datetest::Stored;

namespace {

struct StoredCase {
    const char* name;
    const char* text;
    char qualifier;
    bool unknown;
    const char* first;  // day.month.year
    const char* second;
    const char* writtenBack;
};

class StoredForm : public ::testing::TestWithParam<StoredCase> {
protected:
    DateFixture fixture;
};

TEST_P(StoredForm, ReadsAndWritesBack)
{
    const StoredCase& c = GetParam();
    const VXData d = Stored(c.text);
    EXPECT_EQ(d.Qualifier, c.qualifier);
    EXPECT_EQ(d.Unknown, c.unknown);
    EXPECT_EQ(PartDMY(d.First), c.first);
    EXPECT_EQ(PartDMY(d.Second), c.second);
    EXPECT_EQ(d.FormatStored(), QString::fromUtf8(c.writtenBack));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredForm,
    ::testing::Values(
        StoredCase{"exactDay", "#105031901", '1', false, "5.3.1901", "0.0.0", "#105031901"},
        StoredCase{"aboutYear", "#700001900", '7', false, "0.0.1900", "0.0.0", "#700001900"},
        StoredCase{"period", "#400001900#00001910", '4', false, "0.0.1900", "0.0.1910", "#400001900#00001910"},
        StoredCase{"unknown", "#NN#", '1', true, "0.0.0", "0.0.0", "#NN#"},
        StoredCase{"emptyText", "", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"allZerosIsEmpty", "#100000000", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"yearZeroKept", "#215050000", '2', false, "15.5.0", "0.0.0", "#215050000"},
        StoredCase{"april31Dropped", "#131041900", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"feb29OfCommonYearDropped", "#129021901", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"feb29WithoutYearKept", "#129020000", '1', false, "29.2.0", "0.0.0", "#129020000"},
        StoredCase{"eleventhCharacterIgnored", "#400001900X00001910", '4', false, "0.0.1900", "0.0.1910",
                   "#400001900#00001910"},
        StoredCase{"yearClampedTo3000", "#300019999", '3', false, "0.1.3000", "0.0.0", "#300013000"},
        StoredCase{"month13Dropped", "#100131900", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"day32Dropped", "#132000000", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"notDigitsDropped", "#1ab031901", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"signDropped", "#1-1031901", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"badEndDropsEndOnly", "#400001900#00131910", '4', false, "0.0.1900", "0.0.0", "#400001900"},
        StoredCase{"badStartKeepsEnd", "#4000019x0#00001910", '1', false, "0.0.0", "0.0.1910", ""},
        StoredCase{"tooShortIsText", "#10503190", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"tooLongIsText", "#105031901#", '1', false, "0.0.0", "0.0.0", ""},
        StoredCase{"plainTextRead", "12-05-1900", '1', false, "12.5.1900", "0.0.0", "#112051900"},
        StoredCase{"textWithWord", "około 1900", '7', false, "0.0.1900", "0.0.0", "#700001900"},
        StoredCase{"shortYearInLayout", "#712060955", '7', false, "12.6.955", "0.0.0", "#712060955"},
        StoredCase{"dualYearAsText", "~ 12-03-1637/38", '7', false, "12.3.1637", "0.0.0", "~ 12-03-1637/1638"},
        StoredCase{"beforeCommonEraAsText", "około 0044 BC", '7', false, "0.0.-44", "0.0.0", "~ 0044 BC"},
        StoredCase{"periodBeforeCommonEraAsText", "0500 BC - 0400 BC", '4', false, "0.0.-500", "0.0.-400",
                   "0500 BC - 0400 BC"},
        StoredCase{"unreadableTextKept", "abt. 952 BC (or 736 BC)", '1', false, "0.0.0", "0.0.0",
                   "abt. 952 BC (or 736 BC)"},
        StoredCase{"notGivenName", "N.N.", '1', true, "0.0.0", "0.0.0", "#NN#"},
        StoredCase{"fromAboutDualToAboutAsText", "od~ 10-02-1637/38 - do~ 1700", '8', false, "10.2.1637", "0.0.1700",
                   "od~ 10-02-1637/1638 - do~ 1700"},
        StoredCase{"fromAboutToExactBeforeEraAsText", "od~ 0044 BC - 0030 BC", '0', false, "0.0.-44", "0.0.-30",
                   "od~ 0044 BC - 0030 BC"},
        StoredCase{"fromAboutDualAsText", "od~ 1637/38", '8', false, "0.0.1637", "0.0.0", "od~ 1637/1638"},
        StoredCase{"toAboutBeforeEraAsText", "do~ 0044 BC", '9', false, "0.0.-44", "0.0.0", "do~ 0044 BC"},
        StoredCase{"wideQualifierKeptAsMark", "#\xC5\xBC" "05031901", '?', false, "5.3.1901", "0.0.0", "#?05031901"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredFormValue, FullDaysGetTheirDayValue)
{
    EXPECT_EQ(Stored("#101011900").First.Value, 2.0);
    EXPECT_EQ(Stored("#130121899").First.Value, 0.0);
    EXPECT_EQ(Stored("#129121899").First.Value, -1.0);
    EXPECT_EQ(DayOfValue(Stored("#105031901").First.Value), QDate(1901, 3, 5));
    EXPECT_EQ(DayOfValue(Stored("#400001900#12051910").Second.Value), QDate(1910, 5, 12));
}

struct TextCase {
    const char* name;
    const char* text;
    char qualifier;
    const char* first;
    const char* second;
    const char* kept = ""; // the text kept as written when it cannot be read whole
    int dual = 0;
};

class DayMonthYearText : public ::testing::TestWithParam<TextCase> {
protected:
    DateFixture fixture;
};

TEST_P(DayMonthYearText, Reads)
{
    const TextCase& c = GetParam();
    VXData d;
    d.ParseText(QString::fromUtf8(c.text));
    EXPECT_EQ(d.Qualifier, c.qualifier);
    EXPECT_EQ(PartDMY(d.First), c.first);
    EXPECT_EQ(PartDMY(d.Second), c.second);
    EXPECT_EQ(d.Text, QString::fromUtf8(c.kept));
    EXPECT_EQ(d.First.Dual, c.dual);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayMonthYearText,
    ::testing::Values(
        TextCase{"about", "około 1900", '7', "0.0.1900", "0.0.0"},
        TextCase{"period", "1900 - 1910", '4', "0.0.1900", "0.0.1910"},
        TextCase{"capitalWordIsNoQualifierSoKept", "Około 1900", '1', "0.0.0", "0.0.0", "Około 1900"},
        TextCase{"dashed", "12-05-1900", '1', "12.5.1900", "0.0.0"},
        TextCase{"separatorsNotChecked", "12.05.1900", '1', "12.5.1900", "0.0.0"},
        TextCase{"monthYear", "before 05-1900", '2', "0.5.1900", "0.0.0"},
        TextCase{"restNotInLayoutKept", "około 12 maja 1900", '1', "0.0.0", "0.0.0", "około 12 maja 1900"},
        TextCase{"halfAPeriodKept", "około 1900 - 1910", '1', "0.0.0", "0.0.0", "około 1900 - 1910"},
        TextCase{"impossibleDayKept", "31-04-1900", '1', "0.0.0", "0.0.0", "31-04-1900"},
        TextCase{"impossibleMonthKept", "13-1900", '1', "0.0.0", "0.0.0", "13-1900"},
        TextCase{"yearZeroKept", "0000", '1', "0.0.0", "0.0.0", "0000"},
        TextCase{"strayWordsKept", " from the 1900s ", '1', "0.0.0", "0.0.0", "from the 1900s"},
        TextCase{"shortYearPadded", "0849", '1', "0.0.849", "0.0.0"},
        TextCase{"shortYearFullDate", "około 12-06-0955", '7', "12.6.955", "0.0.0"},
        TextCase{"dualYear", "12-03-1637/38", '1', "12.3.1637", "0.0.0", "", 1638},
        TextCase{"dualYearInFull", "1637/1638", '1', "0.0.1637", "0.0.0", "", 1638},
        TextCase{"dualYearOverCentury", "przed 1699/00", '2', "0.0.1699", "0.0.0", "", 1700},
        TextCase{"dualYearsNotConsecutiveKept", "1637/39", '1', "0.0.0", "0.0.0", "1637/39"},
        TextCase{"beforeCommonEra", "około 0044 BC", '7', "0.0.-44", "0.0.0"},
        TextCase{"beforeCommonEraWithoutWord", "0500 BC", '1', "0.0.-500", "0.0.0"},
        TextCase{"periodBeforeCommonEra", "0500 BC - 0400 BC", '4', "0.0.-500", "0.0.-400"},
        TextCase{"empty", "", '1', "0.0.0", "0.0.0"},
        TextCase{"spanOfDoubtKept", "935/950", '1', "0.0.0", "0.0.0", "935/950"},
        TextCase{"spanOfDoubtOfFourDigitsKept", "1103/1105", '1', "0.0.0", "0.0.0", "1103/1105"},
        TextCase{"dualYearLeapDayOfTheLaterYear", "29-02-1703/04", '1', "29.2.1703", "0.0.0", "", 1704},
        TextCase{"toAboutEndWithoutFromAboutKept", "1900 - do~ 1910", '1', "0.0.0", "0.0.0", "1900 - do~ 1910"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayMonthYearTextFlag, UnknownFlagIsKept)
{
    VXData d;
    d.Unknown = true;
    d.ParseText(QStringLiteral("1900"));
    EXPECT_TRUE(d.IsUnknown());
    EXPECT_EQ(d.First.Year, 1900);
}

struct TypedCase {
    const char* name;
    QLocale::Language locale;
    const char* text;
    int result;
    char qualifier;
    const char* first;
    const char* second;
    bool unknown = false;
    const char* format = "dd-MM-yyyy"; // the chosen date format: its order is read first
};

class TypedDate : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedDate, Reads)
{
    const TypedCase& c = GetParam();
    // The locale names the book's language; the desktop's is the same here.
    DateFixture fixture(c.locale, c.locale == QLocale::Polish ? "PL" : "EN");
    gDateFormat = QString::fromUtf8(c.format);
    VXData d;
    d.Unknown = !c.unknown; // a reading sets or clears the flag
    EXPECT_EQ(d.ParseTyped(QString::fromUtf8(c.text)), c.result);
    EXPECT_EQ(d.Qualifier, c.qualifier);
    EXPECT_EQ(PartDMY(d.First), c.first);
    EXPECT_EQ(PartDMY(d.Second), c.second);
    EXPECT_EQ(d.Unknown, c.unknown);
}

constexpr auto PL = QLocale::Polish;
constexpr auto EN = QLocale::English;

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDate,
    ::testing::Values(
        TypedCase{"dotted", PL, "12.05.1900", 1, '1', "12.5.1900", "0.0.0"},
        TypedCase{"polishMonthName", PL, "12 maja 1900", 1, '1', "12.5.1900", "0.0.0"},
        TypedCase{"polishMonthNameUnderEnglish", EN, "12 maja 1900", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"englishCodeUnderPolish", PL, "12 May 1900", 1, '1', "12.5.1900", "0.0.0"},
        TypedCase{"englishName", EN, "May 12, 1900", 1, '1', "12.5.1900", "0.0.0"},
        TypedCase{"yearFirst", PL, "1900-05-12", 1, '1', "12.5.1900", "0.0.0"},
        TypedCase{"monthName", PL, "maj 1900", 1, '1', "0.5.1900", "0.0.0"},
        TypedCase{"nominativeMonthName", PL, "październik 1900", 1, '1', "0.10.1900", "0.0.0"},
        TypedCase{"yearSlashMonth", PL, "1900/5", 1, '1', "0.5.1900", "0.0.0"},
        TypedCase{"about", PL, "około 1900", 1, '7', "0.0.1900", "0.0.0"},
        TypedCase{"tilde", PL, "~ 1900", 1, '7', "0.0.1900", "0.0.0"},
        TypedCase{"before", PL, "przed 3 marca 1850", 1, '2', "3.3.1850", "0.0.0"},
        TypedCase{"fromTo", PL, "od 1900 do 1910", 1, '4', "0.0.1900", "0.0.1910"},
        TypedCase{"fromToEnglish", EN, "from 1900 to 1910", 1, '4', "0.0.1900", "0.0.1910"},
        TypedCase{"fromAboutToAbout", PL, "od około 1900 do około 1910", 1, '8', "0.0.1900", "0.0.1910"},
        TypedCase{"fromAboutToAboutSigns", PL, "od ~ 1900 do ~ 1910", 1, '8', "0.0.1900", "0.0.1910"},
        TypedCase{"fromAboutToExact", PL, "od około 1900 do 1910", 1, '0', "0.0.1900", "0.0.1910"},
        TypedCase{"toAbout", PL, "do około 1900", 1, '9', "0.0.1900", "0.0.0"},
        TypedCase{"probably", PL, "? 1900", 1, 'A', "0.0.1900", "0.0.0"},
        TypedCase{"fromWithoutEnd", PL, "od 1900", 1, '4', "0.0.1900", "0.0.0"},
        TypedCase{"upperCaseToWord", PL, "od 1900 DO 1910", 1, '4', "0.0.1900", "0.0.1910"},
        TypedCase{"reversedPeriodKeptButRefused", PL, "od 1910 do 1900", -1, '4', "0.0.1910", "0.0.1900"},
        TypedCase{"dashPeriodRefused", PL, "12-05-1900 - 1910", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"wordAlone", PL, "około", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"toRightAfterFrom", PL, "od do 1900", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"capitalFrom", PL, "Od 1900 do 1910", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"emptyEnd", PL, "od 1900 do", -1, '4', "0.0.1900", "0.0.0"},
        TypedCase{"unknown", PL, "N.N.", 1, '1', "0.0.0", "0.0.0", true},
        TypedCase{"unknownAsShown", PL, "?", 1, '1', "0.0.0", "0.0.0", true},
        TypedCase{"empty", PL, "", 1, '1', "0.0.0", "0.0.0"},
        TypedCase{"onlySeparators", PL, " , - ", 1, '1', "0.0.0", "0.0.0"},
        TypedCase{"year3000", PL, "3000", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"fiveCharacterYear", PL, "01900", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"impossibleDay", PL, "31.04.1900", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"leapDay", PL, "29.02.1904", 1, '1', "29.2.1904", "0.0.0"},
        TypedCase{"month13", PL, "13.1900", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"strayWord", PL, "około roku 1900", -1, '7', "0.0.0", "0.0.0"},
        TypedCase{"tooManyTokens", PL, "1 2 3 1900", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"dualYear", PL, "10.02.1637/38", 1, '1', "10.2.1637", "0.0.0"},
        TypedCase{"dualYearInFull", PL, "około 1637/1638", 1, '7', "0.0.1637", "0.0.0"},
        TypedCase{"dualYearAfterMonthName", PL, "10-lut-1637/38", 1, '1', "10.2.1637", "0.0.0"},
        TypedCase{"dualYearNotConsecutiveRefused", PL, "10.02.1637/39", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"yearsNotConsecutiveRefused", PL, "1637/1639", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"monthFirstFormat", PL, "03/05/1900", 1, '1', "5.3.1900", "0.0.0", false, "MM/dd/yyyy"},
        TypedCase{"monthFirstFormatTakesADayFirstDate", PL, "25/05/1900", 1, '1', "25.5.1900", "0.0.0", false,
                  "MM/dd/yyyy"},
        TypedCase{"yearFirstFormatSmallYear", PL, "1-03", 1, '1', "0.3.1", "0.0.0", false, "yyyy-MM-dd"},
        TypedCase{"dayFirstFormatSmallYear", PL, "1-03", 1, '1', "0.1.3", "0.0.0"},
        TypedCase{"beforeTheEra", PL, "44 p.n.e.", 1, '1', "0.0.-44", "0.0.0"},
        TypedCase{"dayBeforeTheEra", EN, "15 Mar 44 BC", 1, '1', "15.3.-44", "0.0.0"},
        TypedCase{"eraAfterADayOfAYearFirstDate", PL, "44-03-15 p.n.e.", 1, '1', "15.3.-44", "0.0.0", false,
                  "yyyy-MM-dd"},
        TypedCase{"periodBeforeTheEra", PL, "od 100 p.n.e. do 50 p.n.e.", 1, '4', "0.0.-100", "0.0.-50"},
        TypedCase{"eraWithoutYearRefused", PL, "maj p.n.e.", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"dualYearBeforeTheEraRefused", PL, "1637/38 BC", -1, '1', "0.0.0", "0.0.0"},
        TypedCase{"englishFromAboutToAbout", EN, "from about 1900 to about 1910", 1, '8', "0.0.1900", "0.0.1910"},
        TypedCase{"englishFromAboutToExact", EN, "from about 1900 to 1910", 1, '0', "0.0.1900", "0.0.1910"},
        TypedCase{"englishByAbout", EN, "by about 1900", 1, '9', "0.0.1900", "0.0.0"},
        TypedCase{"unknownWithBlanks", PL, " N.N. ", 1, '1', "0.0.0", "0.0.0", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedDateValue, ThreeTokensSetTheDayValue)
{
    DateFixture fixture;
    VXData d;
    ASSERT_EQ(d.ParseTyped(QStringLiteral("1900-05-12")), 1);
    EXPECT_EQ(DayOfValue(d.First.Value), QDate(1900, 5, 12));
}

TEST(TypedDateValue, DualYearReadsAsTheStoredFormReadsIt)
{
    DateFixture fixture;
    VXData typed;
    ASSERT_EQ(typed.ParseTyped(QStringLiteral("10.02.1637/38")), 1);
    EXPECT_EQ(typed.First.Dual, 1638);
    EXPECT_EQ(DayOfValue(typed.First.Value), QDate(1638, 2, 10));
    VXData stored;
    stored.ParseStored(typed.FormatStored());
    EXPECT_EQ(stored.FormatStored(), typed.FormatStored());
    EXPECT_EQ(stored.SortKey(), typed.SortKey());
    // What the form shows of it reads back the same.
    VXData shown;
    EXPECT_EQ(shown.ParseTyped(typed.FormatText(false, false)), 1);
    EXPECT_EQ(shown.FormatStored(), typed.FormatStored());
}

TEST(DateText, KeptTextOwnsItsCharacters)
{
    // A reader may lend the date its characters for the call only.
    char16_t buffer[] = u"abc";
    VXData d;
    d.ParseStored(QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 3));
    buffer[0] = u'x';
    EXPECT_EQ(d.Text, QStringLiteral("abc"));
    EXPECT_EQ(d.FormatText(false, false), QStringLiteral("abc"));
}

struct QualifierWordCase {
    const char* name;
    const char* word;
    char qualifier;
};

class QualifierWords : public ::testing::TestWithParam<QualifierWordCase> {
protected:
    DateFixture fixture;
};

TEST_P(QualifierWords, GiveTheirQualifier)
{
    char q = 'x';
    EXPECT_EQ(ParseQualifierWord(QString::fromUtf8(GetParam().word), q), GetParam().qualifier != '1');
    EXPECT_EQ(q, GetParam().qualifier);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QualifierWords,
    ::testing::Values(QualifierWordCase{"toAbout", "dookoło", '9'}, QualifierWordCase{"fromAbout", "odokoło", '8'},
                      QualifierWordCase{"tilde", "~", '7'}, QualifierWordCase{"question", "?", 'A'},
                      QualifierWordCase{"about", "about", '7'}, QualifierWordCase{"from", "from", '4'},
                      QualifierWordCase{"to", "to", '5'}, QualifierWordCase{"before", "before", '2'},
                      QualifierWordCase{"less", "<", '2'}, QualifierWordCase{"leftHead", "\xCB\x82", '2'},
                      QualifierWordCase{"after", "after", '3'}, QualifierWordCase{"greater", ">", '3'},
                      QualifierWordCase{"rightHead", "\xCB\x83", '3'}, QualifierWordCase{"okolo", "około", '7'},
                      QualifierWordCase{"od", "od", '4'}, QualifierWordCase{"do", "do", '5'},
                      QualifierWordCase{"przed", "przed", '2'}, QualifierWordCase{"po", "po", '3'},
                      QualifierWordCase{"caseCounts", "Przed", '1'}, QualifierWordCase{"other", "rok", '1'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedDateLanguage, MonthNamesOfTheBooksLanguageOnAnotherDesktop)
{
    // A Polish book made on an English desktop reads back the month names it shows.
    DateFixture fixture(QLocale::English, "PL");
    VXData d;
    EXPECT_EQ(d.ParseTyped(QString::fromUtf8("12-cze-1904")), 1);
    EXPECT_EQ(PartDMY(d.First), "12.6.1904");
}

TEST(SortKeys, OrderDatesAsTheyHappened)
{
    DateFixture fixture;
    const char* ordered[] = {"",           "#NN#",       "#200001900", "#100001900", "#101011900",
                             "#131121900", "#700001900", "#300001900", "#200001901"};
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(Stored(ordered[i - 1]).SortKey(), Stored(ordered[i]).SortKey()) << ordered[i - 1] << " < " << ordered[i];
    EXPECT_EQ(Stored("").SortKey(), kEmptyDateKey);
    EXPECT_EQ(Stored("#NN#").SortKey(), kUnknownDateKey);
    EXPECT_EQ(Stored("abc").SortKey(), kEmptyDateKey);
    EXPECT_EQ(Stored("#100001900").SortKey(), 1900 * 440 - 1);
    EXPECT_EQ(Stored("#A00001900").SortKey(), 1900 * 440 + 416);
    EXPECT_EQ(Stored("#112051900").SortKey(), 1900 * 440 + 5 * 32 + 12);
    EXPECT_EQ(Stored("#100051900").SortKey(), 1900 * 440 + 5 * 32);
}

TEST(SortKeys, OneScaleAcrossTheEraAndDualYears)
{
    // A dual year is counted by today's reckoning: 10 February 1637/38 is February 1638.
    DateFixture fixture;
    const char* ordered[] = {"",           "#NN#",          "0044 BC",       "15-03-0044 BC", "0043 BC",
                             "0001 BC",    "0001",          "01-06-1637",    "#100001638",    "10-02-1637/38",
                             "#101031638", "#700001638"};
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(Stored(ordered[i - 1]).SortKey(), Stored(ordered[i]).SortKey()) << ordered[i - 1] << " < " << ordered[i];
    for (const char* dated : {"0001 BC", "0044 BC", "10-02-1637/38"}) {
        EXPECT_TRUE(Stored(dated).IsDated()) << dated;
        EXPECT_NE(Stored(dated).Year(), 0) << dated;
    }
    for (const char* undated : {"", "#NN#", "abc", "#215050000"})
        EXPECT_FALSE(Stored(undated).IsDated()) << undated;
    EXPECT_EQ(Stored("0001 BC").Year(), -1);
    EXPECT_EQ(Stored("10-02-1637/38").Year(), 1638);
}

TEST(DatePredicates, PartShapesAndRanges)
{
    DateFixture fixture;
    const VXData month = Stored("#200051900");
    EXPECT_TRUE(month.First.IsMonthYear());
    EXPECT_FALSE(month.First.IsYearOnly());
    EXPECT_FALSE(month.First.IsFullDate());
    EXPECT_TRUE(month.HasQualifier());
    EXPECT_FALSE(month.IsRange());
    EXPECT_EQ(month.FirstPartField(2), 5);
    EXPECT_EQ(month.FirstPartField(3), 1900);
    EXPECT_EQ(month.FirstPartField(4), 0);
    EXPECT_EQ(month.Year(), 1900);

    const VXData dayOnly = Stored("#115000000");
    EXPECT_FALSE(dayOnly.First.IsYearOnly() || dayOnly.First.IsMonthYear() || dayOnly.First.IsFullDate());
    EXPECT_EQ(dayOnly.Year(), 0);

    EXPECT_TRUE(Stored("#400001900#00001910").IsRange());
    EXPECT_TRUE(Stored("#800001900#00001910").IsRange());
    EXPECT_TRUE(Stored("#000001900#00001910").IsRange());
    EXPECT_FALSE(Stored("#100001900#00001910").IsRange());
    EXPECT_FALSE(Stored("#400001900").IsRange());
    EXPECT_EQ(Stored("#400001900#00001910").SecondPartField(3), 1910);

    EXPECT_FALSE(Stored("#NN#").IsEmpty());
    EXPECT_TRUE(Stored("").IsEmpty());

    VXData reset = Stored("#400001900#00001910");
    reset.Unknown = true;
    reset.Reset();
    EXPECT_TRUE(reset.IsEmpty());
    EXPECT_TRUE(reset.Second.IsEmpty());
    EXPECT_EQ(reset.Qualifier, '1');
}

TEST(BadInput, EveryMutationOfAStoredDateReadsWritesAndShows)
{
    // Each character of a stored period replaced by characters that break it in different
    // ways: whatever is read writes back to a stored form that reads the same, and every
    // text form of it can be made.
    DateFixture fixture;
    const QString sample = QStringLiteral("#412051900#31121910");
    const QString replacements = QStringLiteral("#0 9a-\u017c\u0000?");
    int checked = 0;
    for (int length : {0, 1, 4, 9, 10, 11, 18, 19, 20}) {
        const QString base = (sample + sample).left(length);
        for (int pos = 0; pos < length; ++pos) {
            for (QChar c : replacements) {
                QString text = base;
                text[pos] = c;
                VXData d;
                d.ParseStored(text);
                // A year above 3000 read as text is capped when read back from the stored
                // form, so the form settles after one more round.
                VXData again;
                again.ParseStored(d.FormatStored());
                const QString stored = again.FormatStored();
                VXData third;
                third.ParseStored(stored);
                EXPECT_EQ(third.FormatStored(), stored) << qPrintable(text);
                // A stored layout, or a text kept as written that reads back the same.
                EXPECT_TRUE(!stored.startsWith(u'#') || stored.size() == 4 || stored.size() == 10 || stored.size() == 19)
                    << qPrintable(text);
                EXPECT_TRUE(stored.startsWith(u'#') || stored.isEmpty() || third.IsText()) << qPrintable(text);
                for (bool yearOnly : {false, true})
                    d.FormatText(yearOnly, true);
                d.FormatCompact(true);
                double v = 0;
                d.EarliestDate(v);
                d.LatestDate(v);
                VXData typed;
                const int result = typed.ParseTyped(text);
                EXPECT_TRUE(result == 1 || result == -1);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 500);
}

} // namespace
