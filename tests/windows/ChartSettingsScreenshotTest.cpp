/*
 * Tests that save a screenshot of each mode of the chart settings window, with the sample family
 * loaded, for people to look at. The fixture gives the window's themes a picture holder, so the
 * pictures appear in the shots. The test opens each settings tab in turn, then the project tab and
 * the import tab, and saves each one. It hides the window after every shot, so the next
 * PrepareMode starts from a closed window.
 */
#include "ChartSettingsTestSupport.h"

#include "windows/Unitimages.h"

using namespace charttest;

namespace {

// With the picture holder, so the themes show their pictures.
class ChartSettingsScreenshotTest : public ChartSettingsFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it starts the program and creates gProjekt and the
        // window that the lines below use.
        ChartSettingsFixture::SetUp();
        // The defaults are applied again after the base SetUp; the second argument is the same one
        // the base fixture passes.
        GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
        // FormIMG is a global that points at this fixture's own member, so it is valid only while
        // the fixture lives.
        FormIMG = &pictures;
    }
    void TearDown() override
    {
        // The global is cleared before the base TearDown destroys the window, so nothing is left
        // pointing at the member once the fixture is gone.
        FormIMG = nullptr;
        ChartSettingsFixture::TearDown();
    }

    TFormIMG pictures;
};

// Every tab of the window on the sample poster, for people to look at.
TEST_F(ChartSettingsScreenshotTest, EachTabOnTheSamplePoster)
{
    // The couple view is set before the data is opened and imported, so the shots show that
    // layout.
    SetPosterView(*gProjekt, PosterView::Couple);
    gVXBaza->OpenDataFile(SampleFile("nowakowie.ged"), false, QString());
    ASSERT_TRUE(window->ImportFromCommandLine(IdOf(QStringLiteral("Piotr Andrzej")),
                                              SampleFile("nowakowie.ged")));
    const char* const names[] = {"tlo", "naglowek", "motyw", "ramki", "opcje"};
    // Modes 0 to 4 are the five settings tabs, in the same order as the names array that builds
    // the file names.
    for (int tab = 0; tab < 5; ++tab) {
        window->PrepareMode(tab);
        windowtest::SaveScreenshot(*window, QStringLiteral("TFormUtawieniaSzablonZQ-") + QString::fromLatin1(names[tab]));
        window->hide();
    }
    // Mode 10 shows the project tab. A project name is typed in so the name field in the shot is
    // not empty.
    window->PrepareMode(10);
    Child<QLineEdit>("AdvEditNazwaProjektu")->setText(QStringLiteral("Nowakowie"));
    windowtest::SaveScreenshot(*window, QStringLiteral("TFormUtawieniaSzablonZQ-projekt"));
    window->hide();

    window->PrepareMode(20);
    Child<QLineEdit>("AdvEditPlikVXGedcom")->setText(SampleFile("nowakowie.ged"));
    // The scripted chooser pops this id when the choose-proband button opens it, so the import tab
    // shows the chosen person.
    chooser.Answers.push_back(IdOf(QStringLiteral("Piotr Andrzej")));
    Child<QPushButton>("AdvGlowButtonWybierzProbant")->click();
    windowtest::SaveScreenshot(*window, QStringLiteral("TFormUtawieniaSzablonZQ-import"));
    window->hide();
}

} // namespace
