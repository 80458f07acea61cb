// The user's guide that "Pomoc do programu" opens: made at build time in both languages,
// opened through the shell, and a file that is missing or cannot be opened named in a message.
#include "WindowTestSupport.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "platform/PdfTestTools.h"
#include "windows/Managerunit.h"

#include <QAction>
#include <QFileInfo>

using namespace windowtest;

namespace {

const QString kHelpPdf = QStringLiteral(LM_HELP_PDF);

TEST(HelpPdfTest, IsBuiltWithBothLanguages)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(QFileInfo::exists(kHelpPdf)) << qPrintable(kHelpPdf);
    const auto text = pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), kHelpPdf,
                                                                 QStringLiteral("-")});
    ASSERT_EQ(text.ExitCode, 0) << qPrintable(text.Errors);
    const QString guide = text.Output.simplified();
    for (const char* words : {"Podręcznik użytkownika", "Pierwsza księga krok po kroku", "Okno wyboru osób",
                              "Gdzie program trzyma pliki", "Gdy coś nie działa", "User's guide",
                              "Your first book, step by step", "The person chooser", "Where the program keeps its files",
                              "When something fails", "AdresPomocy", "Uslugi"})
        EXPECT_TRUE(guide.contains(QString::fromUtf8(words))) << words;
    EXPECT_GT(text.Output.count(u'\f'), 6) << "a contents page and both guides";
}

class HelpMenuTest : public ProgramFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(HelpMenuTest, OpensTheBuiltGuide)
{
    gProgramFolder = QFileInfo(kHelpPdf).absolutePath();
    TFormManager manager(Seams);
    manager.Wywietlpomoc1Click();
    EXPECT_EQ(Desktop.Opened, QStringList{kHelpPdf});
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
}

TEST_F(HelpMenuTest, MissingGuideIsNamed)
{
    gProgramFolder = m_temp.filePath(QStringLiteral("bin"));
    TFormManager manager(Seams);
    manager.Wywietlpomoc1Click();
    const QString file = gProgramFolder + QStringLiteral("/help.pdf");
    EXPECT_TRUE(Desktop.Opened.isEmpty());
    EXPECT_EQ(Ask.Messages, QStringList{FormatChecked(LangText("MSG_POMOC_BRAK_PLIKU"), {file})});
}

// The poster edition's help menu opens the guide beside the program as well as its online help.
TEST_F(HelpMenuTest, OstrellesMenuOpensTheGuideToo)
{
    Start(QStringLiteral("ostrelle"));
    gProgramFolder = QFileInfo(kHelpPdf).absolutePath();
    TFormManager manager(Seams);
    auto* guide = manager.findChild<QAction*>(QStringLiteral("Wywietlpomoc1"));
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(manager.findChild<QAction*>(QStringLiteral("Pomocdoprogramuonline1"))->isVisible());
    guide->trigger();
    EXPECT_EQ(Desktop.Opened, QStringList{kHelpPdf});
}

// The desktop finds no program for the guide only after a while: that is said then.
TEST_F(HelpMenuTest, GuideTheDesktopCannotOpenIsNamed)
{
    gProgramFolder = QFileInfo(kHelpPdf).absolutePath();
    Desktop.NoProgramFor = {kHelpPdf};
    Desktop.AnswersLate = true;
    TFormManager manager(Seams);
    manager.Wywietlpomoc1Click();
    EXPECT_EQ(Desktop.Opened, QStringList{kHelpPdf});
    EXPECT_TRUE(Ask.Messages.isEmpty());
    EXPECT_EQ(Desktop.Finish(), 1);
    EXPECT_EQ(Ask.Messages, QStringList{FormatChecked(LangText("MSG_POMOC_NIE_OTWARTA"), {kHelpPdf})});
}

} // namespace
