// The chart window's files: saving and naming a project, the poster PDF and the print order,
// the own default settings, the first activation and the questions before closing.
#include "ChartWindowFixture.h"

#include "platform/PdfTestTools.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsPoster.h"
#include "windows/ProgramSettings.h"
#include "windows/ZlecenieWydruku.h"
#include "windows/chart/ChartPersons.h"

#include <QDir>
#include <QLocale>
#include <QUuid>

#include <functional>
#include <tuple>

using namespace charttest;

namespace {

// Fixture for the chart window's file tests; CommandLineProject prepares a project with no file
// and one temporary photo.
class ChartWindowFilesTest : public ChartWindowFixture {
protected:
    // A project made from a command line: no file yet, its photos in a folder named by its id.
    QString CommandLineProject()
    {
        gProjekt->KsiegaFileName.clear();
        // A new UUID names the temporary photo folder. The closing test shows that only folders
        // named by a UUID are removed.
        gProjekt->TempFolderId = QUuid::createUuid().toString();
        const QString folder = ProjectMultimediaFolder(gProjekt, QString(), true);
        // One photo is written so the tests can follow where it moves.
        WriteFile(folder + QStringLiteral("/local_portret.jpg"), QDateTime::currentDateTime());
        return folder;
    }

    static QString ReadAll(const QString& path) { return QString::fromUtf8(pdftest::ReadAll(path)); }
};

TEST_F(ChartWindowFilesTest, SavingANewProjectAsksForAFreeName)
{
    AddFamily(1);
    const QString photos = CommandLineProject();
    WriteFile(ProjectFile(QStringLiteral("Nowakowie")), QDateTime::currentDateTime());
    window->SetModified(true);
    // The prompt answers are used in order. Blank text gets the enter-name message. The padded
    // name is trimmed and then clashes with the file written just above. The third name is
    // accepted with its colon turned into an underscore.
    Ask.Texts = {QStringLiteral("   "), QStringLiteral(" Nowakowie "), QStringLiteral("Nowak: drzewo")};
    window->ZXapiszProjekt();
    EXPECT_EQ(Ask.Messages, (QStringList{LangText("MSG_ZQ_ENTER_PROJECT_NAME"),
                                         QStringLiteral("Projekt o nazwie [Nowakowie] został już utworzony.\r\n\r\nPodaj inną nazwę!")}));
    const QString file = ProjectFile(QStringLiteral("Nowak_ drzewo"));
    EXPECT_EQ(gProjekt->KsiegaFileName, file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(window->IsModified());
    EXPECT_FALSE(window->windowTitle().startsWith(u'*'));
    // Once the project has its own file, the temporary id is cleared and the UUID folder is gone.
    EXPECT_TRUE(gProjekt->TempFolderId.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(photos));
    EXPECT_TRUE(QFile::exists(gDataFolder + QStringLiteral("Multimedia/files_Nowak_ drzewo/local_portret.jpg")))
        << "the photos move with the project";

    GF_WachlarzProjekt reread;
    // A fresh project gets the defaults before reading, so the person count compared comes from
    // the file.
    GF_WachlarzProjekt::SetDefaultsZQ(reread, true);
    ASSERT_TRUE(ExchangeBookSettingsZQ(reread, true, file, true));
    EXPECT_EQ(reread.Persons.Count(), gProjekt->Persons.Count());
}

TEST_F(ChartWindowFilesTest, AFailedFirstSaveKeepsTheProjectsTemporaryPhotos)
{
    AddFamily(1);
    const QString photos = CommandLineProject();
    const QString id = gProjekt->TempFolderId;
    const QString projects = gProjectsFolder;
    // A file where the projects folder should be: nothing can be written there.
    WriteFile(m_temp.filePath(QStringLiteral("zajete")), QDateTime::currentDateTime());
    // Pointing the projects folder below a plain file means no folder can be made there, so the
    // save fails.
    gProjectsFolder = m_temp.filePath(QStringLiteral("zajete/Projekty"));
    window->SetModified(true);
    Ask.Texts = {QStringLiteral("Plakat")};
    window->ZXapiszProjekt();
    // The folder is restored right away, so the retry below can succeed.
    gProjectsFolder = projects;
    EXPECT_EQ(Ask.Messages.size(), 1) << "the failure is told";
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(gProjekt->KsiegaFileName.isEmpty()) << "the project still has no file";
    // A failed save must keep the temporary id, because the photos are found through it.
    EXPECT_EQ(gProjekt->TempFolderId, id);
    EXPECT_EQ(ProjectMultimediaFolder(gProjekt, gProjekt->KsiegaFileName, false), photos)
        << "the photos are still found";

    Ask.Texts = {QStringLiteral("Plakat")};
    window->ZXapiszProjekt();
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(QFile::exists(gDataFolder + QStringLiteral("Multimedia/files_Plakat/local_portret.jpg")))
        << "the next save moves them with the project";
}

TEST_F(ChartWindowFilesTest, TheFirstSaveMovesThePhotosIntoAFolderLeftByAnEarlierProject)
{
    AddFamily(1);
    const QString photos = CommandLineProject();
    const QString target = gDataFolder + QStringLiteral("Multimedia/files_Plakat");
    // Files from an earlier project already fill the target folder. One of them has the same name
    // as the project's photo.
    WriteFile(target + QStringLiteral("/stary.jpg"), QDateTime::currentDateTime(), "stary");
    WriteFile(target + QStringLiteral("/local_portret.jpg"), QDateTime::currentDateTime(), "stary portret");
    window->SetModified(true);
    Ask.Texts = {QStringLiteral("Plakat")};
    window->ZXapiszProjekt();
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    // The photo written by CommandLineProject holds x, so this shows the new photo replaced the
    // old one of the same name.
    EXPECT_EQ(ReadAll(target + QStringLiteral("/local_portret.jpg")), QStringLiteral("x"))
        << "the project's own photo replaces the old one";
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/stary.jpg")));
    EXPECT_FALSE(QFileInfo::exists(photos));
}

TEST_F(ChartWindowFilesTest, CancellingTheNamePromptKeepsTheProjectUnsaved)
{
    gProjekt->KsiegaFileName.clear();
    window->SetModified(true);
    // std::nullopt makes the name prompt act as cancelled.
    Ask.Texts = {std::nullopt};
    window->ZXapiszProjekt();
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(gProjekt->KsiegaFileName.isEmpty());
}

TEST_F(ChartWindowFilesTest, ThePdfIsWrittenIntoTheBooksFolderAndOpened)
{
    AddFamily(2);
    Open();
    // The first argument is the print-order flag. The second controls opening the PDF, as the test
    // below shows: with false nothing is opened.
    ASSERT_TRUE(window->ShowAsPdf(false, true));
    const QString pdf = gBooksFolder + QStringLiteral("/Nowakowie.pdf");
    EXPECT_EQ(window->LastPdfFile, pdf);
    EXPECT_TRUE(ReadAll(pdf).startsWith(QStringLiteral("%PDF")));
    EXPECT_EQ(Desktop.Opened, QStringList{pdf});
    EXPECT_FALSE(gProjekt->PosterPrintVersion);
}

TEST_F(ChartWindowFilesTest, ThePdfLeavesTheSelectionOnTheSameFrame)
{
    AddFamily(2);
    // Empty frames are kept so that frame (1, 1) exists and can be selected.
    gProjekt->SkipEmptyFrames = false;
    Open();
    // Both the plain PDF and the print-order PDF must leave the selection on the proband frame.
    for (const bool forPrintOrder : {false, true}) {
        SCOPED_TRACE(forPrintOrder);
        view->SetSelected(FrameIndex(1, 1));
        ASSERT_TRUE(window->ShowAsPdf(forPrintOrder, false));
        const FrameObject* selected = HitRect(*gWachlarzDraw, view->Selected);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->Kind, 1);
        EXPECT_EQ(selected->Number, 1) << "still the proband, whom Enter edits";
    }
}

TEST_F(ChartWindowFilesTest, AnUnsavedProjectIsSavedBeforeItsPdf)
{
    AddFamily(0);
    Open();
    gProjekt->KsiegaFileName.clear();
    // Answering No to saving first means no PDF is made. Answering Yes with a name saves the
    // project, and its PDF takes that name.
    Ask.Answers = {Prompter::Answer::No};
    EXPECT_FALSE(window->ShowAsPdf(false, true));
    Ask.Answers = {Prompter::Answer::Yes};
    Ask.Texts = {QStringLiteral("Plakat")};
    EXPECT_TRUE(window->ShowAsPdf(false, false));
    EXPECT_TRUE(QFile::exists(gBooksFolder + QStringLiteral("/Plakat.pdf")));
    EXPECT_TRUE(Desktop.Opened.isEmpty());
}

TEST_F(ChartWindowFilesTest, ThePrintOrderGetsThePdfItsLengthAndSize)
{
    AddFamily(1);
    Open();
    QString pdf;
    QString size;
    // OnModal stands in for the order dialog and reads what the window passed to it. Rejecting the
    // dialog lets the test check that the temporary PDF is removed afterwards.
    OnModal = [&](QDialog& dialog) {
        auto& order = dynamic_cast<TFormZlecenieWydruku&>(dialog);
        pdf = order.PdfFile;
        EXPECT_TRUE(QFile::exists(pdf));
        size = order.SizeText;
        EXPECT_EQ(order.PrintLengthCm, int(gWachlarzDraw->PrintLength));
        return int(QDialog::Rejected);
    };
    window->Zamwwydruk1Click();
    ASSERT_EQ(modalRuns, 1);
    // The order's PDF goes in gTempFolder, not gBooksFolder.
    EXPECT_EQ(pdf, gTempFolder + QStringLiteral("Nowakowie.pdf"));
    EXPECT_FALSE(QFile::exists(pdf)) << "the order's copy goes with the order";
    EXPECT_EQ(size, PosterSizeText(gProjekt->FrameOutW, gProjekt->FrameOutH));
    EXPECT_GT(gWachlarzDraw->PrintLength, 0.0);
}

// A poster that cannot be made, or not written, leaves the PDF made before as it was.
TEST_F(ChartWindowFilesTest, AFailedExportKeepsTheOldPdf)
{
    struct Case {
        const char* name;
        bool forPrintOrder;
        std::function<void()> spoil;
        const char* message;
    };
    // The sheet and inner frame are set to 20 by 15, and the window must report the sheet as too
    // small.
    const auto tooSmall = [] {
        gProjekt->Szerokosc = gProjekt->FrameInW = 20;
        gProjekt->Wysokosc = gProjekt->FrameInH = 15;
    };
    // An outer size of 120 by 100 matches no plotter roll, which matters only for the print order.
    const auto noRoll = [] {
        gProjekt->FrameOutW = 120;
        gProjekt->FrameOutH = 100;
    };
    // The books folder turned read-only; root writes there all the same, so for root the
    // folder is given a file where its parent folder should be.
    const auto refusingFolder = [this] {
        // The write probe tells the two cases apart. When writing fails, the read-only folder
        // already refuses writes. When writing works, as for root, the probe is removed and the
        // books folder is moved below a plain file.
        ASSERT_TRUE(QFile::setPermissions(gBooksFolder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(gBooksFolder + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return;
        probe.remove();
        const QString blocker = m_temp.filePath(QStringLiteral("not-a-folder"));
        WriteFile(blocker, QDateTime::currentDateTime());
        gBooksFolder = blocker + QStringLiteral("/books");
    };
    const Case cases[] = {{"the sheet is too small", false, tooSmall, "ZQ_ARKUSZ_ZA_MALY"},
                          {"no roll fits the print", true, noRoll, "ZQ_BRAK_DOPASOWANIA_DO_ROLKI_PLOTERA"},
                          {"the folder refuses the write", false, refusingFolder, nullptr}};
    AddFamily(1);
    Open();
    const QString booksFolder = gBooksFolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Folder and permissions are restored at the start of each case, because the previous case
        // may have changed them.
        gBooksFolder = booksFolder;
        QFile::setPermissions(gBooksFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PDF sits where this case would write: the temp folder for a print order, the
        // books folder otherwise.
        const QString old = (c.forPrintOrder ? gTempFolder : gBooksFolder + u'/') + QStringLiteral("Nowakowie.pdf");
        WriteFile(old, QDateTime::currentDateTime(), "%PDF-1.4 the poster made before");
        GF_WachlarzProjekt& p = *gProjekt;
        // The six sizes are saved before spoil and restored at the end, so each case starts from
        // the same poster.
        const auto sizes = std::tuple{p.Szerokosc, p.Wysokosc, p.FrameInW, p.FrameInH, p.FrameOutW, p.FrameOutH};
        c.spoil();
        Ask.Messages.clear();
        Desktop.Opened.clear();
        EXPECT_FALSE(window->ShowAsPdf(c.forPrintOrder, true));
        EXPECT_EQ(ReadAll(old), QStringLiteral("%PDF-1.4 the poster made before"));
        // Only the old PDF may match the name. Any other matching file would be a leftover part of
        // the failed export.
        EXPECT_EQ(QDir(QFileInfo(old).path()).entryList(QDir::Files).filter(QStringLiteral("Nowakowie")),
                  QStringList{QStringLiteral("Nowakowie.pdf")}) << "no part of the new one is left";
        ASSERT_EQ(Ask.Messages.size(), 1);
        if (c.message)
            EXPECT_EQ(Ask.Messages.first(), LangText(c.message));
        else
            EXPECT_TRUE(Ask.Messages.first().startsWith(LangText("ZQ_PLAKAT_BLAD_ZAPISU").section(u'(', 0, 0)))
                << qPrintable(Ask.Messages.first());
        EXPECT_TRUE(Desktop.Opened.isEmpty()) << "the old poster is not shown as the new one";
        std::tie(p.Szerokosc, p.Wysokosc, p.FrameInW, p.FrameInH, p.FrameOutW, p.FrameOutH) = sizes;
    }
    gBooksFolder = booksFolder;
    QFile::setPermissions(gBooksFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With everything restored the export works and replaces the old placeholder. The size check
    // shows the replacement is a real poster.
    EXPECT_TRUE(window->ShowAsPdf(false, true));
    EXPECT_TRUE(ReadAll(booksFolder + QStringLiteral("/Nowakowie.pdf")).startsWith(QStringLiteral("%PDF")));
    EXPECT_GT(QFileInfo(booksFolder + QStringLiteral("/Nowakowie.pdf")).size(), 1000) << "replaced when whole";
}

TEST_F(ChartWindowFilesTest, ThePosterSizeNamesItsPaper)
{
    // A default-constructed QLocale copies the current default, which is set back at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    struct Case {
        double width;
        double height;
        const char* text;
    };
    // The Polish locale gives comma decimals. Landscape A sizes get their paper name. Portrait A1
    // and non-A sizes get a trailing space instead.
    for (const Case& c : {Case{84.1, 59.4, "84,10cm x 59,40 cm (A1)"}, Case{59.4, 84.1, "59,40cm x 84,10 cm "},
                          Case{118.9, 84.1, "118,90cm x 84,10 cm (A0)"}, Case{42.0, 29.7, "42,00cm x 29,70 cm (A3)"},
                          Case{100.0, 70.0, "100,00cm x 70,00 cm "}})
        EXPECT_EQ(PosterSizeText(c.width, c.height), QString::fromUtf8(c.text));
    // PaperSizeName takes millimetres, so 594 by 420 is A2.
    EXPECT_EQ(PaperSizeName(594, 420, false), QStringLiteral("A2"));
    QLocale::setDefault(saved);
}

TEST_F(ChartWindowFilesTest, OwnDefaultsHoldTheLayoutOnly)
{
    AddFamily(1);
    gProjekt->HeaderText = QStringLiteral("Ród Nowaków");
    gProjekt->ProbanKsiegaMalzenska = false;
    Open();
    // Saving the own defaults must write only the layout, with no persons and no header text.
    Item("Zapiszustawieniaprojektujakodomylneustawieniadlanowychprojektw1")->trigger();
    const QString saved = ReadAll(TFormDrzewo::OwnDefaultsFile());
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_FALSE(saved.contains(QStringLiteral("Nowak"))) << "no persons";
    EXPECT_FALSE(saved.contains(QStringLiteral("Ród Nowaków"))) << "no header text";
    window->PopupMenuEdycjaObiektuPopup();
    EXPECT_TRUE(Item("Wczytajdomylneustawieniawasne1")->isEnabled());

    const int persons = gProjekt->Persons.Count();
    // Yes confirms loading the own defaults. The persons stay and the window is marked modified.
    Ask.Answers = {Prompter::Answer::Yes};
    Item("Wczytajdomylneustawieniawasne1")->trigger();
    EXPECT_EQ(gProjekt->Persons.Count(), persons) << "loading keeps the persons";
    EXPECT_TRUE(window->IsModified());

    gProjekt->HeaderText = QStringLiteral("Ród Nowaków");
    Ask.Answers = {Prompter::Answer::Yes};
    // N6 resets to the edition's defaults but keeps both the persons and the header text.
    Item("N6")->trigger();
    EXPECT_EQ(gProjekt->Persons.Count(), persons) << "the edition's defaults keep the persons";
    EXPECT_EQ(gProjekt->HeaderText, QStringLiteral("Ród Nowaków")) << "and the texts";

    // The first delete gets No and keeps the file. The second gets Yes and removes it, after which
    // the load item is disabled.
    Ask.Answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    Item("Usudomylneustawieniawasne1")->trigger();
    EXPECT_TRUE(QFile::exists(TFormDrzewo::OwnDefaultsFile())) << "No keeps the file";
    Item("Usudomylneustawieniawasne1")->trigger();
    EXPECT_FALSE(QFile::exists(TFormDrzewo::OwnDefaultsFile()));
    window->PopupMenuEdycjaObiektuPopup();
    EXPECT_FALSE(Item("Wczytajdomylneustawieniawasne1")->isEnabled());
}

TEST_F(ChartWindowFilesTest, OwnDefaultsThatCannotBeReadAreNotReportedAsLoaded)
{
    AddFamily(1);
    Open();
    // A folder at the defaults file's path makes reading fail. The message must name that path,
    // and the project stays unmodified.
    ASSERT_TRUE(QDir().mkpath(TFormDrzewo::OwnDefaultsFile()));
    Ask.Answers = {Prompter::Answer::Yes};
    Item("Wczytajdomylneustawieniawasne1")->trigger();
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_TRUE(Ask.Messages.first().contains(TFormDrzewo::OwnDefaultsFile())) << qPrintable(Ask.Messages.first());
    EXPECT_FALSE(window->IsModified());
}

TEST_F(ChartWindowFilesTest, HelpOpensThePosterPageOfTheMakersSite)
{
    const QString saved = gServiceAddresses.OnlineHelp;
    // With no help address the user gets the no-address message and nothing opens.
    gServiceAddresses.OnlineHelp.clear();
    Item("PomocPDF1")->trigger();
    EXPECT_EQ(Ask.Messages, QStringList{LangText("MSG_HTTP_NO_ADDRESS")});
    gServiceAddresses.OnlineHelp = QStringLiteral("https://example.org/pomoc/ksiega?wersja=2");
    // With an address set, the window opens its own help page on that host. The path and query of
    // the given address are not used.
    Item("PomocPDF1")->trigger();
    EXPECT_EQ(Desktop.Opened, QStringList{QStringLiteral("https://example.org/pomoc-techniczna/pomoc-ostrelle/")});
    gServiceAddresses.OnlineHelp = saved;
}

TEST_F(ChartWindowFilesTest, SettingsCommandsOpenTheirTabAndRedrawWhenAccepted)
{
    AddFamily(1);
    Open();
    chart.Accept = false;
    Item("Herb1")->trigger();
    EXPECT_FALSE(window->IsModified());
    chart.Accept = true;
    chart.Background = true;
    Item("Kolory1")->trigger();
    // chart.Modes logs each mode the settings window was opened in: 3 for Herb1, then 0 for
    // Kolory1.
    EXPECT_EQ(chart.Modes, (std::vector<int>{3, 0}));
    EXPECT_TRUE(window->IsModified());
    Ask.Answers = {Prompter::Answer::Yes};
    // After a Yes, the delete-all command removes every person from the project.
    Item("Usuwszystkiedane1")->trigger();
    EXPECT_EQ(gProjekt->Persons.Count(), 0);
}

TEST_F(ChartWindowFilesTest, ClosingUnsavedAsksAndRemovesOnlyItsOwnTemporaryPhotos)
{
    struct Case {
        const char* name;
        Prompter::Answer answer;
        bool commandLine;   // the project carries a real UUID
        bool closes;
        bool photosStay;
    };
    const Case cases[] = {
        {"No drops a command-line project's photos", Prompter::Answer::No, true, true, false},
        {"Cancel keeps window and photos", Prompter::Answer::Cancel, true, false, true},
        {"No never touches a folder not named by a UUID", Prompter::Answer::No, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString other = gDataFolder + QStringLiteral("Multimedia/files_Kowalscy");
        WriteFile(other + QStringLiteral("/local_a.jpg"), QDateTime::currentDateTime());
        QString photos;
        if (c.commandLine) {
            // For the UUID case, CommandLineProject makes the project with its UUID photo folder.
            photos = CommandLineProject();
        } else {
            gProjekt->KsiegaFileName.clear();
            // Kowalscy is not a UUID, so closing with No must not delete that folder even though
            // it is the project's.
            gProjekt->TempFolderId = QStringLiteral("Kowalscy");
            photos = other;
        }
        window->show();
        window->SetModified(true);
        Ask.Answers = {c.answer};
        // The single answer to the close question decides whether the window closes and whether
        // the photos are deleted.
        window->close();
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(QFileInfo::exists(photos), c.photosStay);
        EXPECT_TRUE(QFile::exists(other + QStringLiteral("/local_a.jpg"))) << "another project's photos";
        // Clearing the modified flag lets the final close go through without a question, so each
        // case starts closed.
        window->SetModified(false);
        window->close();
    }
}

TEST_F(ChartWindowFilesTest, YesOnClosingSavesAndStaysWhenTheNameIsCancelled)
{
    gProjekt->KsiegaFileName.clear();
    window->show();
    window->SetModified(true);
    Ask.Answers = {Prompter::Answer::Yes};
    // Yes to saving, then cancelling the name prompt, keeps the window open. A second Yes with a
    // name saves and closes.
    Ask.Texts = {std::nullopt};
    window->close();
    EXPECT_TRUE(window->isVisible());
    Ask.Answers = {Prompter::Answer::Yes};
    Ask.Texts = {QStringLiteral("Nowy plakat")};
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(ProjectFile(QStringLiteral("Nowy plakat"))));
}

TEST_F(ChartWindowFilesTest, FirstActivationImportsACommandLineProject)
{
    gProjekt->FromCommandLine = true;
    gProjekt->KsiegaFileName.clear();
    gProjekt->VXGEDCOMFileName = QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged");
    gProjekt->GEDCOM_ID = QStringLiteral("I1");
    Open();
    // chart.Imports records each import as the proband id and the data file.
    ASSERT_EQ(chart.Imports.size(), 1u);
    EXPECT_EQ(chart.Imports[0].first, gProjekt->ProbantID);
    EXPECT_NE(gProjekt->ProbantID, -1);
    EXPECT_EQ(chart.Imports[0].second, gProjekt->VXGEDCOMFileName);
    // The command-line flag is cleared after the import, and the project is marked modified and
    // drawn.
    EXPECT_FALSE(gProjekt->FromCommandLine);
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(view->HasPageImage());
}

TEST_F(ChartWindowFilesTest, AnImportThatFailsAfterTheDataLoadedLeavesTheWindowOpen)
{
    gProjekt->FromCommandLine = true;
    gProjekt->KsiegaFileName.clear();
    gProjekt->VXGEDCOMFileName = QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged");
    gProjekt->GEDCOM_ID = QStringLiteral("I1");
    chart.ImportSucceeds = false;
    Open();
    // Events are processed so that any close the window queues during activation takes effect
    // before the checks.
    QApplication::processEvents();
    ASSERT_EQ(chart.Imports.size(), 1u);
    EXPECT_TRUE(window->isVisible()) << "the user can import again from the window";
    EXPECT_FALSE(gProjekt->FromCommandLine) << "the request is not repeated at the next opening";
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(view->HasPageImage());
}

TEST_F(ChartWindowFilesTest, FirstActivationClosesWhenTheDataOrTheNewProjectFails)
{
    struct Case {
        const char* name;
        bool commandLine;
        const char* file;
        const char* gedcomId;
        const char* message;
    };
    const Case cases[] = {
        {"missing data file", true, "/nie/ma/takiego.ged", "I1", "BLAD_WCZYTANIA_DANYCH"},
        {"unknown proband", true, LM_SAMPLES_DIR "/nowakowie.ged", "I999", "BRAK_DANYCH_PROBANTA_W_PLIKU"},
        {"new project cancelled", false, "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ask.Messages.clear();
        chart.Modes.clear();
        // With Accept false, the new-project settings (mode 10) are cancelled in the third case.
        chart.Accept = false;
        gProjekt->FromCommandLine = c.commandLine;
        gProjekt->KsiegaFileName.clear();
        gProjekt->VXGEDCOMFileName = QString::fromUtf8(c.file);
        gProjekt->GEDCOM_ID = QString::fromUtf8(c.gedcomId);
        Open();
        QApplication::processEvents();
        // Each failure must close the window as rejected without importing anything. The data
        // cases show their load message, and the cancelled case shows it opened mode 10.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_TRUE(chart.Imports.empty());
        if (c.message)
            EXPECT_TRUE(Ask.Messages.contains(gLangManager->GetText(QString::fromLatin1(c.message))));
        else
            EXPECT_EQ(chart.Modes, std::vector<int>{10});
    }
}

} // namespace
