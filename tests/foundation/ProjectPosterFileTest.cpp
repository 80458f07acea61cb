/*
 * Tests reading and writing the poster settings file through ExchangeBookSettingsZQ and
 * ExchangeBookSettings, checking the exact line layout, byte-identical round trips and how person
 * records are written and read back. Each test starts from the fixture's project after UseEdition,
 * often fills it with three related persons, writes a file under the fixture's temporary folder,
 * then inspects its lines or loads it into the same or a fresh GF_WachlarzProjekt. PosterCount
 * feeds hand-written files to show how the person count is bounded, and the last tests cover the
 * two reset functions and the default settings file.
 */
#include "ProjectTestFixture.h"

#include "foundation/ProjectDefaults.h"
#include "foundation/ProjectSettingsBook.h"
#include "foundation/ProjectSettingsPoster.h"

#include <QDate>
#include <QRegularExpression>

namespace {

class PosterFile : public projecttest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // Runs after the base SetUp so that the edition applies to the fixture's fresh project.
        UseEdition("ostrelle");
    }

    // Sets only the four identity fields; every other field keeps the value ZQ_Osoba's own
    // construction gives it.
    static ZQ_Osoba Person(qint64 number, int type, const char* first, const char* surname)
    {
        ZQ_Osoba p;
        p.Numer = number;
        p.Type = type;
        p.Imie = QString::fromUtf8(first);
        p.Nazwisko = QString::fromUtf8(surname);
        return p;
    }

    void AddThreePersons()
    {
        // Jan gets two photos and a note with a CRLF. Later tests expect only the first photo in
        // the file and the line break stored as an escape.
        ZQ_Osoba jan = Person(1, 1, "Jan", "Kowalski");
        jan.Plec = 1;
        jan.UrData = Date("#600001850");
        jan.UrMsc = QStringLiteral("Kraków");
        jan.Zg = true;
        jan.ZgData = Date("#112041970");
        jan.AddPhoto(QStringLiteral("local_jan.jpg"));
        jan.AddPhoto(QStringLiteral("/zdjecia/drugie.jpg"));
        jan.SetNote(QStringLiteral("pierwsza\r\ndruga"));
        ZQ_Osoba ojciec = Person(2, 1, "Piotr", "Kowalski");
        ojciec.ZwData = Date("#100001875");
        ojciec.ZwMsc = QStringLiteral("Tarnów");
        ZQ_Osoba matka = Person(3, 1, "Anna", "Kowalska");
        matka.Rodowe = QStringLiteral("Nowak");
        // The note holds "#@#" so the round trip can show that this sequence is stored and read
        // back unchanged.
        matka.SetNote(QStringLiteral("znak #@# zostaje"));
        for (const ZQ_Osoba& p : {jan, ojciec, matka})
            project->Persons.Add(p);
    }
};

TEST_F(PosterFile, PosterWithThreePersonsHasItsFileShape)
{
    AddThreePersons();
    const QString with = Path("with.qzq");
    const QString without = Path("without.qzq");
    // The final argument decides whether the text and family-book settings are written. The call
    // also records the written path in KsiegaFileName.
    ASSERT_TRUE(ExchangeBookSettingsZQ(*project, false, with, true));
    EXPECT_EQ(project->KsiegaFileName, with);
    ASSERT_TRUE(ExchangeBookSettingsZQ(*project, false, without, false));

    const QStringList lines = Lines(with);
    // Index 75, where Data_Count sits, equals the 9 background keys plus the 66 Project_ keys
    // counted below.
    ASSERT_EQ(lines.size(), 121);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^GF_Background_"))).size(), 9);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Project_"))).size(), 66);
    EXPECT_EQ(lines[75], QStringLiteral("Data_Count=3"));
    EXPECT_EQ(lines[76], QStringLiteral("Data_Numer_1=1"));
    EXPECT_EQ(lines.last().section(u'=', 0, 0), QStringLiteral("Data_Opis_3"));
    // The CRLF in Jan's note comes out as "#$#$#", so the whole note stays on one line.
    EXPECT_TRUE(lines.contains(QStringLiteral("Data_Opis_1=pierwsza#$#$#druga")));
    // Only the first of Jan's two photos is written.
    EXPECT_TRUE(lines.contains(QStringLiteral("Data_Zdjecie_1=local_jan.jpg")));
    // The death date is written under the key cZgData, not ZgData.
    EXPECT_TRUE(lines.contains(QStringLiteral("Data_cZgData_1=#112041970")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_FrameInW=84#1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Project_FooterAlign=1")));
    EXPECT_TRUE(lines.filter(QStringLiteral("PokazAvatarPlci")).isEmpty());

    const QStringList short_ = Lines(without);
    // Leaving out the texts and family-book settings drops 50 lines (121 against 71), but the
    // person data stays.
    EXPECT_EQ(short_.size(), 71);
    EXPECT_TRUE(short_.contains(QStringLiteral("Data_Count=3")));
    for (const char* key : {"HeaderText=", "Header2Text=", "Footer1Text=", "ProbanKsiegaMalzenska=", "ProbantAddRodzenstwo="})
        EXPECT_TRUE(short_.filter(QStringLiteral("Project_") + QString::fromLatin1(key)).isEmpty()) << key;
}

TEST_F(PosterFile, SavingALoadedPosterGivesBackTheSameBytes)
{
    AddThreePersons();
    project->HeaderText = QStringLiteral("Ród Kowalskich");
    project->Footer1Text = QStringLiteral("KORVELLO\r\n2024");
    project->FooterTop = -0.5;
    project->PageSchematGraficznyKolory[4] = 77;
    project->ProbanKsiegaMalzenska = true;
    project->Tlo.Texture = 5;
    const QString first = Path("first.qzq");
    ASSERT_TRUE(ExchangeBookSettingsZQ(*project, false, first, true));

    // A fresh project with defaults applied, so every value that matches the first file has to
    // come from the load.
    GF_WachlarzProjekt other;
    GF_WachlarzProjekt::SetDefaults(other, true);
    ExchangeBookSettings(other, true, first, true);
    ASSERT_EQ(other.Persons.Count(), 3);
    const QString second = Path("second.qzq");
    ASSERT_TRUE(ExchangeBookSettingsZQ(other, false, second, true));
    // The file written after loading must match the first file byte for byte. Anything the reader
    // drops or changes would show up here.
    EXPECT_EQ(Bytes(first), Bytes(second));

    const ZQ_Osoba& jan = other.Persons.At(0);
    // The second photo was never written, so only one photo comes back.
    EXPECT_EQ(jan.Zdjecia, QStringList{QStringLiteral("local_jan.jpg")});
    EXPECT_EQ(jan.GetNote(), QStringLiteral("pierwsza\r\ndruga"));
    EXPECT_EQ(jan.UrData.Qualifier, '6');
    EXPECT_EQ(jan.UrData.First.Year, 1850);
    EXPECT_TRUE(jan.Zg);
    EXPECT_EQ(other.Persons.At(2).GetNote(), QStringLiteral("znak #@# zostaje"));
    EXPECT_TRUE(other.Persons.At(1).Zdjecia.isEmpty());
    // Piotr had no birth date set, and it must still read back as empty, not as some default date.
    EXPECT_TRUE(other.Persons.At(1).UrData.IsEmpty());
    EXPECT_EQ(other.Footer1Text, QStringLiteral("KORVELLO\r\n2024"));
    EXPECT_TRUE(other.ProbanKsiegaMalzenska);
    EXPECT_EQ(other.PageSchematGraficznyKolory[4], 77);
}

TEST_F(PosterFile, LoadWithoutIdentityKeepsPersonsTextsAndName)
{
    AddThreePersons();
    const QString file = Path("styles.qzq");
    ASSERT_TRUE(ExchangeBookSettingsZQ(*project, false, file, true));
    project->Persons.Clear();
    project->Persons.Add(Person(5, 1, "Ewa", "Lis"));
    project->HeaderText = QStringLiteral("własny");
    project->KsiegaFileName = QStringLiteral("stary.qzq");
    // A load with the final argument false keeps the persons, the header text and the stored file
    // name, as checked below.
    ExchangeBookSettingsZQ(*project, true, file, false);
    EXPECT_EQ(project->Persons.Count(), 1);
    EXPECT_EQ(project->HeaderText, QStringLiteral("własny"));
    EXPECT_EQ(project->KsiegaFileName, QStringLiteral("stary.qzq"));

    // A missing file still counts as success, and its path becomes KsiegaFileName.
    EXPECT_TRUE(ExchangeBookSettingsZQ(*project, true, Path("missing.qzq"), true));
    EXPECT_EQ(project->KsiegaFileName, Path("missing.qzq"));
    // Reading a directory fails, and the persons from before stay in place.
    EXPECT_FALSE(ExchangeBookSettingsZQ(*project, true, dir.path(), false)) << "a folder cannot be read as a file";
    EXPECT_EQ(project->Persons.Count(), 1);
}

TEST_F(PosterFile, PersonTextsCannotForgeLines)
{
    // CR and LF inside names and photo paths must not start new lines in the file. Each break is
    // read back as a single space, so no Data_ key can be injected.
    ZQ_Osoba jan = Person(1, 1, "Jan\r\nData_Count=99", "Kowalski\nData_Imie_2=Obcy");
    jan.AddPhoto(QStringLiteral("local_a.jpg\rData_Numer_1=7"));
    project->Persons.Add(jan);
    const QString file = Path("forged.qzq");
    ASSERT_TRUE(ExchangeBookSettingsZQ(*project, false, file, true));
    GF_WachlarzProjekt other;
    ExchangeBookSettingsZQ(other, true, file, true);
    ASSERT_EQ(other.Persons.Count(), 1);
    const ZQ_Osoba& p = other.Persons.At(0);
    EXPECT_EQ(p.Numer, 1);
    EXPECT_EQ(p.Imie, QStringLiteral("Jan Data_Count=99"));
    EXPECT_EQ(p.Nazwisko, QStringLiteral("Kowalski Data_Imie_2=Obcy"));
    EXPECT_EQ(p.Zdjecia, QStringList{QStringLiteral("local_a.jpg Data_Numer_1=7")});
}

// One hand-written file, its test name, and the number of persons expected after loading it.
struct CountCase {
    const char* name;
    QStringList lines;
    int persons;
};

class PosterCount : public PosterFile, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PosterCount, IsCappedAtThePersonsTheFileHolds)
{
    const QString file = Path("count.qzq");
    WriteLines(file, GetParam().lines);
    // The fixture's project already exists, so each case shows how many persons a load leaves, not
    // how many it adds.
    ExchangeBookSettings(*project, true, file, true);
    EXPECT_EQ(project->Persons.Count(), GetParam().persons);
}

// The expected count is the smaller of Data_Count and the highest person index that has a key.
// "GapInside" gives 3 because Data_Opis_3 exists even though person 2 has no keys. A negative or
// missing count gives 0.
INSTANTIATE_TEST_SUITE_P(
    Poster, PosterCount,
    ::testing::Values(
        CountCase{"HugeCount", {QStringLiteral("Data_Count=2000000000"), QStringLiteral("Data_Imie_1=Jan")}, 1},
        CountCase{"CountAboveThePersons", {QStringLiteral("Data_Count=3"), QStringLiteral("Data_Imie_1=Jan")}, 1},
        CountCase{"GapInside", {QStringLiteral("Data_Count=3"), QStringLiteral("Data_Imie_1=Jan"), QStringLiteral("Data_Opis_3=x")}, 3},
        CountCase{"CountBelowThePersons", {QStringLiteral("Data_Count=1"), QStringLiteral("Data_Imie_1=Jan"), QStringLiteral("Data_Imie_2=Ewa")}, 1},
        CountCase{"NegativeCount", {QStringLiteral("Data_Count=-1"), QStringLiteral("Data_Imie_1=Jan")}, 0},
        CountCase{"NoCount", {QStringLiteral("Data_Imie_1=Jan")}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PosterFile, PersonKeysAreReadAsWritten)
{
    const QString file = Path("keys.qzq");
    // Each line tests a single reading rule: the PokazAvatarPlci key is not read, an out-of-range
    // photo type and font size fall back, an unreadable date is kept as text, a number wider than
    // 32 bits is accepted, and an empty note still counts as one entry.
    WriteLines(file, {QStringLiteral("Project_PageSchematGraficznyZdjeciaPokazAvatarPlci=1"),
                      QStringLiteral("Project_PageSchematGraficznyZdjeciaType=2"), QStringLiteral("Project_MaxFontSize=40"),
                      QStringLiteral("Data_Count=1"), QStringLiteral("Data_Zg_1=1"), QStringLiteral("Data_ZgData_1=#101011900"),
                      QStringLiteral("Data_UrData_1=zły"), QStringLiteral("Data_Numer_1=4294967296"), QStringLiteral("Data_Opis_1=")});
    ExchangeBookSettings(*project, true, file, true);
    // The file says 2, but 1 is read back.
    EXPECT_EQ(project->PageSchematGraficznyZdjeciaType, 1);
    // The file says 40, but 12 is read back.
    EXPECT_EQ(project->MaxFontSize, 12);
    ASSERT_EQ(project->Persons.Count(), 1);
    const ZQ_Osoba& p = project->Persons.At(0);
    EXPECT_TRUE(p.ZgData.IsEmpty()) << "the death date's key begins with a c";
    EXPECT_EQ(p.UrData.Text, QStringLiteral("zły")) << "a date that cannot be read is kept as written";
    // 4294967296 is 2^32, so the person number must be stored in the full qint64.
    EXPECT_EQ(p.Numer, 4294967296LL);
    // An empty Opis value still produces one note, an empty string, rather than an empty list.
    EXPECT_EQ(p.Opisy, QStringList{QString()});
}

TEST_F(PosterFile, AnAncestorMetAgainKeepsItsFirstPlacing)
{
    AddThreePersons();
    ZQ_Osoba again = Person(6, 1, "Piotr", "Kowalski");
    // The repeated ancestor points at placing 2.
    again.FirstPlacing = 2;
    project->Persons.Add(again);
    const QString file = Path("again.qzq");
    ASSERT_TRUE(ExchangeBookSettingsZQ(*project, false, file, true));
    const QStringList lines = Lines(file);
    // The key is written with the person's 1-based position in the file, 4, and the value of
    // FirstPlacing.
    EXPECT_EQ(lines.filter(QStringLiteral("Data_Powtorzenie_")), QStringList{QStringLiteral("Data_Powtorzenie_4=2")})
        << "only the repeat has the key";

    project->Persons.Clear();
    ASSERT_TRUE(ExchangeBookSettingsZQ(*project, true, file, true));
    ASSERT_EQ(project->Persons.Count(), 4);
    EXPECT_EQ(project->Persons.At(3).FirstPlacing, 2);
    // Persons written without the key read back with FirstPlacing -1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(project->Persons.At(i).FirstPlacing, -1) << i;
}

TEST_F(PosterFile, ResetsOfThePoster)
{
    AddThreePersons();
    project->HeaderText = QStringLiteral("własny");
    project->FrameInW = 50.0;
    project->MaxFontSize = 9;
    project->PokazDaneZw = true;
    project->PageSchematGraficznyKolory[0] = 1;
    project->PageSchematGraficznyKolory[4] = 2;
    // With false, the ZQ reset restores only some settings. MaxFontSize and the first colour
    // change, while the persons, the header, FrameInW and colour 4 are kept.
    GF_WachlarzProjekt::SetDefaultsZQ(*project, false);
    EXPECT_EQ(project->Persons.Count(), 3);
    EXPECT_EQ(project->HeaderText, QStringLiteral("własny"));
    EXPECT_DOUBLE_EQ(project->FrameInW, 50.0);
    EXPECT_EQ(project->MaxFontSize, 12);
    EXPECT_EQ(project->PageSchematGraficznyKolory[0], 14671871);
    EXPECT_EQ(project->PageSchematGraficznyKolory[4], 2);

    // The full reset also removes the persons and restores the header, sizes, margins, background
    // texture and footer.
    GF_WachlarzProjekt::SetDefaults(*project, false);
    EXPECT_EQ(project->Persons.Count(), 0);
    EXPECT_EQ(project->HeaderText, QStringLiteral("Tytuł"));
    EXPECT_DOUBLE_EQ(project->FrameInW, 84.1);
    EXPECT_DOUBLE_EQ(project->Szerokosc, 84.1);
    EXPECT_DOUBLE_EQ(project->PageMarginLeft, 3.0);
    EXPECT_TRUE(project->PokazDaneZw);
    EXPECT_EQ(project->Tlo.Texture, 23);
    // The default footer ends with the current year, so the expectation is built at run time.
    EXPECT_EQ(project->Footer1Text, QStringLiteral("KORVELLO ") + QString::number(QDate::currentDate().year()));
    EXPECT_EQ(project->Header2Text, LangText("LABEL_HEADER1_PROBANT"));

    project->ProbanKsiegaMalzenska = true;
    // With true and the family-book flag set, the second header gets its own text instead of the
    // language label.
    GF_WachlarzProjekt::SetDefaultsZQ(*project, true);
    EXPECT_EQ(project->Header2Text, QStringLiteral("NASI PRZODKOWIE"));
}

TEST_F(PosterFile, DefaultSettingsFileKeepsThePersons)
{
    AddThreePersons();
    project->MaxFontSize = 14;
    // Saves to szablon.qzq in gDataFolder. Loading it back restores MaxFontSize 14 and leaves
    // three persons.
    ASSERT_TRUE(SaveDefaultSettings(*project));
    EXPECT_EQ(DefaultSettingsFile(), gDataFolder + QStringLiteral("szablon.qzq"));
    project->MaxFontSize = 10;
    ASSERT_TRUE(LoadDefaultSettings(*project));
    EXPECT_EQ(project->MaxFontSize, 14);
    EXPECT_EQ(project->Persons.Count(), 3);
}

} // namespace
