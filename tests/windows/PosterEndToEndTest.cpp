// The poster edition end to end with the real windows: a command-line project of the sample
// family opens the chart window, whose first activation imports the persons through the chart
// settings window, draws the poster and writes its PDF.
#include "ChartSettingsTestSupport.h"
#include "MachineTraces.h"

#include "foundation/Filetemplates.h"
#include "foundation/Http_manager.h"
#include "platform/PdfTestTools.h"
#include "renderer/HitList.h"
#include "windows/Managerunit.h"
#include "windows/Settingsunit.h"
#include "windows/chart/Diplay.h"

#include <QFileInfo>

using namespace charttest;

namespace {

class PosterEndToEnd : public windowtest::ProgramFixture {
protected:
    virtual QString Executable() const { return QStringLiteral("ostrelle"); }

    void SetUp() override
    {
        Start(Executable());
        SetTemplateFolder(QStringLiteral(LM_SOURCE_DIR "/resources/IMG/"));
        gFileTemplates->PassPhrase = TemplatePassPhrase();
        view = std::make_unique<GFView>(*gWachlarzDraw);
        gGFView = view.get();
        programSettings = std::make_unique<TFormUstawienia>(Seams);
        settings = std::make_unique<TFormUtawieniaSzablonZQ>(Seams, chooser, host, *view);
        window = std::make_unique<TFormDrzewo>(Seams, *settings, *programSettings);
        window->RunModal = [](QDialog&) { return int(QDialog::Rejected); };
        window->PopupAt = [](QMenu&, QPoint) {};
    }

    void TearDown() override
    {
        window.reset();
        settings.reset();
        gGFView = nullptr;
    }

    // What the main window's NEWPROJECT command leaves in the project.
    static void CommandLineProject(const QString& dataFile, const QString& reference)
    {
        GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
        GF_WachlarzProjekt::SetDefaultsZQ(*gProjekt, true);
        gProjekt->VXGEDCOMFileName = dataFile;
        gProjekt->GEDCOM_ID = reference;
        gProjekt->FromCommandLine = true;
        gProjekt->TempFolderId = NewProjectUuid();
    }

    // The README's poster: Piotr Andrzej Nowak's family, imported as the window opens.
    void ShowSamplePoster()
    {
        CommandLineProject(SampleFile("nowakowie.ged"), QStringLiteral("@I1@"));
        window->resize(1600, 1000);
        window->ResetView();
        window->show();
        window->FormActivate();
        QApplication::processEvents();
    }

    ScriptedChooser chooser;
    ScriptedTreeHost host;
    std::unique_ptr<GFView> view;
    std::unique_ptr<TFormUstawienia> programSettings;
    std::unique_ptr<TFormUtawieniaSzablonZQ> settings;
    std::unique_ptr<TFormDrzewo> window;
};

TEST_F(PosterEndToEnd, TheSampleFamilyBecomesAPosterAndItsPdf)
{
    ShowSamplePoster();

    EXPECT_FALSE(gProjekt->FromCommandLine);
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    QStringList names;
    for (int i = 0; i < gProjekt->Persons.Count(); ++i)
        names << gProjekt->Persons.At(i).Imie;
    EXPECT_TRUE(names.contains(QStringLiteral("Piotr Andrzej"))) << qPrintable(names.join(u','));
    EXPECT_GE(gProjekt->Persons.Count(), 7);
    EXPECT_GT(HitRectCount(*gWachlarzDraw), gProjekt->Persons.Count() / 2);
    windowtest::SaveScreenshot(*window, QStringLiteral("TFormDrzewo-sample"));

    gProjekt->KsiegaFileName = QStringLiteral("Nowakowie");
    ASSERT_TRUE(window->ShowAsPdf(false, true));
    ASSERT_EQ(Desktop.Opened.size(), 1);
    const QString pdf = Desktop.Opened.first();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0) << qPrintable(pdf);
    EXPECT_TRUE(pdftest::Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).Output.contains(QStringLiteral("Nowak")));
    windowtest::ExpectNoTraceOfTheMachine(pdf, gProjekt->VXGEDCOMFileName);
}

TEST_F(PosterEndToEnd, AProbandMissingFromTheFileClosesTheWindowAndImportsNothing)
{
    CommandLineProject(SampleFile("nowakowie.ged"), QStringLiteral("@I999@"));
    window->ResetView();
    window->show();
    window->FormActivate();
    QApplication::processEvents();
    EXPECT_EQ(gProjekt->Persons.Count(), 0);
    EXPECT_EQ(Ask.Messages.size(), 1);
}

// The German and Spanish texts are unreviewed translations: their translators' marks show in
// no window title, folder name or print.
class TranslatedPoster : public PosterEndToEnd, public ::testing::WithParamInterface<const char*> {
protected:
    QString Executable() const override { return QString::fromLatin1(GetParam()); }
};

TEST_P(TranslatedPoster, ShowsNoTranslatorsMark)
{
    ShowSamplePoster();
    const TFormManager manager(Seams);
    const QString shown[] = {manager.windowTitle(), window->windowTitle(), QGuiApplication::applicationDisplayName(),
                             gSettingsFolder, gDefaultDataFolder, gProjectsFolder, gBooksFolder};
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(u'$')) << qPrintable(text);
    windowtest::SaveScreenshot(*window, QStringLiteral("TFormDrzewo-") + Executable());

    gProjekt->KsiegaFileName = QStringLiteral("Nowakowie");
    ASSERT_TRUE(window->ShowAsPdf(false, true));
    ASSERT_EQ(Desktop.Opened.size(), 1);
    const QString printed = pdftest::Run(QStringLiteral("pdftotext"), {Desktop.Opened.first(), QStringLiteral("-")}).Output;
    EXPECT_TRUE(printed.contains(QStringLiteral("Nowak")));
    EXPECT_FALSE(printed.contains(u'$')) << qPrintable(printed);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedPoster, ::testing::Values("zqde", "zqes"));

} // namespace
