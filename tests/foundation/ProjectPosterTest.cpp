/*
 * Checks the poster side of a project set up for one edition. It covers how ancestor numbers
 * spread left and right of the middle, how many generations and rows a chart has, which frames are
 * shown, colours by sex and the prepared background picture. It also covers partner lookup, the
 * text of a person's box and full name, and where photos lie and are copied to. Each test sets the
 * project's display flags first and then reads results that follow from them, on a fresh project
 * in a scratch data folder.
 */
#include "ProjectTestFixture.h"

#include "foundation/GfDaneItem.h"

#include <QDir>
#include <QFileInfo>

namespace {

class Poster : public projecttest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The base SetUp already built a project for another edition; this call builds a new one,
        // so every test here starts from the defaults of this edition.
        UseEdition("ostrelle");
    }
};

// One expected row: for a generation and a side, the ancestor number at each position counted from
// the middle outwards.
struct NumberCase {
    const char* name;
    bool family;
    int generation;
    bool left;
    std::vector<int> numbers; // positions 0, 1, ...
};

class NumberAt : public Poster, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberAt, GivesTheAncestorNumbersOutwardsFromTheMiddle)
{
    // The family flag is set before any lookup because it changes how many numbers a generation
    // spreads over.
    project->ProbanKsiegaMalzenska = GetParam().family;
    for (size_t p = 0; p < GetParam().numbers.size(); ++p)
        EXPECT_EQ(project->NumberAt(GetParam().generation, GetParam().left, static_cast<int>(p)), GetParam().numbers[p]) << p;
}

// Generation g holds numbers 2^(g-1) to 2^g-1. The left side takes the lower half counted down
// from the middle and the right side the upper half counted up, so generation 4 gives 11, 10, 9, 8
// on the left and 12 to 15 on the right. With the family flag each side spans a whole generation:
// generation 3 gives 7 to 4 on the left and 4 to 7 on the right. Generation 0 gives 0.
INSTANTIATE_TEST_SUITE_P(Poster, NumberAt,
                         ::testing::Values(NumberCase{"ProbandLeft", false, 1, true, {1}},
                                           NumberCase{"ProbandRight", false, 1, false, {1}},
                                           NumberCase{"FamilyProbandLeft", true, 1, true, {1}},
                                           NumberCase{"FamilyProbandRight", true, 1, false, {1}},
                                           NumberCase{"ParentsLeft", false, 2, true, {2}},
                                           NumberCase{"ParentsRight", false, 2, false, {3}},
                                           NumberCase{"ThirdLeft", false, 3, true, {5, 4}},
                                           NumberCase{"ThirdRight", false, 3, false, {6, 7}},
                                           NumberCase{"FourthLeft", false, 4, true, {11, 10, 9, 8}},
                                           NumberCase{"FourthRight", false, 4, false, {12, 13, 14, 15}},
                                           NumberCase{"FamilyThirdLeft", true, 3, true, {7, 6, 5, 4}},
                                           NumberCase{"FamilyThirdRight", true, 3, false, {4, 5, 6, 7}},
                                           NumberCase{"NoGeneration", false, 0, true, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Poster, ChartGenerationsAndRows)
{
    struct Case {
        bool family;
        bool extra;
        int rows;
        int generations;
    };
    // The extra generation doubles the rows from 16 to 32 and adds one chart generation, while the
    // family flag takes one off, so the four cases give 6, 7, 5 and 6 generations.
    for (const Case c : {Case{false, false, 16, 6}, Case{false, true, 32, 7}, Case{true, false, 16, 5}, Case{true, true, 32, 6}}) {
        project->ProbanKsiegaMalzenska = c.family;
        project->AddOneGeneration = c.extra;
        EXPECT_EQ(project->MaxGenerations(), c.rows);
        EXPECT_EQ(project->ChartGenerations(), c.generations) << c.family << c.extra;
    }
}

TEST_F(Poster, EmptyFramesAreSkippedFromTheThirdGenerationUnlessPreviewing)
{
    project->SkipEmptyFrames = true;
    // With skipping on, generation 2 is never skipped and generation 3 is.
    EXPECT_FALSE(project->SkipEmptyFrame(2));
    EXPECT_TRUE(project->SkipEmptyFrame(3));
    ZQ_Osoba father;
    father.Numer = 4;
    father.Type = 1;
    project->Persons.Add(father);
    // A frame counts as filled only when a person of that number and type is listed: number 4 of
    // type 1 is shown, number 5 and type 2 of number 4 are not, while generation 2 still shows the
    // empty frame.
    EXPECT_TRUE(project->FrameShown(4, 1, 3));
    EXPECT_FALSE(project->FrameShown(5, 1, 3));
    EXPECT_FALSE(project->FrameShown(4, 2, 3));
    EXPECT_TRUE(project->FrameShown(5, 1, 2));
    // Previewing shows the empty frame, and so does turning skipping off.
    project->PosterPreviewFlag = true;
    EXPECT_TRUE(project->FrameShown(5, 1, 3));
    project->SkipEmptyFrames = false;
    project->PosterPreviewFlag = false;
    EXPECT_TRUE(project->FrameShown(5, 1, 3));
}

TEST_F(Poster, SexColoursComeFromTheirGroup)
{
    // Colours 100 to 114 fill three groups of five. The second argument picks the group (0 from
    // index 0, 1 from index 5, -1 from index 10) and the first the slot in it, so SexColor(2, 1)
    // reads index 7 and gives 107.
    for (int i = 0; i < 15; ++i)
        project->PageSchematGraficznyKolory[static_cast<size_t>(i)] = 100 + i;
    EXPECT_EQ(project->SexColor(0, 0), 100);
    EXPECT_EQ(project->SexColor(2, 1), 107);
    EXPECT_EQ(project->SexColor(1, -1), 111);
    // A sex other than 0, 1 or -1, or a slot past the group, gives 0.
    EXPECT_EQ(project->SexColor(1, 2), 0);
    EXPECT_EQ(project->SexColor(7, 1), 0);
    // The text colour is slot 3 of the group: 103, 108 and 113.
    EXPECT_EQ(project->SexTextColor(0), 103);
    EXPECT_EQ(project->SexTextColor(1), 108);
    EXPECT_EQ(project->SexTextColor(-1), 113);
}

TEST_F(Poster, BackgroundDefaultsAndPreparedPicture)
{
    GF_Tlo& tlo = project->Tlo;
    // The default texture lies under the program folder that the fixture pins.
    EXPECT_EQ(tlo.TextureCustomFile, QStringLiteral("/opt/lindmarrow/IMG/Backgrounds/background_01.png"));
    EXPECT_EQ(tlo.ColorTla, 12575999);
    // Refreshing names a new prepared picture in the Temp folder.
    tlo.RefreshImage(true);
    const QString first = tlo.PreparedImage();
    EXPECT_TRUE(first.startsWith(gTempFolder + QStringLiteral("file_temp_unique_")));
    // The file is created here so that the next refresh has an old picture to remove; it must then
    // go and a different name must follow.
    ASSERT_TRUE(QDir().mkpath(gTempFolder));
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    tlo.RefreshImage(true);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_NE(tlo.PreparedImage(), first);
}

TEST(DaneItem, Defaults)
{
    const GF_DaneItem item;
    EXPECT_EQ(item.Id, -1);
    EXPECT_EQ(item.LineColor, 128);
    EXPECT_EQ(item.FillColor2, 16777215);
    EXPECT_DOUBLE_EQ(item.LineWidth, 1.5);
    EXPECT_EQ(item.HeadAtStart, 1);
    EXPECT_EQ(item.HeadAtEnd, 0);
}

TEST_F(Poster, PartnersAreFoundByNumberOrInFamilyModeByType)
{
    // Numbers 6 and 7 are partners of each other; number 1 is stored twice, as type 1 and as type
    // 2.
    for (const auto& [number, type] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{6, 1}, std::pair{7, 1}}) {
        ZQ_Osoba p;
        p.Numer = number;
        p.Type = type;
        project->Persons.Add(p);
    }
    EXPECT_EQ(project->Persons.FindPartner(6, 1)->Numer, 7);
    EXPECT_EQ(project->Persons.FindPartner(7, 1)->Numer, 6);
    // Outside family mode number 1 has no partner; in family mode its partner is the entry of the
    // other type.
    EXPECT_EQ(project->Persons.FindPartner(1, 2), nullptr);
    project->ProbanKsiegaMalzenska = true;
    EXPECT_EQ(project->Persons.FindPartner(1, 2)->Type, 1);
    EXPECT_EQ(project->Persons.FindPartner(1, 1)->Type, 2);
    // Find matches number and type together, so number 6 of type 2 is not found.
    EXPECT_EQ(project->Persons.Find(6, 2), nullptr);
}

// One box setup: name order, dates on one line, places, marriage, maiden name and death, with the
// text expected.
struct BoxCase {
    const char* name;
    int nameOrder;
    bool oneLine;
    bool placesShown;
    bool marriageShown;
    const char* maiden;
    bool deceased;
    const char* deathPlace;
    const char* expected;
};

class BoxText : public Poster, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxText, FollowsTheDisplaySettings)
{
    const BoxCase& c = GetParam();
    project->PokazNazwiskoForma = c.nameOrder;
    project->UrZgOneLine = c.oneLine;
    project->PokazUrMiejsce = c.placesShown;
    project->PokazZgMiejsce = c.placesShown;
    project->PokazDaneZw = c.marriageShown;
    gBirthPrefix = QStringLiteral("*");
    gDeathPrefix = QStringLiteral("+");
    gMarriagePrefix = QStringLiteral("oo ");
    ZQ_Osoba p;
    p.Imie = QStringLiteral("Anna");
    p.Nazwisko = QStringLiteral("Kowalska");
    p.Rodowe = QString::fromUtf8(c.maiden);
    // The NoDates case leaves birth date and place unset, and OnlyDeathPlaceHidden keeps the death
    // flag and place but no death date.
    if (std::string(c.name) != "NoDates") {
        p.UrData = Date("#112051900");
        p.UrMsc = QStringLiteral("Kraków");
    }
    p.Zg = c.deceased;
    p.ZgMsc = QString::fromUtf8(c.deathPlace);
    if (c.deceased && std::string(c.name) != "OnlyDeathPlaceHidden")
        p.ZgData = Date("#103041970");
    p.ZwData = Date("#100001925");
    int layout = -1;
    // Every case here expects layout 2, whatever the settings.
    EXPECT_EQ(p.BoxText(false, 1, 1, 1, layout), QString::fromUtf8(c.expected));
    EXPECT_EQ(layout, 2);
}

// Order 3 gives given name and surname with the maiden name in brackets, 2 gives the given name
// and maiden name, 1 gives given name and surname, and 7 gives an empty first line. A maiden name
// equal to the surname apart from case and outer spaces is left out. One-line mode puts both dates
// on the second line, a death with no date and places hidden leaves the bare prefix, and the
// marriage shows only its year.
INSTANTIATE_TEST_SUITE_P(
    Poster, BoxText,
    ::testing::Values(
        BoxCase{"Example", 3, false, true, false, "Nowak", true, "Warszawa",
                "Anna Kowalska (Nowak)\r\n*12-05-1900\u00a0r. Kraków\r\n+03-04-1970\u00a0r. Warszawa"},
        BoxCase{"MaidenNameOnly", 2, false, true, false, "Nowak", false, "", "Anna (Nowak)\r\n*12-05-1900\u00a0r. Kraków"},
        BoxCase{"MaidenEqualsSurname", 2, false, false, false, " kowalska ", false, "", "Anna Kowalska\r\n*12-05-1900\u00a0r."},
        BoxCase{"OneLineWithoutPlaces", 1, true, false, false, "", true, "Warszawa", "Anna Kowalska\r\n*12-05-1900\u00a0r. +03-04-1970\u00a0r."},
        BoxCase{"OnlyDeathPlaceHidden", 1, false, false, false, "", true, "Warszawa", "Anna Kowalska\r\n*12-05-1900\u00a0r.\r\n+"},
        BoxCase{"NoDates", 1, false, true, false, "", false, "", "Anna Kowalska\r\n"},
        BoxCase{"Marriage", 1, false, false, true, "", false, "", "Anna Kowalska\r\n*12-05-1900\u00a0r.\r\noo 1925\u00a0r."},
        BoxCase{"UnknownNameOrder", 7, false, false, false, "", false, "", "\r\n*12-05-1900\u00a0r."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Poster, FullNameAddsTheMaidenNameByLanguage)
{
    ZQ_Osoba p;
    p.Imie = QStringLiteral("Anna");
    p.Nazwisko = QStringLiteral("Kowalska");
    p.Rodowe = QStringLiteral("Nowak");
    // With PL the given prefix goes before the maiden name, with EN the maiden name goes in
    // brackets; a maiden name equal to the surname apart from case is dropped.
    EXPECT_EQ(p.FullName(QStringLiteral("PL"), QStringLiteral("z d. ")), QStringLiteral("Anna Kowalska z d. Nowak"));
    EXPECT_EQ(p.FullName(QStringLiteral("EN"), QStringLiteral("z d. ")), QStringLiteral("Anna Kowalska (Nowak)"));
    p.Rodowe = QStringLiteral("KOWALSKA");
    EXPECT_EQ(p.FullName(QStringLiteral("PL"), QStringLiteral("z d. ")), QStringLiteral("Anna Kowalska"));
}

TEST_F(Poster, PhotoPathsOfLocalCopiesLieInTheProjectFolder)
{
    project->KsiegaFileName = QStringLiteral("/home/u/Plakaty/Kowalscy.qzq");
    ZQ_Osoba p;
    // With no photo the path is empty, and adding an empty name adds nothing.
    EXPECT_EQ(p.PhotoPath(false), QString());
    p.AddPhoto(QString());
    EXPECT_TRUE(p.Zdjecia.isEmpty());
    p.AddPhoto(QStringLiteral("local_a.jpg"));
    // A name starting local_ is a copy. The stored form is the bare name, and the full form lies
    // in Multimedia/files_ plus the project file's base name under the data folder, or files_ plus
    // TempFolderId once that is set.
    EXPECT_EQ(p.PhotoPath(true), QStringLiteral("local_a.jpg"));
    EXPECT_EQ(p.PhotoPath(false), gDataFolder + QStringLiteral("Multimedia/files_Kowalscy/local_a.jpg"));
    project->TempFolderId = QStringLiteral("{ABC}");
    EXPECT_EQ(p.PhotoPath(false), gDataFolder + QStringLiteral("Multimedia/files_{ABC}/local_a.jpg"));
    ZQ_Osoba q;
    q.AddPhoto(QStringLiteral("/zdjecia/a.jpg"));
    // Any other path comes back as stored.
    EXPECT_EQ(q.PhotoPath(false), QStringLiteral("/zdjecia/a.jpg"));
    // A local name whose .. parts, split by / or \, would lead out of the folder gives an empty
    // path.
    for (const char* forged : {"local_x/../../../../etc/passwd", "local_x\\..\\..\\a.jpg"}) {
        ZQ_Osoba f;
        f.AddPhoto(QString::fromLatin1(forged));
        EXPECT_EQ(f.PhotoPath(false), QString()) << forged << " stays out of reach";
    }
}

class ImportPhotoTest : public Poster {
protected:
    // Writes the given bytes as a picture in a scratch source folder kept apart from the project
    // folder, and returns its path.
    QString Picture(const char* name, const QByteArray& bytes)
    {
        const QString path = source.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir source;
};

TEST_F(ImportPhotoTest, ReusesSameSizedCopiesAndNumbersOthers)
{
    // The last argument true makes the project's photo folder, so it must exist afterwards.
    const QString folder = ProjectMultimediaFolder(project.get(), QStringLiteral("Plakat.qzq"), true);
    ASSERT_TRUE(QFileInfo(folder).isDir());
    const QString first = Picture("Foto.JPG", "12345");
    // The copy is named local_ plus the lower-cased file name, and importing the same 5-byte file
    // again reuses that copy.
    EXPECT_EQ(ImportPhoto(first, folder), QStringLiteral("local_foto.jpg"));
    EXPECT_EQ(ImportPhoto(first, folder), QStringLiteral("local_foto.jpg"));
    QDir(source.path()).mkdir(QStringLiteral("inne"));
    const QString second = Picture("inne/foto.jpg", "123456789");
    // A 9-byte file of the same name gets the next number, and importing it again does not reuse
    // (2) but takes (3).
    EXPECT_EQ(ImportPhoto(second, folder), QStringLiteral("local_foto (2).jpg"));
    EXPECT_EQ(ImportPhoto(second, folder), QStringLiteral("local_foto (3).jpg"));
    EXPECT_EQ(Bytes(QDir(folder).filePath(QStringLiteral("local_foto (2).jpg"))), QByteArray("123456789"));
}

// A project's photo folder is named after its whole name, dots and all, whether the name
// comes as a book name or as the project file's path; an unsaved project's after its id.
TEST_F(ImportPhotoTest, TheFolderIsNamedAfterTheWholeProjectName)
{
    // The name holds dots ("ur.", "r."), none of which counts as an extension; only the .qzq of a
    // path is dropped.
    const QString name = QStringLiteral("Nowak Zofia ur. 21-wrz-2012 r. ID I3");
    const QString expected = gDataFolder + QStringLiteral("Multimedia/files_") + name;
    EXPECT_EQ(ProjectMultimediaFolder(project.get(), name, false), expected);
    EXPECT_EQ(ProjectMultimediaFolder(nullptr, QStringLiteral("/dane/Projekty/") + name + QStringLiteral(".qzq"), false), expected);
    // Once the project has an id, the folder is named after the id and not the name.
    project->TempFolderId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(ProjectMultimediaFolder(project.get(), name, false),
              gDataFolder + QStringLiteral("Multimedia/files_0f8fad5b-d9cb-469f-a165-70867728950e"));
}

TEST_F(ImportPhotoTest, KeepsTheFolderSpellingAndFallsBackToTheSource)
{
    // The capital F of the existing folder is kept where the copy goes.
    const QString folder = dir.filePath(QStringLiteral("Multimedia/Files_ABC"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString picture = Picture("Zdjecie.PNG", "x");
    EXPECT_EQ(ImportPhoto(picture, folder), QStringLiteral("local_zdjecie.png"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/local_zdjecie.png")));

    // An empty or missing source gives an empty name.
    EXPECT_EQ(ImportPhoto(QString(), folder), QString());
    EXPECT_EQ(ImportPhoto(source.filePath(QStringLiteral("brak.jpg")), folder), QString());
    // A target folder that does not exist gives back the source path.
    EXPECT_EQ(ImportPhoto(picture, dir.filePath(QStringLiteral("brak"))), picture);

    const QString readOnly = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The folder is left readable but not writable; rights that ignore this would let the copy
    // succeed, so the test is skipped then.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(readOnly).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(ImportPhoto(picture, readOnly), picture) << "a failed copy keeps the source";
    // Write rights come back so the scratch folder can be removed.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ImportPhotoTest, GivesUpAfterThirtyNames)
{
    const QString folder = dir.filePath(QStringLiteral("pelny"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString picture = Picture("a.jpg", "abc");
    // The unnumbered name and numbers 2 to 30 are taken by empty files, which differ in size from
    // the 3-byte picture and so are never reused.
    QFile(folder + QStringLiteral("/local_a.jpg")).open(QIODevice::WriteOnly);
    for (int k = 2; k <= 30; ++k)
        QFile(folder + QStringLiteral("/local_a (%1).jpg").arg(k)).open(QIODevice::WriteOnly);
    // With no free name left, the source path comes back.
    EXPECT_EQ(ImportPhoto(picture, folder), picture);
}

} // namespace
