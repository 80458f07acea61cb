// A project is the file it was opened from: copies, numbered names, damaged files and
// renames, each checked against the files on disk before and after.
#include "DesignerTestSupport.h"

#include "platform/PdfTestTools.h"

#include "foundation/ProjectSettingsBook.h"
#include "foundation/Utilfunction.h"
#include "windows/Managerunit.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTreeWidget>

using namespace windowtest;

namespace {

// Every file under the data folder with its bytes.
QMap<QString, QByteArray> FilesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), pdftest::ReadAll(path));
    }
    return files;
}

class ProjectFilesTest : public DesignerFixture {
protected:
    void SetUp() override
    {
        Open();
        manager = std::make_unique<TFormManager>(Seams);
        manager->ShowEditingWindow = [this] {
            ++openings;
            designer->show();
            QApplication::processEvents();
        };
        manager->FormActivate();
    }

    // A blank book saved under name, with the name inside and a PDF of its own.
    void WriteBlankBook(const QString& name, const QString& inside)
    {
        GF_WachlarzProjekt book;
        GF_WachlarzProjekt::SetDefaults(book, true);
        book.KsiegaFileName = inside;
        book.DanePrzodkowTypKsiegi = 1;
        book.DanePrzodkowPustaKsiegaProbant = QStringLiteral("Zofia Nowak");
        book.DanePrzodkowPustaKsiegaProbantPlec = 0;
        ASSERT_TRUE(ExchangeBookSettings(book, false, ProjectFile(name), true));
        WriteFile(Pdf(name), QDateTime::currentDateTime(), "księga " + name.toUtf8());
    }

    // Clicks a button of the projects list with the named project selected.
    void ClickForProject(const char* button, const QString& name)
    {
        manager->RefreshLists();
        auto* list = manager->findChild<QTreeWidget*>(QStringLiteral("ListViewProjekty"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(3) == name)
                list->setCurrentItem(list->topLevelItem(i));
        }
        manager->findChild<QPushButton*>(QLatin1String(button))->click();
    }
    void OpenFromList(const QString& name) { ClickForProject("AdvGlowButtonOtworz", name); }
    void Rename(const QString& from, const QString& to)
    {
        Ask.Texts = {to, std::nullopt};
        ClickForProject("AdvGlowButtonZmien", from);
    }

    std::unique_ptr<TFormManager> manager;
    int openings = 0;
};

} // namespace

TEST_F(ProjectFilesTest, ACopiedProjectSavesToItselfAndMakesItsOwnBook)
{
    WriteBlankBook(QStringLiteral("Księga Zofii"), QStringLiteral("Księga Zofii"));
    ASSERT_TRUE(QFile::copy(ProjectFile(QStringLiteral("Księga Zofii")), ProjectFile(QStringLiteral("Księga Zofii (kopia)"))));
    const auto before = FilesUnder(gDataFolder);

    OpenFromList(QStringLiteral("Księga Zofii (kopia)"));
    ASSERT_EQ(openings, 1);
    EXPECT_TRUE(designer->windowTitle().endsWith(QStringLiteral("[Księga Zofii (kopia)]"))) << qPrintable(designer->windowTitle());
    const bool index = !Box("ShowPageIndeks")->isChecked();
    Box("ShowPageIndeks")->setChecked(index);
    designer->RunAction(3);
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));

    const auto after = FilesUnder(gDataFolder);
    const QString original = QDir(gDataFolder).relativeFilePath(ProjectFile(QStringLiteral("Księga Zofii")));
    const QString copy = QDir(gDataFolder).relativeFilePath(ProjectFile(QStringLiteral("Księga Zofii (kopia)")));
    const QString originalPdf = QDir(gDataFolder).relativeFilePath(Pdf(QStringLiteral("Księga Zofii")));
    EXPECT_EQ(after.value(original), before.value(original)) << "the original project is untouched";
    EXPECT_EQ(after.value(originalPdf), before.value(originalPdf)) << "so is its book";
    EXPECT_NE(after.value(copy), before.value(copy)) << "the copy holds the change";
    EXPECT_EQ(pdftest::ReadAll(Pdf(QStringLiteral("Księga Zofii (kopia)"))), StandInBytes);
    EXPECT_EQ(Desktop.Opened, QStringList{Pdf(QStringLiteral("Księga Zofii (kopia)"))});
    GF_WachlarzProjekt reread;
    GF_WachlarzProjekt::SetDefaults(reread, true);
    ASSERT_TRUE(ExchangeBookSettings(reread, true, ProjectFile(QStringLiteral("Księga Zofii (kopia)")), true));
    EXPECT_EQ(reread.ShowPageIndeks, index);
}

TEST_F(ProjectFilesTest, NumberedNamesNeverReuseAProjectThatExists)
{
    Show();
    struct Case {
        const char* name;
        int taken;  // projects "base", "base (2)" ... "base (taken)" exist
    };
    for (const Case& c : {Case{"Jan Nowak", 100}, Case{"Anna Nowak", 200}}) {
        const QString base = QString::fromUtf8(c.name);
        WriteProject(base);
        for (int n = 2; n <= c.taken; ++n)
            WriteProject(base + QStringLiteral(" (") + QString::number(n) + u')');
        const auto before = FilesUnder(gProjectsFolder);

        Ask.Answers = {Prompter::Answer::Yes};
        MakeBlankBook(base);
        const QString next = base + QStringLiteral(" (") + QString::number(c.taken + 1) + u')';
        EXPECT_EQ(gProjekt->KsiegaFileName, next);
        ASSERT_TRUE(designer->SaveBookProject(true));
        const auto after = FilesUnder(gProjectsFolder);
        EXPECT_EQ(after.size(), before.size() + 1);
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << qPrintable(it.key());
        EXPECT_TRUE(QFile::exists(ProjectFile(next)));
    }
}

TEST_F(ProjectFilesTest, AnUnreadableProjectIsToldAndNeitherOpenedNorRenamed)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QString text = QStringLiteral("Project_KsiegaFileName=Księga\r\nProject_ProbantID=4\r\n");
    const Case cases[] = {
        {"losowe bajty", QByteArray::fromHex("9fd841003d0000dc7f130a00e2ffff")},
        {"zapisany jako UTF-8", text.toUtf8()},
        {"pusty", QByteArray()},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        WriteFile(ProjectFile(name), QDateTime::currentDateTime(), c.bytes);
        WriteFile(gDataFolder + QStringLiteral("Multimedia/files_") + name + QStringLiteral("/a.jpg"), QDateTime::currentDateTime());
        const auto before = FilesUnder(gDataFolder);
        Ask.Messages.clear();
        openings = 0;

        OpenFromList(name);
        EXPECT_EQ(openings, 0) << c.name;
        ASSERT_EQ(Ask.Messages.size(), 1) << c.name;
        EXPECT_TRUE(Ask.Messages.first().contains(ProjectFile(name))) << qPrintable(Ask.Messages.first());
        EXPECT_TRUE(gProjekt->ProjectFile.isEmpty());

        Rename(name, name + QStringLiteral(" nowy"));
        ASSERT_EQ(Ask.Messages.size(), 2) << c.name;
        EXPECT_EQ(FilesUnder(gDataFolder), before) << c.name;
    }
}

TEST_F(ProjectFilesTest, ARenameWhosePhotoFolderCannotMoveChangesNothing)
{
    WriteProject(QStringLiteral("Stary"));
    WriteFile(gDataFolder + QStringLiteral("Multimedia/files_Stary/a.jpg"), QDateTime::currentDateTime());
    // A folder of the new name is there already: moving onto it would mix two projects' photos.
    WriteFile(gDataFolder + QStringLiteral("Multimedia/files_Nowy/b.jpg"), QDateTime::currentDateTime());
    const auto before = FilesUnder(gDataFolder);
    Rename(QStringLiteral("Stary"), QStringLiteral("Nowy"));
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_TRUE(Ask.Messages.first().contains(QStringLiteral("files_Nowy"))) << qPrintable(Ask.Messages.first());
    EXPECT_EQ(FilesUnder(gDataFolder), before);

    QDir(gDataFolder + QStringLiteral("Multimedia/files_Nowy")).removeRecursively();
    Ask.Messages.clear();
    Rename(QStringLiteral("Stary"), QStringLiteral("Nowy"));
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    EXPECT_TRUE(QFile::exists(ProjectFile(QStringLiteral("Nowy"))));
    EXPECT_TRUE(QFile::exists(gDataFolder + QStringLiteral("Multimedia/files_Nowy/a.jpg")));
}
