#include "WindowTestSupport.h"
#include "common/ScopedLanguage.h"

#include "windows/TranslatorEdytor.h"
#include "windows/TranslatorMode.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

using namespace windowtest;

namespace {

// A small language text: two message keys and two groups of UI keys, with "$" marking the
// English texts not yet reviewed.
const QStringList kText{
    QStringLiteral("[UWAGA]"), QStringLiteral("PL='Uwaga'"), QStringLiteral("Type='MSG'"), QStringLiteral("EN='Attention'"),
    QStringLiteral("[CYTAT]"), QStringLiteral("PL='\"A\" & <b>B</b>\\nC'"), QStringLiteral("Type='MSG'"), QStringLiteral("EN='$Quote'"),
    QStringLiteral("[FORM_TYTUL]"), QStringLiteral("PL='Tytuł'"), QStringLiteral("Type='UI'"), QStringLiteral("EN='Title'"),
    QStringLiteral("[FORM_KSIAZKI]"), QStringLiteral("PL='Książki'"), QStringLiteral("Type='UI'"), QStringLiteral("EN='$Bookz'"),
    QStringLiteral("[ABC_X]"), QStringLiteral("PL='Iks'"), QStringLiteral("Type='UI'"), QStringLiteral("EN='X'"),
};

class TranslatorEditorTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        m_language.Manager().Load(kText, QStringLiteral("EN"));
        m_language.Manager().FileName = m_temp.filePath(QStringLiteral("translator/lang.ini"));
        QDir().mkpath(m_temp.filePath(QStringLiteral("translator")));
        editor = std::make_unique<TFormTranslatorEdytor>(Seams);
        editor->Button2Click();
    }

    template <typename T>
    T* Find(const char* name) { return editor->findChild<T*>(QLatin1String(name)); }

    QStringList GroupRows()
    {
        QStringList rows;
        auto* list = Find<QTreeWidget>("ListViewGgroups");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(1) + u' ' + list->topLevelItem(i)->text(2);
        return rows;
    }

    int GroupIndex(const QString& title)
    {
        for (size_t i = 0; i < editor->Groups.size(); ++i) {
            if (editor->Groups[i].Title == title)
                return int(i);
        }
        return -1;
    }

    testsupport::ScopedLanguage m_language;
    std::unique_ptr<TFormTranslatorEdytor> editor;
};

TEST_F(TranslatorEditorTest, GroupsCountReviewedKeys)
{
    EXPECT_EQ(GroupRows(), (QStringList{QStringLiteral("Komunikaty 1 / 2"), QStringLiteral("ABC 1 / 1"), QStringLiteral("FORM 1 / 2")}));
    EXPECT_EQ(Find<QProgressBar>("AdvProgressBarPostepTlumaczenia")->value(), 3);
    EXPECT_EQ(Find<QProgressBar>("AdvProgressBarPostepTlumaczenia")->maximum(), 5);
    EXPECT_EQ(editor->TargetLanguage, QStringLiteral("EN"));
    EXPECT_FALSE(Find<QWidget>("PanelFormEdit")->isVisibleTo(editor.get()));
}

TEST_F(TranslatorEditorTest, SaveMarksAndRecounts)
{
    editor->ShowGroup(GroupIndex(QStringLiteral("FORM")));
    ASSERT_EQ(Find<QLabel>("LabelName")->text(), QStringLiteral("FORM_TYTUL"));
    editor->ButtonNextClick();
    ASSERT_EQ(Find<QLabel>("LabelName")->text(), QStringLiteral("FORM_KSIAZKI"));
    Find<QPlainTextEdit>("MemoTranslate")->setPlainText(QStringLiteral("Books"));

    Find<QPushButton>("ButtonNieprzetluaczony")->click();
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("FORM_KSIAZKI"), QStringLiteral("EN")), QStringLiteral("$Books"));
    Find<QPushButton>("ButtonZapisz")->click();
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("FORM_KSIAZKI"), QStringLiteral("EN")), QStringLiteral("Books"));
    EXPECT_TRUE(GroupRows().contains(QStringLiteral("FORM 2 / 2")));
    EXPECT_EQ(Find<QProgressBar>("AdvProgressBarPostepTlumaczenia")->value(), 4);
    EXPECT_TRUE(Find<QPushButton>("ButtonZapiszZmiany")->isEnabled());
}

TEST_F(TranslatorEditorTest, KeysMoveAndF3StaysOnTheLastEntry)
{
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    editor->ShowGroup(GroupIndex(QStringLiteral("FORM")));
    QTest::keyClick(editor.get(), Qt::Key_F7);
    EXPECT_EQ(editor->CurrentItem, 1);
    QTest::keyClick(editor.get(), Qt::Key_F6);
    EXPECT_EQ(editor->CurrentItem, 0);
    QTest::keyClick(editor.get(), Qt::Key_F3);
    EXPECT_EQ(editor->CurrentItem, 1);
    Find<QPlainTextEdit>("MemoTranslate")->setPlainText(QStringLiteral("Books"));
    QTest::keyClick(editor.get(), Qt::Key_F3);
    EXPECT_EQ(editor->CurrentItem, 1);
    EXPECT_EQ(gLangManager->GetTextIn(QStringLiteral("FORM_KSIAZKI"), QStringLiteral("EN")), QStringLiteral("Books"));
}

TEST_F(TranslatorEditorTest, FilterOfReviewedGroupCanBeEmpty)
{
    Find<QComboBox>("AdvComboBoxType")->setCurrentIndex(2);
    editor->ShowGroup(GroupIndex(QStringLiteral("ABC")));
    EXPECT_EQ(Find<QTreeWidget>("ListViewItems")->topLevelItemCount(), 0);
    EXPECT_FALSE(Find<QWidget>("PanelFormEdit")->isVisibleTo(editor.get()));
}

TEST_F(TranslatorEditorTest, SavingWritesTheFileAndAnEscapedExport)
{
    editor->ShowGroup(GroupIndex(QStringLiteral("ABC")));
    Find<QPushButton>("ButtonZapisz")->click();
    Find<QPushButton>("ButtonZapiszZmiany")->click();
    EXPECT_FALSE(Find<QPushButton>("ButtonZapiszZmiany")->isEnabled());
    EXPECT_TRUE(gLangManager->Modified);
    EXPECT_TRUE(QFile::exists(gLangManager->FileName));

    QFile xml(m_temp.filePath(QStringLiteral("translator/text.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(xml.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<?xml version=")));
    EXPECT_EQ(lines[2], QStringLiteral("<string name=\"MSG_UWAGA\">\"Uwaga\"</string>"));
    EXPECT_EQ(lines[3], QStringLiteral("<string name=\"MSG_CYTAT\">\"&quot;A&quot; &amp; &lt;b&gt;B&lt;/b&gt;\\nC\"</string>"));
    EXPECT_EQ(lines[5], QStringLiteral("<string name=\"FORM_KSIAZKI\">\"Książki\"</string>"));
    EXPECT_EQ(lines[7], QStringLiteral("</resources>"));

    editor->show();
    editor->close();
    EXPECT_TRUE(Ask.Questions.isEmpty()) << "nothing unsaved, nothing asked";
}

// A translator's lang.ini with control characters in texts and in a key: the export stays
// well-formed XML, keeps those characters as \\u escapes and names the keys it changed.
TEST_F(TranslatorEditorTest, ControlCharactersKeepTheExportWellFormed)
{
    const QString folder = m_temp.filePath(QStringLiteral("translator"));
    QFile ini(folder + QStringLiteral("/lang.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[UWAGA]\nPL='Uw\x01" "aga'\nType='MSG'\n[NUL]\nPL='a") + QByteArray(1, '\0')
              + QByteArray("b \xF0\x9F\x98\x80'\nType='MSG'\n[FORM_\x02X]\nPL='Iks'\nType='UI'\n"
                           "[ZWYKLY]\nPL='Tab\there & <tu>'\nType='MSG'\n"));
    ini.close();
    ASSERT_TRUE(StartTranslatorMode(folder, Ask));
    editor = std::make_unique<TFormTranslatorEdytor>(Seams);
    editor->Button2Click();
    editor->ShowGroup(GroupIndex(QStringLiteral("Komunikaty")));
    Find<QPushButton>("ButtonZapisz")->click();
    Find<QPushButton>("ButtonZapiszZmiany")->click();

    QFile xml(folder + QStringLiteral("/text.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&xml);
    QStringList names;
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"string") {
            names << reader.attributes().value(QStringLiteral("name")).toString();
            texts << reader.readElementText();
        }
    }
    EXPECT_FALSE(reader.hasError()) << qPrintable(reader.errorString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("MSG_UWAGA"), QStringLiteral("MSG_NUL"), QStringLiteral("FORM_\\u0002X"),
                                  QStringLiteral("MSG_ZWYKLY")}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("\"Uw\\u0001aga\""), QStringLiteral("\"a\\u0000b \U0001F600\""),
                                  QStringLiteral("\"Iks\""), QStringLiteral("\"Tab\there & <tu>\"")}));
    ASSERT_EQ(Ask.Messages.size(), 1) << qPrintable(Ask.Messages.join(u'\n'));
    EXPECT_TRUE(Ask.Messages.first().endsWith(QStringLiteral("UWAGA, NUL, FORM_\u0002X"))) << qPrintable(Ask.Messages.first());
}

TEST_F(TranslatorEditorTest, ClosingWithUnsavedChangesAsks)
{
    editor->show();
    editor->ShowGroup(GroupIndex(QStringLiteral("ABC")));
    Find<QPushButton>("ButtonZapisz")->click();
    Ask.Answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    editor->close();
    EXPECT_TRUE(editor->isVisible());
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Ask.Questions.size(), 2);
}

TEST(TranslatorModeTest, LanguageFileIsWrittenOnceAndTheLastMarkerWins)
{
    QTemporaryDir folder;
    testsupport::ScopedLanguage language;
    ScriptedPrompter ask;
    for (const char* marker : {"de.txt", "es.txt"}) {
        QFile file(folder.filePath(QLatin1String(marker)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(StartTranslatorMode(folder.path(), ask));
    EXPECT_EQ(gLangManager->CurrentLanguage, QStringLiteral("ES"));
    EXPECT_EQ(gLangManager->FileName, folder.filePath(QStringLiteral("lang.ini")));
    EXPECT_EQ(ask.Messages, QStringList{QStringLiteral("Plik został utworzony!")});
    EXPECT_FALSE(gLangManager->GetText(QStringLiteral("UWAGA")).isEmpty());

    gLangManager->SetTextIn(QStringLiteral("UWAGA"), QStringLiteral("ES"), QStringLiteral("¡Ojo!"));
    ASSERT_TRUE(gLangManager->SaveAs());
    ASSERT_TRUE(StartTranslatorMode(folder.path(), ask));
    EXPECT_EQ(ask.Messages.size(), 1) << "an existing file is read, not replaced";
    EXPECT_EQ(gLangManager->GetText(QStringLiteral("UWAGA")), QStringLiteral("¡Ojo!"));
}

} // namespace
