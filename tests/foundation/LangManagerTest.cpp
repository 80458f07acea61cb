#include "foundation/LangManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QStringList kLines = {
    QStringLiteral("[UWAGA]"),
    QStringLiteral("PL='Uwaga'"),
    QStringLiteral("Type='MSG'"),
    QStringLiteral("EN='Attention!'"),
    QStringLiteral("DE='$Hinweis'"),
    QStringLiteral(""),
    QStringLiteral("[NO_GERMAN]"),
    QStringLiteral("PL='Bez niemieckiego'"),
    QStringLiteral("EN='No German'"),
    QStringLiteral("[ONLY_PL]"),
    QStringLiteral("PL='Tylko polski'"),
    QStringLiteral("Type='MSG'"),
    QStringLiteral("; a comment line"),
    QStringLiteral("[NEW_VERSION]"),
    QStringLiteral("  PL = 'Jest nowa wersja'  "),
    QStringLiteral("EN='There''s a new version of the program Do you want to download it?'"),
    QStringLiteral("DE=''"),
    QStringLiteral("[BRAK_PLIKU]"),
    QStringLiteral("PL='Brak pliku\\n[%s]\\nWskaż inny plik z danymi!'"),
    QStringLiteral("[FormManager_AdvGlowButtonOtworz_Caption]"),
    QStringLiteral("PL='Otwórz'"),
    QStringLiteral("Status='same'"),
    QStringLiteral("Type='UI'"),
    QStringLiteral("[COUNT]"),
    QStringLiteral("PL='%s ma %d lat, 100%%'"),
    QStringLiteral("[BROKEN]"),
    QStringLiteral("PL='%d %s %s %x %'"),
    QStringLiteral("[NO_QUOTE]"),
    QStringLiteral("PL='missing end"),
};

class LangManagerTest : public ::testing::Test {
protected:
    void SetUp() override { lang.Load(kLines, QStringLiteral("PL")); }
    PP_LangManager lang;
};

struct LookupCase {
    const char* name;
    const char* language;
    const char* key;
    QString expected;
};

class LangLookup : public LangManagerTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LangLookup, AnswersInCurrentLanguageWithFallback)
{
    lang.CurrentLanguage = QString::fromLatin1(GetParam().language);
    EXPECT_EQ(lang.GetText(QString::fromLatin1(GetParam().key)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LangLookup,
    ::testing::Values(
        LookupCase{"polish", "PL", "UWAGA", QStringLiteral("Uwaga")},
        LookupCase{"english", "EN", "UWAGA", QStringLiteral("Attention!")},
        LookupCase{"germanWithoutTranslatorsMark", "DE", "UWAGA", QStringLiteral("Hinweis")},
        LookupCase{"missingEntryFallsBack", "EN", "ONLY_PL", QStringLiteral("Tylko polski")},
        LookupCase{"germanFallsBackToEnglish", "DE", "NO_GERMAN", QStringLiteral("No German")},
        LookupCase{"spanishFallsBackToEnglish", "ES", "NO_GERMAN", QStringLiteral("No German")},
        LookupCase{"germanWithoutEnglishIsPolish", "DE", "ONLY_PL", QStringLiteral("Tylko polski")},
        LookupCase{"unknownLanguageIsPolish", "FR", "UWAGA", QStringLiteral("Uwaga")},
        LookupCase{"keyCaseIgnored", "PL", "uwaga", QStringLiteral("Uwaga")},
        LookupCase{"blanksAroundEquals", "PL", "NEW_VERSION", QStringLiteral("Jest nowa wersja")},
        LookupCase{"doubledQuote", "EN", "NEW_VERSION",
                   QStringLiteral("There's a new version of the program Do you want to download it?")},
        LookupCase{"presentEmptyStaysEmpty", "DE", "NEW_VERSION", QString()},
        LookupCase{"lineBreaks", "PL", "BRAK_PLIKU", QStringLiteral("Brak pliku\r\n[%s]\r\nWskaż inny plik z danymi!")},
        LookupCase{"missingKey", "PL", "NO_SUCH_KEY", QString()},
        LookupCase{"unclosedQuoteKeptAsWritten", "PL", "NO_QUOTE", QStringLiteral("'missing end")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LangManagerTest, FormatFillsConversionsInOrder)
{
    EXPECT_EQ(lang.Format(QStringLiteral("BRAK_PLIKU"), QStringLiteral("/tmp/a.xml")),
              QStringLiteral("Brak pliku\r\n[/tmp/a.xml]\r\nWskaż inny plik z danymi!"));
    EXPECT_EQ(lang.Format(QStringLiteral("COUNT"), QStringLiteral("Jan"), 42), QStringLiteral("Jan ma 42 lat, 100%"));
    EXPECT_EQ(lang.Format(QStringLiteral("NO_SUCH_KEY"), 1), QString());
}

TEST_F(LangManagerTest, FormatOfMismatchedTextStaysReadable)
{
    // A translator's file can hold anything: no argument is misread and nothing crashes.
    EXPECT_EQ(lang.Format(QStringLiteral("BROKEN"), QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("a b %s %x %"));
    EXPECT_EQ(lang.Format(QStringLiteral("BROKEN"), 7), QStringLiteral("7 %s %s %x %"));
    EXPECT_EQ(lang.Format(QStringLiteral("UWAGA"), 1, 2), QStringLiteral("Uwaga"));
}

TEST_F(LangManagerTest, SetTextInRoundTripsLineBreaksAndQuotes)
{
    const QString text = QStringLiteral("Line 'one'\r\nline two");
    lang.SetTextIn(QStringLiteral("NEW_KEY"), QStringLiteral("EN"), text);
    EXPECT_EQ(lang.GetTextIn(QStringLiteral("NEW_KEY"), QStringLiteral("EN")), text);
    EXPECT_EQ(lang.GetTextIn(QStringLiteral("NEW_KEY"), QStringLiteral("PL")), QString());
    EXPECT_TRUE(lang.Keys().contains(QStringLiteral("NEW_KEY")));

    QTemporaryDir dir;
    lang.FileName = dir.filePath(QStringLiteral("lang.ini"));
    ASSERT_TRUE(lang.SaveAs());
    EXPECT_TRUE(lang.Modified);
    QFile file(lang.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(saved.contains(QStringLiteral("[NEW_KEY]\nEN='Line ''one''\\nline two'\n")));
}

TEST_F(LangManagerTest, ReviewMarksFollowTheCurrentLanguage)
{
    lang.CurrentLanguage = QStringLiteral("DE");
    const QString key = QStringLiteral("UWAGA");
    EXPECT_FALSE(lang.IsReviewed(key));
    lang.SetReviewed(key, true);
    EXPECT_EQ(lang.GetTextIn(key, QStringLiteral("DE")), QStringLiteral("Hinweis"));
    lang.SetReviewed(key, true);
    EXPECT_EQ(lang.GetTextIn(key, QStringLiteral("DE")), QStringLiteral("Hinweis"));
    EXPECT_TRUE(lang.IsReviewed(key));
    lang.SetReviewed(key, false);
    EXPECT_EQ(lang.GetTextIn(key, QStringLiteral("DE")), QStringLiteral("$Hinweis"));

    lang.SetReviewed(QStringLiteral("NEW_VERSION"), false); // empty German text: untouched
    EXPECT_EQ(lang.GetTextIn(QStringLiteral("NEW_VERSION"), QStringLiteral("DE")), QString());
    lang.SetReviewed(QStringLiteral("ONLY_PL"), false);     // no German entry: untouched
    EXPECT_FALSE(lang.IsReviewed(QStringLiteral("ONLY_PL")));
    EXPECT_EQ(lang.GetTextIn(QStringLiteral("ONLY_PL"), QStringLiteral("DE")), QString());
}

TEST_F(LangManagerTest, KeyKindsAndGroups)
{
    EXPECT_EQ(PP_LangManager::KeyGroup(QStringLiteral("LABEL_OKOLO")), QStringLiteral("LABEL"));
    EXPECT_EQ(PP_LangManager::KeyGroup(QStringLiteral("UWAGA")), QString());
    EXPECT_EQ(lang.GetKeyType(QStringLiteral("UWAGA")), QStringLiteral("MSG"));
    EXPECT_TRUE(lang.IsUiKey(QStringLiteral("FormManager_AdvGlowButtonOtworz_Caption")));
    EXPECT_FALSE(lang.IsUiKey(QStringLiteral("UWAGA")));
}

TEST(LangManagerMerge, DuplicateSectionIsReportedAndMerged)
{
    PP_LangManager lang;
    QStringList messages;
    lang.MessageSink = [&](const QString& m) { messages << m; };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lang_new_text_list.txt"));
    lang.OpenAndMerge(file,
                      {QStringLiteral("# comment"), QStringLiteral("[A]"), QStringLiteral("PL='jeden'"),
                       QStringLiteral("EN=one"), QStringLiteral("[B]"), QStringLiteral("PL='b'"),
                       QStringLiteral("Type='UI'"), QStringLiteral("[A]"), QStringLiteral("PL='dwa'"),
                       QStringLiteral("no equals sign")},
                      true);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Sekcja: A już jest słowniku. Popraw to!!!!!"));
    EXPECT_EQ(lang.GetText(QStringLiteral("A")), QStringLiteral("dwa"));
    EXPECT_EQ(lang.GetTextIn(QStringLiteral("A"), QStringLiteral("EN")), QStringLiteral("one"));
    EXPECT_EQ(lang.GetTextIn(QStringLiteral("B"), QStringLiteral("Status")), QStringLiteral("delete"));

    ASSERT_TRUE(lang.PurgeDeleted(true));
    EXPECT_EQ(lang.Keys(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(lang.GetText(QStringLiteral("A")), QStringLiteral("dwa")); // still usable
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("[A]\nPL='dwa'\nEN='one'\n\n"));
}

TEST(LangManagerMerge, PurgeRemovesOnlyDeletedUiKeysAndKeepsTheOrder)
{
    PP_LangManager lang;
    QTemporaryDir dir;
    lang.OpenAndMerge(dir.filePath(QStringLiteral("lang.ini")),
                      {QStringLiteral("[U1]"), QStringLiteral("Type='UI'"), QStringLiteral("Status='delete'"),
                       QStringLiteral("[M1]"), QStringLiteral("Type='MSG'"), QStringLiteral("Status='delete'"),
                       QStringLiteral("[U2]"), QStringLiteral("Type='UI'"), QStringLiteral("Status='same'"),
                       QStringLiteral("[U3]"), QStringLiteral("Type='UI'"), QStringLiteral("Status='delete'"),
                       QStringLiteral("[M2]"), QStringLiteral("PL='m'")});
    ASSERT_TRUE(lang.PurgeDeleted(true));
    EXPECT_EQ(lang.Keys(), (QStringList{QStringLiteral("M1"), QStringLiteral("U2"), QStringLiteral("M2")}));
    EXPECT_EQ(lang.GetText(QStringLiteral("M2")), QStringLiteral("m"));
}

TEST(LangManagerMerge, WriteFailureIsReportedAndKeepsTheText)
{
    PP_LangManager lang;
    lang.OpenAndMerge(QStringLiteral("/nonexistent-folder/x/lang.ini"), {QStringLiteral("[A]"), QStringLiteral("PL='a'")});
    EXPECT_FALSE(lang.PurgeDeleted());
    EXPECT_FALSE(lang.LastError.isEmpty());
    EXPECT_FALSE(lang.SaveAs());
    EXPECT_FALSE(lang.Modified);
    EXPECT_EQ(lang.GetText(QStringLiteral("A")), QStringLiteral("a"));
}

} // namespace
