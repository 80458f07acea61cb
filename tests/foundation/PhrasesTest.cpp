#include "DateTestFixture.h"

#include "foundation/Globalneunit.h"
#include "foundation/Phrases.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using datetest::DateFixture;
using datetest::R;
using datetest::Stored;

namespace {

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
    DateFixture fixture(QString::fromLatin1(c.language) == QLatin1String("PL") ? QLocale::Polish : QLocale::English,
                        c.language);
    gDateSuffixR = c.suffix;
    const VXData d = Stored(c.stored);
    EXPECT_EQ(DatePhrase(d, d.HasQualifier()), R(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatePhrases,
    ::testing::Values(
        PhraseCase{"aboutYear", "#700001900", "około 1900 r."},
        PhraseCase{"aboutMonth", "#700051900", "około maja 1900 r."},
        PhraseCase{"beforeMonth", "#200051900", "przed majem 1900 r."},
        PhraseCase{"afterDay", "#312051900", "po 12 maju 1900 r."},
        PhraseCase{"afterFebruary", "#300021900", "po lutym 1900 r."},
        PhraseCase{"beforeOctober", "#200101900", "przed październikiem 1900 r."},
        PhraseCase{"aboutDayOfNovember", "#703111900", "około 3 listopada 1900 r."},
        PhraseCase{"toYear", "#500001900", "przed 1900 r."},
        PhraseCase{"toAboutMonth", "#900051900", "przed majem 1900 r."},
        PhraseCase{"fromWithoutEnd", "#400001900", "po 1900 r."},
        PhraseCase{"fromAboutWithoutEnd", "#800061900", "po czerwcu 1900 r."},
        PhraseCase{"probably", "#A00001900", "prawdopodobnie około 1900 r."},
        PhraseCase{"probablyMonth", "#A00011900", "prawdopodobnie około stycznia 1900 r."},
        PhraseCase{"qualifierWithoutWordsKeepsBlanks", "#000051900", "  1900 r."},
        PhraseCase{"year", "#100001900", "w 1900 r."},
        PhraseCase{"month", "#100051900", "w maju 1900 r."},
        PhraseCase{"september", "#100091900", "we wrześniu 1900 r."},
        PhraseCase{"day", "#112051900", "12 maja 1900 r."},
        PhraseCase{"dayWithoutYear", "#112050000", ""},
        PhraseCase{"unknownWithoutAbbreviation", "#NN#", "{data nieznana}"},
        PhraseCase{"empty", "", ""},
        PhraseCase{"abbreviationOff", "#112051900", "12 maja 1900", "PL", false},
        PhraseCase{"period", "#400001900#00001910", "w okresie od 1900 r. do 1910 r."},
        PhraseCase{"periodOfMonths", "#400051900#00061901", "w okresie od maja 1900 r. do czerwca 1901 r."},
        PhraseCase{"periodOfDays", "#412051900#03061901", "w okresie od 12 maja 1900 r. do 3 czerwca 1901 r."},
        PhraseCase{"periodAbout", "#800001900#00001910", "w okresie od około 1900 r. do około 1910 r."},
        PhraseCase{"periodAboutToExact", "#000001900#00001910", "w okresie od około 1900 r. do 1910 r."},
        PhraseCase{"periodAbbreviationOff", "#400001900#00001910", "w okresie od 1900 do 1910", "PL", false},
        PhraseCase{"englishDayHasNoAbbreviation", "#112051900", "12 May 1900", "EN"},
        PhraseCase{"englishMonth", "#100051900", "in May 1900", "EN"},
        PhraseCase{"englishYear", "#100001900", "in 1900", "EN"},
        PhraseCase{"englishBefore", "#200051900", "before May 1900", "EN"},
        PhraseCase{"englishProbably", "#A00001900", "probably about 1900", "EN"},
        PhraseCase{"englishPeriod", "#400051900#00061901", "in the period od May 1900 do June 1901", "EN"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatePhraseFlag, TheCallersFlagChoosesTheForm)
{
    DateFixture fixture;
    EXPECT_EQ(DatePhrase(Stored("#700051900"), false), R("w maju 1900 r."));
    EXPECT_EQ(DatePhrase(Stored("#100051900"), true), R("  1900 r."));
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
    ASSERT_EQ(keys.size(), 67);
    for (const QString& key : keys) {
        EXPECT_FALSE(gLangManager->GetTextIn(key, QStringLiteral("PL")).isEmpty()) << qPrintable(key);
        EXPECT_FALSE(gLangManager->GetTextIn(key, QStringLiteral("EN")).isEmpty()) << qPrintable(key);
    }
    // English writes no year abbreviation; Polish does.
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("LABEL_SKROT_ROK"), QStringLiteral("PL")), QStringLiteral("r."));
    EXPECT_TRUE(gLangManager->Keys().contains(QStringLiteral("LABEL_SKROT_ROK")));
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("LABEL_SKROT_ROK"), QStringLiteral("EN")), QString());
}

TEST(DateLanguageText, QualifierWordsFollowTheLanguage)
{
    DateFixture fixture(QLocale::English, "EN");
    EXPECT_EQ(gWordAbout, QStringLiteral("about"));
    EXPECT_EQ(QualifierText(Stored("#900001900")), QStringLiteral("do about"));
    EXPECT_EQ(QualifierWord(Stored("#A00001900")), QStringLiteral("probably about"));
    VXData d;
    EXPECT_EQ(d.ParseTyped(QStringLiteral("before 1900")), 1);
    EXPECT_EQ(d.Qualifier, '2');

    // Without a language text the words stay.
    PP_LangManager* manager = gLangManager;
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
    EXPECT_EQ(AgeAtUnionText(Stored(GetParam().married), Stored(GetParam().birth)), QString::fromUtf8(GetParam().expected));
}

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
    bool DefaultForAllChosen() const override { return forAll; }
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

class PlacePhrases : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPlacesFile = gPlacesFile;
        gPlacesFile = dir.filePath(QStringLiteral("miejsca.txt"));
        dictionary.Add(QStringLiteral("Kraków=w Krakowie"));
    }
    void TearDown() override { gPlacesFile = savedPlacesFile; }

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
    EXPECT_EQ(asker.asked, QStringList{QStringLiteral("Poznań|w miejscowości Poznań")});
    EXPECT_EQ(FileBytes(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Kraków=w Krakowie\r\nPoznań=w Poznaniu\r\n").toUtf8());
}

TEST_F(PlacePhrases, CancelStoresTheProposalSoTheQuestionIsNotRepeated)
{
    asker.ok = false;
    asker.answer = QStringLiteral("ignored");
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
    EXPECT_EQ(dictionary.Count(), 3);
}

TEST_F(PlacePhrases, PlaceWithEqualsSignIsAskedEveryTimeButStillPhrased)
{
    asker.answer = QStringLiteral("w A");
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
    EXPECT_EQ(dictionary.Lines(), QStringList{QStringLiteral("Kraków=w Krakowie")});
    EXPECT_FALSE(QFile::exists(gPlacesFile));
}

TEST_F(PlacePhrases, WriteFailureKeepsTheAdditionInMemory)
{
    gPlacesFile = dir.filePath(QStringLiteral("missing-folder/miejsca.txt"));
    asker.answer = QStringLiteral("w Poznaniu");
    EXPECT_EQ(PlacePhrase(dictionary, &asker, QStringLiteral("Poznań")), QStringLiteral("w Poznaniu"));
    EXPECT_EQ(dictionary.Value(QStringLiteral("Poznań")), QStringLiteral("w Poznaniu"));
    EXPECT_FALSE(QFile::exists(gPlacesFile));
}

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
    ASSERT_TRUE(dictionary.Load(Write(bytes)));
    EXPECT_EQ(dictionary.Lines(), (QStringList{QStringLiteral("Anin=w Aninie"), QStringLiteral("Lublin=w Lublinie"),
                                               QStringLiteral("Łódź=w Łodzi"), QStringLiteral("Mława=w Mławie")}));
    EXPECT_EQ(dictionary.Value(QStringLiteral("łÓdŹ")), QStringLiteral("w Łodzi"));
}

TEST_F(Dictionary, SamePlaceTwiceKeepsBothAndTheFirstWins)
{
    ASSERT_TRUE(dictionary.Load(Write(QStringLiteral("Kraków=w Krakowie\nkraków=b").toUtf8())));
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary.Value(QStringLiteral("Kraków")), QStringLiteral("b"));
    EXPECT_EQ(dictionary.IndexOfName(QStringLiteral("KRAKÓW")), 0);
    EXPECT_FALSE(dictionary.Add(QStringLiteral("KRAKÓW=B")));
    EXPECT_EQ(dictionary.IndexOfName(QStringLiteral("Krak")), -1);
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

    EXPECT_FALSE(dictionary.Save(dir.filePath(QStringLiteral("no/such/folder.txt"))));
    EXPECT_FALSE(again.Load(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(again.Count(), 0);
}

} // namespace
