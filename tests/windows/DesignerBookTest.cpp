// The designer as the program wires it: the main window makes a project from the command
// line, the designer chooses its proband through the real chooser and writes the real book.
#include "DesignerTestSupport.h"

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
    EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoProject), gProjekt->FilePath()) << "the book names its project";
}

// A second project for the same proband keeps the first one's name: its book is the first
// project's, and is not replaced unasked.
TEST_F(DesignerBookTest, TheBookOfAnotherProjectOfTheSameNameIsNotReplacedUnasked)
{
    StartFromTheCommandLine();
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    designer->RunAction(2);
    designer->reject();
    const QString name = gProjekt->KsiegaFileName;
    const QString pdf = gBooksFolder + u'/' + name + QStringLiteral(".pdf");
    ASSERT_EQ(Desktop.Opened, QStringList{pdf});
    const QDateTime written(QDate(2024, 1, 1), QTime(9, 0));
    {
        QFile book(pdf);
        ASSERT_TRUE(book.open(QIODevice::ReadWrite));
        ASSERT_TRUE(book.setFileTime(written, QFileDevice::FileModificationTime));
    }

    Ask.Answers = {Prompter::Answer::No};  // no other version: the name stays
    StartFromTheCommandLine();
    ASSERT_EQ(gProjekt->KsiegaFileName, name);
    Ask.Questions.clear();
    Ask.Answers = {Prompter::Answer::No};
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    ASSERT_EQ(Ask.Questions.size(), 1);
    EXPECT_TRUE(Ask.Questions.first().contains(QStringLiteral("inny projekt [") + name + u']')) << qPrintable(Ask.Questions.first());
    EXPECT_EQ(QFileInfo(pdf).lastModified(), written) << "the first project's book is kept";
    EXPECT_EQ(Desktop.Opened, QStringList{pdf});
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
        // the book of the round before, whose project was never saved, is another project's
        if (save)
            Ask.Answers = {Prompter::Answer::Yes};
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
