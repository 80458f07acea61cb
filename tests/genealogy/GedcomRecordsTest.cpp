#include "genealogy/Gedcom.h"

#include "GedcomTestSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kBreak = QStringLiteral("\r\n");

class GedcomRecords : public GedcomLanguageTest {
protected:
    void SetUp() override
    {
        GedcomLanguageTest::SetUp();
        ASSERT_TRUE(reader.Load(testsupport::fixture(QStringLiteral("gedcom/records.ged")))) << reader.LastError.toStdString();
        ASSERT_EQ(reader.Individuals.size(), 3u);
        ASSERT_EQ(reader.Families.size(), 2u);
    }

    const GED_Osoba& Person(const char* reference) const
    {
        const int index = reader.IndividualIndex(QString::fromLatin1(reference));
        EXPECT_GE(index, 0) << reference;
        return reader.Individuals.at(index < 0 ? 0 : index);
    }
    const GED_Fam& Family(const char* reference) const
    {
        const int index = reader.FamilyIndex(QString::fromLatin1(reference));
        EXPECT_GE(index, 0) << reference;
        return reader.Families.at(index < 0 ? 0 : index);
    }

    GED_Gedcom reader;
};

TEST_F(GedcomRecords, NoteRecords)
{
    // A NOTE record with text on its own line is not read; collecting stops at the first
    // line below level 1.
    ASSERT_EQ(reader.Notes.size(), 2u);
    EXPECT_EQ(reader.NoteText(QStringLiteral("@N1@")), QStringLiteral("a") + kBreak + QStringLiteral("b"));
    EXPECT_EQ(reader.NoteText(QStringLiteral("@N7@")), QStringLiteral("Notatka") + kBreak + QStringLiteral("druga linia"));
    EXPECT_EQ(reader.FindNote(QStringLiteral("@N2@")), nullptr);
    EXPECT_EQ(reader.NoteText(QStringLiteral("N7")), QString());
}

TEST_F(GedcomRecords, IndividualNames)
{
    const GED_Osoba& anna = Person("@I1@");
    EXPECT_EQ(anna.FirstLine, 13);
    EXPECT_EQ(anna.FullName, QStringLiteral("Anna /Nowak/"));
    EXPECT_EQ(anna.GivenNames, QStringLiteral("Anna "));
    EXPECT_EQ(anna.Surname, QStringLiteral("Nowak"));
    EXPECT_EQ(anna.MarriedName, QStringLiteral("Kowalska"));
    EXPECT_EQ(anna.MarriedNameFlag, 1);
    // "TYPE aka" and "TYPE maiden" keep nothing; "TYPE MAIDEN" gives the maiden name without slashes.
    EXPECT_EQ(anna.MaidenName, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(anna.Sex, QStringLiteral("F"));

    const GED_Osoba& jan = Person("@I2@");
    EXPECT_EQ(jan.GivenNames, QStringLiteral("Jan "));
    EXPECT_EQ(jan.Surname, QStringLiteral("Kowalski"));
    EXPECT_EQ(jan.MaidenName, QStringLiteral("Kowalski"));
    EXPECT_EQ(jan.NameSuffix, QStringLiteral("Jr."));

    const GED_Osoba& zofia = Person("@I3@");
    EXPECT_EQ(zofia.GivenNames, QStringLiteral("Zofia Maria"));
    EXPECT_EQ(zofia.Surname, QStringLiteral("Kowalska"));
}

TEST_F(GedcomRecords, IndividualEvents)
{
    const GED_Osoba& anna = Person("@I1@");
    // The DATE of a citation below the birth, written before the birth's own DATE, stays the citation's.
    EXPECT_EQ(anna.BirthDate, QStringLiteral("12-01-1900"));
    EXPECT_EQ(anna.BirthPlace, QStringLiteral("Kraków"));
    EXPECT_EQ(anna.BirthNote, QStringLiteral("urodzona") + kBreak + QStringLiteral("w domu"));
    EXPECT_EQ(anna.BaptismDate, QStringLiteral("około 1900"));
    EXPECT_EQ(anna.BaptismPlace, QStringLiteral("Kraków, parafia Mariacka"));
    EXPECT_EQ(anna.Godparents, QStringLiteral("Jan; Maria"));
    EXPECT_EQ(anna.DeathFlag, 1);
    EXPECT_EQ(anna.DeathDate, QStringLiteral("1950 - 1960"));
    EXPECT_EQ(anna.DeathPlace, QStringLiteral("Warszawa"));
    EXPECT_EQ(anna.DeathCause, QStringLiteral("gruźlica"));
    EXPECT_EQ(anna.BurialDate, QStringLiteral("1960"));
    EXPECT_EQ(anna.BurialPlace, QStringLiteral("Powązki"));
    EXPECT_EQ(anna.Occupation, QStringLiteral("nauczycielka"));
    EXPECT_EQ(anna.Nickname, QStringLiteral("Hania"));
    EXPECT_EQ(anna.Nationality, QStringLiteral("polska"));
    EXPECT_EQ(anna.Religion, QStringLiteral("rzymskokatolicka"));

    ASSERT_EQ(anna.Events.size(), 3u);
    EXPECT_EQ(anna.Events[0].Tag, QStringLiteral("EVEN"));
    EXPECT_EQ(anna.Events[0].Label, QStringLiteral("Podróż"));
    EXPECT_EQ(anna.Events[0].Date, QStringLiteral("1920"));
    EXPECT_EQ(anna.Events[0].Place, QStringLiteral("Paryż"));
    EXPECT_EQ(anna.Events[1].Label, QStringLiteral("Zadarzenie"));
    EXPECT_EQ(anna.Events[2].Label, QStringLiteral("Spis ludności"));
    EXPECT_EQ(anna.Events[2].Date, QStringLiteral("1921"));

    const GED_Osoba& jan = Person("@I2@");
    EXPECT_EQ(jan.Godparents, QStringLiteral("Anna"));
    EXPECT_EQ(jan.DeathFlag, 1);
    EXPECT_EQ(jan.DeathDate, QString());
}

TEST_F(GedcomRecords, IndividualAddressNotesCitationsAndMedia)
{
    const GED_Osoba& anna = Person("@I1@");
    EXPECT_EQ(anna.Address.Line, QString());
    EXPECT_EQ(anna.Address.City, QStringLiteral("Kraków"));
    EXPECT_EQ(anna.Address.PostalCode, QStringLiteral("30-001"));
    EXPECT_EQ(anna.Address.Country, QStringLiteral("Polska"));

    // A pointer gives the record's text, an inline note its lines; text on the NOTE line
    // itself and a pointer to nothing add nothing.
    EXPECT_EQ(anna.Notes, QStringLiteral("Notatka") + kBreak + QStringLiteral("druga linia") + kBreak
                              + QStringLiteral("abc") + kBreak + QStringLiteral("def"));

    ASSERT_EQ(anna.Citations.size(), 2u);
    EXPECT_EQ(anna.Citations[0].Source, QStringLiteral("@S1@"));
    EXPECT_EQ(anna.Citations[0].Context, QStringLiteral("dot. urodzenia"));
    EXPECT_EQ(anna.Citations[0].Page, QStringLiteral("5"));
    EXPECT_EQ(anna.Citations[0].Date, QStringLiteral("03-03-1850"));
    EXPECT_EQ(anna.Citations[1].Context, QString());
    EXPECT_EQ(anna.Citations[1].Page, QStringLiteral("12"));
    EXPECT_EQ(anna.Citations[1].Quality, 3);

    ASSERT_EQ(anna.Media.size(), 2u);
    EXPECT_EQ(anna.Media[0].Format, QStringLiteral("jpg"));
    EXPECT_EQ(anna.Media[0].Title, QStringLiteral("Portret"));
    EXPECT_EQ(QFileInfo(anna.Media[0].File).canonicalFilePath(),
              QFileInfo(testsupport::fixture(QStringLiteral("gedcom/photos/a.jpg"))).canonicalFilePath());
    // FORM and TITL below FILE, as GEDCOM 5.5.1 writes them.
    EXPECT_EQ(anna.Media[1].Format, QStringLiteral("image/png"));
    EXPECT_EQ(anna.Media[1].Title, QStringLiteral("Skan"));
    EXPECT_EQ(anna.Media[1].File, QStringLiteral("missing\\b.png"));
}

TEST_F(GedcomRecords, Families)
{
    const GED_Fam& first = Family("@F1@");
    EXPECT_EQ(first.Husband, QStringLiteral("@I2@"));
    EXPECT_EQ(first.Wife, QStringLiteral("@I1@"));
    EXPECT_EQ(first.Children, QStringList({QStringLiteral("@I3@"), QStringLiteral("@I404@")}));
    EXPECT_EQ(first.MarriageFlag, 1);
    EXPECT_EQ(first.MarriageDate, QStringLiteral("05-05-1925"));
    EXPECT_EQ(first.MarriagePlace, QStringLiteral("Kraków"));
    EXPECT_EQ(first.EndCode, 2);
    EXPECT_EQ(first.EndDate, QStringLiteral("1930"));
    EXPECT_EQ(first.Notes, QStringLiteral("a") + kBreak + QStringLiteral("b"));
    ASSERT_EQ(first.Events.size(), 1u);
    EXPECT_EQ(first.Events[0].Label, QStringLiteral("Zapowiedzi"));
    ASSERT_EQ(first.Citations.size(), 1u);
    EXPECT_EQ(first.Citations[0].Context, QStringLiteral("dot. małżeństwa"));
    EXPECT_EQ(first.Citations[0].Page, QStringLiteral("7"));

    const GED_Fam& second = Family("@F2@");
    EXPECT_EQ(second.Wife, QString());
    EXPECT_EQ(second.MarriageFlag, 0);
    EXPECT_EQ(second.EngagementFlag, 1);
    EXPECT_EQ(second.EngagementDate, QStringLiteral("1924"));
    EXPECT_EQ(second.EndCode, 1);
    EXPECT_EQ(second.EndDate, QStringLiteral("1926"));
    EXPECT_EQ(second.EndPlace, QStringLiteral("Rzym"));

    EXPECT_EQ(reader.IndividualIndex(QStringLiteral("@I404@")), -1);
    EXPECT_EQ(reader.FamilyIndex(QStringLiteral("F1")), -1);
}

TEST_F(GedcomRecords, SourcesAndPictures)
{
    ASSERT_EQ(reader.Sources.size(), 1u);
    const GED_SOURCE& source = reader.Sources[0];
    EXPECT_EQ(source.Reference, QStringLiteral("@S1@"));
    EXPECT_EQ(source.Title, QStringLiteral("Księgi"));
    EXPECT_EQ(source.Author, QStringLiteral("Parafia"));
    EXPECT_EQ(source.Publication, QStringLiteral("Kraków 1900"));
    EXPECT_EQ(source.Abbreviation, QStringLiteral("KM"));
    EXPECT_EQ(source.CallNumber, QStringLiteral("123/45"));
    EXPECT_EQ(source.Medium, QStringLiteral("Book"));
    EXPECT_EQ(source.Text, QStringLiteral("Pierwszy wiersz") + kBreak + QStringLiteral("drugi wiersz"));

    ASSERT_EQ(reader.Pictures.size(), 1u);
    const GED_PICTURE* picture = reader.FindPicture(QStringLiteral("@P1@"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Path, QStringLiteral("C:\\zdjecia\\p1.jpg"));
    EXPECT_EQ(picture->Name, QStringLiteral("Portret"));
    EXPECT_EQ(picture->Description, QStringLiteral("Opis"));
}

TEST_F(GedcomRecords, EventTable)
{
    EXPECT_EQ(reader.Events.size(), 19u);
    EXPECT_EQ(reader.EventLabel(u"EVEN"), QStringLiteral("Zadarzenie"));
    EXPECT_EQ(reader.EventLabel(u"MARL"), QStringLiteral("MARR LICENSE"));
    EXPECT_EQ(reader.EventLabel(u"BIRT"), QString());
    EXPECT_FALSE(reader.IsEventTag(u"BIRT"));
    EXPECT_TRUE(reader.IsEventTag(u"MARS"));
}

TEST_F(GedcomRecords, MediaPaths)
{
    const QString folder = QFileInfo(testsupport::fixture(QStringLiteral("gedcom/records.ged"))).absolutePath();
    const QString photo = QDir::cleanPath(folder + QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(reader.ResolveMediaPath(QString()), QString());
    EXPECT_EQ(reader.ResolveMediaPath(photo), photo);
    EXPECT_EQ(reader.ResolveMediaPath(QStringLiteral("photos/a.jpg")), photo);
    EXPECT_EQ(reader.ResolveMediaPath(QStringLiteral("photos\\a.jpg")), photo);
    EXPECT_EQ(reader.ResolveMediaPath(QStringLiteral("./photos/../photos/a.jpg")), photo);
    EXPECT_EQ(reader.ResolveMediaPath(QStringLiteral("missing.jpg")), QStringLiteral("missing.jpg"));
    // A relative path that would leave the GEDCOM file's folder is a missing picture.
    EXPECT_EQ(reader.ResolveMediaPath(QStringLiteral("..\\..\\CMakeLists.txt")), QString());
}

// Sets the working folder for the lifetime of the object.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const QString& folder) : m_previous(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~ScopedWorkingFolder() { QDir::setCurrent(m_previous); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    QString m_previous;
};

TEST_F(GedcomRecords, MediaPathsIgnoreTheWorkingFolder)
{
    // root/family/tree.ged and its photos/a.jpg; the working folder root/work has a
    // photos/a.jpg of its own, and from there ../secret.jpg names root/secret.jpg.
    QTemporaryDir root;
    for (const char* folder : {"family/photos", "work/photos"})
        ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromLatin1(folder)));
    for (const char* file : {"family/photos/a.jpg", "work/photos/a.jpg", "secret.jpg"}) {
        QFile picture(root.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    }
    const ScopedWorkingFolder working(root.filePath(QStringLiteral("work")));
    ASSERT_TRUE(QFileInfo(QStringLiteral("../secret.jpg")).isFile());

    ASSERT_TRUE(LoadText(reader,
                         "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Nowak/\n"
                         "1 OBJE\n2 FILE ../secret.jpg\n1 OBJE\n2 FILE photos/a.jpg\n0 TRLR\n",
                         root.filePath(QStringLiteral("family/tree.ged"))));
    ASSERT_EQ(reader.Individuals.size(), 1u);
    const std::vector<GED_Multimedia>& media = reader.Individuals[0].Media;
    ASSERT_EQ(media.size(), 2u);
    EXPECT_EQ(media[0].File, QString());
    EXPECT_EQ(media[1].File, QDir::cleanPath(root.filePath(QStringLiteral("family/photos/a.jpg"))));
}

TEST_F(GedcomRecords, AgelongTreeNamesAndPictures)
{
    ASSERT_TRUE(reader.Load(testsupport::fixture(QStringLiteral("gedcom/agelong.ged"))));
    EXPECT_TRUE(reader.AgelongTree());
    ASSERT_EQ(reader.Individuals.size(), 4u);
    const GED_Osoba& jan = reader.Individuals[0];
    EXPECT_EQ(jan.GivenNames, QStringLiteral("Jan"));
    EXPECT_EQ(jan.Surname, QStringLiteral("Nowak"));
    EXPECT_EQ(jan.MaidenName, QStringLiteral("Kowalska"));
    EXPECT_EQ(jan.PictureList, QStringLiteral("P1,P2"));
    EXPECT_EQ(jan.PrimaryPicture, QStringLiteral("P2"));
    for (const int i : {1, 2}) {
        EXPECT_EQ(reader.Individuals[i].GivenNames, QString()) << i;
        EXPECT_EQ(reader.Individuals[i].Surname, QString()) << i;
    }
    EXPECT_EQ(reader.Individuals[3].GivenNames, QStringLiteral("Piotr"));
    EXPECT_EQ(reader.Individuals[3].Surname, QStringLiteral("Wiśniewski"));
    EXPECT_EQ(reader.Individuals[3].MaidenName, QString());
    ASSERT_NE(reader.FindPicture(QStringLiteral("P1")), nullptr);
    EXPECT_EQ(reader.FindPicture(QStringLiteral("P1"))->Name, QStringLiteral("Jeden"));

    // The next file from another program splits names the standard way again.
    ASSERT_TRUE(reader.Load(testsupport::fixture(QStringLiteral("gedcom/records.ged"))));
    EXPECT_FALSE(reader.AgelongTree());
    EXPECT_EQ(Person("@I2@").Surname, QStringLiteral("Kowalski"));
}

struct NameCase {
    const char* name;
    QString fullName;
    bool agelong;
    QString given;
    QString surname;
    QString maiden;
    QString suffix;
};

void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomNameSplit : public ::testing::TestWithParam<NameCase> {};

TEST_P(GedcomNameSplit, FillsNamesFromTheNameValue)
{
    GED_Osoba person;
    person.FullName = GetParam().fullName;
    person.NameSuffix = QStringLiteral("Sr.");
    SplitGedcomName(person, GetParam().agelong);
    EXPECT_EQ(person.GivenNames, GetParam().given);
    EXPECT_EQ(person.Surname, GetParam().surname);
    EXPECT_EQ(person.MaidenName, GetParam().maiden);
    EXPECT_EQ(person.NameSuffix, GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomNameSplit,
    ::testing::Values(
        NameCase{"Standard", "Jan /Kowalski/", false, "Jan ", "Kowalski", "Kowalski", ""},
        NameCase{"WithSuffix", "Jan /Kowalski/ Jr.", false, "Jan ", "Kowalski", "Kowalski", "Jr."},
        NameCase{"OneSlash", "Jan /Kowalski", false, "Jan ", "Kowalski", "Kowalski", "Sr."},
        NameCase{"SurnameOnly", "/Nowak/", false, "", "Nowak", "Nowak", ""},
        NameCase{"NoSlashesAllGiven", " Jan Maria ", false, "Jan Maria", "", "", "Sr."},
        NameCase{"ParenthesesStandard", "Jan /Nowak(Kowalska)/", false, "Jan ", "Nowak(Kowalska)", "Nowak(Kowalska)", ""},
        NameCase{"AgelongMaiden", "Jan /Nowak(Kowalska)/", true, "Jan", "Nowak", "Kowalska", ""},
        NameCase{"AgelongMaidenUnclosed", "Jan /Nowak(Kowalska", true, "Jan", "Nowak", "", "Sr."},
        NameCase{"AgelongPlain", "Jan /Nowak /", true, "Jan", "Nowak ", "", ""},
        NameCase{"AgelongNoSlash", "Jan", true, "", "", "", "Sr."},
        NameCase{"AgelongEmptySlashes", "//", true, "", "", "", ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

} // namespace
