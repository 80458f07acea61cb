#include "ChartSettingsTestSupport.h"

#include "foundation/LangManager.h"
#include "windows/ProjectPhotoFolder.h"

#include <QTemporaryDir>
#include <QUuid>

using namespace charttest;

namespace {

class ChartImportTest : public ChartSettingsFixture {
protected:
    // Picks the file and the proband through the import tab and runs "Wczytaj dane".
    bool ImportThroughTab(const QString& file, const QString& probandGiven)
    {
        window->PrepareMode(20);
        Child<QLineEdit>("AdvEditPlikVXGedcom")->setText(file);
        gVXBaza->OpenDataFile(file, false, QString());  // where the chooser looks the name up
        chooser.Answers.push_back(IdOf(probandGiven));
        Child<QPushButton>("AdvGlowButtonWybierzProbant")->click();
        Child<QPushButton>("AdvGlowButtonGeneruj")->click();
        return window->Accepted();
    }

    // A GEDCOM file of a couple (I1, I2) with the children of the given counts in unions
    // F1, F2 ... (the second union with another wife), written into the scratch folder.
    QString BigFamily(const QList<int>& childrenPerUnion)
    {
        QString text = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Adam /Duda/\n1 SEX M\n");
        int nextChild = 100;
        QString families;
        for (int u = 0; u < childrenPerUnion.size(); ++u) {
            const int wife = 2 + u;
            text += QStringLiteral("1 FAMS @F%1@\n").arg(u + 1);
            families += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I1@\n1 WIFE @I%2@\n").arg(u + 1).arg(wife);
            for (int c = 0; c < childrenPerUnion[u]; ++c)
                families += QStringLiteral("1 CHIL @I%1@\n").arg(nextChild++);
        }
        for (int u = 0; u < childrenPerUnion.size(); ++u)
            text += QStringLiteral("0 @I%1@ INDI\n1 NAME Ewa%2 /Duda/\n1 SEX F\n1 FAMS @F%3@\n").arg(2 + u).arg(u + 1).arg(u + 1);
        int child = 100;
        for (int u = 0; u < childrenPerUnion.size(); ++u) {
            for (int c = 0; c < childrenPerUnion[u]; ++c, ++child)
                text += QStringLiteral("0 @I%1@ INDI\n1 NAME Dziecko%1 /Duda/\n1 SEX M\n1 FAMC @F%2@\n").arg(child).arg(u + 1);
        }
        text += families + QStringLiteral("0 TRLR\n");
        const QString path = scratch.filePath(QStringLiteral("duda%1.ged").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    QTemporaryDir scratch;

private:
    int m_files = 0;
};

struct ViewCase {
    const char* file;
    PosterView view;
    const char* proband;
    QList<int> unionAnswers;
    QStringList type1First;   // the first persons of Type 1 and 2 (the centre)
    QStringList type2First;
    QStringList type3;
};

TEST_F(ChartImportTest, EachViewTakesTheAncestorsAndItsCentreFromTheSampleFamily)
{
    const QStringList none;
    const ViewCase cases[] = {
        // A woman chosen for a couple: her husband becomes person 1 of Type 1.
        {"nowakowie.ged", PosterView::Couple, "Katarzyna", {}, {"1 Piotr Andrzej"}, {"1 Katarzyna"}, {"1 Zofia", "2 Jan"}},
        {"nowakowie.vx8", PosterView::Couple, "Piotr Andrzej", {}, {"1 Piotr Andrzej"}, {"1 Katarzyna"}, {"1 Zofia", "2 Jan"}},
        {"nowakowie.ged", PosterView::Proband, "Piotr Andrzej", {0}, {"1 Piotr Andrzej"}, none, {"1 Zofia", "2 Jan"}},
        // "Projekt bez dzieci probanta".
        {"nowakowie.ged", PosterView::Proband, "Piotr Andrzej", {1}, {"1 Piotr Andrzej"}, none, none},
        {"nowakowie.vx8", PosterView::Siblings, "Piotr Andrzej", {}, {"1 Piotr Andrzej"}, none, {"1 Piotr Andrzej", "2 Anna"}},
        {"nowakowie.ged", PosterView::Siblings, "Zofia", {}, {"1 Zofia"}, none, {"1 Zofia", "2 Jan"}},
        // Without parents: the proband alone, no siblings row.
        {"nowakowie.ged", PosterView::Siblings, "Katarzyna", {}, {"1 Katarzyna"}, none, none},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.proband);
        SetPosterView(*gProjekt, c.view);
        host.UnionAnswers.assign(c.unionAnswers.begin(), c.unionAnswers.end());
        ASSERT_TRUE(ImportThroughTab(SampleFile(c.file), QString::fromUtf8(c.proband)));
        EXPECT_TRUE(chooser.Single);
        EXPECT_EQ(Given(1).mid(0, 1), c.type1First);
        EXPECT_EQ(Given(2).mid(0, 1), c.type2First);
        EXPECT_EQ(Given(3), c.type3);
        if (c.proband != std::string("Katarzyna") || c.view == PosterView::Couple) {
            EXPECT_GT(Given(1).size(), 4) << "the ancestors of the centre are on the poster";
        }
        EXPECT_EQ(gProjekt->DanePrzodkowMaxGeneration, c.view == PosterView::Couple ? 5 : 6);
        EXPECT_EQ(Child<QLineEdit>("AdvEditProbant")->text().isEmpty(), false);
        EXPECT_TRUE(host.Messages.isEmpty()) << qPrintable(host.Messages.join(u'|'));
    }
}

struct LimitCase {
    PosterView view;
    QList<int> children;
    QList<int> unionAnswers;
    const char* proband;
    int expectedType3;
    const char* message;
};

TEST_F(ChartImportTest, TheLayoutLimitsCutTheChildrenAndTellItOnce)
{
    const LimitCase cases[] = {
        {PosterView::Couple, {8}, {}, "Adam", 7, "LABEL_MAX_IMPORT_CHILDREN"},
        // All children of two unions of four: 1-4 from the first, 5-7 from the second.
        {PosterView::Proband, {4, 4}, {2}, "Adam", 7, "LABEL_MAX_IMPORT_CHILDREN"},
        {PosterView::Proband, {7}, {0}, "Adam", 7, nullptr},
        {PosterView::Siblings, {7}, {}, "Dziecko103", 6, "LABEL_MAX_IMPORT_SIBLINGS"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.expectedType3);
        host.Messages.clear();
        SetPosterView(*gProjekt, c.view);
        host.UnionAnswers.assign(c.unionAnswers.begin(), c.unionAnswers.end());
        ASSERT_TRUE(ImportThroughTab(BigFamily(c.children), QString::fromUtf8(c.proband)));
        const QStringList children = Given(3);
        ASSERT_EQ(children.size(), c.expectedType3);
        EXPECT_EQ(children.first(), QStringLiteral("1 Dziecko100"));
        EXPECT_EQ(children.last(), QStringLiteral("%1 Dziecko%2").arg(c.expectedType3).arg(99 + c.expectedType3));
        EXPECT_EQ(host.Messages, c.message ? QStringList{LangText(c.message)} : QStringList{});
    }
}

TEST_F(ChartImportTest, AnImportThatStopsKeepsTheOldPosterPersons)
{
    ZQ_Osoba old;
    old.Numer = 1;
    old.Type = 1;
    old.Imie = QStringLiteral("Stary");
    gProjekt->Persons.Add(old);
    gProjekt->ProbantID = 77;

    // The couple's second half fails to load after the husband's side was built.
    SetPosterView(*gProjekt, PosterView::Couple);
    host.FailLoad = 2;
    EXPECT_FALSE(ImportThroughTab(SampleFile("nowakowie.ged"), QStringLiteral("Piotr Andrzej")));
    EXPECT_EQ(host.Loads, 2);
    ASSERT_EQ(gProjekt->Persons.Count(), 1);
    EXPECT_EQ(gProjekt->Persons.At(0).Imie, QStringLiteral("Stary"));
    EXPECT_EQ(gProjekt->ProbantID, 77);
    EXPECT_EQ(gProjekt->ProbandSpouseId, -1);

    // A proband without a union cannot make a couple.
    host.FailLoad = 0;
    EXPECT_FALSE(ImportThroughTab(SampleFile("nowakowie.ged"), QStringLiteral("Zofia")));
    EXPECT_EQ(host.Messages.last(), LangText("BLAD_USTAWIEN_DRZEWO_PRZODKOW_WIDOK_MALZENSKI"));
    EXPECT_EQ(gProjekt->Persons.At(0).Imie, QStringLiteral("Stary"));

    // No proband chosen: nothing happens.
    window->ChosenProbandId = -1;
    Child<QPushButton>("AdvGlowButtonGeneruj")->click();
    EXPECT_EQ(Ask.Messages.last(), LangText("MSG_SELECT_PROBANT_ZQ"));
    EXPECT_EQ(gProjekt->Persons.Count(), 1);
}

TEST_F(ChartImportTest, TheUnionQuestionsReadTheChosenFileWhateverWasLoadedSince)
{
    SetPosterView(*gProjekt, PosterView::Proband);
    window->PrepareMode(20);
    Child<QLineEdit>("AdvEditPlikVXGedcom")->setText(SampleFile("nowakowie.ged"));
    gVXBaza->OpenDataFile(SampleFile("nowakowie.ged"), false, QString());
    chooser.Answers.push_back(IdOf(QStringLiteral("Piotr Andrzej")));
    Child<QPushButton>("AdvGlowButtonWybierzProbant")->click();
    // Another window loads another file before "Wczytaj dane".
    gVXBaza->OpenDataFile(BigFamily({3}), false, QString());
    host.UnionAnswers.push_back(0);
    Child<QPushButton>("AdvGlowButtonGeneruj")->click();
    ASSERT_TRUE(window->Accepted());
    ASSERT_EQ(host.Asked.size(), 1);
    EXPECT_EQ(Given(1).mid(0, 1), QStringList{"1 Piotr Andrzej"});
    EXPECT_EQ(Given(3), (QStringList{"1 Zofia", "2 Jan"}));
}

TEST_F(ChartImportTest, TheProbandChoiceNeedsAnExistingFile)
{
    window->PrepareMode(20);
    Child<QPushButton>("AdvGlowButtonWybierzProbant")->click();
    Child<QLineEdit>("AdvEditPlikVXGedcom")->setText(scratch.filePath(QStringLiteral("brak.ged")));
    Child<QPushButton>("AdvGlowButtonWybierzProbant")->click();
    ASSERT_EQ(Ask.Messages.size(), 2);
    EXPECT_EQ(Ask.Messages[0], LangText("BRAK_PLIKU_DANYCH"));
    EXPECT_TRUE(Ask.Messages[1].contains(QStringLiteral("brak.ged")));
    EXPECT_EQ(chooser.Shown, 0);

    // A new file forgets the proband and asks for one; cancelling the chooser keeps none.
    Ask.Files.push_back(SampleFile("nowakowie.ged"));
    window->ChosenProbandId = 5;
    Child<QPushButton>("AdvGlowButton8")->click();
    EXPECT_EQ(chooser.Shown, 1);
    EXPECT_EQ(window->ChosenProbandId, -1);
    EXPECT_EQ(Child<QLineEdit>("AdvEditPlikVXGedcom")->text(), SampleFile("nowakowie.ged"));
}

TEST_F(ChartImportTest, TheTrevmoorProgramsFileIsTakenFromItsSettingsFile)
{
    window->PrepareMode(20);
    gVXSettingsFile = scratch.filePath(QStringLiteral("vx8.ini"));
    Child<QPushButton>("AdvGlowButtonPobierzZVX")->click();
    EXPECT_EQ(Ask.Messages, QStringList{LangText("BRAK_PLIKU_Z_VX")});
    EXPECT_EQ(chooser.Shown, 0);

    // The Trevmoor program writes its settings in its own code page, not in UTF-8.
    const QString data = scratch.filePath(QStringLiteral("Kowalsk\u00f3w.ged"));
    ASSERT_TRUE(QFile::copy(SampleFile("nowakowie.ged"), data));
    QFile ini(gVXSettingsFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Dane]\r\nBaza=" + data.toLatin1() + "\r\n");
    ini.close();
    window->ChosenProbandId = 5;
    Child<QPushButton>("AdvGlowButtonPobierzZVX")->click();
    EXPECT_EQ(Child<QLineEdit>("AdvEditPlikVXGedcom")->text(), data);
    EXPECT_EQ(chooser.Prepared, data);
    EXPECT_EQ(chooser.Shown, 1);
    EXPECT_EQ(window->ChosenProbandId, -1);
}

TEST_F(ChartImportTest, TheCommandLineImportNeverShowsTheWindowAndNamesItsPhotoFolderByAUuid)
{
    SetPosterView(*gProjekt, PosterView::Proband);
    gProjekt->KsiegaFileName.clear();
    gProjekt->TempFolderId.clear();
    gVXBaza->OpenDataFile(SampleFile("nowakowie.ged"), false, QString());
    const int piotr = IdOf(QStringLiteral("Piotr Andrzej"));
    host.UnionAnswers.push_back(0);
    ASSERT_TRUE(window->ImportFromCommandLine(piotr, SampleFile("nowakowie.ged")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Accepted());
    EXPECT_EQ(Given(3), (QStringList{"1 Zofia", "2 Jan"}));
    EXPECT_FALSE(QUuid::fromString(gProjekt->TempFolderId).isNull()) << qPrintable(gProjekt->TempFolderId);

    // A file that does not load: told by the host, nothing changes.
    host.FailLoad = host.Loads + 1;
    EXPECT_FALSE(window->ImportFromCommandLine(piotr, SampleFile("nowakowie.ged")));
    EXPECT_FALSE(window->Accepted());
    EXPECT_EQ(Given(3), (QStringList{"1 Zofia", "2 Jan"}));
}

TEST_F(ChartImportTest, OnlyTheUuidFolderOfAProjectNeverSavedIsDeleted)
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    struct FolderCase {
        QString tempId;
        QString file;
        bool deleted;
    };
    const FolderCase cases[] = {
        {uuid, QString(), true},
        {uuid, QStringLiteral("/projekty/Nowakowie.qzq"), false},  // saved: its folder is its name's
        {QStringLiteral("Nowakowie"), QString(), false},            // another project's folder
        {QStringLiteral("../Multimedia"), QString(), false},
        {QString(), QString(), false},
    };
    const QString multimedia = gDataFolder + QStringLiteral("Multimedia/");
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.tempId));
        for (const QString& name : {uuid, QStringLiteral("Nowakowie")}) {
            QDir().mkpath(multimedia + QStringLiteral("files_") + name);
            QFile photo(multimedia + QStringLiteral("files_") + name + QStringLiteral("/local_a.jpg"));
            ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        }
        gProjekt->TempFolderId = c.tempId;
        gProjekt->KsiegaFileName = c.file;
        EXPECT_EQ(RemoveTemporaryPhotoFolder(*gProjekt), c.deleted);
        EXPECT_EQ(QFileInfo::exists(multimedia + QStringLiteral("files_") + uuid), !c.deleted);
        EXPECT_TRUE(QFileInfo::exists(multimedia + QStringLiteral("files_Nowakowie/local_a.jpg")));
        EXPECT_TRUE(QFileInfo::exists(multimedia));
    }
}

} // namespace
