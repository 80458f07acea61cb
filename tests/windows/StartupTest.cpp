#include "WindowTestSupport.h"

#include "foundation/LangManager.h"
#include "foundation/Miniaturyunit.h"
#include "windows/DesktopSeams.h"
#include "windows/Managerunit.h"
#include "windows/Oprogramieunit.h"
#include "windows/ProgramSettings.h"
#include "windows/QtTranslations.h"

#include <QFileDialog>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QUuid>

using namespace windowtest;

TEST(StartupEdition, TheExecutablesNameChoosesTheEditionAndAnUnknownNameIsLindmarrow)
{
    const struct {
        const char* name;
        const char* code;
        const char* language;
    } cases[] = {{"lindmarrow", "JW", "PL"}, {"Fenwarden", "XF", "PL"}, {"OSTRELLE", "ZQ", "PL"},
                 {"zqen", "ZQ", "EN"},       {"zqde", "ZQ", "DE"},      {"Ostrelle2", "JW", "PL"},
                 {"a.out", "JW", "PL"}};
    for (const auto& c : cases) {
        const EditionInfo edition = StartupEdition(QStringLiteral("/opt/bin/") + QLatin1String(c.name));
        EXPECT_EQ(edition.Code, QLatin1String(c.code)) << c.name;
        EXPECT_EQ(edition.Language, QLatin1String(c.language)) << c.name;
    }
}

class StartupTest : public ProgramFixture {};

TEST_F(StartupTest, AnUnknownNameGetsLindmarrowsNameFoldersAndCaption)
{
    Start(QStringLiteral("a.out"));
    EXPECT_EQ(gProgramName, u"Lindmarrow");
    EXPECT_TRUE(gDefaultDataFolder.endsWith(QStringLiteral("/Lindmarrow/")));
    EXPECT_TRUE(gSettingsFile.endsWith(QStringLiteral("/korvello/lindmarrow/Lindmarrow.ini")));
    TFormManager window(Seams);
    EXPECT_EQ(window.windowTitle(), u"Lindmarrow v. 2.11.2.0");
}

TEST_F(StartupTest, OstrelleInEnglishNamesItsFoldersInEnglishAndGathersLoosePdfs)
{
    Start(QStringLiteral("zqen"));
    EXPECT_EQ(gLangManager->CurrentLanguage, u"EN");
    EXPECT_TRUE(gProjectsFolder.endsWith(QStringLiteral("/Projects")));
    const QDateTime time(QDate(2024, 1, 1), QTime(9, 0));
    WriteFile(gDataFolder + QStringLiteral("plakat.pdf"), time, "new");
    WriteFile(gDataFolder + QStringLiteral("stary.pdf"), time, "loose");
    WriteFile(gBooksFolder + QStringLiteral("/stary.pdf"), time, "kept");

    TFormManager window(Seams);
    window.RefreshLists();
    auto* pdfs = window.findChild<QTreeWidget*>(QStringLiteral("ListViewPDF"));
    EXPECT_EQ(pdfs->topLevelItemCount(), 2);
    EXPECT_TRUE(QFile::exists(gBooksFolder + QStringLiteral("/plakat.pdf")));
    QFile kept(gBooksFolder + QStringLiteral("/stary.pdf"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    EXPECT_TRUE(QFile::exists(gDataFolder + QStringLiteral("stary.pdf")));
}

TEST_F(StartupTest, AboutWindowShowsTheRunningEditionOnly)
{
    Start(QStringLiteral("zqen"));
    TFormOProgramie about;
    about.FormActivate();
    EXPECT_EQ(about.windowTitle(), u"Ostrelle v. 1.6.0.0");
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("HTMLabelOstrelle"))->isVisibleTo(&about));
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("ImageZQ"))->isVisibleTo(&about));
    EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("HTMLabelPrzodki"))->isVisibleTo(&about));
    EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("HTMLabelPotomki"))->isVisibleTo(&about));
}

TEST_F(StartupTest, ADataFolderThatCannotBeMadeIsReportedAndAnotherAsked)
{
    ASSERT_TRUE(StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask));
    WriteFile(m_temp.filePath(QStringLiteral("blocker")), QDateTime::currentDateTime());
    gDataFolder = m_temp.filePath(QStringLiteral("blocker/data/"));
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
    Ask.Folders = {m_temp.filePath(QStringLiteral("chosen"))};
    ASSERT_TRUE(StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask));
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_TRUE(Ask.Messages.first().startsWith(QStringLiteral("Nie można utworzyć folderu do przechowywania danych!")));
    EXPECT_EQ(gDataFolder, m_temp.filePath(QStringLiteral("chosen/")));

    gDataFolder = m_temp.filePath(QStringLiteral("blocker/data/"));
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
    EXPECT_FALSE(StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask));
}

// Prepared pictures of a run that did not end normally stay in the data folder's Temp; the next
// start removes them, and keeps a running run's, the photos of a project not saved yet, the
// print order's poster and whatever else lies there.
TEST_F(StartupTest, TheNextStartRemovesThePicturesARunLeftBehind)
{
    ASSERT_TRUE(StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask));
    gDataFolder = m_temp.filePath(QStringLiteral("data/"));
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
    const QString temp = m_temp.filePath(QStringLiteral("data/Temp/"));
    const auto run = [] { return QStringLiteral("run-") + QUuid::createUuid().toString(QUuid::WithoutBraces); };
    const auto picture = [] { return QStringLiteral("file_temp_unique_") + QUuid::createUuid().toString().toUpper() + QStringLiteral(".jpg"); };
    const QDateTime now = QDateTime::currentDateTime();
    const QString ended = run();
    WriteFile(temp + ended + u'/' + picture(), now);
    WriteFile(temp + picture(), now);
    const QString running = run();
    QLockFile runningLock(temp + running + QStringLiteral(".lock"));
    runningLock.setStaleLockTime(0);
    ASSERT_TRUE(runningLock.tryLock(0));
    WriteFile(temp + running + u'/' + picture(), now);
    WriteFile(temp + QStringLiteral("Nowakowie.pdf"), now);
    const QString photos = m_temp.filePath(QStringLiteral("data/Multimedia/files_")) + QUuid::createUuid().toString();
    WriteFile(photos + QStringLiteral("/zdjęcie.jpg"), now);

    ASSERT_TRUE(StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask));
    ASSERT_EQ(gTempFolder, temp);
    EXPECT_FALSE(QFileInfo::exists(temp + ended));
    EXPECT_EQ(QDir(temp + running).entryList(QDir::Files).size(), 1) << "a running run keeps its pictures";
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("Nowakowie.pdf")));
    EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("/zdjęcie.jpg")));
    EXPECT_EQ(QDir(temp).entryList({QStringLiteral("file_temp_unique_*")}, QDir::Files).size(), 1)
        << "loose pictures stay while another run is running";

    runningLock.unlock();
    ASSERT_TRUE(StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask));
    const QStringList left = QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("Nowakowie.pdf")}) << qPrintable(left.join(u' '));
    // this run's pictures go to a folder of its own
    const QString prepared = PreparedPicturesFolder();
    EXPECT_TRUE(prepared.startsWith(temp + QStringLiteral("run-"))) << qPrintable(prepared);
    EXPECT_TRUE(QFileInfo(prepared).isDir());
    gDataFolder = gDefaultDataFolder;
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
}

// A data folder that is there but takes no files is named as unusable, not as one to be made.
TEST_F(StartupTest, ADataFolderThatCannotBeWrittenIsNamedAsUnusable)
{
    ASSERT_TRUE(StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask));
    const QString readOnly = m_temp.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(readOnly).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    gDataFolder = readOnly + u'/';
    ASSERT_TRUE(ProgramSettingsLoadSave(false));
    Ask.Folders = {m_temp.filePath(QStringLiteral("chosen"))};
    const bool started = StartProgram(m_temp.filePath(QStringLiteral("bin/lindmarrow")), Ask);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(started);
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_EQ(Ask.Messages.first(), QStringLiteral("Nie można używać folderu do przechowywania danych: nie da się w nim zapisywać plików!\n[")
                                        + readOnly + u']');
    EXPECT_EQ(gDataFolder, m_temp.filePath(QStringLiteral("chosen/")));
}

// The folder chooser that follows a refused data folder comes before the main window is made;
// it speaks the program's language all the same, as the one of the settings window does.
TEST_F(StartupTest, TheFolderChooserAfterARefusedDataFolderSpeaksTheProgramsLanguage)
{
    // the real chooser; everything else as scripted
    class Chooser : public ScriptedPrompter {
    public:
        QString ChooseFolder(const QString& title, const QString& start) override
        {
            return DialogPrompter().ChooseFolder(title, start);
        }
    };
    const struct {
        const char* executable;
        QStringList buttons;
    } cases[] = {{"lindmarrow", {QStringLiteral("&Wybierz"), QStringLiteral("Anuluj")}},
                 {"zqen", {QStringLiteral("&Choose"), QStringLiteral("Cancel")}}};
    // Qt's own texts, as a new process has them
    const auto english = qScopeGuard([] { InstallQtTranslations(QStringLiteral("EN")); });
    InstallQtTranslations(QStringLiteral("EN"));
    for (const auto& c : cases) {
        const QString executable = m_temp.filePath(QStringLiteral("bin/")) + QLatin1String(c.executable);
        ASSERT_TRUE(StartProgram(executable, Ask)) << c.executable;
        WriteFile(m_temp.filePath(QStringLiteral("blocker")), QDateTime::currentDateTime());
        gDataFolder = m_temp.filePath(QStringLiteral("blocker/data/"));
        ASSERT_TRUE(ProgramSettingsLoadSave(false)) << c.executable;

        Chooser chooser;
        QStringList buttons;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                    buttons << button->text();
                if (QLatin1String(c.executable) == u"lindmarrow")
                    SaveScreenshot(*dialog, QStringLiteral("TFormManager-FolderDialog1"));
                dialog->reject();
                timer.stop();
                return;
            }
        });
        timer.start(10);
        EXPECT_FALSE(StartProgram(executable, chooser)) << c.executable << ": the chooser was cancelled";
        gDataFolder = gDefaultDataFolder;
        ASSERT_TRUE(ProgramSettingsLoadSave(false));
        ASSERT_EQ(chooser.Messages.size(), 1) << c.executable;
        for (const QString& text : c.buttons)
            EXPECT_TRUE(buttons.contains(text)) << c.executable << ": " << qPrintable(buttons.join(u' '));
    }
}
