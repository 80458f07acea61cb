// The designer as the program wires it: the main window makes a project from the command
// line, the designer chooses its proband through the real chooser and writes the real book.
#include "DesignerTestSupport.h"
#include "MachineTraces.h"

#include "platform/PdfTestTools.h"
#include "platform/pdf/PdfInformation.h"
#include "platform/pdf/PdfOptions.h"
#include "windows/Listaosobslownikquiz.h"
#include "windows/Managerunit.h"
#include "windows/Settingsunit.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace windowtest;

namespace {

class DesignerBookTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        manager = std::make_unique<TFormManager>(Seams);
        settings = std::make_unique<TFormUstawienia>(Seams);
        manager->SetWindows(settings.get(), nullptr);
        chooser = std::make_unique<TFormListaOsobGQ>(Ask);
        designer = std::make_unique<TFormSzablonWybor>(Seams, *chooser, *manager);
        manager->ShowEditingWindow = [this] {
            designer->show();
            QApplication::processEvents();
        };
    }

    // The README's first command: a new project for Piotr Andrzej Nowak of the sample family.
    void StartFromTheCommandLine()
    {
        manager->Arguments = {QStringLiteral("NEWPROJECT"), QStringLiteral("GEDCOM"),
                              QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged"), QStringLiteral("@I1@")};
        manager->TimerAutoCreateProjectTimer();
        ASSERT_TRUE(designer->isVisible());
    }

    template <typename W = QWidget>
    W* Child(const char* name) const
    {
        W* widget = designer->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    std::unique_ptr<TFormManager> manager;
    std::unique_ptr<TFormUstawienia> settings;
    std::unique_ptr<TFormListaOsobGQ> chooser;
    std::unique_ptr<TFormSzablonWybor> designer;
};

TEST_F(DesignerBookTest, TheSampleFamilysFirstBookTakesOneClick)
{
    StartFromTheCommandLine();
    EXPECT_EQ(Child<QLineEdit>("AdvEditProbant")->text(), QStringLiteral("Piotr Andrzej Nowak"));
    EXPECT_FALSE(gProjekt->FromCommandLine);
    EXPECT_FALSE(designer->Modified);
    EXPECT_TRUE(gProjekt->KsiegaFileName.endsWith(QStringLiteral(" ID I1"))) << qPrintable(gProjekt->KsiegaFileName);

    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    const QString pdf = gBooksFolder + u'/' + gProjekt->KsiegaFileName + QStringLiteral(".pdf");
    ASSERT_EQ(Desktop.Opened, QStringList{pdf});
    ASSERT_TRUE(QFile::exists(pdf));
    const auto info = pdftest::Run(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.ExitCode, 0) << qPrintable(info.Errors);
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    EXPECT_GT(pages.match(info.Output).captured(1).toInt(), 4) << qPrintable(info.Output);
    const auto text = pdftest::Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Piotr Andrzej Nowak")));
    EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoProject), gProjekt->ProjektID) << "the book names its project";
    ExpectNoTraceOfTheMachine(pdf, gProjekt->VXGEDCOMFileName);
}

// The README's command run twice, closed unsaved in between: the second project replaces the
// book of the first, which no saved project can claim, without asking.
TEST_F(DesignerBookTest, TheReadmeCommandTwiceDoesNotAsk)
{
    StartFromTheCommandLine();
    const QString name = gProjekt->KsiegaFileName;
    const QString pdf = gBooksFolder + u'/' + name + QStringLiteral(".pdf");
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    const QString first = ReadPdfInformation(pdf, pdfopt::InfoProject);
    EXPECT_EQ(first, gProjekt->ProjektID);
    designer->reject();
    ASSERT_FALSE(QFile::exists(ProjectFile(name)));

    StartFromTheCommandLine();
    ASSERT_EQ(gProjekt->KsiegaFileName, name);
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    EXPECT_TRUE(Ask.Questions.isEmpty()) << qPrintable(Ask.Questions.join(u'\n'));
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    EXPECT_EQ(Desktop.Opened, (QStringList{pdf, pdf}));
    EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoProject), gProjekt->ProjektID);
    EXPECT_NE(gProjekt->ProjektID, first);
}

// The book of a saved project is replaced by another project only when the user says so, and
// the question names that project and its file; a project that takes the saved one's name
// (no new version) is that project, and its book is its own.
TEST_F(DesignerBookTest, AnotherSavedProjectsBookAsksAndNamesIt)
{
    StartFromTheCommandLine();
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    designer->RunAction(2);
    designer->reject();
    const QString name = gProjekt->KsiegaFileName;
    const QString pdf = gBooksFolder + u'/' + name + QStringLiteral(".pdf");
    ASSERT_EQ(Desktop.Opened, QStringList{pdf});

    Ask.Answers = {Prompter::Answer::No};  // no other version: the saved project itself
    StartFromTheCommandLine();
    ASSERT_EQ(gProjekt->KsiegaFileName, name);
    Ask.Questions.clear();
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    EXPECT_TRUE(Ask.Questions.isEmpty()) << qPrintable(Ask.Questions.join(u'\n'));
    EXPECT_EQ(Desktop.Opened.size(), 2);
    designer->reject();

    // The saved project now lies under another name: the next project of the proband's name
    // is another one.
    const QString renamed = ProjectFile(QStringLiteral("Nowakowie"));
    ASSERT_TRUE(QFile::rename(ProjectFile(name), renamed));
    StartFromTheCommandLine();
    ASSERT_EQ(gProjekt->KsiegaFileName, name);
    const QByteArray kept = pdftest::ReadAll(pdf);
    for (const Prompter::Answer answer : {Prompter::Answer::No, Prompter::Answer::Yes}) {
        Ask.Questions.clear();
        Ask.Answers = {answer};
        Child<QToolButton>("ButonZapiszPokazKsiege")->click();
        ASSERT_EQ(Ask.Questions.size(), 1);
        EXPECT_TRUE(Ask.Questions.first().contains(QStringLiteral("innego projektu, [Nowakowie], zapisanego w pliku\r\n[")
                                                   + renamed + u']'))
            << qPrintable(Ask.Questions.first());
        EXPECT_EQ(pdftest::ReadAll(pdf) == kept, answer == Prompter::Answer::No);
    }
    EXPECT_EQ(Desktop.Opened.size(), 3) << "the first answer kept the other project's book";
    EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoProject), gProjekt->ProjektID);
}

// The photos of a book's persons lie in a folder of the project's own id until it is saved:
// then they follow it to a folder of its whole name; a book never saved leaves none behind.
TEST_F(DesignerBookTest, ThePhotoFolderFollowsTheProject)
{
    const QString multimedia = gDataFolder + QStringLiteral("Multimedia");
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "never saved");
        StartFromTheCommandLine();
        const QString temporary = multimedia + QStringLiteral("/files_") + gProjekt->TempFolderId;
        Child<QToolButton>("ButonZapiszPokazKsiege")->click();
        ASSERT_TRUE(QFileInfo(temporary).isDir()) << qPrintable(temporary);
        const QString named = multimedia + QStringLiteral("/files_") + gProjekt->KsiegaFileName;
        if (save)
            designer->RunAction(2);
        designer->reject();
        EXPECT_FALSE(designer->isVisible());
        EXPECT_FALSE(QFileInfo::exists(temporary));
        EXPECT_EQ(QFileInfo(named).isDir(), save) << qPrintable(named);
        EXPECT_EQ(QDir(multimedia).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), save ? 1 : 0);
    }
}

TEST_F(DesignerBookTest, TheIntroductionIsWrittenFromTheData)
{
    StartFromTheCommandLine();
    Child<QPushButton>("ButtonWstawTrascWprowadzenia")->click();
    const QString text = Child<QPlainTextEdit>("PageCoverInfo")->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Piotr"))) << qPrintable(text);
    EXPECT_TRUE(designer->Modified);
}

TEST_F(DesignerBookTest, ScreenshotsOfEverySheet)
{
    StartFromTheCommandLine();
    designer->resize(1040, 720);
    for (int sheet = 0; sheet <= 10; ++sheet) {
        designer->ShowSection(sheet);
        SaveScreenshot(*designer, QStringLiteral("TFormSzablonWybor-sheet%1").arg(sheet));
    }
}

} // namespace
