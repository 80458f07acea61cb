#include "WindowTestSupport.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/ProjectIdentity.h"
#include "foundation/ProjectSettingsBook.h"
#include "windows/Managerunit.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace windowtest;

namespace {

QStringList Column(QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

void ClickHeader(QTreeWidget* list, int column)
{
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

void Select(QTreeWidget* list, const QString& name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(3) == name)
            list->setCurrentItem(list->topLevelItem(i));
    }
}

class ManagerTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        const QDateTime base(QDate(2024, 3, 1), QTime(10, 0));
        WriteProject(QStringLiteral("Beta"), base);
        WriteProject(QStringLiteral("alfa"), base.addDays(2));
        WriteProject(QStringLiteral("Gamma"), base.addDays(-5));
        WriteFile(gProjectsFolder + QStringLiteral("/other.xfq"), base);
        WriteFile(gBooksFolder + QStringLiteral("/Księga.pdf"), base);
        window = std::make_unique<TFormManager>(Seams);
        window->ShowEditingWindow = [this] { ++editorOpenings; };
        window->FormActivate();
        projects = window->findChild<QTreeWidget*>(QStringLiteral("ListViewProjekty"));
        pdfs = window->findChild<QTreeWidget*>(QStringLiteral("ListViewPDF"));
        ASSERT_TRUE(projects && pdfs);
    }

    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(QLatin1String(name)); }

    std::unique_ptr<TFormManager> window;
    QTreeWidget* projects = nullptr;
    QTreeWidget* pdfs = nullptr;
    int editorOpenings = 0;
};

} // namespace

TEST_F(ManagerTest, ListsShowTheEditionsFilesNewestFirstAndHeaderClicksResort)
{
    window->show();
    window->resize(1200, 700);
    QApplication::processEvents();
    // "Nazwa" reaches the list's right edge at any width.
    for (QTreeWidget* list : {projects, pdfs}) {
        EXPECT_EQ(list->header()->sectionViewportPosition(3) + list->header()->sectionSize(3), list->viewport()->width());
    }
    EXPECT_EQ(Column(projects, 3), (QStringList{"alfa", "Beta", "Gamma"}));
    EXPECT_EQ(Column(projects, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(projects, 2).first(), u"2024-03-03 10:00");
    EXPECT_EQ(Column(pdfs, 3), QStringList{QStringLiteral("Księga")});

    ClickHeader(projects, 2);
    EXPECT_EQ(window->ProjectsSortCode, 1);
    EXPECT_EQ(Column(projects, 3), (QStringList{"Gamma", "Beta", "alfa"}));
    EXPECT_EQ(Column(projects, 1), (QStringList{"1", "2", "3"}));
    ClickHeader(projects, 3);
    EXPECT_EQ(window->ProjectsSortCode, 2);
    ClickHeader(projects, 3);
    EXPECT_EQ(window->ProjectsSortCode, 12);
    EXPECT_EQ(window->PdfSortCode, 11);
}

TEST_F(ManagerTest, ButtonsFollowTheSelection)
{
    // The first row of each list is selected for real, not only drawn so.
    EXPECT_EQ(projects->selectedItems().size(), 1);
    EXPECT_EQ(projects->selectedItems().first()->text(3), u"alfa");
    EXPECT_TRUE(Button("AdvGlowButtonOtworz")->isEnabled());
    EXPECT_TRUE(Button("AdvGlowButtonPDFOtworz")->isEnabled());
    // A refresh keeps the row chosen; with none chosen the buttons are off.
    Select(projects, QStringLiteral("Gamma"));
    window->RefreshLists();
    EXPECT_EQ(projects->selectedItems().first()->text(3), u"Gamma");
    projects->clearSelection();
    pdfs->clearSelection();
    EXPECT_FALSE(Button("AdvGlowButtonOtworz")->isEnabled());
    EXPECT_FALSE(Button("AdvGlowButtonPDFOtworz")->isEnabled());
    Select(projects, QStringLiteral("Beta"));
    EXPECT_TRUE(Button("AdvGlowButtonOtworz")->isEnabled());
    EXPECT_TRUE(Button("AdvGlowButtonZmien")->isEnabled());
    Select(pdfs, QStringLiteral("Księga"));
    EXPECT_TRUE(Button("AdvGlowButtonPDFUsun")->isEnabled());
    Button("AdvGlowButtonPDFOtworz")->click();
    EXPECT_EQ(Desktop.Opened, QStringList{gBooksFolder + QStringLiteral("/Księga.pdf")});
}

TEST_F(ManagerTest, RenameRefusesBadNamesAndAsksAgain)
{
    struct Case {
        const char* typed;
        const char* message;  // a fragment of the message shown, or nullptr for none
    };
    const Case cases[] = {
        {"   ", "nie może być pusta"},
        {"a/b", "[\\ / : * ? \" < > | ]"},
        {"alfa", "[alfa] został już utworzony"},
    };
    for (const Case& c : cases) {
        Ask.Messages.clear();
        Select(projects, QStringLiteral("Beta"));
        Ask.Texts = {QString::fromUtf8(c.typed), std::nullopt};
        Button("AdvGlowButtonZmien")->click();
        ASSERT_EQ(Ask.Messages.size(), 1) << c.typed;
        EXPECT_TRUE(Ask.Messages.first().contains(QString::fromUtf8(c.message))) << qPrintable(Ask.Messages.first());
        EXPECT_TRUE(QFile::exists(ProjectFile(QStringLiteral("Beta"))));
    }
    Select(projects, QStringLiteral("Beta"));
    Ask.Texts = {QStringLiteral("Beta")};
    Button("AdvGlowButtonZmien")->click();
    EXPECT_EQ(Column(projects, 3), (QStringList{"alfa", "Beta", "Gamma"}));
}

TEST_F(ManagerTest, RenameMayChangeOnlyTheLetterCase)
{
    Select(projects, QStringLiteral("Beta"));
    Ask.Texts = {QStringLiteral("BETA")};
    Button("AdvGlowButtonZmien")->click();
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    EXPECT_TRUE(QFile::exists(ProjectFile(QStringLiteral("BETA"))));
    EXPECT_FALSE(QFile::exists(ProjectFile(QStringLiteral("Beta"))));
}

TEST_F(ManagerTest, RenameMovesTheFileItsBookNameAndItsMultimediaFolder)
{
    WriteFile(gDataFolder + QStringLiteral("Multimedia/files_Beta/photo.jpg"), QDateTime::currentDateTime());
    window->RefreshLists();
    const QString identity = ProjectIdentityOfFile(ProjectFile(QStringLiteral("Beta")));
    ASSERT_FALSE(identity.isEmpty());

    Select(projects, QStringLiteral("Beta"));
    Ask.Texts = {QStringLiteral("  Kronika Nowaków  ")};
    Button("AdvGlowButtonZmien")->click();

    EXPECT_TRUE(Ask.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(ProjectFile(QStringLiteral("Beta"))));
    EXPECT_TRUE(Column(projects, 3).contains(QStringLiteral("Kronika Nowaków")));
    EXPECT_TRUE(QFile::exists(gDataFolder + QStringLiteral("Multimedia/files_Kronika Nowaków/photo.jpg")));
    GF_WachlarzProjekt reread;
    GF_WachlarzProjekt::SetDefaults(reread, true);
    ExchangeBookSettings(reread, true, ProjectFile(QStringLiteral("Kronika Nowaków")), true);
    EXPECT_EQ(reread.KsiegaFileName, u"Kronika Nowaków");
    EXPECT_EQ(reread.ProjektID, identity) << "the same project under another name";
}

TEST_F(ManagerTest, DeleteAsksAndRemovesTheProjectWithItsMultimediaFiles)
{
    const QString media = gDataFolder + QStringLiteral("Multimedia/files_Gamma");
    WriteFile(media + QStringLiteral("/a.jpg"), QDateTime::currentDateTime());

    Select(projects, QStringLiteral("Gamma"));
    Ask.Answers = {Prompter::Answer::No};
    Button("AdvGlowButtonUsun")->click();
    EXPECT_TRUE(QFile::exists(ProjectFile(QStringLiteral("Gamma"))));
    EXPECT_TRUE(Ask.Questions.first().contains(QStringLiteral("[Gamma.jwq]")));

    Ask.Answers = {Prompter::Answer::Yes};
    Button("AdvGlowButtonUsun")->click();
    EXPECT_FALSE(QFile::exists(ProjectFile(QStringLiteral("Gamma"))));
    EXPECT_FALSE(QDir(media).exists());
    EXPECT_EQ(Column(projects, 3), (QStringList{"alfa", "Beta"}));

    Select(pdfs, QStringLiteral("Księga"));
    Ask.Answers = {Prompter::Answer::Yes};
    Button("AdvGlowButtonPDFUsun")->click();
    EXPECT_EQ(pdfs->topLevelItemCount(), 0);
}

TEST_F(ManagerTest, CommandLineMakesANewProjectOnce)
{
    struct Case {
        QStringList arguments;
        int openings;
        int probandId;
        QString gedcomId;
        bool family;
        bool siblings;
    };
    const Case cases[] = {
        {{"NEWPROJECT", "VX", "/data/rodzina.vx"}, 0, -1, QString(), false, false},
        {{"NEWPROJECT", "VX", "/data/rodzina.vx", "12", "FAMILY"}, 1, 12, QString(), true, false},
        {{"OTHER", "VX", "/data/rodzina.vx", "12"}, 1, -1, QString(), false, false},
        {{"NEWPROJECT", "GEDCOM", "/data/rodzina.ged", "@I7@", "SIBLINGS"}, 1, -1, "@I7@", false, true},
    };
    for (const Case& c : cases) {
        editorOpenings = 0;
        window->Arguments = c.arguments;
        window->TimerAutoCreateProjectTimer();
        EXPECT_EQ(editorOpenings, c.openings) << qPrintable(c.arguments.join(u' '));
        if (c.openings == 0)
            continue;
        EXPECT_EQ(gProjekt->ProbantID, c.probandId);
        EXPECT_EQ(gProjekt->GEDCOM_ID, c.gedcomId);
        EXPECT_EQ(gProjekt->ProbanKsiegaMalzenska, c.family);
        EXPECT_EQ(gProjekt->ProbantAddRodzenstwo, c.siblings);
        const bool request = c.arguments.first() == u"NEWPROJECT";
        EXPECT_EQ(gProjekt->FromCommandLine, request);
        EXPECT_EQ(window->CmdCommand.isEmpty(), request);
    }
}

TEST_F(ManagerTest, ABadProbandNumberIsReportedAndDropped)
{
    window->Arguments = {"NEWPROJECT", "VX", "/data/rodzina.vx", "dwanaście"};
    window->TimerAutoCreateProjectTimer();
    EXPECT_EQ(editorOpenings, 0);
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_TRUE(Ask.Messages.first().contains(QStringLiteral("[dwanaście]")));
    Button("AdvGlowButtonNowyProjekt")->click();
    EXPECT_EQ(editorOpenings, 1);
    EXPECT_FALSE(gProjekt->FromCommandLine);
}
