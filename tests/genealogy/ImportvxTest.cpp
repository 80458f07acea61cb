/*
 * Tests the loader for VX data files with GoogleTest. Each test fills the base member of a
 * vxtest::DatabaseTest fixture by calling OpenDataFile on one of three sources: a fixture under
 * trevmoor/, a file written into a QTemporaryDir, or the sample under LM_SOURCE_DIR. It then reads
 * the loaded persons, families, photos, places and grave cards back through the lookup and index
 * accessors. Parameterized tables pair a case name, a projection lambda and an expected string,
 * and small helpers join lists into text so that one comparison checks both the values and their
 * order. Load outcomes are checked three ways: refused files through LastError and an emptied
 * base, readable files through counted Warnings, and raw bytes through XmlFileEncoding.
 */
#include "VxTestSupport.h"

#include "genealogy/Importvx.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstring>
#include <sys/stat.h>
#include <functional>

namespace {

// Prefixes the name with the trevmoor/ folder and lets testsupport::fixture build the full path.
// The name is taken as Latin-1, so fixture names must stay ASCII.
QString Trevmoor(const char* name)
{
    return testsupport::fixture(QStringLiteral("trevmoor/") + QString::fromLatin1(name));
}

// Joins ids with commas and no spaces. An empty list gives an empty string, which the expected
// strings show as "[]" once wrapped in brackets.
QString Joined(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// Writes each extra attribute as Name=Value joined by '|', keeping list order, so one comparison
// also checks the order in which the loader stored them.
QString AttributesText(const VX_Osoba& p)
{
    QStringList parts;
    for (const VX_PersonAtrValue& a : p.Attributes)
        parts << a.Name + u'=' + a.Value;
    return parts.join(u'|');
}

// A bare fixture for tests that set their own switches and pick their own file before loading.
class TrevmoorFile : public vxtest::DatabaseTest {};

// The fixture with every attribute, read once with all switches on.
class AllAttributes : public vxtest::DatabaseTest {
protected:
    // All three switches are set before OpenDataFile, so the loaded data includes places, grave
    // cards and second given names. The SwitchesOff test shows how the same file reads without
    // them.
    void SetUp() override
    {
        base.UsePlaceList = true;
        base.UseGraveCards = true;
        base.SecondGivenNames = true;
        // An ASSERT in SetUp stops the test on failure, and the loader's LastError is streamed
        // into the failure message.
        ASSERT_TRUE(base.OpenDataFile(Trevmoor("all_attributes.vx8"), true, QString())) << base.LastError.toStdString();
    }
    const VX_Osoba& P(int id) const
    {
        // Both helpers look up an id in the loaded base; EXPECT_NE reports the missing id before
        // the dereference.
        const VX_Osoba* p = base.FindPerson(id);
        EXPECT_NE(p, nullptr) << id;
        return *p;
    }
    const VX_Rodzina& F(int id) const
    {
        const VX_Rodzina* f = base.FindFamily(id);
        EXPECT_NE(f, nullptr) << id;
        return *f;
    }
};

// One row of the attribute table. The name becomes the test-name suffix, actual projects a value
// out of the loaded base, and expected is UTF-8 so Polish letters can be written directly.
struct AttributeCase {
    const char* name;
    std::function<QString(const VX_Baza&)> actual;
    const char* expected;
};

class AttributeTable : public AllAttributes, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(AttributeTable, LandsInItsField)
{
    // Converts the expected text from UTF-8 before comparing, so the projection's QString is
    // checked character for character.
    EXPECT_EQ(GetParam().actual(base), QString::fromUtf8(GetParam().expected));
}

QString N(qint64 n)
{
    return QString::number(n);
}

const VX_Osoba& PersonOf(const VX_Baza& b, int id)
{
    // A default object with static lifetime is returned when the id is absent. A missing record
    // then fails the comparison with default field values instead of dereferencing null inside the
    // lambda.
    static const VX_Osoba none;
    const VX_Osoba* p = b.FindPerson(id);
    return p ? *p : none;
}

const VX_Rodzina& FamilyOf(const VX_Baza& b, int id)
{
    // Same fallback as PersonOf, for families.
    static const VX_Rodzina none;
    const VX_Rodzina* f = b.FindFamily(id);
    return f ? *f : none;
}

// Each row reads one attribute of all_attributes.vx8 and checks where it lands. Some rows cover
// edge cases: a missing Zmarla gives 0, a missing Plec gives 0 while person 11 has 2, and person
// 30 without a photo gives -1. Family 20 lists children "10,12", leaving out the adopted child. A
// place not in the list keeps its text "Nieznane". The second photo record shares id 5 but has an
// empty path. Photo 99 is not found, PhotoCount is 3 and HighestId is 30.
INSTANTIATE_TEST_SUITE_P(
    Attributes, AttributeTable,
    ::testing::Values(
        AttributeCase{"root_Pole1to4",
                      [](const VX_Baza& b) { return QStringList(b.FieldLabels.begin(), b.FieldLabels.end()).join(u'|'); },
                      "Parafia|Wyznanie|Herb|Uwagi"},
        AttributeCase{"Miejsce_NAZ_MSC",
                      [](const VX_Baza& b) { return b.PlaceAt(1).Name + u'=' + b.PlaceAt(1).FullText + u'/' + N(b.PlaceCount()); },
                      "Wwa=Warszawa, mazowieckie/4"},
        AttributeCase{"KartaG_Dotyczy_framed", [](const VX_Baza& b) { return b.GraveCardAt(0).Dotyczy; }, ",3,17,"},
        AttributeCase{"KartaG_emptyDotyczy", [](const VX_Baza& b) { return b.GraveCardAt(1).Dotyczy; }, ""},
        AttributeCase{"KartaG_CmNazwa_CmAdres_CmKwatera",
                      [](const VX_Baza& b) { return b.GraveCardAt(0).Text(QString(), QStringLiteral("|")); },
                      "Cmentarz Rakowicki|ul. Rakowicka 26|kw. LXV"},
        AttributeCase{"Osoba_ID", [](const VX_Baza& b) { return N(b.PersonAt(0).Id); }, "3"},
        AttributeCase{"Osoba_ImiePierwsze_ImieDrugie", [](const VX_Baza& b) { return PersonOf(b, 3).GivenNames; }, "Jan Maria"},
        AttributeCase{"Osoba_Nazwisko", [](const VX_Baza& b) { return PersonOf(b, 3).Surname; }, "Nowak"},
        AttributeCase{"Osoba_Rodowe", [](const VX_Baza& b) { return PersonOf(b, 3).MaidenName; }, "Kowalski"},
        AttributeCase{"Osoba_Dataur", [](const VX_Baza& b) { return PersonOf(b, 3).BirthDate.FormatStored(); }, "#112051900"},
        AttributeCase{"Osoba_Miejsceur_firstPlace", [](const VX_Baza& b) { return PersonOf(b, 3).BirthPlace; }, "Kraków, małopolskie"},
        AttributeCase{"Osoba_Zmarla", [](const VX_Baza& b) { return N(PersonOf(b, 3).Deceased); }, "1"},
        AttributeCase{"Osoba_Zmarla_missing", [](const VX_Baza& b) { return N(PersonOf(b, 10).Deceased); }, "0"},
        AttributeCase{"Osoba_Datazg", [](const VX_Baza& b) { return PersonOf(b, 3).DeathDate.FormatStored(); }, "#700001970"},
        AttributeCase{"Osoba_Miejscezg", [](const VX_Baza& b) { return PersonOf(b, 3).DeathPlace; }, "Warszawa, mazowieckie"},
        AttributeCase{"Osoba_Miejscepochowku", [](const VX_Baza& b) { return PersonOf(b, 3).BurialPlace; }, "Poznań, wielkopolskie"},
        AttributeCase{"Osoba_Identyfikator", [](const VX_Baza& b) { return PersonOf(b, 3).Identifier; }, "A-17"},
        AttributeCase{"Osoba_Plec_man", [](const VX_Baza& b) { return N(PersonOf(b, 3).Sex); }, "1"},
        AttributeCase{"Osoba_Plec_notGiven", [](const VX_Baza& b) { return N(PersonOf(b, 11).Sex); }, "2"},
        AttributeCase{"Osoba_Plec_missingIsWoman", [](const VX_Baza& b) { return N(PersonOf(b, 12).Sex); }, "0"},
        AttributeCase{"Osoba_ROD_inPositionOrder", [](const VX_Baza& b) { return Joined(PersonOf(b, 3).Families); }, "20,21"},
        AttributeCase{"Osoba_IdZdjecieDomyslne", [](const VX_Baza& b) { return N(PersonOf(b, 3).DefaultPhoto); }, "5"},
        AttributeCase{"Osoba_IdZdjecieDomyslne_none", [](const VX_Baza& b) { return N(PersonOf(b, 30).DefaultPhoto); }, "-1"},
        AttributeCase{"Osoba_extraAttributes_inListOrder", [](const VX_Baza& b) { return AttributesText(PersonOf(b, 3)); },
                      "Email=jan@example.com|RelC=rzymskokatolickie|Dataimienin=24 czerwca|GrupaKrwi=A Rh+|ID=3|"
                      "Identyfikator=A-17|Miejscowosc=Kraków|Nar=polska|Notatki=Notatka & uwaga|OpisWidok=opis|"
                      "Pole1=św. Floriana|Pole2=katolickie|Pole3=Nałęcz|Pole4=brak|Nick=Jasiek|Przyczynazgonu=starość|"
                      "Sufiks=senior|Obecnystatus=żonaty|WWW=example.com|Telefon=123 456 789|Tytul=inż.|"
                      "Wyksztalcenie=średnie|Rel=katolik|Zainteresowania=szachy|Zawodwykonywany=mechanik|"
                      "Zawodwyuczony=ślusarz"},
        AttributeCase{"Osoba_emptyAndDashedSkipped", [](const VX_Baza& b) { return AttributesText(PersonOf(b, 17)); }, "ID=17"},
        AttributeCase{"Osoba_withoutIdAndOutsideSection",
                      [](const VX_Baza& b) { return N(b.PersonCount()) + u'/' + N(b.PersonAt(6).Id); }, "7/-1"},
        AttributeCase{"Rodzina_ID_Maz_Zona",
                      [](const VX_Baza& b) { const auto& f = FamilyOf(b, 20); return N(f.Id) + u'/' + N(f.Husband) + u'/' + N(f.Wife); },
                      "20/3/17"},
        AttributeCase{"Rodzina_missingPartner", [](const VX_Baza& b) { return N(FamilyOf(b, 22).Husband); }, "-1"},
        AttributeCase{"Rodzina_TYPE_F", [](const VX_Baza& b) { return N(FamilyOf(b, 20).UnionType) + N(FamilyOf(b, 21).UnionType); }, "10"},
        AttributeCase{"Rodzina_SK_N", [](const VX_Baza& b) { return FamilyOf(b, 20).MarriageText; }, "ślub kościelny"},
        AttributeCase{"Rodzina_SK_D", [](const VX_Baza& b) { return FamilyOf(b, 20).MarriageDate.FormatStored(); }, "#115061925"},
        AttributeCase{"Rodzina_SK_P", [](const VX_Baza& b) { return FamilyOf(b, 20).MarriagePlace; }, "Kraków, małopolskie"},
        AttributeCase{"Rodzina_SK_P_notInList", [](const VX_Baza& b) { return FamilyOf(b, 21).MarriagePlace; }, "Nieznane"},
        AttributeCase{"Rodzina_END", [](const VX_Baza& b) { return N(FamilyOf(b, 20).EndOfUnion); }, "2"},
        AttributeCase{"Rodzina_END_D", [](const VX_Baza& b) { return FamilyOf(b, 20).EndDate.FormatStored(); }, "#400001930#00001931"},
        AttributeCase{"Rodzina_END_P", [](const VX_Baza& b) { return FamilyOf(b, 20).EndPlace; }, "Warszawa, mazowieckie"},
        AttributeCase{"Rodzina_IdZdjecieDom", [](const VX_Baza& b) { return N(FamilyOf(b, 20).DefaultPhoto); }, "6"},
        AttributeCase{"Rodzina_DZI_adoptedLeftOut", [](const VX_Baza& b) { return Joined(FamilyOf(b, 20).Children); }, "10,12"},
        AttributeCase{"Rodzina_DZI_zero", [](const VX_Baza& b) { return N(FamilyOf(b, 21).ChildCount()); }, "0"},
        AttributeCase{"Zdjecie_Plik_firstRecord", [](const VX_Baza& b) { return b.FindPhoto(5)->Path; }, "[#]\\portrety\\jan.jpg"},
        AttributeCase{"Zdjecie_sharedIdSecondRecordEmpty",
                      [](const VX_Baza& b) { return b.PhotoAt(1).Path + u'/' + N(b.PhotoAt(1).Id); }, "/5"},
        AttributeCase{"Zdjecie_address", [](const VX_Baza& b) { return b.FindPhoto(6)->Path; }, "http://example.com/slub.jpg"},
        AttributeCase{"Zdjecie_unusedIgnored", [](const VX_Baza& b) { return N(b.PhotoCount()) + N(b.FindPhoto(99) != nullptr); }, "30"},
        AttributeCase{"highestId", [](const VX_Baza& b) { return N(b.HighestId); }, "30"}),
    [](const auto& info) { return std::string(info.param.name); });

// FindParentsFamily(12) returns family 20 because 12 is among its children, and person 11 is
// nobody's child, so the lookup gives nullptr. Concerns("1") is false although "1" occurs inside
// ",3,17,", so a card concerns only whole ids from its list.
TEST_F(AllAttributes, RemembersTheFileAndAnswersLookups)
{
    EXPECT_EQ(base.LastXmlFile, Trevmoor("all_attributes.vx8"));
    EXPECT_EQ(base.Source, int(VX_Baza::SourceXml));
    EXPECT_EQ(base.FindParentsFamily(12)->Id, 20);
    EXPECT_EQ(base.FindParentsFamily(11), nullptr);
    EXPECT_TRUE(base.GraveCardAt(0).Concerns(QStringLiteral("17")));
    EXPECT_FALSE(base.GraveCardAt(0).Concerns(QStringLiteral("1")));
}

TEST_F(TrevmoorFile, SwitchesOffLeavePlacesCardsSecondNamesAndPhotosOut)
{
    // Here the switches keep their defaults and the second argument is false. The same person then
    // reads with only the first given name and the raw place name "Krk" instead of the full place
    // text.
    ASSERT_TRUE(base.OpenDataFile(Trevmoor("all_attributes.vx8"), false, QString()));
    const VX_Osoba& jan = *base.FindPerson(3);
    EXPECT_EQ(jan.GivenNames, QStringLiteral("Jan"));
    EXPECT_EQ(jan.BirthPlace, QStringLiteral("Krk"));
    EXPECT_EQ(base.PlaceCount(), 0);
    EXPECT_EQ(base.GraveCardCount(), 0);
    // The photo record with id 5 still exists, but its path comes back empty.
    ASSERT_NE(base.FindPhoto(5), nullptr);
    EXPECT_EQ(base.FindPhoto(5)->Path, QString());
}

TEST_F(TrevmoorFile, SecondNameAloneBecomesTheGivenNames)
{
    // A minimal file is written inline so that ImiePierwsze can be empty. The expected "Maria"
    // shows no leading space or separator is left from the empty first name.
    base.SecondGivenNames = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("second_name.vx8"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<BazaVX8><Osoby><Osoba ID=\"1\" ImiePierwsze=\"\" ImieDrugie=\"Maria\"/></Osoby></BazaVX8>");
    file.close();
    ASSERT_TRUE(base.OpenDataFile(path, true, QString()));
    EXPECT_EQ(base.PersonAt(0).GivenNames, QStringLiteral("Maria"));
}

// A file with a different root still loads. Only the second field label is set, so label 0 is
// expected to stay empty.
TEST_F(TrevmoorFile, GenoRootReadsLikeTheOther)
{
    ASSERT_TRUE(base.OpenDataFile(Trevmoor("geno_root.vx8"), true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 1);
    EXPECT_EQ(base.FieldLabels[0], QString());
    EXPECT_EQ(base.FieldLabels[1], QStringLiteral("Wyznanie"));
}

class Encodings : public vxtest::DatabaseTest, public ::testing::WithParamInterface<const char*> {};

// The four fixtures hold the same person in different encodings. The same Polish strings must come
// out of each, which shows each file's bytes were decoded correctly.
TEST_P(Encodings, PolishLettersSurvive)
{
    ASSERT_TRUE(base.OpenDataFile(Trevmoor(GetParam()), true, QString())) << base.LastError.toStdString();
    ASSERT_EQ(base.PersonCount(), 1);
    EXPECT_EQ(base.PersonAt(0).GivenNames, QStringLiteral("Zażółć"));
    EXPECT_EQ(base.PersonAt(0).Surname, QStringLiteral("Gęślą Jaźń"));
    EXPECT_EQ(base.PersonAt(0).BirthPlace, QStringLiteral("Łódź"));
}

INSTANTIATE_TEST_SUITE_P(Files, Encodings, ::testing::Values("windows1250.vx8", "iso88592.vx8", "utf16.vx8", "utf8bom.vx8"),
                         [](const auto& info) {
                             // The test name is the fixture's base name, for example "windows1250"
                             // from "windows1250.vx8".
                             return QFileInfo(QString::fromLatin1(info.param)).baseName().toStdString();
                         });

TEST(XmlFileEncoding, ReadsTheDeclarationAndByteOrderMarks)
{
    // The optional size exists because strlen stops at the first NUL byte. The UTF-16 samples
    // contain NUL bytes, so they pass their length of 4 explicitly.
    auto of = [](const char* text, std::size_t size = 0) {
        return XmlFileEncoding(text, size ? size : std::strlen(text));
    };
    // Declared names come back as written except utf-8, which comes back as "UTF-8". A declared
    // UTF-16 without a byte order mark also gives UTF-8, and so does an encoding attribute outside
    // the declaration or no declaration at all.
    EXPECT_EQ(of("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a/>"), QStringLiteral("windows-1250"));
    EXPECT_EQ(of("<?xml version='1.0' encoding='ISO-8859-2' ?><a/>"), QStringLiteral("ISO-8859-2"));
    EXPECT_EQ(of("<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"), QStringLiteral("UTF-8"));
    EXPECT_EQ(of("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"), QStringLiteral("UTF-8"));
    EXPECT_EQ(of("<?xml version=\"1.0\"?><a encoding=\"latin2\"/>"), QStringLiteral("UTF-8"));
    EXPECT_EQ(of("<a/>"), QStringLiteral("UTF-8"));
    // A UTF-8 byte order mark wins over the windows-1250 declaration. FF FE gives UTF-16LE, and a
    // leading zero byte before '<' gives UTF-16BE.
    EXPECT_EQ(of("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1250\"?>"), QStringLiteral("UTF-8"));
    EXPECT_EQ(of("\xFF\xFE<\0", 4), QStringLiteral("UTF-16LE"));
    EXPECT_EQ(of("\0<\0?", 4), QStringLiteral("UTF-16BE"));
}

// Files that cannot be read: each one fails with a message that says where, and leaves
// nothing loaded.
struct BadCase {
    // name is the test suffix, file is the fixture under trevmoor/, and every entry of inMessage
    // must appear in LastError.
    const char* name;
    const char* file;
    std::vector<const char*> inMessage;
};

class BadInput : public vxtest::DatabaseTest, public ::testing::WithParamInterface<BadCase> {
protected:
    // A good file first, so that a failure must also drop what was loaded before.
    void ExpectRefused(const QString& path, const std::vector<const char*>& inMessage)
    {
        // Places and grave cards are switched on so their counts are above zero before the failing
        // load, which makes the zero checks below meaningful.
        base.UsePlaceList = true;
        base.UseGraveCards = true;
        ASSERT_TRUE(base.OpenDataFile(Trevmoor("all_attributes.vx8"), true, QString()));

        EXPECT_FALSE(base.OpenDataFile(path, true, QString()));
        // Every refusal message must contain the path that was attempted.
        EXPECT_TRUE(base.LastError.contains(path)) << base.LastError.toStdString();
        for (const char* part : inMessage)
            EXPECT_TRUE(base.LastError.contains(QString::fromUtf8(part))) << base.LastError.toStdString();
        EXPECT_EQ(base.PersonCount(), 0);
        EXPECT_EQ(base.FamilyCount(), 0);
        EXPECT_EQ(base.PhotoCount(), 0);
        EXPECT_EQ(base.PlaceCount(), 0);
        EXPECT_EQ(base.GraveCardCount(), 0);
        EXPECT_TRUE(base.Warnings.IsEmpty());
        // The field labels must be cleared as well, not only the record lists.
        EXPECT_EQ(base.FieldLabels[0], QString());
        EXPECT_EQ(base.FindPerson(3), nullptr);
        // OpenFile is cleared, while LastXmlFile still names the last file that loaded
        // successfully.
        EXPECT_EQ(base.OpenFile, QString());
        EXPECT_EQ(base.LastXmlFile, Trevmoor("all_attributes.vx8"));
    }
};

TEST_P(BadInput, FailsCleanlyWithAMessage)
{
    ExpectRefused(Trevmoor(GetParam().file), GetParam().inMessage);
}

// Each fixture is refused for a different reason. The "wiersz" fragments require the message to
// carry the position reported for the error, for example 5 for the truncated file.
INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadCase{"emptyFile", "empty.vx8", {"pusty"}},
        BadCase{"missingFile", "no_such_file.vx8", {"odczytać"}},
        BadCase{"notXml", "not_xml.vx8", {"XML", "wiersz 1"}},
        BadCase{"truncated", "truncated.vx8", {"XML", "wiersz 5"}},
        BadCase{"unknownEncoding", "unknown_encoding.vx8", {"x-no-such-encoding"}},
        BadCase{"wrongRoot", "wrong_root.vx8", {"BazaVX8"}},
        BadCase{"noPersonsSection", "no_persons.vx8", {"Osoby", "wiersz 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Things that are no data file at all: a FIFO would block the read for ever, a file past
// the size limit could not be held (a sparse file: no disk is used).
TEST_F(BadInput, RefusesWhatIsNoRegularFileOrTooLarge)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary directory itself is passed as the path, so the first refusal is for something
    // that is not a regular file.
    ExpectRefused(dir.path(), {"zwykły plik"});

    const QString fifo = dir.filePath(QStringLiteral("pipe.vx8"));
    // mkfifo is POSIX, with mode 0600 for the owner only. A non-zero return aborts the test before
    // the load.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ExpectRefused(fifo, {"zwykły plik"});

    const QString large = dir.filePath(QStringLiteral("large.vx8"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 512 * 1024 * 1024 + 1 = 536870913 bytes, one byte past the limit that the message names as
    // 512 MB.
    ASSERT_TRUE(file.resize(qint64(512) * 1024 * 1024 + 1));
    file.close();
    ExpectRefused(large, {"za duży", "512 MB"});
}

// Slips in a readable file: the file opens with what is sound, and each slip is a warning
// with its line.
struct SlipCase {
    // warnings holds one fragment per expected warning, in the order they are reported. kept
    // projects what survived the load, and expected is that projection's text.
    const char* name;
    const char* file;
    std::vector<const char*> warnings; // a part of each warning, in order
    std::function<QString(const VX_Baza&)> kept;
    const char* expected;
};

class Slips : public vxtest::DatabaseTest, public ::testing::WithParamInterface<SlipCase> {};

TEST_P(Slips, OpenWithWhatIsSoundAndSayWhatWasSkipped)
{
    const SlipCase& slip = GetParam();
    ASSERT_TRUE(base.OpenDataFile(Trevmoor(slip.file), true, QString())) << base.LastError.toStdString();
    // The count is asserted first so that indexing Texts in the loop cannot go past the end.
    ASSERT_EQ(base.Warnings.Count, static_cast<int>(slip.warnings.size())) << base.WarningsText().toStdString();
    for (std::size_t i = 0; i < slip.warnings.size(); ++i) {
        EXPECT_TRUE(base.Warnings.Texts.at(static_cast<qsizetype>(i)).contains(QString::fromUtf8(slip.warnings[i])))
            << base.Warnings.Texts.at(static_cast<qsizetype>(i)).toStdString();
    }
    EXPECT_EQ(slip.kept(base), QString::fromUtf8(slip.expected));
    // Besides each warning, the combined warning text must name the file that was loaded.
    EXPECT_TRUE(base.WarningsText().contains(Trevmoor(slip.file)));
}

// Writes each person as "id givenNames sex defaultPhoto[families]" joined by ';'. For example, "1
// Jan 0 -1[]" is person 1, sex 0, no photo and no families.
QString PersonsOf(const VX_Baza& b)
{
    QStringList parts;
    for (int i = 0; i < b.PersonCount(); ++i)
        parts << N(b.PersonAt(i).Id) + u' ' + b.PersonAt(i).GivenNames + u' ' + N(b.PersonAt(i).Sex) + u' '
                + N(b.PersonAt(i).DefaultPhoto) + u'[' + Joined(b.PersonAt(i).Families) + u']';
    return parts.join(u';');
}

// Writes each union as "id husband wife type[children]". For example, "5 1 -1 0[]" is union 5 with
// husband 1, no wife, type 0 and no children.
QString UnionsOf(const VX_Baza& b)
{
    QStringList parts;
    for (int i = 0; i < b.FamilyCount(); ++i) {
        const VX_Rodzina& f = b.FamilyAt(i);
        parts << N(f.Id) + u' ' + N(f.Husband) + u' ' + N(f.Wife) + u' ' + N(f.UnionType) + u'[' + Joined(f.Children) + u']';
    }
    return parts.join(u';');
}

// Writes each photo as id=path, joined by ';', in load order.
QString PhotosOf(const VX_Baza& b)
{
    QStringList parts;
    for (int i = 0; i < b.PhotoCount(); ++i)
        parts << N(b.PhotoAt(i).Id) + u'=' + b.PhotoAt(i).Path;
    return parts.join(u';');
}

// Every slip keeps the file loadable. A duplicate id keeps the first record. A reference to a
// missing person or union is dropped and becomes -1 or an empty list. A person listed twice, or as
// both partner and child, stays only once: childIsPartner keeps wife 2 with no children. The
// missing photo 8 leaves only photo 4 and -1 in the persons.
INSTANTIATE_TEST_SUITE_P(
    Files, Slips,
    ::testing::Values(
        SlipCase{"emptyNumber", "empty_number.vx8", {"wiersz 5: atrybut Plec elementu Osoba ma wartość []"}, PersonsOf,
                 "1 Jan 0 -1[];2 Anna 0 -1[]"},
        SlipCase{"notNumber", "not_number.vx8", {"wiersz 7: atrybut TYPE_F elementu Rodzina ma wartość [tak]"}, UnionsOf, "5 1 -1 0[]"},
        SlipCase{"missingNumberedAttribute", "missing_numbered.vx8", {"wiersz 5: element Osoba nie ma atrybutu ROD_2"},
                 PersonsOf, "1 Jan 0 -1[5];2 Anna 0 -1[5]"},
        SlipCase{"hugeCountStillReadsQuickly", "huge_count.vx8", {"wiersz 4: element Osoba nie ma atrybutu ROD_2", "wiersz 7: związek wymienia osobę o identyfikatorze 1"},
                 UnionsOf, "5 1 -1 0[]"},
        SlipCase{"partnerPointsNowhere", "dangling_partner.vx8", {"wiersz 7: związek wskazuje osobę o identyfikatorze 99"},
                 UnionsOf, "5 1 -1 0[]"},
        SlipCase{"childPointsNowhere", "dangling_child.vx8", {"wiersz 7: związek wskazuje osobę o identyfikatorze 42"}, UnionsOf, "5 1 -1 0[]"},
        SlipCase{"unionPointsNowhere", "dangling_union.vx8", {"wiersz 4: osoba wskazuje związek o identyfikatorze 77"},
                 PersonsOf, "1 Jan 0 -1[]"},
        SlipCase{"duplicatePersonFirstWins", "duplicate_person.vx8", {"wiersz 6: identyfikator 1 elementu Osoba"},
                 PersonsOf, "1 Jan 0 -1[];2 Anna 0 -1[]"},
        SlipCase{"duplicateUnionFirstWins", "duplicate_union.vx8", {"wiersz 9: identyfikator 5 elementu Rodzina"},
                 UnionsOf, "5 1 -1 0[]"},
        SlipCase{"duplicatePhotoFirstWins", "duplicate_photo.vx8", {"wiersz 8: identyfikator 4 elementu Zdjecie"},
                 PhotosOf, "4=a.jpg"},
        SlipCase{"photoPointsNowhere", "missing_photo.vx8", {"wiersz 5: element Osoba wskazuje zdjęcie o identyfikatorze 8"},
                 [](const VX_Baza& b) { return PersonsOf(b) + u'|' + PhotosOf(b); },
                 "1 Jan 0 4[];2 Anna 0 -1[]|4=a.jpg"},
        SlipCase{"samePartnerTwice", "same_partner_twice.vx8", {"wiersz 7: związek wymienia osobę o identyfikatorze 1 więcej niż raz"}, UnionsOf,
                 "5 1 -1 0[]"},
        SlipCase{"childIsPartner", "child_is_partner.vx8", {"wiersz 8: związek wymienia osobę o identyfikatorze 2"},
                 UnionsOf, "5 1 2 0[]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file full of slips keeps counting, but holds texts only up to the bound.
TEST_F(TrevmoorFile, ManySlipsAreCountedAndTextsKeptUpToTheBound)
{
    QTemporaryDir dir;
    QByteArray xml = "<?xml version=\"1.0\"?>\n<BazaVX8>\n<Osoby>\n";
    // Thirty more persons than the kept bound, so exactly 30 warnings must be counted without
    // their texts being held.
    const int persons = VX_LoadWarnings::KeptTexts + 30;
    for (int i = 1; i <= persons; ++i)
        xml += "<Osoba ID=\"" + QByteArray::number(i) + "\" Plec=\"x\"/>\n";
    xml += "</Osoby>\n</BazaVX8>\n";
    const QString path = dir.filePath(QStringLiteral("slips.vx8"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();

    ASSERT_TRUE(base.OpenDataFile(path, false, QString()));
    EXPECT_EQ(base.PersonCount(), persons);
    // Count covers every slip, while Texts stops at KeptTexts.
    EXPECT_EQ(base.Warnings.Count, persons);
    EXPECT_EQ(base.Warnings.Texts.size(), VX_LoadWarnings::KeptTexts);
    EXPECT_TRUE(base.Warnings.Texts.at(2).startsWith(QStringLiteral("wiersz 6: "))) << base.Warnings.Texts.at(2).toStdString();
    // The combined text ends by counting the warnings whose texts were not kept: (KeptTexts + 30)
    // - KeptTexts = 30.
    EXPECT_TRUE(base.WarningsText().endsWith(QStringLiteral("(30)."))) << base.WarningsText().toStdString();

    // The next load starts afresh.
    ASSERT_TRUE(base.OpenDataFile(Trevmoor("all_attributes.vx8"), true, QString()));
    // A successful load must also clear the previous load's warnings.
    EXPECT_TRUE(base.Warnings.IsEmpty());
    EXPECT_EQ(base.WarningsText(), QString());
}

// The facts a book rests on: unions in the order of their marriages, the long dead dead, dates
// that cannot be read kept as written or left out (and said), places without empty parts.
TEST_F(TrevmoorFile, FactsAsTheFileStatesThem)
{
    QTemporaryDir dir;
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\n<BazaVX8>\n<Osoby>\n"
        "<Osoba ID=\"1\" Plec=\"1\" Dataur=\"#100001735\" ROD=\"3\" ROD_1=\"10\" ROD_2=\"11\" ROD_3=\"12\"/>\n"
        "<Osoba ID=\"2\" Plec=\"0\" Dataur=\"#100001990\" Miejsceur=\"Wantage,,,England\"/>\n"
        "<Osoba ID=\"3\" Plec=\"0\" Datazg=\"#100001950\" Dataur=\"12-03-1637/38\"/>\n"
        "<Osoba ID=\"4\" Plec=\"0\" Dataur=\"około 12 maja\" Datazg=\"#131041900\"/>\n"
        "</Osoby>\n<Rodziny>\n"
        "<Rodzina ID=\"10\" Maz=\"1\" Zona=\"2\" SK_D=\"#100001921\"/>\n"
        "<Rodzina ID=\"11\" Maz=\"1\" Zona=\"3\"/>\n"
        "<Rodzina ID=\"12\" Maz=\"1\" Zona=\"4\" SK_D=\"#131081918\"/>\n"
        "</Rodziny>\n</BazaVX8>\n";
    const QString path = dir.filePath(QStringLiteral("fakty.vx8"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();

    // False as the second argument, as in the switches-off test, because only persons and unions
    // are checked.
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    const VX_Osoba* husband = base.FindPerson(1);
    ASSERT_NE(husband, nullptr);
    // The ROD attributes list 10, 11, 12, but the loader orders them by marriage date, with the
    // undated union 11 placed between the two dated ones.
    EXPECT_EQ(Joined(husband->Families), QStringLiteral("12,11,10")) << "1918, undated, 1921";
    EXPECT_TRUE(husband->IsDeceased()) << "born in 1735";
    EXPECT_FALSE(base.FindPerson(2)->IsDeceased());
    // The empty middle parts of "Wantage,,,England" are dropped, leaving one ", " separator.
    EXPECT_EQ(base.FindPerson(2)->BirthPlace, QStringLiteral("Wantage, England"));
    EXPECT_TRUE(base.FindPerson(3)->IsDeceased()) << "a death date says so";
    // "12-03-1637/38" reads as a dual year, and the expected second year is 1638.
    EXPECT_EQ(base.FindPerson(3)->BirthDate.First.Dual, 1638);
    EXPECT_EQ(base.FindPerson(4)->BirthDate.Text, QStringLiteral("około 12 maja"));
    EXPECT_TRUE(base.FindPerson(4)->DeathDate.IsEmpty());
    ASSERT_EQ(base.Warnings.Count, 2) << base.WarningsText().toStdString();
    EXPECT_TRUE(base.Warnings.Texts.at(0).startsWith(QStringLiteral("wiersz 7: daty „około 12 maja”")))
        << base.Warnings.Texts.at(0).toStdString();
    EXPECT_TRUE(base.Warnings.Texts.at(1).contains(QStringLiteral("#131041900"))) << base.Warnings.Texts.at(1).toStdString();
}

// Short dates the reader cannot read are kept as the file wrote them, after the reader is
// gone (the sanitizer build would see a kept text left pointing into the reader's stack);
// the stored signs of "from about" and "to about" come back with their dual and BC years.
TEST_F(TrevmoorFile, ShortTextDatesKeepTheirOwnText)
{
    // The file is loaded twice, with false, so the second load reuses the stack the first reader
    // used.
    ASSERT_TRUE(base.OpenDataFile(Trevmoor("short_text_dates.vx8"), false, QString())) << base.LastError.toStdString();
    // Stack the reader used is used again before the kept texts are read.
    ASSERT_TRUE(base.OpenDataFile(Trevmoor("short_text_dates.vx8"), false, QString()));
    const VX_Osoba* jan = base.FindPerson(1);
    const VX_Osoba* anna = base.FindPerson(2);
    const VX_Osoba* piotr = base.FindPerson(3);
    ASSERT_TRUE(jan && anna && piotr);
    // Read character by character in this file, where the sanitizer sees every read.
    QString kept;
    for (const QChar c : jan->BirthDate.Text)
        kept += c;
    EXPECT_EQ(kept, QStringLiteral("abc"));
    // FormatText must give back the kept text unchanged for the unreadable short date.
    EXPECT_EQ(jan->BirthDate.FormatText(false, true), QStringLiteral("abc"));
    EXPECT_TRUE(jan->DeathDate.IsUnknown()) << "N.N. is the unknown date";
    EXPECT_EQ(jan->DeathDate.FormatText(false, true), QStringLiteral("?"));
    EXPECT_EQ(piotr->DeathDate.FormatText(false, true), QStringLiteral("x"));
    EXPECT_EQ(base.FindFamily(10)->MarriageDate.FormatText(false, true), QStringLiteral("1x"));
    // The unreadable text is also reported in the warnings.
    EXPECT_TRUE(base.WarningsText().contains(QStringLiteral("abc"))) << base.WarningsText().toStdString();

    // The qualifiers '8' and '9' and the year values, including the negative years -44 and -30,
    // must survive the load.
    EXPECT_EQ(anna->BirthDate.Qualifier, '8');
    EXPECT_EQ(anna->BirthDate.First.CalendarYear(), 1638);
    EXPECT_EQ(anna->BirthDate.Second.Year, 1700);
    EXPECT_EQ(anna->DeathDate.Qualifier, '9');
    EXPECT_EQ(anna->DeathDate.Year(), -44);
    EXPECT_EQ(piotr->BirthDate.Qualifier, '0');
    EXPECT_EQ(piotr->BirthDate.Second.Year, -30);
    // Round trip: parsing a stored form and storing it again must reproduce both the text and the
    // qualifier of each date.
    for (const VXData* date : {&anna->BirthDate, &anna->DeathDate, &piotr->BirthDate}) {
        VXData again;
        again.ParseStored(date->FormatStored());
        EXPECT_EQ(again.FormatStored(), date->FormatStored());
        EXPECT_EQ(again.Qualifier, date->Qualifier) << date->FormatStored().toStdString();
    }
}

// The sample family of the samples folder: everything it is meant to show is there.
TEST_F(TrevmoorFile, SampleFamilyLoadsWithItsPhotos)
{
    base.UsePlaceList = true;
    base.UseGraveCards = true;
    base.SecondGivenNames = true;
    // LM_SOURCE_DIR is a compile-time macro holding the source tree path, so the sample is read
    // from the checkout.
    const QString sample = QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.vx8");
    ASSERT_TRUE(base.OpenDataFile(sample, true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 40);
    EXPECT_EQ(base.FamilyCount(), 17);
    EXPECT_GE(base.GraveCardCount(), 1);
    EXPECT_EQ(base.FindPerson(1)->BirthPlace, QStringLiteral("Kraków, małopolskie"));

    QSet<QChar> qualifiers;
    bool unknownDate = false;
    // Unknown dates only set the flag, and empty dates are skipped. Every marriage date's
    // qualifier is added, including those of empty dates.
    for (int i = 0; i < base.PersonCount(); ++i) {
        for (const VXData* d : {&base.PersonAt(i).BirthDate, &base.PersonAt(i).DeathDate}) {
            if (d->IsUnknown())
                unknownDate = true;
            else if (!d->IsEmpty())
                qualifiers.insert(QChar::fromLatin1(d->Qualifier));
        }
    }
    for (int i = 0; i < base.FamilyCount(); ++i)
        qualifiers.insert(QChar::fromLatin1(base.FamilyAt(i).MarriageDate.Qualifier));
    EXPECT_TRUE(unknownDate);
    // Each of the eleven characters "1234567890A" must occur as a qualifier at least once
    // somewhere in the sample.
    for (QChar q : QStringLiteral("1234567890A"))
        EXPECT_TRUE(qualifiers.contains(q)) << q.toLatin1();

    QSet<int> ends;
    for (int i = 0; i < base.FamilyCount(); ++i)
        ends.insert(base.FamilyAt(i).EndOfUnion);
    // The set must be exactly {0, 1, 2, 3}: every EndOfUnion value appears, and no other value
    // does.
    EXPECT_EQ(ends, QSet<int>({0, 1, 2, 3}));

    ASSERT_GE(base.PhotoCount(), 4);
    for (int i = 0; i < base.PhotoCount(); ++i) {
        // Each photo path is resolved through ResolveMediaPath and must name an existing file
        // smaller than 16 * 1024 = 16384 bytes.
        const QString file = base.ResolveMediaPath(base.PhotoAt(i).Path);
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        EXPECT_LT(QFileInfo(file).size(), 16 * 1024) << file.toStdString();
    }
}

} // namespace
