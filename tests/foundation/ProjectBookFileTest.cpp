/*
 * Checks how a book project's settings are written to and read back from its settings file, how
 * project identities are kept and found, and what resets restore. Each test works on the fixture's
 * project in a temporary folder. ExchangeBookSettings reads a file into a project when its second
 * argument is true and writes one when it is false; its last argument says whether the identity
 * lines travel. Files are key=value lines that tests write with WriteLines and read back with
 * Lines or Bytes. Loading is checked against hand-made and damaged files as well as against files
 * the code saved itself.
 */
#include "ProjectTestFixture.h"

#include "foundation/ProjectDefaults.h"
#include "foundation/ProjectIdentity.h"
#include "foundation/ProjectSettingsBook.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace {

using projecttest::ProjectFixture;

// Adds Customise to the project fixture, so round-trip tests start from a project that differs
// from the defaults in texts, numbers, reals, colours, attribute entries, text pages and
// background.
class BookFile : public ProjectFixture {
protected:
    // Changes settings of every kind away from their defaults.
    void Customise(GF_WachlarzProjekt& p)
    {
        p.KsiegaFileName = QStringLiteral("Kowalscy");
        p.ProbantID = 42;
        p.ProbantText = QStringLiteral("Jan Kowalski (1900-1970)");
        p.GEDCOM_ID = QStringLiteral("@I42@");
        p.Szerokosc = 14.8;
        p.PageMarginLeft = 0.35;
        p.ShowPageStatystyka = false;
        // Line breaks in the introduction text; the file stores them as marks.
        p.PageCoverInfo = QStringLiteral("a\r\nb\r\nc");
        p.HeaderFontColor = 0x123456;
        // The tenth graph colour, written under the key Kolory_10 because the keys count from 1.
        p.PageSchematGraficznyKolory[9] = 255;
        // Attribute entry 3. The round trip checks its label and its applies-to value of 2.
        p.VXAtr[2] = GF_VXAtr{QStringLiteral("Zawód"), QStringLiteral("Zawod"), 2, true};
        // The count matches the two names and two files below, so the loader's cap on pages leaves
        // all of them.
        p.PageDodatkoweStronyPlikiNum = 2;
        p.DodatkoweStronyNames = {QStringLiteral("Wspomnienia"), QStringLiteral("Listy")};
        p.DodatkoweStronyFiles = {QStringLiteral("#{A}.txt"), QStringLiteral("#{B}.txt")};
        p.Tlo.Maska = 45;
        p.DanePrzodkowMaxGeneration = 8;
        p.DanePrzodkowPustaKsiegaGenerationNum = 12;
        p.PageSchematNarracyjnyPokoleniaSpaceY = 3.25;
    }
};

// One edition: its test name, the executable name that UseEdition selects it by, and the
// language-text keys of its default header and narrative-chart title.
struct EditionCase {
    const char* name;
    const char* executable;
    const char* headerKey;
    const char* narrativeKey;
};

class BookFileByEdition : public BookFile, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(BookFileByEdition, DefaultProjectHasTheFileShapeOfItsEdition)
{
    UseEdition(GetParam().executable);
    const QString with = Path("with.jwq");
    const QString without = Path("without.jwq");
    // Two saves of the same default project, one with the identity lines and one without.
    ASSERT_TRUE(ExchangeBookSettings(*project, false, with, true));
    ASSERT_TRUE(ExchangeBookSettings(*project, false, without, false));

    const QStringList lines = Lines(with);
    // A default project writes 230 lines: the 9 background lines first, then 221 project lines, so
    // lines[9] is the first project key. Without the identity, 11 fewer lines are written: 219.
    ASSERT_EQ(lines.size(), 230);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^GF_Background_"))).size(), 9);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Project_"))).size(), 221);
    EXPECT_EQ(lines.first(), QStringLiteral("GF_Background_ColorFrom=16777215"));
    EXPECT_EQ(lines[9], QStringLiteral("Project_KsiegaFileName="));
    EXPECT_EQ(lines.last(), QStringLiteral("Project_WydrukDwukartkowy=0"));
    EXPECT_EQ(Lines(without).size(), 219);
    EXPECT_TRUE(Lines(without).filter(QStringLiteral("Project_ProbantID=")).isEmpty());
    // lines[19] holds the project's identity.
    EXPECT_EQ(lines[19], QStringLiteral("Project_ProjektID=") + project->ProjektID);
    EXPECT_TRUE(Lines(without).filter(QStringLiteral("Project_ProjektID=")).isEmpty());

    // Reals are written with '#' as the decimal mark: 29.7 becomes 29#7.
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_Szerokosc=21")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_Wysokosc=29#7")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_HeaderText=") + LangText(GetParam().headerKey)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_PageSchematNarracyjnyTitle=") + LangText(GetParam().narrativeKey)));
    // Fonts are written as face, size and a style word in Polish.
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_PageIndeksFont=Segoe Print, 36pt, pogrubienie")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_PageTitleSentecjaFont=Segoe Print, 18pt, pochylenie")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_VXGEDCOMFileName=/home/user/rodzina.xml")));
    // Exactly ten graph colours are written, numbered 1 to 10, and no eleventh.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(lines.filter(QStringLiteral("Project_PageSchematGraficznyKolory_%1=").arg(n)).size(), 1) << n;
    EXPECT_TRUE(lines.filter(QStringLiteral("Kolory_11")).isEmpty());
    // The older photo key is never written; OlderPhotoKeyDecidesAndIsNeverWritten checks this
    // after a load.
    EXPECT_TRUE(lines.filter(QStringLiteral("PageSchematNarracyjnyPokazZdjecia=")).isEmpty());
}

TEST_P(BookFileByEdition, SavingALoadedProjectGivesBackTheSameBytes)
{
    UseEdition(GetParam().executable);
    Customise(*project);
    const QString first = Path("first.jwq");
    ASSERT_TRUE(ExchangeBookSettings(*project, false, first, true));

    // A fresh project, reset in full, then loaded from the customised file with its identity.
    GF_WachlarzProjekt other;
    GF_WachlarzProjekt::SetDefaults(other, true);
    ExchangeBookSettings(other, true, first, true);
    const QString second = Path("second.jwq");
    ASSERT_TRUE(ExchangeBookSettings(other, false, second, true));
    // Saving what was loaded must give the same bytes. So every key written is also read, and no
    // value changes its written form on the way.
    EXPECT_EQ(Bytes(first), Bytes(second));

    EXPECT_EQ(other.ProbantID, 42);
    EXPECT_DOUBLE_EQ(other.Szerokosc, 14.8);
    EXPECT_DOUBLE_EQ(other.PageMarginLeft, 0.35);
    EXPECT_EQ(other.PageCoverInfo, QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(other.VXAtr[2].Etykieta, QStringLiteral("Zawód"));
    EXPECT_EQ(other.VXAtr[2].Dotyczy, 2);
    EXPECT_EQ(other.DodatkoweStronyFiles, project->DodatkoweStronyFiles);
    EXPECT_EQ(other.Tlo.Maska, 45);
    EXPECT_EQ(other.PageSchematGraficznyKolory[9], 255);
    EXPECT_DOUBLE_EQ(other.PageSchematNarracyjnyPokoleniaSpaceY, 3.25);
    EXPECT_EQ(other.DanePrzodkowPustaKsiegaGenerationNum, 12) << "the designer's largest blank book";
}

INSTANTIATE_TEST_SUITE_P(Editions, BookFileByEdition,
                         ::testing::Values(EditionCase{"JW", "lindmarrow", "PDF_HEADER_TEXT_JW", "PDF_SCHEMAT_NARRACYJNY_PAGE_JW"},
                                           EditionCase{"XF", "fenwarden", "PDF_HEADER_TEXT_XF", "PDF_SCHEMAT_NARRACYJNY_PAGE_XF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookFile, RealsAreReadInTheUsersLocale)
{
    project->Wysokosc = 29.7;
    const QString file = Path("locale.jwq");
    ASSERT_TRUE(ExchangeBookSettings(*project, false, file, false));
    // The file was written under the fixture's locale and is read under US English. Its '#'
    // decimal mark reads back as 29.7 either way.
    testsupport::ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    GF_WachlarzProjekt other;
    ExchangeBookSettings(other, true, file, false);
    EXPECT_DOUBLE_EQ(other.Wysokosc, 29.7);
}

TEST_F(BookFile, OlderFileWithoutGenerationSpacingKeepsTheDefault)
{
    const QString file = Path("older-spacing.jwq");
    // The file holds only the older title spacing key, written as a whole number; it reads as 3.0.
    WriteLines(file, {QStringLiteral("Project_PageSchematNarracyjnyTitleSpaceY=3")});
    project->PageSchematNarracyjnyPokoleniaSpaceY = 5.0;
    // The reset brings the generation spacing back from 5.0 to its default of 2.0. The load finds
    // no key for it and leaves it there.
    GF_WachlarzProjekt::SetDefaults(*project, false);
    ExchangeBookSettings(*project, true, file, false);
    EXPECT_DOUBLE_EQ(project->PageSchematNarracyjnyTitleSpaceY, 3.0);
    EXPECT_DOUBLE_EQ(project->PageSchematNarracyjnyPokoleniaSpaceY, 2.0);
}

TEST_F(BookFile, IdentityTravelsOnlyWhenAsked)
{
    Customise(*project);
    const QString file = Path("identity.jwq");
    ASSERT_TRUE(ExchangeBookSettings(*project, false, file, true));

    GF_WachlarzProjekt other;
    GF_WachlarzProjekt::SetDefaults(other, true);
    other.ProbantID = 7;
    other.KsiegaFileName = QStringLiteral("moja");
    // Loading without the identity keeps the project's own ProbantID and KsiegaFileName but still
    // takes the other settings, such as the width 14.8.
    ExchangeBookSettings(other, true, file, false);
    EXPECT_EQ(other.ProbantID, 7);
    EXPECT_EQ(other.KsiegaFileName, QStringLiteral("moja"));
    EXPECT_DOUBLE_EQ(other.Szerokosc, 14.8);
}

// A project is known by its identity, never by a path: an older file without one gets one
// at its next save and keeps it from then on; a text that is no UUID counts as none.
TEST_F(BookFile, AProjectKeepsItsIdentityAndAnOlderOneGetsOneAtItsNextSave)
{
    const QString identity = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    struct Case {
        const char* name;
        const char* line;  // the identity line of the file; nullptr: none
        QString kept;      // empty: a new identity
    };
    // The second case holds the same UUID in braces and capitals, and it is kept in plain
    // lower-case form.
    const Case cases[] = {
        {"its own", "Project_ProjektID=0f8fad5b-d9cb-469f-a165-70867728950e", identity},
        {"in braces and upper case", "Project_ProjektID={0F8FAD5B-D9CB-469F-A165-70867728950E}", identity},
        {"an older file", nullptr, QString()},
        {"empty", "Project_ProjektID=", QString()},
        {"no UUID", "Project_ProjektID=/home/anna/Dokumenty/Lindmarrow/Projekty/Nowak.jwq", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Path("identity.jwq");
        QStringList lines = {QStringLiteral("Project_KsiegaFileName=Nowak")};
        if (c.line)
            lines << QString::fromLatin1(c.line);
        WriteLines(file, lines);
        // ProjectIdentityOfFile reads the identity without loading the project and gives it in
        // that plain form. It gives an empty text when the line is missing, empty or not a UUID.
        EXPECT_EQ(ProjectIdentityOfFile(file), c.kept);

        // A full reset makes a new identity; the load replaces it when the file has a usable one
        // of its own.
        GF_WachlarzProjekt::SetDefaults(*project, true);
        const QString madeAtReset = project->ProjektID;
        ASSERT_TRUE(ExchangeBookSettings(*project, true, file, true));
        const QString loaded = project->ProjektID;
        // ProjectIdentityText gives the loaded identity back unchanged, so what was loaded is
        // already in normal form.
        EXPECT_EQ(ProjectIdentityText(loaded), loaded);
        // With no usable identity in the file, the project ends up with a new one, which is
        // neither empty nor the identity of the first case.
        if (c.kept.isEmpty()) {
            EXPECT_FALSE(loaded.isEmpty());
            EXPECT_NE(loaded, identity);
        } else {
            EXPECT_EQ(loaded, c.kept);
        }
        // Saving writes the identity the load settled on, so a file that had none now has one.
        ASSERT_TRUE(ExchangeBookSettings(*project, false, file, true));
        EXPECT_EQ(ProjectIdentityOfFile(file), loaded) << "saved with the file";
        // Two rounds of full reset, load and save show that once an identity is written it stays
        // the same.
        for (int round = 0; round < 2; ++round) {
            GF_WachlarzProjekt::SetDefaults(*project, true);
            EXPECT_NE(project->ProjektID, loaded) << "a new project is another one";
            ASSERT_TRUE(ExchangeBookSettings(*project, true, file, true));
            EXPECT_EQ(project->ProjektID, loaded) << "kept from then on";
            ASSERT_TRUE(ExchangeBookSettings(*project, false, file, true));
        }
        EXPECT_FALSE(madeAtReset.isEmpty());
    }
    // A reset that keeps the book keeps its identity; a full one makes a new project.
    const QString before = project->ProjektID;
    GF_WachlarzProjekt::SetDefaults(*project, false);
    EXPECT_EQ(project->ProjektID, before);
    GF_WachlarzProjekt::SetDefaults(*project, true);
    EXPECT_NE(project->ProjektID, before);
}

TEST_F(BookFile, TheSavedProjectOfAnIdentityIsFoundInItsFolder)
{
    const QString folder = dir.filePath(QStringLiteral("Projekty"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString identity = NewProjectIdentity();
    const auto save = [&](const QString& name, const QString& projectIdentity) {
        const QString file = folder + u'/' + name;
        WriteLines(file, {QStringLiteral("Project_ProjektID=") + projectIdentity});
        return QFileInfo(file).absoluteFilePath();
    };
    save(QStringLiteral("Inna.jwq"), NewProjectIdentity());
    const QString copy = save(QStringLiteral("Kopia Nowaków.jwq"), identity);
    const QString own = save(QStringLiteral("Nowakowie.jwq"), identity);
    // Same identity but another extension, so the search for jwq files passes it by.
    save(QStringLiteral("Plakat.qzq"), identity);
    save(QStringLiteral("Zepsuty.jwq"), QStringLiteral("{nie-uuid}"));

    // Of the two jwq files with the identity, the copy sorts first by name and is returned.
    EXPECT_EQ(ProjectFileWithIdentity(folder, QStringLiteral("jwq"), identity, QString()), copy) << "the first by name";
    // The fourth argument leaves one path out, so the other file with the identity is returned.
    // The identity written in capitals still matches.
    EXPECT_EQ(ProjectFileWithIdentity(folder, QStringLiteral("jwq"), identity.toUpper(), copy), own) << "but the one left out";
    EXPECT_EQ(ProjectFileWithIdentity(folder, QStringLiteral("jwq"), NewProjectIdentity(), QString()), QString()) << "saved nowhere";
    // Nothing is found for a text that is not a UUID, for an empty identity or in a missing
    // folder. Reading the identity of a missing file gives an empty text as well.
    EXPECT_EQ(ProjectFileWithIdentity(folder, QStringLiteral("jwq"), QStringLiteral("{nie-uuid}"), QString()), QString());
    EXPECT_EQ(ProjectFileWithIdentity(folder, QStringLiteral("jwq"), QString(), QString()), QString());
    EXPECT_EQ(ProjectFileWithIdentity(dir.filePath(QStringLiteral("brak")), QStringLiteral("jwq"), identity, QString()), QString());
    EXPECT_EQ(ProjectIdentityOfFile(dir.filePath(QStringLiteral("brak.jwq"))), QString());
}

TEST_F(BookFile, OlderPhotoKeyDecidesAndIsNeverWritten)
{
    struct Case {
        const char* older;
        int expected;
    };
    // In both cases the older key's 1 or 0 decides the value over the newer Int key's 2.
    for (const Case c : {Case{"1", 1}, Case{"0", 0}}) {
        const QString file = Path("older.jwq");
        WriteLines(file, {QStringLiteral("Project_PageSchematNarracyjnyPokazZdjecia=") + QString::fromLatin1(c.older),
                          QStringLiteral("Project_PageSchematNarracyjnyPokazZdjeciaInt=2")});
        GF_WachlarzProjekt::SetDefaults(*project, true);
        ExchangeBookSettings(*project, true, file, true);
        EXPECT_EQ(project->PageSchematNarracyjnyPokazZdjeciaInt, c.expected) << c.older;
        // After a save the older key is gone from the file.
        ASSERT_TRUE(ExchangeBookSettings(*project, false, file, true));
        EXPECT_TRUE(Lines(file).filter(QStringLiteral("PageSchematNarracyjnyPokazZdjecia=")).isEmpty());
    }
}

TEST_F(BookFile, IntroductionBreaksAreStoredAsMarks)
{
    // Breaks given both as CR LF and as a bare LF.
    project->PageCoverInfo = QStringLiteral("a\r\nb\nc");
    const QString file = Path("intro.jwq");
    ASSERT_TRUE(ExchangeBookSettings(*project, false, file, true));
    // Each break is written as the mark #@#, which keeps the text on one line.
    EXPECT_TRUE(Lines(file).contains(QStringLiteral("Project_PageCoverInfo=a#@#b#@#c")));
    GF_WachlarzProjekt other;
    // The project gets five attribute entries to read into, since the loader fills only entries
    // the project already has.
    other.VXAtr.resize(5);
    ExchangeBookSettings(other, true, file, true);
    // Marks come back as CR LF, so the saved bare LF returns as CR LF.
    EXPECT_EQ(other.PageCoverInfo, QStringLiteral("a\r\nb\r\nc"));
}

TEST_F(BookFile, IntroductionMarksBecomeBreaksAlsoWithoutItsKey)
{
    const QString file = Path("nointro.jwq");
    WriteLines(file, {QStringLiteral("Project_PageCoverTitle=Wstęp")});
    // The member already holds a mark, and the file has no introduction key.
    project->PageCoverInfo = QStringLiteral("a#@#b\r\nc");
    ExchangeBookSettings(*project, true, file, true);
    // The mark is still turned into a break after loading.
    EXPECT_EQ(project->PageCoverInfo, QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(project->PageCoverTitle, QStringLiteral("Wstęp"));

    // The marks of the key, when present, win over the member's own text.
    WriteLines(file, {QStringLiteral("Project_PageCoverInfo=x#@#y")});
    ExchangeBookSettings(*project, true, file, true);
    EXPECT_EQ(project->PageCoverInfo, QStringLiteral("x\r\ny"));
}

TEST_F(BookFile, OneLineTextsCannotForgeLines)
{
    // Each one-line text hides a break followed by what looks like another key.
    project->ProbantText = QStringLiteral("Jan\r\nProject_KsiegaFileName=obca");
    project->VXAtr[0].Etykieta = QStringLiteral("Zawód\nProject_ProbantID=9");
    project->PageDodatkoweStronyPlikiNum = 1;
    project->DodatkoweStronyNames = {QStringLiteral("Listy\rProject_ShowPageIndeks=0")};
    project->DodatkoweStronyFiles = {QStringLiteral("#{A}.txt")};
    const QString file = Path("forged.jwq");
    ASSERT_TRUE(ExchangeBookSettings(*project, false, file, true));
    // Only the expected lines are written: 230 plus two for the one text page, its name and its
    // file.
    EXPECT_EQ(Lines(file).size(), 230 + 2) << "one text page";
    GF_WachlarzProjekt other;
    other.VXAtr.resize(5);
    ExchangeBookSettings(other, true, file, true);
    // None of the hidden keys took effect, and each break became a space in the text that held it.
    EXPECT_EQ(other.KsiegaFileName, QString());
    EXPECT_EQ(other.ProbantText, QStringLiteral("Jan Project_KsiegaFileName=obca"));
    EXPECT_EQ(other.ProbantID, -1);
    EXPECT_EQ(other.VXAtr[0].Etykieta, QStringLiteral("Zawód Project_ProbantID=9"));
    EXPECT_TRUE(other.ShowPageIndeks);
    EXPECT_EQ(other.DodatkoweStronyNames, QStringList{QStringLiteral("Listy Project_ShowPageIndeks=0")});
}

TEST_F(BookFile, AttributeEntriesAreThoseOfTheProject)
{
    const QString file = Path("attributes.jwq");
    // Key numbers count from 1, so VXAtr1 fills entry 0 and VXAtr3 fills entry 2. VXAtr6 has no
    // matching entry among the five and is dropped.
    WriteLines(file, {QStringLiteral("Project_VXAtr1=Zawod"), QStringLiteral("Project_VXAtr3=Wyznanie"),
                      QStringLiteral("Project_VXAtr6=Nadmiar"), QStringLiteral("Project_VXAtr2Dotyczy=9")});
    project->VXAtr[2].Etykieta = QStringLiteral("dawna");
    project->VXAtr[1].Dotyczy = 1;
    ExchangeBookSettings(*project, true, file, true);
    ASSERT_EQ(project->VXAtr.size(), 5u);
    EXPECT_EQ(project->VXAtr[0].Nazwa, QStringLiteral("Zawod"));
    EXPECT_EQ(project->VXAtr[2].Nazwa, QStringLiteral("Wyznanie"));
    // The file holds no label for entry 3, so the label set before loading stays.
    EXPECT_EQ(project->VXAtr[2].Etykieta, QStringLiteral("dawna"));
    EXPECT_EQ(project->VXAtr[1].Dotyczy, 1) << "9 is no choice of applies-to";
}

// The count written to the file, the page items the file holds, and the page names expected after
// loading. Files must come out in the same number as the names.
struct PagesCase {
    const char* name;
    const char* count;
    QStringList items;
    QStringList names;
};

class TextPages : public BookFile, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(TextPages, CountIsCappedAtThePagesTheFileHolds)
{
    const QString file = Path("pages.jwq");
    QStringList lines{QStringLiteral("Project_PageDodatkoweStronyPlikiNum=") + QString::fromLatin1(GetParam().count)};
    lines += GetParam().items;
    WriteLines(file, lines);
    // Loading twice into the same project gives the same lists, so a load replaces the earlier
    // pages rather than adding to them.
    for (int round = 0; round < 2; ++round) {
        ExchangeBookSettings(*project, true, file, true);
        EXPECT_EQ(project->DodatkoweStronyNames, GetParam().names);
        EXPECT_EQ(project->DodatkoweStronyFiles.size(), GetParam().names.size());
        EXPECT_EQ(project->PageDodatkoweStronyPlikiNum, GetParam().names.size());
    }
}

// The count is cut to the highest page number that any name or file item uses. A count of 2 with
// only page 1 gives one page. A count of 3 with items for pages 1 and 3 keeps three pages and
// leaves the missing names empty. A count of 2000000000 gives one page, and a negative count gives
// none.
INSTANTIATE_TEST_SUITE_P(
    Book, TextPages,
    ::testing::Values(
        PagesCase{"TwoPagesBothPresent", "2",
                  {QStringLiteral("Project_PageDodatkoweStronyPlikiNameItem_1=a"), QStringLiteral("Project_PageDodatkoweStronyPlikiFilesItem_1=a.txt"),
                   QStringLiteral("Project_PageDodatkoweStronyPlikiNameItem_2=b")},
                  {QStringLiteral("a"), QStringLiteral("b")}},
        PagesCase{"SecondPageMissing", "2", {QStringLiteral("Project_PageDodatkoweStronyPlikiNameItem_1=a")}, {QStringLiteral("a")}},
        PagesCase{"GapKeptAsEmptyPage", "3",
                  {QStringLiteral("Project_PageDodatkoweStronyPlikiNameItem_1=a"), QStringLiteral("Project_PageDodatkoweStronyPlikiFilesItem_3=c.txt")},
                  {QStringLiteral("a"), QString(), QString()}},
        PagesCase{"HugeCount", "2000000000", {QStringLiteral("Project_PageDodatkoweStronyPlikiNameItem_1=a")}, {QStringLiteral("a")}},
        PagesCase{"NegativeCount", "-4", {QStringLiteral("Project_PageDodatkoweStronyPlikiNameItem_1=a")}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged file given as lines, and the checks to run on the project after loading it.
struct BadFileCase {
    const char* name;
    QStringList lines;
    // Checked after loading into a fresh JW project.
    std::function<void(const GF_WachlarzProjekt&)> check;
};

class BadBookFile : public BookFile, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadBookFile, LoadsWhatItCanAndKeepsTheDefaultsForTheRest)
{
    const QString file = Path("bad.jwq");
    WriteLines(file, GetParam().lines);
    // The result of the load is not checked; each case's check says which values were taken and
    // which stayed at their defaults.
    ExchangeBookSettings(*project, true, file, true);
    GetParam().check(*project);
}

// A file of another kind gives up only its Project_ keys, and its Data_ lines add no persons.
// Unknown keys and lines without a key are skipped. Numbers that fail to convert, overflow or fall
// outside their range keep the default. Folder separators in the book name become underscores, and
// a name of two dots becomes two underscores.
INSTANTIATE_TEST_SUITE_P(
    Book, BadBookFile,
    ::testing::Values(
        BadFileCase{"PosterFile",
                    {QStringLiteral("Project_PokazNazwiskoForma=1"), QStringLiteral("Project_HeaderText=Plakat"),
                     QStringLiteral("Data_Count=3"), QStringLiteral("Data_Imie_1=Jan")},
                    [](const GF_WachlarzProjekt& p) {
                        EXPECT_EQ(p.HeaderText, QStringLiteral("Plakat"));
                        EXPECT_DOUBLE_EQ(p.Szerokosc, 21.0);
                        EXPECT_EQ(p.Persons.Count(), 0);
                    }},
        BadFileCase{"UnknownKeys",
                    {QStringLiteral("Project_NoSuchKey=1"), QStringLiteral("Nonsense line"), QStringLiteral("=x"),
                     QStringLiteral("Project_ShowPageIndeks=0")},
                    [](const GF_WachlarzProjekt& p) {
                        EXPECT_FALSE(p.ShowPageIndeks);
                        EXPECT_TRUE(p.ShowPageStatystyka);
                    }},
        BadFileCase{"NumbersThatDoNotConvert",
                    {QStringLiteral("Project_Szerokosc=abc"), QStringLiteral("Project_Wysokosc=1e999"),
                     QStringLiteral("Project_PageMarginTop=nan"), QStringLiteral("GF_Background_Maska=999"),
                     QStringLiteral("Project_PageDodatkoweStronyNum=77"), QStringLiteral("Project_PageWykazOsobZdjeciaType=x"),
                     QStringLiteral("Project_DanePrzodkowPustaKsiegaGenerationNum=0")},
                    [](const GF_WachlarzProjekt& p) {
                        // abc, 1e999 and nan all leave the defaults. A mask of 999 falls back to
                        // 100, a page count of 77 to 2, and a generation count of 0 to 7.
                        EXPECT_DOUBLE_EQ(p.Szerokosc, 21.0);
                        EXPECT_DOUBLE_EQ(p.Wysokosc, 29.7);
                        EXPECT_DOUBLE_EQ(p.PageMarginTop, 1.5);
                        EXPECT_EQ(p.Tlo.Maska, 100);
                        EXPECT_EQ(p.PageDodatkoweStronyNum, 2);
                        EXPECT_EQ(p.PageWykazOsobZdjeciaType, 0) << "a stored integer reads its leading digits";
                        EXPECT_EQ(p.DanePrzodkowPustaKsiegaGenerationNum, 7);
                    }},
        BadFileCase{"ColoursOutOfRange",
                    {QStringLiteral("Project_HeaderFontColor=16777216"), QStringLiteral("Project_FooterFontColor=-5"),
                     QStringLiteral("Project_PageSchematGraficznyKolory_2=99999999"), QStringLiteral("GF_Background_ColorTla=255")},
                    [](const GF_WachlarzProjekt& p) {
                        // 16777216 is one past the largest 24-bit colour, 16777215, and -5 is
                        // below zero; both come back as 0. A graph colour of 99999999 leaves 255
                        // in place, and a background colour of 255 is taken.
                        EXPECT_EQ(p.HeaderFontColor, 0);
                        EXPECT_EQ(p.FooterFontColor, 0);
                        EXPECT_EQ(p.PageSchematGraficznyKolory[1], 255);
                        EXPECT_EQ(p.Tlo.ColorTla, 255);
                    }},
        BadFileCase{"FontSizesOutsideTheirBounds",
                    {QStringLiteral("Project_PageSchematNarracyjnyOpisFont=Tahoma, 1000pt"),
                     QStringLiteral("Project_PageCoverInfoFont=Tahoma, 0pt"), QStringLiteral("Project_FooterFont=Arial"),
                     QStringLiteral("Project_PageIndeksItemFont=Tahoma, 3pt"), QStringLiteral("Project_HeaderFont=Arial, 96pt"),
                     QStringLiteral("Project_PageIndeksFont=Arial, 4pt, pogrubienie")},
                    [](const GF_WachlarzProjekt& p) {
                        // Sizes of 4 and 96 pt are taken as written. Sizes of 3 and 1000 pt keep
                        // the face and take 10 pt. A size of 0 pt gives the whole default font,
                        // and a face without a size stays as written.
                        EXPECT_EQ(p.PageSchematNarracyjnyOpisFont, QStringLiteral("Tahoma, 10pt"));
                        EXPECT_EQ(p.PageCoverInfoFont, QStringLiteral("Segoe Print, 10pt"));
                        EXPECT_EQ(p.FooterFont, QStringLiteral("Arial")) << "a face alone is drawn at 10 pt";
                        EXPECT_EQ(p.PageIndeksItemFont, QStringLiteral("Tahoma, 10pt"));
                        EXPECT_EQ(p.HeaderFont, QStringLiteral("Arial, 96pt"));
                        EXPECT_EQ(p.PageIndeksFont, QStringLiteral("Arial, 4pt, pogrubienie"));
                    }},
        BadFileCase{"MarginsThatLeaveNoTextArea",
                    {QStringLiteral("Project_Szerokosc=14#8"), QStringLiteral("Project_PageMarginLeft=5"),
                     QStringLiteral("Project_PageMarginRight=5"), QStringLiteral("Project_PageMarginTop=0#5")},
                    [](const GF_WachlarzProjekt& p) {
                        EXPECT_DOUBLE_EQ(p.Szerokosc, 21.0) << "the page keeps its size and margins together";
                        // A width of 14.8 less margins of 5 and 5 leaves 4.8, narrower than the 5
                        // the next case accepts. So the width and every margin given go back to
                        // their defaults, including the top margin of 0.5.
                        EXPECT_DOUBLE_EQ(p.PageMarginLeft, 2.5);
                        EXPECT_DOUBLE_EQ(p.PageMarginRight, 1.5);
                        EXPECT_DOUBLE_EQ(p.PageMarginTop, 1.5);
                    }},
        BadFileCase{"SmallestTextAreaIsTaken",
                    {QStringLiteral("Project_Szerokosc=9"), QStringLiteral("Project_Wysokosc=7"),
                     QStringLiteral("Project_PageMarginLeft=2"), QStringLiteral("Project_PageMarginRight=2"),
                     QStringLiteral("Project_PageMarginTop=1"), QStringLiteral("Project_PageMarginBottom=1")},
                    [](const GF_WachlarzProjekt& p) {
                        // A page of 9 by 7 with these margins leaves a text area of 5 by 5, and
                        // every value is taken.
                        EXPECT_DOUBLE_EQ(p.Szerokosc, 9.0);
                        EXPECT_DOUBLE_EQ(p.Wysokosc, 7.0);
                        EXPECT_DOUBLE_EQ(p.PageMarginLeft, 2.0);
                        EXPECT_DOUBLE_EQ(p.PageMarginBottom, 1.0);
                    }},
        BadFileCase{"LengthsOutsideTheirBounds",
                    {QStringLiteral("Project_Szerokosc=4"), QStringLiteral("Project_Wysokosc=600"),
                     QStringLiteral("Project_PageMarginBottom=-2"), QStringLiteral("Project_PageSchematNarracyjnyTitleSpaceY=900"),
                     QStringLiteral("Project_PageCoverInfoSpaceY=-1"), QStringLiteral("Project_PageIndeksHeaderSpaceY=20"),
                     QStringLiteral("Project_PageSchematNarracyjnyPokazZdjeciaW=1000"),
                     QStringLiteral("Project_PageSchematNarracyjnyPokazZdjeciaH=0#5")},
                    [](const GF_WachlarzProjekt& p) {
                        // Width 4, height 600, a negative bottom margin, a negative cover spacing,
                        // title spacing 900, photo width 1000 and photo height 0.5 each go back to
                        // the default. A header spacing of 20 is taken.
                        EXPECT_DOUBLE_EQ(p.Szerokosc, 21.0);
                        EXPECT_DOUBLE_EQ(p.Wysokosc, 29.7);
                        EXPECT_DOUBLE_EQ(p.PageMarginBottom, 1.5);
                        EXPECT_DOUBLE_EQ(p.PageSchematNarracyjnyTitleSpaceY, 1.5);
                        EXPECT_DOUBLE_EQ(p.PageCoverInfoSpaceY, 2.0);
                        EXPECT_DOUBLE_EQ(p.PageIndeksHeaderSpaceY, 20.0);
                        EXPECT_DOUBLE_EQ(p.PageSchematNarracyjnyPokazZdjeciaW, 2.0);
                        EXPECT_DOUBLE_EQ(p.PageSchematNarracyjnyPokazZdjeciaH, 3.0);
                    }},
        BadFileCase{"BookNameWithFolders",
                    {QStringLiteral("Project_KsiegaFileName=../../etc/passwd")},
                    [](const GF_WachlarzProjekt& p) { EXPECT_EQ(p.KsiegaFileName, QStringLiteral(".._.._etc_passwd")); }},
        BadFileCase{"BookNameOfDots",
                    {QStringLiteral("Project_KsiegaFileName=..")},
                    [](const GF_WachlarzProjekt& p) { EXPECT_EQ(p.KsiegaFileName, QStringLiteral("__")); }},
        BadFileCase{"EmptyFile", {}, [](const GF_WachlarzProjekt& p) { EXPECT_EQ(p.PageIndeksTitle, QStringLiteral("Indeks osobowy")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookFile, FileCutInTheMiddleLoadsItsFirstPart)
{
    Customise(*project);
    const QString whole = Path("whole.jwq");
    ASSERT_TRUE(ExchangeBookSettings(*project, false, whole, true));
    QByteArray bytes = Bytes(whole);
    bytes.truncate(bytes.size() / 2 + 1); // also half a character
    const QString cut = Path("cut.jwq");
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    GF_WachlarzProjekt other;
    GF_WachlarzProjekt::SetDefaults(other, true);
    ExchangeBookSettings(other, true, cut, true);
    // Keys from the first half of the file are read, including the customised ProbantID and width.
    EXPECT_EQ(other.ProbantID, 42);
    EXPECT_DOUBLE_EQ(other.Szerokosc, 14.8);
    EXPECT_EQ(other.DanePrzodkowMaxGeneration, 0) << "the tail is missing: the default stays";
}

TEST_F(BookFile, MissingFileChangesNothingAndUnwritableFileFails)
{
    Customise(*project);
    // Loading a file that does not exist counts as success and leaves the project as it was.
    EXPECT_TRUE(ExchangeBookSettings(*project, true, Path("none.jwq"), true));
    EXPECT_EQ(project->ProbantID, 42);
    // Writing into a missing folder fails and leaves a message in Settings.LastError.
    EXPECT_FALSE(ExchangeBookSettings(*project, false, Path("no/such/folder/x.jwq"), true));
    EXPECT_FALSE(project->Settings.LastError.isEmpty());

    // Cleared so that the next check sees only a message set by reading the folder.
    project->Settings.LastError.clear();
    EXPECT_FALSE(ExchangeBookSettings(*project, true, dir.path(), true)) << "a folder cannot be read as a file";
    EXPECT_FALSE(project->Settings.LastError.isEmpty());
    EXPECT_EQ(project->ProbantID, 42);
}

TEST_F(BookFile, ResetKeepsOrResetsTheIdentity)
{
    Customise(*project);
    // A reset with false keeps ProbantID and KsiegaFileName but brings other settings back to
    // their defaults, such as the width of 21.
    GF_WachlarzProjekt::SetDefaults(*project, false);
    EXPECT_EQ(project->ProbantID, 42);
    EXPECT_EQ(project->KsiegaFileName, QStringLiteral("Kowalscy"));
    EXPECT_DOUBLE_EQ(project->Szerokosc, 21.0);

    project->VXGEDCOMFileName = QStringLiteral("inny.ged");
    project->ProbandUnionId = 3;
    // A full reset sets ProbantID and ProbandUnionId to -1 and the data file back to gVXDataFile,
    // while GEDCOM_ID keeps its customised value.
    GF_WachlarzProjekt::SetDefaults(*project, true);
    EXPECT_EQ(project->ProbantID, -1);
    EXPECT_EQ(project->VXGEDCOMFileName, gVXDataFile);
    EXPECT_EQ(project->GEDCOM_ID, QStringLiteral("@I42@"));
    EXPECT_EQ(project->ProbandUnionId, -1);
}

TEST_F(BookFile, ResetKeepsAttributeEntriesAndFillsTheTreeColours)
{
    ASSERT_EQ(project->VXAtr.size(), 5u);
    project->VXAtr[0].Nazwa = QStringLiteral("Zawod");
    project->PageSchematNarracyjnyPokazWspolmalzonkow = false;
    // Three full resets in a row leave the five attribute entries, their names and the spouse
    // switch as they were set. Each reset fills the tree colours to 34 entries rather than adding
    // more.
    for (int i = 0; i < 3; ++i)
        GF_WachlarzProjekt::SetDefaults(*project, true);
    EXPECT_EQ(project->VXAtr.size(), 5u);
    EXPECT_EQ(project->VXAtr[0].Nazwa, QStringLiteral("Zawod"));
    EXPECT_FALSE(project->PageSchematNarracyjnyPokazWspolmalzonkow);
    ASSERT_EQ(project->TreeColors.size(), 34);
    EXPECT_EQ(project->TreeColors.first(), 10183456);
    EXPECT_EQ(project->TreeColors.last(), 65535);
    EXPECT_DOUBLE_EQ(project->PageSchematListaPotomkowSpaceY, 2.0);
    EXPECT_EQ(project->cPageSchematGraficznyFontName, QStringLiteral("Segoe Print"));
}

TEST_F(BookFile, ResetTakesTheTextsOfTheCurrentLanguage)
{
    // Resets take their texts from the current language of the fixture's language manager, so
    // English here gives English titles and font style words.
    language.Manager().CurrentLanguage = QStringLiteral("EN");
    GF_WachlarzProjekt::SetDefaults(*project, true);
    EXPECT_EQ(project->PageIndeksTitle, QStringLiteral("Index of persons"));
    EXPECT_EQ(project->PageIndeksFont, QStringLiteral("Segoe Print, 36pt, bold"));
    EXPECT_EQ(project->Footer1Text, QStringLiteral("Date: #DATA#"));
}

TEST_F(BookFile, DefaultSettingsFileHoldsNoIdentity)
{
    Customise(*project);
    // The default settings file is szablon.jwq in the data folder. It does not exist yet, so
    // loading it fails.
    EXPECT_EQ(DefaultSettingsFile(), gDataFolder + QStringLiteral("szablon.jwq"));
    EXPECT_FALSE(LoadDefaultSettings(*project));
    ASSERT_TRUE(SaveDefaultSettings(*project));
    // Written without the identity: 219 lines, plus two for each of the two customised text pages.
    EXPECT_EQ(Lines(DefaultSettingsFile()).size(), 219 + 2 * 2) << "two text pages";
    EXPECT_TRUE(Lines(DefaultSettingsFile()).filter(QStringLiteral("ProjektID")).isEmpty());

    GF_WachlarzProjekt::SetDefaults(*project, true);
    // Loading the defaults after a full reset brings back the saved width but not ProbantID, which
    // the defaults file never holds.
    ASSERT_TRUE(LoadDefaultSettings(*project));
    EXPECT_DOUBLE_EQ(project->Szerokosc, 14.8);
    EXPECT_EQ(project->ProbantID, -1);
}

} // namespace
