#include "VxTestSupport.h"

#include "genealogy/Gedcom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace {

using vxtest::Family;
using vxtest::Person;

class Lookups : public vxtest::DatabaseTest {
protected:
    void SetUp() override
    {
        VX_Osoba ged = Person(1, "Jan", "Nowak");
        ged.GedcomRef = QStringLiteral("@I12@");
        base.AddPerson(Person(5, "Piąty"));
        base.AddPerson(ged);
        base.AddPerson(Person(5, "Piąty drugi"));
        VX_Osoba plain = Person(7, "Plain");
        plain.GedcomRef = QStringLiteral("I13");
        base.AddPerson(plain);
        VX_Osoba marked = Person(8, "Marked");
        marked.GedcomRef = QStringLiteral("@I13@");
        base.AddPerson(marked);
        base.AddFamily(Family(20, 5, -1, {1, 7}));
        base.AddFamily(Family(21, 7, 8, {7}));
        base.AddFamily(Family(20, 1, 1));
        base.RegisterPhotoId(-1);
        base.RegisterPhotoId(3);
        base.AddPhoto(3, QStringLiteral("second.jpg"));
        base.FindPhoto(3)->Path = QStringLiteral("first.jpg");
    }
};

TEST_F(Lookups, FirstRecordWinsForEveryKey)
{
    ASSERT_NE(base.FindPerson(5), nullptr);
    EXPECT_EQ(base.FindPerson(5)->GivenNames, QStringLiteral("Piąty"));
    EXPECT_EQ(base.FindFamily(20)->Husband, 5);
    EXPECT_EQ(base.FindParentsFamily(7)->Id, 20);
    EXPECT_EQ(base.FindParentsFamily(1)->Id, 20);
    EXPECT_EQ(base.FindPhoto(3)->Path, QStringLiteral("first.jpg"));
    EXPECT_EQ(base.PhotoCount(), 2);
}

TEST_F(Lookups, NoneAndMissingGiveNull)
{
    EXPECT_EQ(base.FindPerson(-1), nullptr);
    EXPECT_EQ(base.FindPerson(99), nullptr);
    EXPECT_EQ(base.FindFamily(-1), nullptr);
    EXPECT_EQ(base.FindParentsFamily(5), nullptr);
    EXPECT_EQ(base.FindPhoto(-1), nullptr);
    EXPECT_EQ(base.FindPhoto(4), nullptr);
}

TEST_F(Lookups, KeyFindsTheReferenceWithOrWithoutMarks)
{
    // With a key the id is not looked at.
    EXPECT_EQ(base.FindPerson(5, QStringLiteral("I12"))->Id, 1);
    EXPECT_EQ(base.FindPerson(5, QStringLiteral("@I12@"))->Id, 1);
    // Both spellings exist: the first person in list order wins.
    EXPECT_EQ(base.FindPerson(-1, QStringLiteral("I13"))->Id, 7);
    EXPECT_EQ(base.FindPerson(5, QStringLiteral("I99")), nullptr);
}

TEST_F(Lookups, IndexesFollowAppendsSortsAndClear)
{
    base.AddPerson(Person(40, "Nowy"));
    EXPECT_EQ(base.FindPerson(40)->GivenNames, QStringLiteral("Nowy"));
    base.SortPersons(2, false);
    for (int i = 0; i < base.PersonCount(); ++i) {
        const VX_Osoba& p = base.PersonAt(i);
        if (p.Id == 5)
            continue; // two persons share it
        EXPECT_EQ(base.FindPerson(p.Id), &p) << p.Id;
    }
    EXPECT_EQ(base.FindPerson(-1, QStringLiteral("I12"))->Id, 1);
    base.Clear();
    EXPECT_EQ(base.FindPerson(40), nullptr);
    EXPECT_EQ(base.FindFamily(20), nullptr);
    EXPECT_EQ(base.FindPhoto(3), nullptr);
}

TEST_F(Lookups, RebuildAfterEditingInPlace)
{
    base.PersonAt(0).Id = 55;
    base.RebuildIndexes();
    EXPECT_EQ(base.FindPerson(55), &base.PersonAt(0));
    EXPECT_EQ(base.FindPerson(5)->GivenNames, QStringLiteral("Piąty drugi"));
}

TEST(VxRodzina, SpouseNeverMatchesAMissingPartner)
{
    const VX_Rodzina f = vxtest::Family(1, 7, -1);
    EXPECT_EQ(f.Spouse(7), -1);
    EXPECT_EQ(f.Spouse(-1), -1);
    EXPECT_EQ(f.Spouse(3), -1);
    const VX_Rodzina g = vxtest::Family(2, 7, 8);
    EXPECT_EQ(g.Spouse(7), 8);
    EXPECT_EQ(g.Spouse(8), 7);
}

TEST(VxOsoba, AddAttributeSkipsEmptyValuesAndADashedNameDay)
{
    VX_Osoba p;
    p.AddAttribute(QStringLiteral("Dataimienin"), QStringLiteral("  -  "));
    p.AddAttribute(QStringLiteral("Nick"), QString());
    p.AddAttribute(QStringLiteral("Nick"), QStringLiteral("-"));
    p.AddAttribute(QStringLiteral("Dataimienin"), QStringLiteral("24 VI"));
    ASSERT_EQ(p.Attributes.size(), 2);
    EXPECT_EQ(p.Attributes[0].Name, QStringLiteral("Nick"));
    EXPECT_EQ(p.Attributes[0].Value, QStringLiteral("-"));
    EXPECT_EQ(p.Attributes[1].Value, QStringLiteral("24 VI"));
}

TEST(VxKartaG, TheBaseFindsThePersonsFirstCardAsTheCardsThemselvesDo)
{
    VX_Baza base;
    const struct {
        const char* concerns;
        const char* name;
    } cards[] = {
        {",3,17,", "Rakowicki"}, {"5,", "bez przecinka przed"}, {",017,+4, 6 ,", "liczby inaczej zapisane"},
        {",17,5,-2,", "Salwatorski"}, {"", "pusta"},
    };
    for (const auto& c : cards) {
        VX_KartaG card;
        card.Dotyczy = QString::fromLatin1(c.concerns);
        card.CmNazwa = QString::fromUtf8(c.name);
        base.AddGraveCard(card);
    }
    for (const int id : {3, 17, 5, -2, 4, 6, 1, 7, -1, 0}) {
        const VX_KartaG* scanned = nullptr;
        for (int i = 0; i < base.GraveCardCount() && !scanned; ++i) {
            if (base.GraveCardAt(i).Concerns(QString::number(id)))
                scanned = &base.GraveCardAt(i);
        }
        EXPECT_EQ(base.FindGraveCard(id), scanned) << "person " << id;
    }
    EXPECT_EQ(base.FindGraveCard(17)->CmNazwa, QStringLiteral("Rakowicki"));
    EXPECT_EQ(base.FindGraveCard(5)->CmNazwa, QStringLiteral("Salwatorski"));
    base.Clear();
    EXPECT_EQ(base.FindGraveCard(17), nullptr);
}

TEST(VxKartaG, FindsAPersonOnlyBetweenCommas)
{
    VX_KartaG card;
    card.Dotyczy = QStringLiteral(",3,17,");
    card.CmNazwa = QStringLiteral("Cmentarz");
    card.CmKwatera = QStringLiteral("kw. 2");
    EXPECT_TRUE(card.Concerns(QStringLiteral("17")));
    EXPECT_FALSE(card.Concerns(QStringLiteral("1")));
    EXPECT_FALSE(card.Concerns(QStringLiteral("7")));
    EXPECT_EQ(card.Text(QStringLiteral("Grób: "), QStringLiteral(", ")), QStringLiteral("Grób: Cmentarz, kw. 2"));
    EXPECT_EQ(VX_KartaG().Text(QStringLiteral("Grób: "), QStringLiteral(", ")), QString());
}

class Places : public vxtest::DatabaseTest {};

TEST_F(Places, NameMapsThroughTheFirstEntryOnlyWhenInUse)
{
    base.AddPlace(VX_Miejsce(QStringLiteral("Kraków, małopolskie"), QStringLiteral("Krk")));
    base.AddPlace(VX_Miejsce(QStringLiteral("Kraków, drugi"), QStringLiteral("Krk")));
    EXPECT_EQ(base.PlaceName(QStringLiteral("Krk")), QStringLiteral("Krk"));
    base.UsePlaceList = true;
    EXPECT_EQ(base.PlaceName(QStringLiteral("Krk")), QStringLiteral("Kraków, małopolskie"));
    EXPECT_EQ(base.PlaceName(QStringLiteral("krk")), QStringLiteral("krk"));
    EXPECT_EQ(base.PlaceName(QString()), QString());
}

TEST_F(Places, ClearKeepsLabelsSwitchesAndHighestId)
{
    base.FieldLabels[0] = QStringLiteral("Parafia");
    base.HighestId = 9;
    base.UsePlaceList = true;
    base.AddPerson(Person(1));
    base.AddPlace(VX_Miejsce(QStringLiteral("A"), QStringLiteral("B")));
    base.Clear();
    EXPECT_EQ(base.PersonCount(), 0);
    EXPECT_EQ(base.PlaceCount(), 0);
    EXPECT_EQ(base.FieldLabels[0], QStringLiteral("Parafia"));
    EXPECT_EQ(base.HighestId, 9);
    EXPECT_TRUE(base.UsePlaceList);
    EXPECT_EQ(base.NextId(QStringLiteral("@I1@")), 10);
    EXPECT_EQ(base.AttributeNames.size(), 26);
    EXPECT_EQ(base.AttributeNames.first(), QStringLiteral("Email"));
    EXPECT_EQ(base.AttributeNames.last(), QStringLiteral("Zawodwyuczony"));
}

struct MediaCase {
    const char* name;
    const char* stored;
    const char* expected; // relative to the data file's folder when it begins "multimedia"
};

class MediaPaths : public vxtest::DatabaseTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(MediaPaths, StayInsideTheMultimediaFolder)
{
    base.OpenFile = QStringLiteral("/dane/rodzina/baza.vx8");
    const QString expected = QString::fromUtf8(GetParam().expected);
    const QString want = expected.startsWith(u"multimedia") ? QStringLiteral("/dane/rodzina/") + expected : expected;
    EXPECT_EQ(base.ResolveMediaPath(QString::fromUtf8(GetParam().stored)), want);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MediaPaths,
    ::testing::Values(
        MediaCase{"backslashes", "[#]\\img\\a.jpg", "multimedia/img/a.jpg"},
        MediaCase{"slashes", "[#]/img/a.jpg", "multimedia/img/a.jpg"},
        MediaCase{"noSeparator", "[#]a.jpg", "multimedia/a.jpg"},
        MediaCase{"innerDotsStayInside", "[#]\\img\\..\\a.jpg", "multimedia/a.jpg"},
        MediaCase{"leavesFolder", "[#]\\..\\baza.vx8", ""},
        MediaCase{"leavesFolderDeep", "[#]\\img\\..\\..\\..\\etc\\passwd", ""},
        MediaCase{"siblingFolderWithSamePrefix", "[#]\\..\\multimedia2\\a.jpg", ""},
        MediaCase{"onlyMarker", "[#]", ""},
        MediaCase{"address", "http://example.com/a.jpg", "http://example.com/a.jpg"},
        MediaCase{"absolute", "/zdjecia/a.jpg", "/zdjecia/a.jpg"},
        MediaCase{"windowsAbsolute", "D:\\a.jpg", "D:\\a.jpg"},
        MediaCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorting: each row sorts the same five persons and expects their ids in order.
struct SortCase {
    const char* name;
    int key;
    bool ascending;
    std::vector<int> expected;
};

class SortTable : public vxtest::DatabaseTest, public ::testing::WithParamInterface<SortCase> {
protected:
    void SetUp() override
    {
        auto add = [this](int id, const char* given, const char* surname, const char* birth, int deceased,
                          const char* death, const char* identifier, int sex, const char* place) {
            VX_Osoba p = Person(id, given, surname);
            p.BirthDate.ParseStored(QString::fromUtf8(birth));
            p.Deceased = deceased;
            p.DeathDate.ParseStored(QString::fromUtf8(death));
            p.Identifier = QString::fromUtf8(identifier);
            p.Sex = sex;
            p.BirthPlace = QString::fromUtf8(place);
            p.MaidenName = QString::fromUtf8(place);
            base.AddPerson(p);
        };
        add(1, "Jan", "Mazur", "#100001900", 1, "#101011950", "10", 1, "Łódź");
        add(2, "Anna", "Lis", "#200001900", 1, "", "9", 0, "Lublin");
        add(3, "Ewa", "Łukasik", "#101011900", 0, "", "", 0, "Mława");
        add(4, "Jan", "mazur", "#300001900", 1, "#NN#", " -3x", 2, "lublin");
        add(5, "Olga", "Zając", "#NN#", 0, "#101011940", "abc", 1, "Zamość");
    }
    testsupport::ScopedLocale polish{QLocale(QLocale::Polish, QLocale::Poland)};
};

TEST_P(SortTable, OrdersPersonsByTheColumn)
{
    base.SortPersons(GetParam().key, GetParam().ascending);
    std::vector<int> ids;
    for (int i = 0; i < base.PersonCount(); ++i)
        ids.push_back(base.PersonAt(i).Id);
    EXPECT_EQ(ids, GetParam().expected);
    EXPECT_EQ(gPersonSortKey, GetParam().key);
    EXPECT_EQ(gPersonSortAscending, GetParam().ascending);
    EXPECT_EQ(base.FindPerson(3)->Id, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SortTable,
    ::testing::Values(
        // Polish order: L < Ł < M; lower case before upper case.
        SortCase{"name", 2, true, {2, 3, 4, 1, 5}},
        SortCase{"nameDescending", 2, false, {5, 1, 4, 3, 2}},
        SortCase{"birthDate", 3, true, {5, 2, 1, 3, 4}},
        // Living without a date, the dead without one, unknown dates, then real dates
        // (a living person's date sorts 10 days earlier).
        SortCase{"deathDate", 4, true, {3, 2, 4, 5, 1}},
        SortCase{"deathDateDescending", 4, false, {1, 5, 4, 2, 3}},
        SortCase{"identifierAsNumber", 5, true, {4, 3, 5, 2, 1}},
        SortCase{"sex", 6, true, {2, 3, 1, 5, 4}},
        SortCase{"birthPlace", 10, true, {4, 2, 1, 3, 5}},
        SortCase{"maidenName", 20, true, {4, 2, 1, 3, 5}},
        SortCase{"unknownKeyKeepsOrder", 7, true, {1, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a data file: which reader runs, and what a failure leaves.
class OpenDataFile : public vxtest::DatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        gGedcom = &reader;
    }
    void TearDown() override { gGedcom = nullptr; }

    QString Write(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // A GEDCOM file of the given number of persons.
    QString WriteGedcom(const QString& name, int persons = 1)
    {
        QByteArray text = "0 HEAD\n1 CHAR UTF-8\n";
        for (int i = 1; i <= persons; ++i)
            text += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Jan /Nowak/\n";
        return Write(name, text + "0 TRLR\n");
    }

    QTemporaryDir dir;
    GED_Gedcom reader;
};

TEST_F(OpenDataFile, ChoosesTheReaderByExtensionWithoutCase)
{
    for (const char* name : {"a.ged", "b.GED", "c.Gedcom", "d.gedcom"}) {
        const QString path = WriteGedcom(QString::fromLatin1(name));
        EXPECT_TRUE(base.OpenDataFile(path, true, QStringLiteral("/pobrane/"))) << name;
        EXPECT_TRUE(base.IsGedcomSource());
        ASSERT_EQ(base.PersonCount(), 1) << name;
        EXPECT_EQ(base.PersonAt(0).GedcomRef, QStringLiteral("@I1@"));
    }
    EXPECT_EQ(base.DownloadFolder, QStringLiteral("/pobrane/"));
    const QString xml = Write(QStringLiteral("e.gedx"), "<BazaVX8><Osoby><Osoba ID=\"4\"/></Osoby></BazaVX8>");
    EXPECT_TRUE(base.OpenDataFile(xml, true, QString()));
    EXPECT_EQ(base.Source, int(VX_Baza::SourceXml));
    ASSERT_EQ(base.PersonCount(), 1);
    EXPECT_EQ(base.PersonAt(0).Id, 4);
}

TEST_F(OpenDataFile, SameFileAnswersAtOnceAndKeepsTheSource)
{
    const QString file = WriteGedcom(QStringLiteral("a.ged"), 1);
    ASSERT_TRUE(base.OpenDataFile(file, true, QString()));
    WriteGedcom(QStringLiteral("a.ged"), 2);
    ASSERT_TRUE(base.OpenDataFile(file, true, QStringLiteral("/inny/")));
    EXPECT_EQ(base.PersonCount(), 1); // not read again
    EXPECT_TRUE(base.IsGedcomSource());
    EXPECT_EQ(base.DownloadFolder, QStringLiteral("/inny/"));
    base.OpenFile.clear();
    ASSERT_TRUE(base.OpenDataFile(file, true, QString()));
    EXPECT_EQ(base.PersonCount(), 2);
}

TEST_F(OpenDataFile, FailureEmptiesTheDatabaseAndForgetsTheFile)
{
    const QString good = Write(QStringLiteral("dobry.vx8"), "<BazaVX8><Osoby><Osoba ID=\"4\"/></Osoby></BazaVX8>");
    ASSERT_TRUE(base.OpenDataFile(good, true, QString()));
    ASSERT_EQ(base.PersonCount(), 1);

    const QString bad = Write(QStringLiteral("zly.ged"), "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n");
    EXPECT_FALSE(base.OpenDataFile(bad, true, QString()));
    EXPECT_TRUE(base.LastError.contains(bad)) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 0);
    EXPECT_EQ(base.OpenFile, QString());
    EXPECT_EQ(base.Source, int(VX_Baza::SourceNone));
    // Asking again reads again.
    WriteGedcom(QStringLiteral("zly.ged"));
    EXPECT_TRUE(base.OpenDataFile(bad, true, QString()));
    EXPECT_EQ(base.PersonCount(), 1);
}

TEST_F(OpenDataFile, WithoutGedcomReaderOrNameItFailsWithAMessage)
{
    gGedcom = nullptr;
    const QString path = WriteGedcom(QStringLiteral("a.ged"));
    EXPECT_FALSE(base.OpenDataFile(path, true, QString()));
    EXPECT_TRUE(base.LastError.contains(u"a.ged")) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 0);
    EXPECT_FALSE(base.OpenDataFile(QString(), true, QString()));
    EXPECT_FALSE(base.LastError.isEmpty());
}

TEST_F(OpenDataFile, FixedFileLoadsUnderTheSameName)
{
    const QString path = Write(QStringLiteral("baza.vx8"), "<BazaVX8><Osoby><Osoba ID=\"1\"/>");
    EXPECT_FALSE(base.OpenDataFile(path, true, QString()));
    Write(QStringLiteral("baza.vx8"), "<BazaVX8><Osoby><Osoba ID=\"1\"/></Osoby></BazaVX8>");
    EXPECT_TRUE(base.OpenDataFile(path, true, QString()));
    EXPECT_EQ(base.PersonCount(), 1);
    EXPECT_EQ(base.LastXmlFile, path);
}

} // namespace

namespace {

TEST(IdIndex, KeepsTheFirstPositionThroughGrowth)
{
    IdIndex index;
    for (int i = 0; i < 5000; ++i)
        index.Insert(i * 7 - 100, i);
    for (int i = 0; i < 5000; ++i)
        index.Insert(i * 7 - 100, i + 10000); // a later record with the same key
    index.Insert(std::numeric_limits<int>::min(), 1);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(index.Find(i * 7 - 100), i) << i;
    EXPECT_EQ(index.Find(std::numeric_limits<int>::min()), 1);
    EXPECT_EQ(index.Find(1), -1);
    index.Clear();
    EXPECT_EQ(index.Find(-100), -1);
}

} // namespace
