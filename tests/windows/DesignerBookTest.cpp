// The designer as the program wires it: the main window makes a project from the command
// line, the designer chooses its proband through the real chooser and writes the real book.
#include "DesignerTestSupport.h"

#include "platform/PdfTestTools.h"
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
