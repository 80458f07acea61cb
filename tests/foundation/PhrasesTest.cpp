/*
 * Checks the text built from stored dates and places: date phrases with their qualifier words in
 * Polish, English, German and Spanish, the language texts behind those words, ages at a union,
 * union durations, and the dictionary of declined place names. Each test creates a DateFixture,
 * which sets the locale and language that the global phrase functions read. It then compares what
 * DatePhrase, AgeAtUnionText, MarriageDurationText or PlacePhrase returns with an expected string.
 * Place tests point gPlacesFile at a temporary folder and put the earlier path back afterwards. A
 * scripted asker answers the place question in place of the user and records each question it is
 * asked.
 */
#include "DateTestFixture.h"

#include "common/ScopedLanguage.h"
#include "foundation/Globalneunit.h"
#include "foundation/Phrases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using datetest::DateFixture;
using datetest::R;
using datetest::Stored;

namespace {

// Phrases do not depend on the locale; Polish gets its own, every other language English.
QLocale::Language LocaleFor(const char* language)
{
    return QString::fromLatin1(language) == QLatin1String("PL") ? QLocale::Polish : QLocale::English;
}

// One row of the single-language table: test name, stored date text, expected phrase, language
// (Polish unless given) and whether the year abbreviation is on. With these defaults most rows
// need only three values.
struct PhraseCase {
    const char* name;
    const char* stored;
    const char* expected;
    const char* language = "PL";
    bool suffix = true;
};

class DatePhrases : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(DatePhrases, PutTheMonthInItsCase)
{
    const PhraseCase& c = GetParam();
    DateFixture fixture(LocaleFor(c.language), c.language);
    // The global year-abbreviation switch. Rows with suffix false, such as abbreviationOff and
    // periodAbbreviationOff, expect no "r." after the year.
    gDateSuffixR = c.suffix;
    const VXData d = Stored(c.stored);
    // Passing the date's own HasQualifier makes DatePhrase read the stored qualifier word.
    // TheCallersFlagChoosesTheForm shows what passing false does.
    EXPECT_EQ(DatePhrase(d, d.HasQualifier()), R(c.expected));
}

// Across the rows, a day of 00 leaves the day out and a month of 00 leaves the month out:
// "#100001900" gives "w 1900 r." and "#100051900" gives "w maju 1900 r.". A second '#' part adds
// the end of a period. A year of 0000 gives an empty phrase, and "#NN#" gives the unknown-date
// text. Texts without the leading '#' are read as written forms, covering BC years and double
// years; a text that cannot be read comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatePhrases,
    ::testing::Values(
        PhraseCase{"aboutYear", "#700001900", "około 1900 r."},
        PhraseCase{"aboutMonth", "#700051900", "około maja 1900 r."},
        PhraseCase{"beforeMonth", "#200051900", "przed majem 1900 r."},
        PhraseCase{"afterDay", "#312051900", "po 12\u00a0maja 1900 r."},
        PhraseCase{"afterFebruary", "#300021900", "po lutym 1900 r."},
        PhraseCase{"beforeOctober", "#200101900", "przed październikiem 1900 r."},
        PhraseCase{"aboutDayOfNovember", "#703111900", "około 3\u00a0listopada 1900 r."},
        PhraseCase{"toYear", "#500001900", "do 1900 r."},
        PhraseCase{"toAboutYear", "#900001870", "do około 1870 r."},
        PhraseCase{"toAboutMonth", "#900051900", "do około maja 1900 r."},
        PhraseCase{"fromWithoutEnd", "#400001900", "od 1900 r."},
        PhraseCase{"fromAboutWithoutEnd", "#800061900", "od około czerwca 1900 r."},
        PhraseCase{"probably", "#A00001900", "prawdopodobnie około 1900 r."},
        PhraseCase{"probablyMonth", "#A00011900", "prawdopodobnie około stycznia 1900 r."},
        PhraseCase{"fromAboutWithoutEndMonth", "#000051900", "od około maja 1900 r."},
        PhraseCase{"year", "#100001900", "w 1900 r."},
        PhraseCase{"month", "#100051900", "w maju 1900 r."},
        PhraseCase{"september", "#100091900", "we wrześniu 1900 r."},
        PhraseCase{"day", "#112051900", "12\u00a0maja 1900 r."},
        PhraseCase{"dayWithoutYear", "#112050000", ""},
        PhraseCase{"unknownWithoutAbbreviation", "#NN#", "{data nieznana}"},
        PhraseCase{"englishUnknown", "#NN#", "{date unknown}", "EN"},
        PhraseCase{"empty", "", ""},
        PhraseCase{"abbreviationOff", "#112051900", "12\u00a0maja 1900", "PL", false},
        PhraseCase{"period", "#400001900#00001910", "w okresie od 1900 r. do 1910 r."},
        PhraseCase{"periodOfMonths", "#400051900#00061901", "w okresie od maja 1900 r. do czerwca 1901 r."},
        PhraseCase{"periodOfDays", "#412051900#03061901", "w okresie od 12\u00a0maja 1900 r. do 3\u00a0czerwca 1901 r."},
        PhraseCase{"periodAbout", "#800001900#00001910", "w okresie od około 1900 r. do około 1910 r."},
        PhraseCase{"periodAboutToExact", "#000001900#00001910", "w okresie od około 1900 r. do 1910 r."},
        PhraseCase{"periodAbbreviationOff", "#400001900#00001910", "w okresie od 1900 do 1910", "PL", false},
        PhraseCase{"englishDayHasNoAbbreviation", "#112051900", "on 12\u00a0May 1900", "EN"},
        PhraseCase{"englishMonth", "#100051900", "in May 1900", "EN"},
        PhraseCase{"englishYear", "#100001900", "in 1900", "EN"},
        PhraseCase{"englishBefore", "#200051900", "before May 1900", "EN"},
        PhraseCase{"englishProbably", "#A00001900", "probably about 1900", "EN"},
        PhraseCase{"englishPeriod", "#400051900#00061901", "in the period from May 1900 to June 1901", "EN"},
        PhraseCase{"shortYear", "#100000849", "w 849 r."},
        PhraseCase{"dualYear", "12-03-1637/38", "12\u00a0marca 1637/38 r."},
        PhraseCase{"beforeCommonEra", "około 0044 BC", "około 44 r.\u00a0p.n.e."},
        PhraseCase{"englishBeforeCommonEra", "0044 BC", "in 44\u00a0BC", "EN"},
        PhraseCase{"unreadableAsWritten", "abt. 952 BC (or 736 BC)", "abt. 952 BC (or 736 BC)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every qualifier with and without a day, in every language: the month takes the case its
// preposition asks for, and after a day the form that follows a day. The translators' marks
// of the German and Spanish words never reach the phrase.
struct LanguagePhraseCase {
    // Expected phrase for each language, one column each for Polish, English, German and Spanish,
    // checked in that order.
    const char* name;
    const char* stored;
    const char* pl;
    const char* en;
    const char* de;
    const char* es;
};

class DatePhrasesByLanguage : public ::testing::TestWithParam<LanguagePhraseCase> {};

TEST_P(DatePhrasesByLanguage, PutEveryMonthInItsCase)
{
    const LanguagePhraseCase& c = GetParam();
    // Pairs each language code with its column so that one loop checks all four languages. The
    // DateFixture made inside the loop sets that language's locale and texts on each pass.
    const std::pair<const char*, const char*> languages[] = {{"PL", c.pl}, {"EN", c.en}, {"DE", c.de}, {"ES", c.es}};
    for (const auto& [language, expected] : languages) {
        // All four languages share one test instance, so the trace adds the language code to any
        // failure message.
        SCOPED_TRACE(language);
        DateFixture fixture(LocaleFor(language), language);
        const VXData d = Stored(c.stored);
        EXPECT_EQ(DatePhrase(d, d.HasQualifier()), R(expected));
    }
}

// German writes the day as a number with a period, and Spanish puts "de" between day, month and
// year. In every language the space before the month is non-breaking, so day and month are not
// split across lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatePhrasesByLanguage,
    ::testing::Values(
        LanguagePhraseCase{"year", "#100001900", "w 1900 r.", "in 1900", "im Jahr 1900", "en 1900"},
        LanguagePhraseCase{"month", "#100051900", "w maju 1900 r.", "in May 1900", "im Mai 1900", "en mayo de 1900"},
        LanguagePhraseCase{"day", "#112051900", "12\u00a0maja 1900 r.", "on 12\u00a0May 1900", "am 12.\u00a0Mai 1900", "el 12 de\u00a0mayo de 1900"},
        LanguagePhraseCase{"beforeYear", "#200001900", "przed 1900 r.", "before 1900", "vor 1900", "antes de 1900"},
        LanguagePhraseCase{"beforeMonth", "#200051900", "przed majem 1900 r.", "before May 1900", "vor Mai 1900",
                           "antes de mayo de 1900"},
        LanguagePhraseCase{"beforeDay", "#212051900", "przed 12\u00a0maja 1900 r.", "before 12\u00a0May 1900", "vor 12.\u00a0Mai 1900",
                           "antes de 12 de\u00a0mayo de 1900"},
        LanguagePhraseCase{"afterMonth", "#300051900", "po maju 1900 r.", "after May 1900", "nach Mai 1900",
                           "después de mayo de 1900"},
        LanguagePhraseCase{"afterDay", "#312051900", "po 12\u00a0maja 1900 r.", "after 12\u00a0May 1900", "nach 12.\u00a0Mai 1900",
                           "después de 12 de\u00a0mayo de 1900"},
        LanguagePhraseCase{"aboutMonth", "#700051900", "około maja 1900 r.", "about May 1900", "etwa Mai 1900",
                           "alrededor de mayo de 1900"},
        LanguagePhraseCase{"aboutDay", "#712051900", "około 12\u00a0maja 1900 r.", "about 12\u00a0May 1900", "etwa 12.\u00a0Mai 1900",
                           "alrededor de 12 de\u00a0mayo de 1900"},
        LanguagePhraseCase{"toMonth", "#500101900", "do października 1900 r.", "by October 1900",
                           "bis Oktober 1900", "hasta octubre de 1900"},
        LanguagePhraseCase{"toDay", "#503101900", "do 3\u00a0października 1900 r.", "by 3\u00a0October 1900",
                           "bis 3.\u00a0Oktober 1900", "hasta 3 de\u00a0octubre de 1900"},
        LanguagePhraseCase{"toAboutDay", "#903101900", "do około 3\u00a0października 1900 r.", "by about 3\u00a0October 1900",
                           "bis etwa 3.\u00a0Oktober 1900", "hasta alrededor de 3 de\u00a0octubre de 1900"},
        LanguagePhraseCase{"fromWithoutEndMonth", "#400111900", "od listopada 1900 r.", "from November 1900",
                           "von November 1900", "desde noviembre de 1900"},
        LanguagePhraseCase{"fromWithoutEndDay", "#403111900", "od 3\u00a0listopada 1900 r.", "from 3\u00a0November 1900",
                           "von 3.\u00a0November 1900", "desde 3 de\u00a0noviembre de 1900"},
        LanguagePhraseCase{"probablyMonth", "#A00011900", "prawdopodobnie około stycznia 1900 r.",
                           "probably about January 1900", "wahrscheinlich etwa Januar 1900",
                           "probablemente alrededor de enero de 1900"},
        LanguagePhraseCase{"probablyDay", "#A03011900", "prawdopodobnie około 3\u00a0stycznia 1900 r.",
                           "probably about 3\u00a0January 1900", "wahrscheinlich etwa 3.\u00a0Januar 1900",
                           "probablemente alrededor de 3 de\u00a0enero de 1900"},
        LanguagePhraseCase{"periodOfYears", "#400001900#00001910", "w okresie od 1900 r. do 1910 r.",
                           "in the period from 1900 to 1910", "im Zeitraum von 1900 bis 1910",
                           "en el período desde 1900 hasta 1910"},
        LanguagePhraseCase{"periodOfMonths", "#400051900#00061901", "w okresie od maja 1900 r. do czerwca 1901 r.",
                           "in the period from May 1900 to June 1901", "im Zeitraum von Mai 1900 bis Juni 1901",
                           "en el período desde mayo de 1900 hasta junio de 1901"},
        LanguagePhraseCase{"periodOfDays", "#412051900#03061901", "w okresie od 12\u00a0maja 1900 r. do 3\u00a0czerwca 1901 r.",
                           "in the period from 12\u00a0May 1900 to 3\u00a0June 1901",
                           "im Zeitraum von 12.\u00a0Mai 1900 bis 3.\u00a0Juni 1901",
                           "en el período desde 12 de\u00a0mayo de 1900 hasta 3 de\u00a0junio de 1901"},
        LanguagePhraseCase{"periodAboutMonths", "#800051900#00061901",
                           "w okresie od około maja 1900 r. do około czerwca 1901 r.",
                           "in the period from about May 1900 to about June 1901",
                           "im Zeitraum von etwa Mai 1900 bis etwa Juni 1901",
                           "en el período desde alrededor de mayo de 1900 hasta alrededor de junio de 1901"},
        LanguagePhraseCase{"periodAboutDayToExactMonth", "#012051900#00061901",
                           "w okresie od około 12\u00a0maja 1900 r. do czerwca 1901 r.",
                           "in the period from about 12\u00a0May 1900 to June 1901",
                           "im Zeitraum von etwa 12.\u00a0Mai 1900 bis Juni 1901",
                           "en el período desde alrededor de 12 de\u00a0mayo de 1900 hasta junio de 1901"}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing the Polish text LABEL_DZIEN_MSC must not lose the day. The phrase still writes the day
// number, followed by the month in its form after a day.
TEST(DatePhraseDay, LanguageTextWithoutADayFormWritesTheNumber)
{
    DateFixture fixture;
    gLangManager->SetTextIn(QStringLiteral("LABEL_DZIEN_MSC"), QStringLiteral("PL"), QString());
    EXPECT_EQ(DatePhrase(Stored("#312051900"), true), R("po 12\u00a0maja 1900 r."));
}

TEST(DatePhraseFlag, TheCallersFlagChoosesTheForm)
{
    DateFixture fixture;
    // With false, the about qualifier of "#700051900" is not read, and the date comes out as a
    // plain month phrase.
    EXPECT_EQ(DatePhrase(Stored("#700051900"), false), R("w maju 1900 r."));
    EXPECT_EQ(DatePhrase(Stored("#100051900"), true), R("  1900 r."));
    // The fixture leaves the year abbreviation on, which is why these expectations end in "r.".
    EXPECT_TRUE(YearAbbreviationOn());
}

TEST(DateLanguageText, EveryKeyOfDatesHasPolishAndEnglish)
{
    DateFixture fixture;
    QStringList keys = {QStringLiteral("LABEL_OKOLO"), QStringLiteral("LABEL_PRZED"), QStringLiteral("LABEL_PO"),
                        QStringLiteral("LABEL_PRAWDOPODOBNIE"), QStringLiteral("LABEL_W_ROKU"),
                        QStringLiteral("LABEL_W_OKRESIE"), QStringLiteral("LABEL_W_MSC")};
    for (const char* stem : {"LABEL_W_MSC_", "LABEL_DOP_MSC_", "LABEL_MSC_PRZED_", "LABEL_MSC_PO_", "LABEL_MSC_OKOLO_"}) {
        for (int n = 1; n <= 12; ++n)
            keys << QString::fromLatin1(stem) + QString::number(n);
    }
    // Seven single keys for qualifier and period words, plus five month stems with twelve numbered
    // keys each: 7 + 5 × 12 = 67.
    ASSERT_EQ(keys.size(), 67);
    for (const QString& key : keys) {
        // The key is streamed after each check so a failure names the text that is missing.
        EXPECT_FALSE(gLangManager->GetTextIn(key, QStringLiteral("PL")).isEmpty()) << qPrintable(key);
        EXPECT_FALSE(gLangManager->GetTextIn(key, QStringLiteral("EN")).isEmpty()) << qPrintable(key);
    }
    // English writes no year abbreviation; Polish does.
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("LABEL_SKROT_ROK"), QStringLiteral("PL")), QStringLiteral("r."));
    // For English the key is known to the manager, but its text is empty, so no abbreviation
    // follows the year.
    EXPECT_TRUE(gLangManager->Keys().contains(QStringLiteral("LABEL_SKROT_ROK")));
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("LABEL_SKROT_ROK"), QStringLiteral("EN")), QString());
}

TEST(DateLanguageText, QualifierWordsFollowTheLanguage)
{
    DateFixture fixture(QLocale::English, "EN");
    EXPECT_EQ(gWordAbout, QStringLiteral("about"));
    // Chart boxes and lists of an English book read no Polish period words.
    EXPECT_EQ(QualifierText(Stored("#900001900")), QStringLiteral("by about"));
    // FormatText with these arguments gives the short form used in chart boxes and lists. In
    // English it uses "by", "from" and "to" instead of the Polish period words.
    EXPECT_EQ(Stored("#500001905").FormatText(false, true), QStringLiteral("by 1905"));
    EXPECT_EQ(Stored("#000001865#00001867").FormatText(false, true), QStringLiteral("from about 1865 to 1867"));
    EXPECT_EQ(Stored("#400001925#00001926").FormatText(false, true), QStringLiteral("from 1925 to 1926"));
    EXPECT_EQ(QualifierWord(Stored("#A00001900")), QStringLiteral("probably about"));
    VXData d;
    // ParseTyped reads typed English. "before 1900" returns 1 and stores qualifier '2', the
    // qualifier whose phrase is "before" in the tables above.
    EXPECT_EQ(d.ParseTyped(QStringLiteral("before 1900")), 1);
    EXPECT_EQ(d.Qualifier, '2');

    // Without a language text the words stay.
    PP_LangManager* manager = gLangManager;
    // Clears the global manager so that LoadDateQualifierWords finds no language text, and the
    // English words the fixture loaded must stay. The checks here are EXPECT rather than ASSERT,
    // so the manager is always put back, even when a check fails.
    gLangManager = nullptr;
    LoadDateQualifierWords();
    EXPECT_EQ(gWordBefore, QStringLiteral("before"));
    gLangManager = manager;
}

struct AgeAtUnionCase {
    const char* name;
    const char* birth;
    const char* married;
    const char* expected;
};

class AgesAtUnion : public ::testing::TestWithParam<AgeAtUnionCase> {};

TEST_P(AgesAtUnion, CountFromTheEarliestDays)
{
    DateFixture fixture;
    // The row lists birth first, but AgeAtUnionText takes the union date first and the birth
    // second.
    EXPECT_EQ(AgeAtUnionText(Stored(GetParam().married), Stored(GetParam().birth)), QString::fromUtf8(GetParam().expected));
}

// Ages are whole years. Born 12 May 1900, the age on 1 June 1925 is 25, and on 11 May 1925, one
// day before the birthday, it is 24. A year-only birth counts from 1 January, and less than a year
// gives the "less than one year" text. The Polish noun follows the number: 1 rok, 22 and 24 lata,
// 25 lat. A missing birth, an unknown birth or a missing union date gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgesAtUnion,
    ::testing::Values(AgeAtUnionCase{"days", "#112051900", "#101061925", "  mając 25 lat"},
                      AgeAtUnionCase{"dayBeforeBirthday", "#112051900", "#111051925", "  mając 24 lata"},
                      AgeAtUnionCase{"yearsFromFirstJanuary", "#100001900", "#700001922", "  mając 22 lata"},
                      AgeAtUnionCase{"oneYear", "#100001900", "#100001901", "  mając 1 rok"},
                      AgeAtUnionCase{"underOne", "#112051900", "#101011901", "  mając mniej niż 1 rok"},
                      AgeAtUnionCase{"noBirth", "", "#101061925", ""},
                      AgeAtUnionCase{"unknownBirth", "#NN#", "#101061925", ""},
                      AgeAtUnionCase{"noUnionDate", "#112051900", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows with endKind 1 to 3 give an end date. Rows with endKind 0 leave the end empty and give the
// two death dates instead.
struct DurationCase {
    const char* name;
    const char* start;
    int endKind;
    const char* end;
    const char* personDeath;
    const char* spouseDeath;
    const char* expected;
};

class UnionDurations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(UnionDurations, AgreeInNumber)
{
    const DurationCase& c = GetParam();
    DateFixture fixture;
    EXPECT_EQ(MarriageDurationText(Stored(c.start), c.endKind, Stored(c.end), Stored(c.personDeath), Stored(c.spouseDeath)),
              QString::fromUtf8(c.expected));
}

// With endKind 0 the earlier death ends the union: from 1900 to the 1910 death is 10 years, even
// though the other death is 1930. One known death, or one unknown death beside a known one, still
// counts. A non-zero endKind without a start or an end gives "(?) lat", while endKind 0 without
// deaths or without a start gives no text. From 1 January 1900, 15 June 1901 is 1 rok, and 1 June
// 1900 is less than one year.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnionDurations,
    ::testing::Values(
        DurationCase{"divorcedAfter25", "#101011900", 2, "#101011925", "", "", " Związek trwał 25 lat."},
        DurationCase{"annulledAfter1", "#101011900", 1, "#115061901", "", "", " Związek trwał 1 rok."},
        DurationCase{"endedAfter3", "#101011900", 3, "#101011903", "", "", " Związek trwał 3 lata."},
        DurationCase{"endedUnderOne", "#101011900", 2, "#101061900", "", "", " Związek trwał mniej niż 1 rok."},
        DurationCase{"endYearCountsToItsLastDay", "#100001900", 2, "#100001902", "", "", " Związek trwał 2 lata."},
        DurationCase{"endedWithoutEndDate", "#101011900", 2, "", "", "", " Związek trwał (?) lat."},
        DurationCase{"endedWithoutStart", "", 2, "#101011925", "", "", " Związek trwał (?) lat."},
        DurationCase{"bothAlive", "#101011900", 0, "", "", "", ""},
        DurationCase{"earlierDeathCounts", "#101011900", 0, "", "#101011930", "#101011910", " Związek trwał 10 lat."},
        DurationCase{"oneDeathKnown", "#101011900", 0, "", "#101011930", "", " Związek trwał 30 lat."},
        DurationCase{"deathWithoutDay", "#101011900", 0, "", "#NN#", "#100001922", " Związek trwał 22 lata."},
        DurationCase{"noStartNoText", "", 0, "", "#101011930", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers the place question from a script and records what was asked.
class ScriptedAsker : public PlacePhraseAsker {
public:
    // True means the user chose one default for all places. PlacePhrase then takes the proposal
    // without calling AskPhrase, as DefaultForAllAndNoAskerTakeTheProposal shows.
    bool DefaultForAllChosen() const override { return forAll; }
    // Records each question as place|proposal, hands back the scripted answer in chosen and
    // returns ok. A false return is treated as a cancel: PlacePhrase then keeps the proposal and
    // ignores chosen.
    bool AskPhrase(const QString& place, const QString& proposal, QString& chosen) override
    {
        asked << place + u'|' + proposal;
        chosen = answer;
        return ok;
    }
    bool forAll = false;
    bool ok = true;
    QString answer;
    QStringList asked;
};

// Each test gets a temporary folder for the places file and a dictionary that already holds
// Kraków. The global file path is swapped in SetUp and restored in TearDown, so every write stays
// inside the test's folder.
class PlacePhrases : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPlacesFile = gPlacesFile;
        // Only the path is set and the file is not created. Tests can therefore tell that nothing
        // was written by checking that the file does not exist.
        gPlacesFile = dir.filePath(QStringLiteral("miejsca.txt"));
        dictionary.Add(QStringLiteral("Kraków=w Krakowie"));
    }
    void TearDown() override { gPlacesFile = savedPlacesFile; }

    // Raw bytes of the places file, or empty when it cannot be opened, so tests can check the byte
    // order mark and the line endings.
    QByteArray FileBytes() const
    {
        QFile f(gPlacesFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    DateFixture fixture;
    QTemporaryDir dir;
    QString savedPlacesFile;
    PlacePhraseDictionary dictionary;
    ScriptedAsker asker;
};

// The lookup ignores case, Polish letters included. A known place neither asks nor writes, and an
// empty place gives an empty phrase.
TEST_F(PlacePhrases, KnownPlaceIsFoundWithoutRegardToCase)
{
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("KRAKÓW")), QStringLiteral("w Krakowie"));
    EXPECT_TRUE(asker.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(gPlacesFile));
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QString()), QString());
}

TEST_F(PlacePhrases, MissingPlaceIsAskedOnceAndWritten)
{
    asker.answer = QStringLiteral("w Poznaniu");
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Poznań")), QStringLiteral("w Poznaniu"));
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("poznań")), QStringLiteral("w Poznaniu"));
    // The second lookup, in another case, finds the answer stored by the first. So only one
    // question was recorded, with the proposal made of "w miejscowości" and the place.
    EXPECT_EQ(asker.asked, QStringList{QStringLiteral("Poznań|w miejscowości Poznań")});
    // The file starts with the UTF-8 byte order mark and holds every entry, the seeded one
    // included, each ended by CR LF.
    EXPECT_EQ(FileBytes(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Kraków=w Krakowie\r\nPoznań=w Poznaniu\r\n").toUtf8());
}

// The dictionary's declined forms are Polish: an English book neither uses nor asks for them.
TEST_F(PlacePhrases, OtherLanguagesNameThePlaceAsItStands)
{
    testsupport::ScopedLanguage english(QStringLiteral("EN"));
    // English phrases use "in" and the place as written. The Polish entry for Kraków is not used,
    // and Poznań is neither asked about nor added.
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Kraków")), QStringLiteral("in Kraków"));
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Poznań")), QStringLiteral("in Poznań"));
    EXPECT_TRUE(asker.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(gPlacesFile));
}

TEST_F(PlacePhrases, CancelStoresTheProposalSoTheQuestionIsNotRepeated)
{
    asker.ok = false;
    asker.answer = QStringLiteral("ignored");
    // After a cancel the proposal is returned and stored. The second lookup finds it without
    // asking, and the answer "ignored" is never used.
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Gniezno")), QStringLiteral("w miejscowości Gniezno"));
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Gniezno")), QStringLiteral("w miejscowości Gniezno"));
    EXPECT_EQ(asker.asked.size(), 1);
}

TEST_F(PlacePhrases, DefaultForAllAndNoAskerTakeTheProposal)
{
    asker.forAll = true;
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Gniezno")), QStringLiteral("w miejscowości Gniezno"));
    EXPECT_TRUE(asker.asked.isEmpty());
    EXPECT_EQ(PlacePhrase(dictionary, nullptr, QStringLiteral("Łowicz")), QStringLiteral("w miejscowości Łowicz"));
    // The seeded place plus the two places taken without asking.
    EXPECT_EQ(dictionary.Count(), 3);
}

TEST_F(PlacePhrases, PlaceWithEqualsSignIsAskedEveryTimeButStillPhrased)
{
    asker.answer = QStringLiteral("w A");
    // A place containing '=' cannot be stored as name=phrase. It is never added, so the question
    // comes again on every lookup.
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("A=B")), QStringLiteral("w A"));
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("A=B")), QStringLiteral("w A"));
    EXPECT_EQ(asker.asked.size(), 2);
}

TEST_F(PlacePhrases, PlaceWithLineBreakIsPhrasedButNeverWritten)
{
    // Written out, the line break would split the entry and leave a false place in the file.
    asker.forAll = true;
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Nowy\nTarg")), QStringLiteral("w miejscowości Nowy\nTarg"));
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Nowy\r\nSącz")), QStringLiteral("w miejscowości Nowy\r\nSącz"));
    // Neither place went into the dictionary, not even in memory, so only the seeded entry
    // remains.
    EXPECT_EQ(dictionary.Lines(), QStringList{QStringLiteral("Kraków=w Krakowie")});
    EXPECT_FALSE(QFile::exists(gPlacesFile));
}

TEST_F(PlacePhrases, WriteFailureKeepsTheAdditionInMemory)
{
    // The folder in this path does not exist, so the save fails.
    gPlacesFile = dir.filePath(QStringLiteral("missing-folder/miejsca.txt"));
    asker.answer = QStringLiteral("w Poznaniu");
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Poznań")), QStringLiteral("w Poznaniu"));
    // The answer stays in the dictionary even though the file could not be written.
    EXPECT_EQ(dictionary.Value(QStringLiteral("Poznań")), QStringLiteral("w Poznaniu"));
    EXPECT_FALSE(QFile::exists(gPlacesFile));
}

// A book's new places wait for one write at its end instead of the whole file once per place;
// a place the user answered is written at once, with the places added before it.
TEST_F(PlacePhrases, WhileHeldNewPlacesWaitForOneWrite)
{
    // Reads the file into a separate dictionary, so the checks compare what reached the disk with
    // what is in memory.
    const auto written = [this] {
        PlacePhraseDictionary file;
        file.Load(gPlacesFile);
        return file.Lines();
    };
    // The outer hold is kept in an optional so the test can end it at a chosen point with reset().
    auto book = std::make_optional<PlacePhraseWritesHeld>(dictionary);
    asker.forAll = true;
    {
        // A hold inside the outer one. Three places are added under it, but the file is written
        // only when the outermost hold ends.
        const PlacePhraseWritesHeld section(dictionary);
        for (const char* place : {"Gniezno", "Łowicz", "Sieradz"})
            EXPECT_EQ(PlacePhrase(dictionary, &asker, QString::fromUtf8(place)),
                      QStringLiteral("w miejscowości ") + QString::fromUtf8(place));
    }
    EXPECT_FALSE(QFile::exists(gPlacesFile)) << "the end of a hold inside another writes nothing";
    EXPECT_EQ(dictionary.Value(QStringLiteral("łowicz")), QStringLiteral("w miejscowości Łowicz"));

    asker.forAll = false;
    asker.answer = QStringLiteral("w Poznaniu");
    PlacePhrase(dictionary, &asker, QStringLiteral("Poznań"));
    // A place the user answered is written at once, together with the held places: Kraków, the
    // three held places and Poznań make 5 lines.
    EXPECT_EQ(written().size(), 5);
    EXPECT_EQ(written(), dictionary.Lines());

    asker.forAll = true;
    // Kalisz is taken by default while the outer hold is still open, so the file keeps its 5
    // lines. When book.reset() ends the hold, the file is written with 6.
    PlacePhrase(dictionary, &asker, QStringLiteral("Kalisz"));
    EXPECT_EQ(written().size(), 5);
    book.reset();
    EXPECT_EQ(written().size(), 6);
    EXPECT_EQ(written(), dictionary.Lines());

    // A hold that adds nothing writes nothing.
    ASSERT_TRUE(QFile::remove(gPlacesFile));
    {
        const PlacePhraseWritesHeld again(dictionary);
        // Kalisz is already in the dictionary, so this hold adds nothing and ends without creating
        // the removed file.
        EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Kalisz")), QStringLiteral("w miejscowości Kalisz"));
    }
    EXPECT_FALSE(QFile::exists(gPlacesFile));
}

// Gives each test a temporary folder, a dictionary, and Write, which puts raw bytes into a file in
// that folder and returns its path.
class Dictionary : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("miejsca.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    DateFixture fixture;
    QTemporaryDir dir;
    PlacePhraseDictionary dictionary;
};

TEST_F(Dictionary, LoadsWhatItCanInPolishOrder)
{
    // UTF-8 lines, a Windows-1250 line ("Łódź=w Łodzi"), lines without "=" or place, a repeat.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += QStringLiteral("Mława=w Mławie\r\nLublin=w Lublinie\r\n").toUtf8();
    bytes += QByteArray("\xA3\xF3\x64\x9F=w \xA3odzi\r\n");
    bytes += QStringLiteral("no phrase here\r\n=orphan\r\n\r\nLUBLIN=W LUBLINIE\nAnin=w Aninie").toUtf8();
    // Lines in both encodings are read from the one file. Some lines are dropped: those without
    // "=" or without a place, the empty line, and "LUBLIN=W LUBLINIE", which equals "Lublin=w
    // Lublinie" apart from case. The last line needs no line end.
    ASSERT_TRUE(dictionary.Load(Write(bytes)));
    // Lines come back in Polish alphabetical order, where Ł sorts between L and M.
    EXPECT_EQ(dictionary.Lines(), (QStringList{QStringLiteral("Anin=w Aninie"), QStringLiteral("Lublin=w Lublinie"),
                                               QStringLiteral("Łódź=w Łodzi"), QStringLiteral("Mława=w Mławie")}));
    // The lookup ignores case for Polish capitals too.
    EXPECT_EQ(dictionary.Value(QStringLiteral("łÓdŹ")), QStringLiteral("w Łodzi"));
}

TEST_F(Dictionary, SamePlaceTwiceKeepsBothAndTheFirstWins)
{
    // The two lines differ in more than case, so both are kept. Sorted, "kraków=b" comes before
    // "Kraków=w Krakowie", so its phrase is the one Value returns.
    ASSERT_TRUE(dictionary.Load(Write(QStringLiteral("Kraków=w Krakowie\nkraków=b").toUtf8())));
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary.Value(QStringLiteral("Kraków")), QStringLiteral("b"));
    EXPECT_EQ(dictionary.IndexOfName(QStringLiteral("KRAKÓW")), 0);
    // Add refuses a line equal to one already held apart from case, and returns false.
    EXPECT_FALSE(dictionary.Add(QStringLiteral("KRAKÓW=B")));
    // A name must match whole: a prefix finds nothing.
    EXPECT_EQ(dictionary.IndexOfName(QStringLiteral("Krak")), -1);
    EXPECT_FALSE(dictionary.Contains(QStringLiteral("Krak")));

    // An addition takes the place over only where it sorts first.
    const struct {
        const char* line;
        const char* first;
        int index;
    } additions[] = {{"kraków=c", "b", 0}, {"Anin=w Aninie", "b", 1}, {"KRAKÓW=a", "a", 1}, {"Kraków=a!", "a", 1}};
    for (const auto& a : additions) {
        ASSERT_TRUE(dictionary.Add(QString::fromUtf8(a.line))) << a.line;
        EXPECT_EQ(dictionary.Value(QStringLiteral("kRAKÓW")), QString::fromUtf8(a.first)) << a.line;
        EXPECT_EQ(dictionary.IndexOfName(QStringLiteral("Kraków")), a.index) << a.line;
    }
    // Clear empties the dictionary, and Value of an absent place is an empty text.
    dictionary.Clear();
    EXPECT_FALSE(dictionary.Contains(QStringLiteral("Kraków")));
    EXPECT_EQ(dictionary.Value(QStringLiteral("Kraków")), QString());
}

TEST_F(Dictionary, SaveRoundTripsAndFailsWithoutHarm)
{
    dictionary.Add(QStringLiteral("Łódź=w Łodzi"));
    dictionary.Add(QStringLiteral("Lublin=w Lublinie"));
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(dictionary.Save(path));
    PlacePhraseDictionary again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.Lines(), dictionary.Lines());

    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(dictionary.Save(dir.filePath(QStringLiteral("no/such/folder.txt"))));
    // A failed load returns false and leaves the dictionary with no entries, although it held two
    // before.
    EXPECT_FALSE(again.Load(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(again.Count(), 0);
}

} // namespace
