/*
 * Tests for turning GEDCOM text into the genealogy database: each test loads a file, then checks
 * the persons, unions, photo records, ids and warnings that `base` ends up holding. The
 * GedcomConversion fixture points the global gGedcom at its own reader for the test's lifetime. It
 * writes inline GEDCOM texts into a scratch folder, and it offers lookups by GEDCOM reference and
 * a whole-database consistency check that most tests end with. Tests load shared public files,
 * fixture files and inline byte texts through OpenDataFile or LoadGedcom. Parameterised tables
 * cover single fields, bad input, union ends and stated deaths, and a raw line scan cross-checks
 * what the public files state.
 */
#include "genealogy/GedcomToVx.h"

#include "foundation/Unitdatatext.h"

#include "VxTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <set>

namespace {

// A database as gVXBaza and a reader of our own as gGedcom.
class GedcomConversion : public vxtest::DatabaseTest {
protected:
    // The conversion finds its reader only through the global gGedcom, so every test in this
    // fixture reads through the member `reader`.
    GedcomConversion() { gGedcom = &reader; }
    // Clearing it in the destructor body happens before the member `reader` is destroyed, so the
    // global never points at a dead reader after a test.
    ~GedcomConversion() override { gGedcom = nullptr; }

    // Fixture("conversion.ged") gives the path of that file under the "gedcom/" folder that
    // testsupport::fixture resolves, so tests name only the file.
    static QString Fixture(const char* name)
    {
        return testsupport::fixture(QStringLiteral("gedcom/") + QString::fromLatin1(name));
    }

    // Writes a GEDCOM text as a file of that name in a scratch folder and returns its path.
    QString WriteGedcom(const char* name, const QByteArray& bytes)
    {
        // The scratch folder is a QTemporaryDir member, so every written file lives and dies with
        // the fixture, and a name reused by two tests never collides.
        const QString path = scratch.filePath(QString::fromLatin1(name));
        QFile file(path);
        // EXPECT rather than ASSERT because the function returns a value; a failed open is
        // recorded, and the later load then fails on the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when it goes out of scope at the return, so the bytes are on disk
        // before the caller opens the path.
        file.write(bytes);
        return path;
    }

    // Looks a person up by reference; Person("I1") finds the record whose GedcomRef is "@I1@", as
    // the Royal92 test shows.
    const VX_Osoba& Person(const char* reference)
    {
        const VX_Osoba* person = base.FindPerson(-1, QString::fromLatin1(reference));
        if (!person)
            ADD_FAILURE() << "no person " << reference;
        // A missing person is already reported by ADD_FAILURE, so an empty static person is
        // returned instead of a null reference, and the caller's checks fail on its empty fields.
        static const VX_Osoba none;
        return person ? *person : none;
    }

    // The GEDCOM references of the person's spouses in the order of the person's unions.
    QString Spouses(const char* reference)
    {
        // The result is one reference per entry of person.Families, so its order shows the order
        // the conversion gave the unions, which the ordering tests compare as a whole string.
        QStringList names;
        const VX_Osoba& person = Person(reference);
        for (int id : person.Families) {
            const VX_Rodzina* family = base.FindFamily(id);
            // A family that is not found gives -1 as the spouse id, and a union whose other
            // partner is -1, like one without a wife, ends up as "?" in the list.
            const VX_Osoba* spouse = base.FindPerson(family ? family->Spouse(person.Id) : -1);
            names << (spouse ? spouse->GedcomRef : QStringLiteral("?"));
        }
        return names.join(u' ');
    }

    // Every id that a record names is there, no person is both partners of a union or a
    // child of a union it is a partner of, and each union is listed once by each partner.
    void ExpectConsistent() const
    {
        // One set holds both person and union ids, because both are drawn from one counter; a
        // union id equal to a person id therefore fails as well.
        std::set<int> ids;
        for (int i = 0; i < base.PersonCount(); ++i) {
            const VX_Osoba& person = base.PersonAt(i);
            // insert(...).second is false when the id was already in the set, which flags a
            // duplicate.
            EXPECT_TRUE(ids.insert(person.Id).second) << "person id twice: " << person.Id;
            // Per person, so the same union listed twice by one partner is caught, while two
            // partners listing the same union is expected.
            std::set<int> own;
            for (int familyId : person.Families) {
                const VX_Rodzina* family = base.FindFamily(familyId);
                // ASSERT here returns only from ExpectConsistent, so the rest of the check is
                // skipped for a dangling union id, but the test body goes on.
                ASSERT_NE(family, nullptr) << familyId;
                // Each union a person lists must name that person as husband or wife; a union
                // reached only as a child is not in Families.
                EXPECT_TRUE(family->Husband == person.Id || family->Wife == person.Id);
                EXPECT_TRUE(own.insert(familyId).second) << "union listed twice for " << person.Id;
            }
            // Every photo id a person holds must name an existing photo record.
            for (int photoId : person.PhotoIds)
                EXPECT_NE(base.FindPhoto(photoId), nullptr);
        }
        // Unions are checked from their side too: each named partner exists and lists the union
        // back.
        for (int i = 0; i < base.FamilyCount(); ++i) {
            const VX_Rodzina& family = base.FamilyAt(i);
            EXPECT_TRUE(ids.insert(family.Id).second) << "union id twice: " << family.Id;
            if (family.Husband != -1) {
                ASSERT_NE(base.FindPerson(family.Husband), nullptr);
                EXPECT_TRUE(base.FindPerson(family.Husband)->Families.contains(family.Id));
            }
            if (family.Wife != -1) {
                ASSERT_NE(base.FindPerson(family.Wife), nullptr);
                EXPECT_TRUE(base.FindPerson(family.Wife)->Families.contains(family.Id));
            }
            // Both partners may be -1, but a real id may not fill both places.
            EXPECT_TRUE(family.Husband == -1 || family.Husband != family.Wife);
            std::set<int> children;
            // Each child must exist, must not be a partner of the same union and must appear once.
            for (int child : family.Children) {
                EXPECT_NE(base.FindPerson(child), nullptr) << child;
                EXPECT_NE(child, family.Husband);
                EXPECT_NE(child, family.Wife);
                EXPECT_TRUE(children.insert(child).second) << "child twice: " << child;
            }
        }
    }

    // The reader the conversion uses through gGedcom; tests can clear gGedcom to run a load with
    // no reader at all.
    GED_Gedcom reader;
    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir scratch;
};

// ---- the public test files, through the open dispatcher ----

TEST_F(GedcomConversion, Royal92)
{
    // The macro supplies `path` for the named shared public file used below.
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    // The second argument is true here and false where a test needs no photo records, as
    // WithoutPhotosNoPhotoRecords shows; LastError is streamed so a failed load prints why.
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_TRUE(base.IsGedcomSource());
    EXPECT_EQ(base.PersonCount(), 3010);
    EXPECT_EQ(base.FamilyCount(), 1422);
    EXPECT_EQ(base.PhotoCount(), 0);
    // Persons first, then the unions, from one counter.
    EXPECT_EQ(base.PersonAt(0).Id, 1);
    EXPECT_EQ(base.PersonAt(3009).Id, 3010);
    EXPECT_EQ(base.FamilyAt(0).Id, 3011);
    // HighestId is the last id drawn: 3010 persons plus 1422 unions gives 4432.
    EXPECT_EQ(base.HighestId, 3010 + 1422);

    const VX_Osoba& victoria = Person("I1");
    EXPECT_EQ(victoria.GedcomRef, QStringLiteral("@I1@"));
    EXPECT_EQ(victoria.GivenNames, QStringLiteral("Victoria"));
    EXPECT_EQ(victoria.Surname, QStringLiteral("Hanover"));
    EXPECT_EQ(victoria.MaidenName, QStringLiteral("Hanover"));
    EXPECT_EQ(victoria.Sex, 0);
    EXPECT_EQ(victoria.Deceased, 1);
    // FormatStored gives the date's stored form, so exact dates are compared as whole strings.
    EXPECT_EQ(victoria.BirthDate.FormatStored(), QStringLiteral("#124051819"));
    EXPECT_EQ(victoria.DeathDate.FormatStored(), QStringLiteral("#122011901"));
    EXPECT_EQ(victoria.BirthPlace, QStringLiteral("Kensington, Palace, London, England"));
    EXPECT_EQ(victoria.BurialPlace, QStringLiteral("Royal Mausoleum, Frogmore, Berkshire, England"));
    // Victoria has one union of her own, in which she is the wife.
    ASSERT_EQ(victoria.FamilyCount(), 1);
    const VX_Rodzina* union1 = base.FindFamily(victoria.FamilyAt(0));
    ASSERT_NE(union1, nullptr);
    EXPECT_EQ(union1->Wife, victoria.Id);
    EXPECT_EQ(base.FindPerson(union1->Husband)->GivenNames, QStringLiteral("Albert Augustus Charles"));
    ASSERT_GE(union1->ChildCount(), 6);
    // Children keep the file's order, so the first child is the one listed first in the family
    // record.
    EXPECT_EQ(base.FindPerson(union1->ChildAt(0))->GedcomRef, QStringLiteral("@I3@"));
    // FindParentsFamily returns a pointer into the database, so identity with union1 shows the
    // child was linked to this very union.
    EXPECT_EQ(base.FindParentsFamily(union1->ChildAt(0)), union1);
    // Her parents' union.
    const VX_Rodzina* parents = base.FindParentsFamily(victoria.Id);
    ASSERT_NE(parents, nullptr);
    // FindGedcomPerson takes the reference with its at signs and returns the person's id.
    EXPECT_EQ(base.FindGedcomPerson(QStringLiteral("@I1@")), victoria.Id);
    ExpectConsistent();
}

TEST_F(GedcomConversion, QueenKeepsItsCharactersInTheDatabase)
{
    LM_REQUIRE_SHARED_FILE(path, "Queen.ged");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 4683);
    EXPECT_EQ(base.FamilyCount(), 2863);
    // Straight and curly quotation marks in a name come through unchanged.
    EXPECT_EQ(Person("I205").GivenNames, QStringLiteral("Halfdan \"Gamle\" Sveidasson, “the Aged”"));
    EXPECT_EQ(Person("I4388").Surname, QStringLiteral("Found Christ’s cross"));
    bool liege = false;
    for (int i = 0; i < base.PersonCount(); ++i) {
        const VX_Osoba& person = base.PersonAt(i);
        // At least one birth or death place must begin with the accented spelling, which shows
        // that letters outside ASCII reached the database.
        liege = liege || person.BirthPlace.startsWith(QStringLiteral("Liège")) || person.DeathPlace.startsWith(QStringLiteral("Liège"));
        // U+FEFF is the byte order mark; it must not leak into any name or place, and one
        // offending person stops the loop.
        for (const QString* text : {&person.GivenNames, &person.Surname, &person.BirthPlace, &person.DeathPlace})
            ASSERT_FALSE(text->contains(QChar(0xFEFF))) << person.GedcomRef.toStdString();
    }
    EXPECT_TRUE(liege);
    ExpectConsistent();
}

// The file is in ANSEL, so this checks that its letters, combining marks among them, arrive as
// Unicode letters.
TEST_F(GedcomConversion, AnselLettersReachTheDatabase)
{
    LM_REQUIRE_SHARED_FILE(path, "ANSEL.GED");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 35);
    EXPECT_EQ(base.FamilyCount(), 1);
    // One union carries 33 of the 35 persons as children, so both partners and every child are
    // linked.
    EXPECT_EQ(base.FamilyAt(0).ChildCount(), 33);
    EXPECT_EQ(Person("CHILD0").BirthPlace,
              QStringLiteral("slash l - uppercase (Ł), slash o - uppercase (Ø), slash d - uppercase (Đ), thorn - uppercase (Þ)"));
    // "ąb̨" shows a combining mark after the letter it modifies, on a base letter with no
    // precomposed form as well.
    EXPECT_TRUE(Person("CHILD21").DeathPlace.startsWith(QStringLiteral("ąb̨")));
    EXPECT_TRUE(Person("CHILD6").BirthPlace.contains(QStringLiteral("Ć")));
    ExpectConsistent();
}

// The GEDCOM 7 file that uses every structure still loads, and its names, dates, sex and media
// pointers convert.
TEST_F(GedcomConversion, Gedcom7MaximalLoads)
{
    LM_REQUIRE_SHARED_FILE(path, "maximal70.ged");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 4);
    EXPECT_EQ(base.FamilyCount(), 2);
    const VX_Osoba& john = Person("I1");
    EXPECT_EQ(john.Surname, QStringLiteral("Doe"));
    EXPECT_EQ(john.BirthDate.FormatStored(), QStringLiteral("#101012000"));
    EXPECT_EQ(john.Sex, 1);
    // Pointers to level-0 media records carry no file: registered without a path, no default.
    EXPECT_EQ(john.PhotoIds.size(), 2);
    EXPECT_EQ(john.DefaultPhoto, -1);
    EXPECT_EQ(Person("I2").MaidenName, QStringLiteral("Maiden Name"));
    EXPECT_EQ(Person("I3").Sex, 2);
    const VX_Rodzina& family = base.FamilyAt(0);
    EXPECT_EQ(family.Husband, john.Id);
    EXPECT_EQ(family.Wife, Person("I2").Id);
    ExpectConsistent();
}

// ---- every converted field, on a small file ----

struct FieldCase {
    // Shown as the test's name through the name generator of the instantiation and by PrintTo.
    const char* name;
    const char* reference;
    // Turns the chosen field into text, so one table can compare names, dates, numbers and id
    // lists alike.
    std::function<QString(const VX_Osoba&)> field;
    // Read as UTF-8 when compared, so rows can hold Polish letters directly.
    const char* expected;
};

// Without this overload gtest would print the struct's bytes, std::function member included, in
// failure messages.
void PrintTo(const FieldCase& row, std::ostream* out)
{
    *out << row.name;
}

// Each row runs in a fresh GedcomConversion fixture with its own database and reader.
class PersonFields : public GedcomConversion, public ::testing::WithParamInterface<FieldCase> {};

// Every row reopens conversion.ged, so no row depends on another's state.
TEST_P(PersonFields, FromTheFixture)
{
    ASSERT_TRUE(base.OpenDataFile(Fixture("conversion.ged"), true, QString())) << base.LastError.toStdString();
    const VX_Osoba& person = Person(GetParam().reference);
    EXPECT_EQ(GetParam().field(person), QString::fromUtf8(GetParam().expected));
}

QString Given(const VX_Osoba& p) { return p.GivenNames; }
QString Surname(const VX_Osoba& p) { return p.Surname; }
QString Maiden(const VX_Osoba& p) { return p.MaidenName; }
QString Birth(const VX_Osoba& p) { return p.BirthDate.FormatStored(); }
QString Death(const VX_Osoba& p) { return p.DeathDate.FormatStored(); }
// Sex and Deceased are compared as decimal text; the rows expect 1 for "M", 0 for "F" and 2 for
// unknown, lower-case or missing values.
QString Sex(const VX_Osoba& p) { return QString::number(p.Sex); }
QString Deceased(const VX_Osoba& p) { return QString::number(p.Deceased); }
QString Id(const VX_Osoba& p) { return QString::number(p.Id); }
// Joins the person's own union ids with commas; I1 of conversion.ged gives "6,7" because its five
// persons take ids 1 to 5 and the unions follow.
QString Families(const VX_Osoba& p)
{
    QStringList ids;
    for (int id : p.Families)
        ids.append(QString::number(id));
    return ids.join(u',');
}

// The generator turns each row's name into the test name, so the names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PersonFields,
    ::testing::Values(
        FieldCase{"idsInFileOrder", "I4", Id, "4"},
        FieldCase{"referenceWithAtSigns", "I1", [](const VX_Osoba& p) { return p.GedcomRef; }, "@I1@"},
        FieldCase{"givenNamesOneBlankAfterFirstWord", "I1", Given, "Jan Maria"},
        FieldCase{"givenNamesRestKeepsItsBlanks", "I5", Given, "Ewa Maria   Józefa"},
        FieldCase{"surname", "I1", Surname, "Nowak"},
        FieldCase{"marriedNameIsTheSurname", "I2", Surname, "Kowalska"},
        FieldCase{"maidenNameFromTheBirthSurname", "I2", Maiden, "Nowak"},
        FieldCase{"maidenNameFromATypedName", "I4", Maiden, "Zielińska"},
        FieldCase{"noSurname", "I5", Surname, ""},
        FieldCase{"birthDateOfTheEventNotOfItsCitation", "I1", Birth, "#112011900"},
        FieldCase{"birthDateOneDigitDay", "I5", Birth, "#102011900"},
        FieldCase{"birthDateBetween", "I2", Birth, "#400001900#00001910"},
        FieldCase{"birthDateBefore", "I4", Birth, "#203031850"},
        FieldCase{"deathDateAbout", "I1", Death, "#700001970"},
        FieldCase{"deathDateFromTo", "I4", Death, "#400001900#00001910"},
        FieldCase{"noBirthDate", "I3", Birth, ""},
        FieldCase{"birthPlace", "I1", [](const VX_Osoba& p) { return p.BirthPlace; }, "Kraków"},
        FieldCase{"deathPlace", "I1", [](const VX_Osoba& p) { return p.DeathPlace; }, "Łódź"},
        FieldCase{"burialPlace", "I1", [](const VX_Osoba& p) { return p.BurialPlace; }, "Cmentarz Rakowicki"},
        FieldCase{"deceasedWithoutDate", "I2", Deceased, "1"},
        FieldCase{"deathDateUnknownForDeathY", "I2", Death, "#NN#"},
        FieldCase{"notDeceased", "I3", Deceased, "0"},
        FieldCase{"sexMan", "I1", Sex, "1"},
        FieldCase{"sexWoman", "I2", Sex, "0"},
        FieldCase{"sexLowerCaseIsNotGiven", "I3", Sex, "2"},
        FieldCase{"sexUnknown", "I4", Sex, "2"},
        FieldCase{"sexMissing", "I5", Sex, "2"},
        FieldCase{"ownFamiliesInFileOrder", "I1", Families, "6,7"},
        FieldCase{"ownFamilyOfAWife", "I4", Families, "8"},
        FieldCase{"childHasNoOwnFamily", "I3", Families, ""},
        FieldCase{"noPhotos", "I1", [](const VX_Osoba& p) { return QString::number(p.DefaultPhoto); }, "-1"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// conversion.ged has 5 persons with ids 1 to 5, so its 3 unions take ids 6, 7 and 8 in file order.
TEST_F(GedcomConversion, UnionFields)
{
    ASSERT_TRUE(base.OpenDataFile(Fixture("conversion.ged"), true, QString())) << base.LastError.toStdString();
    ASSERT_EQ(base.PersonCount(), 5);
    ASSERT_EQ(base.FamilyCount(), 3);

    // Married, then divorced; an unknown child is left out, the others keep file order.
    const VX_Rodzina& married = base.FamilyAt(0);
    EXPECT_EQ(married.Id, 6);
    EXPECT_EQ(married.Husband, 1);
    EXPECT_EQ(married.Wife, 2);
    // Children 3 and 5 keep their file order, and the reference to a person the file does not hold
    // is dropped instead of becoming an id.
    EXPECT_EQ(married.Children, (QList<int>{3, 5}));
    EXPECT_EQ(married.UnionType, 1);
    EXPECT_EQ(married.MarriageText, QStringLiteral("Ślub"));
    EXPECT_EQ(married.MarriageDate.FormatStored(), QStringLiteral("#105051925"));
    EXPECT_EQ(married.MarriagePlace, QStringLiteral("Kraków"));
    // EndOfUnion 2 goes with a divorce and 1 with an annulment in this file.
    EXPECT_EQ(married.EndOfUnion, 2);
    EXPECT_EQ(married.EndDate.FormatStored(), QStringLiteral("#100001930"));
    EXPECT_EQ(married.EndPlace, QStringLiteral("Warszawa"));
    EXPECT_EQ(base.FindParentsFamily(3), &married);

    // Only a divorce: an informal union; its wife names nobody.
    const VX_Rodzina& divorced = base.FamilyAt(1);
    EXPECT_EQ(divorced.Id, 7);
    EXPECT_EQ(divorced.Husband, 1);
    EXPECT_EQ(divorced.Wife, -1);
    EXPECT_EQ(divorced.UnionType, 0);
    EXPECT_EQ(divorced.MarriageText, QString());
    EXPECT_EQ(divorced.EndOfUnion, 2);
    // Without a marriage event, no marriage date is taken either.
    EXPECT_TRUE(divorced.MarriageDate.IsEmpty());
    // Spouse gives the other partner's id; with the wife missing it returns -1.
    EXPECT_EQ(divorced.Spouse(1), -1);

    // Annulled, without a husband.
    const VX_Rodzina& annulled = base.FamilyAt(2);
    EXPECT_EQ(annulled.Husband, -1);
    EXPECT_EQ(annulled.Wife, 4);
    EXPECT_EQ(annulled.UnionType, 1);
    EXPECT_EQ(annulled.EndOfUnion, 1);
    EXPECT_EQ(annulled.EndDate.FormatStored(), QStringLiteral("#300001950"));
    EXPECT_TRUE(annulled.PhotoIds.isEmpty());
    EXPECT_EQ(annulled.DefaultPhoto, -1);

    // An unknown reference gives -1.
    EXPECT_EQ(base.FindGedcomPerson(QStringLiteral("@I99@")), -1);
    // The lookup compares the reference exactly, so leaving off the at signs finds nobody.
    EXPECT_EQ(base.FindGedcomPerson(QStringLiteral("I1")), -1); // exactly as written
    EXPECT_EQ(base.FindGedcomPerson(QStringLiteral("@I5@")), 5);
    ExpectConsistent();
}

TEST_F(GedcomConversion, AboutStaysAboutInEveryLanguage)
{
    // The "about" dates must still convert to the same stored form when the global word is
    // English, so the conversion does not rely on the word of the current language.
    gWordAbout = QStringLiteral("about"); // the English word; the fixture restores it
    ASSERT_TRUE(base.OpenDataFile(Fixture("conversion.ged"), true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(Person("I1").DeathDate.FormatStored(), QStringLiteral("#700001970"));
    EXPECT_EQ(Person("I4").BirthDate.FormatStored(), QStringLiteral("#203031850"));
}

// The smallest whole family: three persons and one union written inline.
TEST_F(GedcomConversion, ThreePersonsAndAUnion)
{
    const QString path =
        WriteGedcom("rodzina.ged", "0 HEAD\n0 @A@ INDI\n1 NAME Jan /Nowak/\n0 @B@ INDI\n1 NAME Anna /Nowak/\n0 @C@ INDI\n"
                                   "1 NAME Ewa /Nowak/\n0 @F@ FAM\n1 HUSB @A@\n1 WIFE @B@\n1 CHIL @C@\n0 TRLR\n");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    ASSERT_EQ(base.PersonCount(), 3);
    // The third person gets id 3 and the union id 4, so both partners list union 4 and its only
    // child is id 3.
    EXPECT_EQ(base.PersonAt(2).Id, 3);
    ASSERT_EQ(base.FamilyCount(), 1);
    EXPECT_EQ(base.FamilyAt(0).Id, 4);
    EXPECT_EQ(base.PersonAt(0).Families, QList<int>{4});
    EXPECT_EQ(base.PersonAt(1).Families, QList<int>{4});
    EXPECT_EQ(base.FamilyAt(0).Children, QList<int>{3});
}

// ---- photo records ----

TEST_F(GedcomConversion, InlineMediaUpToTheFirstPicture)
{
    // media.ged has inline media items of several kinds on persons and on the union.
    const QString path = Fixture("media.ged");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();

    // scan.pdf, then photos/a.jpg (found beside the file) becomes the default; group.jpg is passed over.
    const VX_Osoba& jan = Person("I1");
    // Photo ids are drawn right after the owner's id: Jan is 1 and his items 2 and 3, Anna 4 with
    // 5, Ewa's last item 7, I4 then 8.
    EXPECT_EQ(jan.Id, 1);
    EXPECT_EQ(jan.PhotoIds, (QList<int>{2, 3}));
    EXPECT_EQ(jan.DefaultPhoto, 3);
    EXPECT_EQ(base.FindPhoto(2)->Path, QStringLiteral("scan.pdf"));
    // A file found beside the GEDCOM file is stored with the full path that Fixture gives, while a
    // path that is not found stays as written.
    EXPECT_EQ(base.FindPhoto(3)->Path, Fixture("photos/a.jpg"));
    // The first item a picture by its extension in any case: only that one.
    const VX_Osoba& anna = Person("I2");
    EXPECT_EQ(anna.Id, 4);
    EXPECT_EQ(anna.PhotoIds, QList<int>{5});
    EXPECT_EQ(anna.DefaultPhoto, 5);
    EXPECT_EQ(base.FindPhoto(5)->Path, QStringLiteral("portrait.JPEG"));
    // A picture by its format; a dot in a folder name is no extension.
    const VX_Osoba& ewa = Person("I3");
    EXPECT_EQ(ewa.DefaultPhoto, 7);
    // The file has no extension, and the dot belongs to the folder name, so only its stated format
    // made it a picture.
    EXPECT_EQ(base.FindPhoto(7)->Path, QStringLiteral("C:\\zdjecia.d\\bez_rozszerzenia"));
    EXPECT_EQ(Person("I4").Id, 8);
    EXPECT_TRUE(Person("I4").PhotoIds.isEmpty());
    // The union's photos are drawn after its own id.
    ASSERT_EQ(base.FamilyCount(), 1);
    // The union's id 9 follows the last person's 8, and its photo takes 10.
    EXPECT_EQ(base.FamilyAt(0).Id, 9);
    EXPECT_EQ(base.FamilyAt(0).PhotoIds, QList<int>{10});
    EXPECT_EQ(base.FamilyAt(0).DefaultPhoto, 10);
    EXPECT_EQ(base.FindPhoto(10)->Path, QStringLiteral("wesele.gif"));
    // Five photo records in all: 2, 3, 5, 7 and 10.
    EXPECT_EQ(base.PhotoCount(), 5);
    ExpectConsistent();
}

TEST_F(GedcomConversion, WithoutPhotosNoPhotoRecords)
{
    // With the photo argument false, no photo records are made and no ids are spent on them.
    ASSERT_TRUE(base.OpenDataFile(Fixture("media.ged"), false, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.PhotoCount(), 0);
    EXPECT_EQ(Person("I1").DefaultPhoto, -1);
    // With no photos drawn, ids run on: Anna becomes 2 instead of 4, and the union becomes 5 after
    // four persons instead of 9.
    EXPECT_EQ(Person("I2").Id, 2);
    EXPECT_EQ(base.FamilyAt(0).Id, 5);
    EXPECT_EQ(base.FamilyAt(0).DefaultPhoto, -1);
}

TEST_F(GedcomConversion, AgelongTreePictureListAndPrimaryPicture)
{
    // A picture list and a primary picture in the manner of a tree program's own tags.
    ASSERT_TRUE(base.OpenDataFile(Fixture("agelong_photos.ged"), true, QString())) << base.LastError.toStdString();
    const VX_Osoba& jan = Person("I1");
    EXPECT_EQ(jan.GivenNames, QStringLiteral("Jan"));
    EXPECT_EQ(jan.Surname, QStringLiteral("Nowak"));
    EXPECT_EQ(jan.MaidenName, QStringLiteral("Kowalska"));
    // The inline picture first, then P1 and the quoted P2; P9 names no picture record.
    EXPECT_EQ(jan.PhotoIds, (QList<int>{2, 3, 4}));
    // Here the default is the last of the three photos, not the first, so the primary picture is
    // not simply the first item.
    EXPECT_EQ(jan.DefaultPhoto, 4);
    EXPECT_EQ(base.FindPhoto(2)->Path, QStringLiteral("inline.jpg"));
    EXPECT_EQ(base.FindPhoto(3)->Path, Fixture("photos/a.jpg"));
    EXPECT_EQ(base.FindPhoto(4)->Path, QStringLiteral("p2.jpg"));
}

TEST(GedcomPictureList, SplitsAtCommasAndBlanks)
{
    // Commas and blanks both separate, and empty items between separators are dropped.
    EXPECT_EQ(SplitPictureList(u"P1, P2 ,,P3"), (QStringList{"P1", "P2", "P3"}));
    // Quotes keep a blank inside one item.
    EXPECT_EQ(SplitPictureList(u"\"P 1\",P2"), (QStringList{"P 1", "P2"}));
    // A doubled quote inside quotes gives one literal quote, and a quote that never closes runs to
    // the end of the text.
    EXPECT_EQ(SplitPictureList(u"\"a\"\"b\" \"open"), (QStringList{"a\"b", "open"}));
    // Empty input gives an empty list, not a list with one empty item.
    EXPECT_EQ(SplitPictureList(u""), QStringList());
}

TEST(GedcomEventTable, QuickTestAgreesWithTheTable)
{
    GED_Gedcom reader;
    // The table starts with 19 rows; the loop below checks each one.
    ASSERT_EQ(reader.Events.size(), 19u);
    for (const GED_gedcom_event& row : reader.Events) {
        // IsEventTag must accept each tag exactly as the table writes it.
        EXPECT_TRUE(reader.IsEventTag(row.Tag)) << row.Tag.toStdString();
        // A three-letter prefix, a longer tag, the lower-case form and a tag whose first character
        // is NUL must all be rejected, so any fast path still compares whole tags case by case.
        EXPECT_FALSE(reader.IsEventTag(row.Tag.left(3))) << row.Tag.toStdString();
        EXPECT_FALSE(reader.IsEventTag(row.Tag + u'X')) << row.Tag.toStdString();
        EXPECT_FALSE(reader.IsEventTag(row.Tag.toLower())) << row.Tag.toStdString();
        EXPECT_FALSE(reader.IsEventTag(QString(QChar(0)) + row.Tag.mid(1))) << row.Tag.toStdString();
    }
    // An empty tag is no event, and "BIRT" is not among the table's tags.
    EXPECT_FALSE(reader.IsEventTag(u""));
    EXPECT_FALSE(reader.IsEventTag(u"BIRT"));
    // A row added to the table by hand is still found.
    reader.Events.push_back({QStringLiteral("_MILT"), QStringLiteral("Służba wojskowa")});
    reader.Events.push_back({QStringLiteral("_X"), QStringLiteral("x")});
    // Added rows are found, a two-letter one among them, so the test reads the table as it stands.
    EXPECT_TRUE(reader.IsEventTag(u"_MILT"));
    EXPECT_TRUE(reader.IsEventTag(u"_X"));
    // "EVEN" is accepted.
    EXPECT_TRUE(reader.IsEventTag(u"EVEN"));
}

// ---- bad input, end to end ----

QByteArray Garbage(qsizetype size)
{
    // A fixed seed gives the same 64 KiB of bytes on every run, so a failure can be reproduced.
    QRandomGenerator random(99);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

QByteArray Utf16LeWithoutBom()
{
    // Lines in UTF-16 little endian with CRLF endings and no byte order mark; the file must still
    // load with its one person.
    return QStringEncoder(QStringConverter::Utf16LE)
        .encode(QStringLiteral("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Łucja /Żółć/\r\n0 TRLR\r\n"));
}

struct BadCase {
    const char* name;
    QByteArray bytes;
    // Whether OpenDataFile should succeed; persons and families are the counts expected either
    // way.
    bool loads;
    int persons;
    int families;
    int warnings = 0; // entries left out or repaired
};

void PrintTo(const BadCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomBadFile : public GedcomConversion, public ::testing::WithParamInterface<BadCase> {};

TEST_P(GedcomBadFile, MessageOrLoadedDatabase)
{
    const QString path = WriteGedcom("zly.ged", GetParam().bytes);
    // The same call as for a good file, so bad input is handled by the one public entry point.
    const bool loaded = base.OpenDataFile(path, true, QString());
    ASSERT_EQ(loaded, GetParam().loads) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), GetParam().persons);
    EXPECT_EQ(base.FamilyCount(), GetParam().families);
    if (loaded) {
        EXPECT_TRUE(base.IsGedcomSource());
        // The warning count shows how many things were left out or repaired, and WarningsText
        // prints them if it differs.
        EXPECT_EQ(base.Warnings.Count, GetParam().warnings) << base.WarningsText().toStdString();
        ExpectConsistent();
    } else {
        // A refused file leaves a message that names its path, no open file and no source, so no
        // half-loaded database remains.
        EXPECT_TRUE(base.LastError.contains(path)) << base.LastError.toStdString();
        EXPECT_EQ(base.OpenFile, QString());
        EXPECT_EQ(base.Source, int(VX_Baza::SourceNone));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomBadFile,
    ::testing::Values(
        BadCase{"emptyFile", QByteArray(), false, 0, 0},
        BadCase{"binaryGarbage", Garbage(1 << 16), false, 0, 0},
        BadCase{"headerWithoutPersons", "0 HEAD\n1 CHAR UTF-8\n0 @F1@ FAM\n0 TRLR\n", false, 0, 0},
        BadCase{"utf16WithoutBom", Utf16LeWithoutBom(), true, 1, 0},
        BadCase{"lineLongerThanTheCut",
                "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /" + QByteArray(5000, 'x') + "/\n1 SEX M\n0 TRLR\n", true, 1, 0, 1},
        BadCase{"levelsThatJump", "0 HEAD\n0 @I1@ INDI\n5 NAME Jan\n1 BIRT\n9 DATE 1900\n-3 PLAC x\n0 @F1@ FAM\n"
                                  "7 HUSB @I1@\n1 CHIL @I1@\n0 TRLR\n", true, 1, 1},
        BadCase{"referencesToNothing", "0 HEAD\n0 @I1@ INDI\n1 FAMC @F9@\n0 @F1@ FAM\n1 HUSB @I9@\n1 WIFE @@\n"
                                       "1 CHIL @I8@\n1 CHIL\n0 TRLR\n", true, 1, 1, 3},
        BadCase{"selfReferences", "0 HEAD\n0 @I1@ INDI\n1 FAMS @F1@\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n"
                                  "1 WIFE @I1@\n1 CHIL @I1@\n1 CHIL @I2@\n1 CHIL @I2@\n0 @I2@ INDI\n0 TRLR\n", true, 2, 1, 3},
        BadCase{"referenceTwice", "0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 @I1@ INDI\n1 NAME B\n0 @F1@ FAM\n1 HUSB @I1@\n"
                                  "0 TRLR\n", true, 2, 1, 1},
        BadCase{"noTrailerKeepsTheLastRecord", "0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 @F1@ FAM\n1 HUSB @I1@", true, 1, 1, 1},
        BadCase{"recordWithoutReference", "0 HEAD\n0 INDI\n1 NAME A\n0 @I1@ INDI\n0 TRLR\n", true, 1, 0, 1},
        BadCase{"undecodableBytes", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan /Nowa\xFFk/\n0 TRLR\n", true, 1, 0, 1},
        BadCase{"lineWithoutLevel", "0 HEAD\r\n0 @I1@ INDI\r\nNAME A\r\n0 TRLR\r\n", true, 1, 0, 1},
        BadCase{"unreadableDates", "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE abt. 952 BC (or 736 BC)\n1 DEAT\n"
                                   "2 DATE 31 FEB 1900\n0 TRLR\n", true, 1, 0, 2}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// After repair, I1 keeps the husband's place, the wife's place is empty, and I1 is no child of his
// own union.
TEST_F(GedcomConversion, SelfReferencesKeepOnePartnerAndNoSelfChild)
{
    const QString path =
        WriteGedcom("sam.ged", "0 HEAD\n0 @I1@ INDI\n0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I1@\n1 CHIL @I1@\n"
                               "1 CHIL @I2@\n1 CHIL @I2@\n0 @F2@ FAM\n1 WIFE @I2@\n1 CHIL @I2@\n0 TRLR\n");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    const VX_Rodzina& own = base.FamilyAt(0);
    EXPECT_EQ(own.Husband, 1);
    EXPECT_EQ(own.Wife, -1);
    // I2 stays as a child once, though listed twice.
    EXPECT_EQ(own.Children, QList<int>{2});
    // The two persons take ids 1 and 2, so F1 is 3, and I1 lists it once though he was named in
    // both partner places.
    EXPECT_EQ(base.PersonAt(0).Families, QList<int>{3});
    const VX_Rodzina& mother = base.FamilyAt(1);
    EXPECT_EQ(mother.Wife, 2);
    // I2 is the wife of F2, so her own listing as its child is dropped, and her parents' union
    // stays F1.
    EXPECT_TRUE(mother.Children.isEmpty());
    EXPECT_EQ(base.FindParentsFamily(2), &own);
}

TEST_F(GedcomConversion, WithoutReaderItSaysSo)
{
    // No reader: LoadGedcom must fail with a message naming the file, not dereference the null
    // pointer; the destructor clears gGedcom again without harm.
    gGedcom = nullptr;
    EXPECT_FALSE(base.LoadGedcom(Fixture("conversion.ged"), true));
    EXPECT_TRUE(base.LastError.contains(u"conversion.ged")) << base.LastError.toStdString();
    EXPECT_EQ(base.PersonCount(), 0);
}

TEST_F(GedcomConversion, ALoadReplacesThePreviousFile)
{
    // The first load fills the database; the second must replace it, not add to it.
    ASSERT_TRUE(base.LoadGedcom(Fixture("conversion.ged"), true));
    ASSERT_TRUE(base.LoadGedcom(Fixture("agelong_photos.ged"), true));
    EXPECT_EQ(base.PersonCount(), 1);
    // Ids restart at 1, and I2 of the first file is no longer found.
    EXPECT_EQ(base.PersonAt(0).Id, 1);
    EXPECT_EQ(base.FindGedcomPerson(QStringLiteral("@I2@")), -1);
}

TEST_F(GedcomConversion, NoFieldLabelsOfAnEarlierDataFileRemain)
{
    // A GEDCOM file has no user fields: labels of an XML file read before must not be printed for it.
    base.FieldLabels[0] = QStringLiteral("Parafia");
    // Loading GEDCOM clears the labels of a data file read before.
    ASSERT_TRUE(base.LoadGedcom(Fixture("conversion.ged"), true));
    EXPECT_EQ(base.FieldLabels[0], QString());
}

// ---- facts as the file states them ----

struct EndCase {
    const char* name;
    // The lines are appended after "1 MARR", so every case is a married union of I1 and I2.
    const char* lines; // the family's lines after HUSB and WIFE
    // The value expected in EndOfUnion: in this table 0 means no end, 1 an annulment and 2 a
    // divorce.
    int end;
};

void PrintTo(const EndCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomUnionEnd : public GedcomConversion, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GedcomUnionEnd, OnlyWhenTheFileSaysSo)
{
    // A two-person file with one married union, followed by the row's lines and the trailer.
    const QString path = WriteGedcom("koniec.ged", QByteArray("0 HEAD\n0 @I1@ INDI\n0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n"
                                                             "1 WIFE @I2@\n1 MARR\n")
                                                      + GetParam().lines + "0 TRLR\n");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(base.FamilyAt(0).EndOfUnion, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomUnionEnd,
    ::testing::Values(EndCase{"divorceDenied", "1 DIV N\n", 0}, EndCase{"divorceDeniedNo", "1 DIV NO\n", 0},
                      EndCase{"divorceDeniedMixedCase", "1 DIV No\n", 0}, EndCase{"divorceDeniedLowerCase", "1 DIV n\n", 0},
                      EndCase{"divorceStated", "1 DIV Y\n", 2}, EndCase{"divorceWithoutValue", "1 DIV\n", 2},
                      EndCase{"divorceWithDate", "1 DIV\n2 DATE 1950\n", 2},
                      EndCase{"deniedButDated", "1 DIV N\n2 DATE 1950\n", 2},
                      EndCase{"deniedButPlaced", "1 DIV N\n2 PLAC Reno\n", 2},
                      EndCase{"divorceNamedOtherwise", "1 DIV Divorced\n", 2},
                      EndCase{"annulmentDenied", "1 ANUL N\n", 0}, EndCase{"annulment", "1 ANUL\n", 1},
                      EndCase{"annulmentStaysBeforeADeniedDivorce", "1 ANUL Y\n1 DIV N\n", 1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A death the file states without a date is of an unknown date, as a Trevmoor file keeps it
// ("#NN#"), unless the file gives its place.
struct DeathCase {
    const char* name;
    // Appended after the person's NAME line.
    const char* lines; // the individual's lines
    bool deceased;
    // Whether the death date must come out as unknown, not empty and not dated.
    bool unknown;
    // The year the death date must give; 0 in each row that has no date.
    int year;
};

void PrintTo(const DeathCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomDeath : public GedcomConversion, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(GedcomDeath, WithoutDateIsOfUnknownDate)
{
    // One person, Adam Nowak, with the row's lines below the name.
    const QString path = WriteGedcom("zgon.ged", QByteArray("0 HEAD\n0 @I1@ INDI\n1 NAME Adam /Nowak/\n") + GetParam().lines
                                                    + "0 TRLR\n");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    const VX_Osoba& person = Person("I1");
    EXPECT_EQ(person.DeathDate.IsUnknown(), GetParam().unknown);
    EXPECT_EQ(person.DeathDate.Year(), GetParam().year);
    EXPECT_EQ(person.IsDeceased(), GetParam().deceased);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomDeath,
    ::testing::Values(DeathCase{"statedWithY", "1 DEAT Y\n", true, true, 0},
                      DeathCase{"statedBare", "1 DEAT\n", true, true, 0},
                      DeathCase{"withCauseOnly", "1 DEAT\n2 CAUS Cholera\n", true, true, 0},
                      DeathCase{"withPlaceOnly", "1 DEAT\n2 PLAC Bochnia\n", true, false, 0},
                      DeathCase{"withDate", "1 DEAT\n2 DATE 1950\n", true, false, 1950},
                      DeathCase{"noDeath", "1 BIRT\n2 DATE 1990\n", false, false, 0}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(GedcomConversion, AFileWithoutTrailerKeepsItsLastFamily)
{
    // no_trailer.ged ends inside its last family, which must still be complete.
    ASSERT_TRUE(base.OpenDataFile(Fixture("no_trailer.ged"), true, QString())) << base.LastError.toStdString();
    ASSERT_EQ(base.FamilyCount(), 1);
    const VX_Rodzina& family = base.FamilyAt(0);
    EXPECT_EQ(family.Husband, Person("I1").Id);
    EXPECT_EQ(family.Wife, Person("I2").Id);
    EXPECT_EQ(family.Children, QList<int>{Person("I3").Id});
    EXPECT_EQ(family.MarriageDate.Year(), 1930);
    EXPECT_EQ(Person("I1").Families, QList<int>{family.Id});
    // The warning names the last record as "@F1@ FAM".
    EXPECT_TRUE(base.WarningsText().contains(QStringLiteral("ostatni zapis, @F1@ FAM,"))) << base.WarningsText().toStdString();
    ExpectConsistent();
}

TEST_F(GedcomConversion, UnionsFollowTheirMarriageDatesAndUndatedOnesKeepTheirPlaces)
{
    // Families in the file: F1 1921, F2 undated, F3 1918, F4 undated, F5 1930; the husband
    // lists them as F2, F1, F4, F5, F3. The wife of F6 lists no FAMS at all.
    const QString path = WriteGedcom(
        "kolejnosc.ged",
        "0 HEAD\n0 @H@ INDI\n1 FAMS @F2@\n1 FAMS @F1@\n1 FAMS @F4@\n1 FAMS @F5@\n1 FAMS @F3@\n"
        "0 @A@ INDI\n0 @B@ INDI\n0 @C@ INDI\n0 @D@ INDI\n0 @E@ INDI\n0 @W@ INDI\n"
        "0 @F1@ FAM\n1 HUSB @H@\n1 WIFE @A@\n1 MARR\n2 DATE 10 MAR 1921\n"
        "0 @F2@ FAM\n1 HUSB @H@\n1 WIFE @B@\n"
        "0 @F3@ FAM\n1 HUSB @H@\n1 WIFE @C@\n1 MARR\n2 DATE 31 AUG 1918\n"
        "0 @F4@ FAM\n1 HUSB @H@\n1 WIFE @D@\n"
        "0 @F5@ FAM\n1 HUSB @H@\n1 WIFE @E@\n1 MARR\n2 DATE ABT 1930\n"
        "0 @F6@ FAM\n1 HUSB @E@\n1 WIFE @W@\n1 MARR\n2 DATE 1950\n"
        "0 @F7@ FAM\n1 HUSB @A@\n1 WIFE @W@\n1 MARR\n2 DATE 1940\n0 TRLR\n");
    // For H the undated F2 and F4 keep places 1 and 3 of his list, and the dated F3 1918, F1 1921
    // and F5 1930 fill places 2, 4 and 5 in date order, giving the wives B C D A E.
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    // Dated ones take the places of the dated ones in date order: 1918, 1921, 1930.
    EXPECT_EQ(Spouses("H"), QStringLiteral("@B@ @C@ @D@ @A@ @E@"));
    // W has no FAMS lines, yet her unions are taken from the families and put in date order: A of
    // 1940, then E of 1950.
    EXPECT_EQ(Spouses("W"), QStringLiteral("@A@ @E@"));
    ExpectConsistent();
}

TEST_F(GedcomConversion, AnUndatedUnionTakesItsPlaceFromItsChildrensBirths)
{
    // As Peter I of royal92: the union listed first was married in 1712 (after a child of 1708);
    // the undated one had children from 1690 on (the file lists them out of order). F3 has
    // neither a date nor a child.
    const QString path = WriteGedcom(
        "dzieci.ged",
        "0 HEAD\n0 @H@ INDI\n1 FAMS @F1@\n1 FAMS @F3@\n1 FAMS @F2@\n0 @A@ INDI\n0 @B@ INDI\n0 @C@ INDI\n"
        "0 @K1@ INDI\n1 BIRT\n2 DATE 1708\n0 @K2@ INDI\n1 BIRT\n2 DATE 1695\n0 @K3@ INDI\n1 BIRT\n2 DATE 1690\n"
        "0 @K4@ INDI\n0 @F1@ FAM\n1 HUSB @H@\n1 WIFE @A@\n1 CHIL @K1@\n1 MARR\n2 DATE 1712\n"
        "0 @F2@ FAM\n1 HUSB @H@\n1 WIFE @B@\n1 CHIL @K4@\n1 CHIL @K2@\n1 CHIL @K3@\n"
        "0 @F3@ FAM\n1 HUSB @H@\n1 WIFE @C@\n0 TRLR\n");
    // F2 takes the year of its earliest child, 1690, and moves before F1 of 1712; F3 has neither
    // and keeps its middle place, giving B C A.
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(Spouses("H"), QStringLiteral("@B@ @C@ @A@"));
    ExpectConsistent();
}

TEST_F(GedcomConversion, TheLongDeadAreNotLiving)
{
    // Years are counted from today, so the people born recently or 95 or 96 years ago stay on the
    // same side of each limit in any year the test runs.
    const int year = QDate::currentDate().year();
    const QByteArray recent = QByteArray::number(year - 30);
    const QByteArray ninetySixYearsAgo = QByteArray::number(year - 96);
    const QByteArray ninetyFiveYearsAgo = QByteArray::number(year - 95);
    const QString path = WriteGedcom(
        "zmarli.ged",
        "0 HEAD\n0 @OLD@ INDI\n1 BIRT\n2 DATE 1735\n"
        "0 @YOUNG@ INDI\n1 BIRT\n2 DATE " + recent + "\n"
        "0 @AFTER@ INDI\n1 BIRT\n2 DATE AFT 1735\n"
        "0 @GP@ INDI\n0 @P@ INDI\n0 @C@ INDI\n1 BIRT\n2 DATE ABT 1800\n"
        "0 @DEAD@ INDI\n1 BIRT\n2 DATE " + recent + "\n1 DEAT\n"
        "0 @F1@ FAM\n1 HUSB @GP@\n1 CHIL @P@\n0 @F2@ FAM\n1 WIFE @P@\n1 CHIL @C@\n"
        "0 @F3@ FAM\n1 HUSB @YOUNG@\n1 CHIL @DEAD@\n"
        "0 @ORPHAN@ INDI\n0 @FATHER@ INDI\n1 DEAT\n2 DATE 1790\n0 @F4@ FAM\n1 HUSB @FATHER@\n1 CHIL @ORPHAN@\n"
        "0 @GROOM@ INDI\n0 @F5@ FAM\n1 HUSB @GROOM@\n1 MARR\n2 DATE 1820\n"
        "0 @OLDKID@ INDI\n1 BIRT\n2 DATE " + ninetySixYearsAgo + "\n0 @PA@ INDI\n0 @MA@ INDI\n1 BIRT\n2 DATE AFT 1900\n"
        "0 @GPA@ INDI\n0 @F6@ FAM\n1 HUSB @PA@\n1 WIFE @MA@\n1 CHIL @OLDKID@\n0 @F7@ FAM\n1 HUSB @GPA@\n1 CHIL @PA@\n"
        "0 @KID@ INDI\n1 BIRT\n2 DATE " + ninetyFiveYearsAgo + "\n0 @PA2@ INDI\n0 @F8@ FAM\n1 HUSB @PA2@\n1 CHIL @KID@\n"
        "0 @DIED544@ INDI\n1 DEAT\n2 DATE 544\n0 @MA3@ INDI\n0 @GMA3@ INDI\n0 @F9@ FAM\n1 WIFE @MA3@\n1 CHIL @DIED544@\n"
        "0 @F10@ FAM\n1 WIFE @GMA3@\n1 CHIL @MA3@\n"
        "0 TRLR\n");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_TRUE(Person("OLD").IsDeceased());
    // Being known as dead sets no death date: the date stays empty.
    EXPECT_TRUE(Person("OLD").DeathDate.IsEmpty());
    EXPECT_TRUE(Person("C").IsDeceased());
    EXPECT_TRUE(Person("P").IsDeceased()) << "a child born more than 110 years ago";
    EXPECT_TRUE(Person("GP").IsDeceased()) << "a grandchild born more than 110 years ago";
    EXPECT_FALSE(Person("YOUNG").IsDeceased());
    EXPECT_FALSE(Person("AFTER").IsDeceased()) << "born after a year: may be born at any later time";
    EXPECT_TRUE(Person("DEAD").IsDeceased());
    EXPECT_TRUE(Person("ORPHAN").IsDeceased()) << "born by the year after the father's death";
    EXPECT_TRUE(Person("GROOM").IsDeceased()) << "born before the marriage";
    // A birth 96 years ago alone does not make OLDKID deceased, while it is enough for the
    // parents, 95 is not.
    EXPECT_FALSE(Person("OLDKID").IsDeceased());
    EXPECT_TRUE(Person("PA").IsDeceased()) << "a parent of a child born more than 95 years ago";
    EXPECT_TRUE(Person("MA").IsDeceased()) << "whatever the parent's own birth leaves open";
    EXPECT_TRUE(Person("GPA").IsDeceased()) << "and the parent's parents";
    EXPECT_FALSE(Person("PA2").IsDeceased()) << "a child born 95 years ago tells nothing";
    EXPECT_TRUE(Person("MA3").IsDeceased()) << "a child who died in 544 was born before";
    EXPECT_TRUE(Person("GMA3").IsDeceased());
}

// Parts are split at commas, trimmed, empty parts dropped and the rest joined by ", ".
TEST_F(GedcomConversion, PlacesPrintTheirPartsJoinedByACommaAndABlank)
{
    const QString path = WriteGedcom("miejsca.ged",
                                     "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 PLAC Wantage,,,England\n1 DEAT\n2 PLAC Kraków,Polska\n"
                                     "1 BURI\n2 PLAC , , ,\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 PLAC Windsor, , Berkshire, \n"
                                     "0 TRLR\n");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    EXPECT_EQ(Person("I1").BirthPlace, QStringLiteral("Wantage, England"));
    EXPECT_EQ(Person("I1").DeathPlace, QStringLiteral("Kraków, Polska"));
    // A place made only of commas and blanks comes out empty, not as ", ".
    EXPECT_EQ(Person("I1").BurialPlace, QString());
    // Blanks around the commas and a trailing empty part are dropped as well: "Windsor, ,
    // Berkshire, " gives "Windsor, Berkshire".
    EXPECT_EQ(base.FamilyAt(0).MarriagePlace, QStringLiteral("Windsor, Berkshire"));
}

TEST_F(GedcomConversion, DatesOfEveryFormKeepTheirYear)
{
    const QString path = WriteGedcom("daty.ged",
                                     "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 849\n1 DEAT\n2 DATE 26 OCT 899\n"
                                     "0 @I2@ INDI\n1 BIRT\n2 DATE 12 MAR 1637/38\n1 DEAT\n2 DATE ABT    SEP 1068\n"
                                     "0 @I3@ INDI\n1 BIRT\n2 DATE ABT 44 B.C.\n1 DEAT\n2 DATE abt. 952 BC (or 736 BC)\n"
                                     "0 @I4@ INDI\n1 BIRT\n2 DATE 14 OCT 1574\n2 PLAC Skanderborg\n1 BIRT\n2 PLAC Dania\n"
                                     "1 DEAT\n2 DATE 497?\n0 TRLR\n");
    ASSERT_TRUE(base.OpenDataFile(path, true, QString())) << base.LastError.toStdString();
    // A year of three digits is read as that year.
    EXPECT_EQ(Person("I1").BirthDate.Year(), 849);
    EXPECT_EQ(Person("I1").DeathDate.FormatStored(), QStringLiteral("#126100899"));
    // The dual year 1637/38 is kept in the text form.
    EXPECT_EQ(Person("I2").BirthDate.FormatText(false, false), QStringLiteral("12-03-1637/38"));
    // Repeated blanks after ABT do not stop the reading.
    EXPECT_EQ(Person("I2").DeathDate.FormatStored(), QStringLiteral("#700091068"));
    // "ABT 44 B.C." gives year -44.
    EXPECT_EQ(Person("I3").BirthDate.Year(), -44);
    // A date that cannot be read keeps the file's words exactly.
    EXPECT_EQ(Person("I3").DeathDate.FormatText(false, true), QStringLiteral("abt. 952 BC (or 736 BC)"));
    // A second birth event without a date wipes neither the date nor the place of the first.
    EXPECT_EQ(Person("I4").BirthDate.FormatStored(), QStringLiteral("#114101574"));
    EXPECT_EQ(Person("I4").BirthPlace, QStringLiteral("Skanderborg"));
    // "497?" is kept as its text.
    EXPECT_EQ(Person("I4").DeathDate.Text, QStringLiteral("497?"));
    // Two warnings, and the first names the unreadable date in the file's words.
    ASSERT_EQ(base.Warnings.Count, 2) << base.WarningsText().toStdString();
    EXPECT_TRUE(base.Warnings.Texts.at(0).contains(QStringLiteral("abt. 952 BC (or 736 BC)")));
}

// ---- the public files: what they state is what the database holds ----

// What a scan of the raw lines says: the DATE values that stand below BIRT and DEAT of an
// individual and MARR of a family (of an event repeated, the last one's), and the families
// that deny a divorce ("1 DIV N" without date or place).
struct RawFacts {
    // Keyed by the reference as the level-0 line writes it, at signs and all.
    std::map<QString, QString> births, deaths;  // by individual reference
    // One entry per FAM record, empty when it has no MARR date, so index f matches the f-th union
    // if the conversion keeps file order.
    std::vector<QString> marriages;              // by family, in file order
    // True for a family whose last DIV or ANUL says "N" or "NO" with no DATE or PLAC below it.
    std::vector<bool> divorceDenied;             // by family, in file order
};

RawFacts ScanRawFacts(const QString& path)
{
    RawFacts facts;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The current record's reference and kind, its current level-1 tag, and the DIV or ANUL tag
    // that was denied.
    QString reference, kind, event, deniedTag;
    // Only the first DATE under a level-1 tag counts; a repeated event overwrites the map entry,
    // so the last event's date wins.
    bool dateTaken = false;
    // Index of the current FAM record; -1 until the first, which is safe because the family index
    // is used only when kind is "FAM".
    int family = -1;
    for (const QByteArray& bytes : file.readAll().split('\n')) {
        // trimmed also drops a carriage return left by CRLF line ends.
        const QString line = QString::fromUtf8(bytes).trimmed();
        const QStringList parts = line.split(u' ');
        // A line with fewer than two words has no tag; it is skipped, and a line of one word
        // leaves the scan's state as it was.
        if (parts.size() < 2)
            continue;
        const QString level = parts.at(0);
        const QString tag = parts.at(1);
        // The value is everything after the second word; for "0 @I1@ INDI" that is the kind
        // "INDI", with the reference as the tag.
        const QString value = line.section(u' ', 2).trimmed();
        // A new record resets the event, and a FAM record adds an empty marriage and an undenied
        // divorce at index family.
        if (level == u"0") {
            reference = tag;
            kind = value;
            event.clear();
            if (kind == u"FAM") {
                ++family;
                facts.marriages.emplace_back();
                facts.divorceDenied.push_back(false);
            }
        } else if (level == u"1") {
            event = tag;
            dateTaken = false;
            deniedTag.clear();
            if (kind == u"FAM" && (tag == u"DIV" || tag == u"ANUL")) {
                // An ANUL after a DIV, or a DIV after an ANUL, overwrites the flag, so the last
                // one decides.
                const bool denied = value.compare(u"N", Qt::CaseInsensitive) == 0
                                    || value.compare(u"NO", Qt::CaseInsensitive) == 0;
                facts.divorceDenied[static_cast<size_t>(family)] = denied;
                if (denied)
                    deniedTag = tag;
            }
        } else if (level == u"2" && (tag == u"DATE" || tag == u"PLAC") && !deniedTag.isEmpty()) {
            facts.divorceDenied[static_cast<size_t>(family)] = false;
        }
        // Checked for every line, denied or not, so the date of a DIV line does not disturb MARR
        // dates: only BIRT, DEAT and MARR are kept.
        if (level == u"2" && tag == u"DATE" && !dateTaken) {
            dateTaken = true;
            if (kind == u"INDI" && event == u"BIRT")
                facts.births[reference] = value;
            else if (kind == u"INDI" && event == u"DEAT")
                facts.deaths[reference] = value;
            else if (kind == u"FAM" && event == u"MARR")
                facts.marriages[static_cast<size_t>(family)] = value;
        }
    }
    return facts;
}

// A value with any digit counts as having a year; "ABT" alone or an empty value does not.
bool HasYear(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("\\d")));
}

// Parameterised by the shared file's name, so each file runs both tests below.
class PublicGedcomFacts : public GedcomConversion, public ::testing::WithParamInterface<const char*> {};

TEST_P(PublicGedcomFacts, DatesDivorcesAndUnionOrderAreAsTheFileStates)
{
    LM_REQUIRE_SHARED_FILE(path, GetParam());
    // Photos off, so the database holds only persons and unions, the same as the raw scan.
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    const RawFacts facts = ScanRawFacts(path);

    // No date with a year comes out empty: read, or kept as written.
    int dates = 0;
    // Births and deaths are checked alike, each map paired with the member date it should fill.
    for (const auto& [dates_, field] : {std::pair(&facts.births, &VX_Osoba::BirthDate), std::pair(&facts.deaths, &VX_Osoba::DeathDate)}) {
        for (const auto& [reference, raw] : *dates_) {
            // Values with no digit give no year and are not counted.
            if (!HasYear(raw))
                continue;
            ++dates;
            const VX_Osoba* person = base.FindPerson(-1, reference);
            ASSERT_NE(person, nullptr) << reference.toStdString();
            // The date may be read or kept as text, but it must not be empty.
            EXPECT_FALSE((person->*field).IsEmpty()) << reference.toStdString() << " " << raw.toStdString();
        }
    }
    // Marriages are compared by index, so the number of unions must match the number of FAM
    // records.
    ASSERT_EQ(static_cast<int>(facts.marriages.size()), base.FamilyCount());
    for (int f = 0; f < base.FamilyCount(); ++f) {
        const VX_Rodzina& family = base.FamilyAt(f);
        if (HasYear(facts.marriages[static_cast<size_t>(f)])) {
            ++dates;
            EXPECT_FALSE(family.MarriageDate.IsEmpty()) << facts.marriages[static_cast<size_t>(f)].toStdString();
        }
        // A divorce the file denies is no end of the union.
        if (facts.divorceDenied[static_cast<size_t>(f)])
            EXPECT_EQ(family.EndOfUnion, 0) << "family " << f;
    }
    // More than 1000 dates checked shows that the scan found the file's dates and not nothing.
    EXPECT_GT(dates, 1000);

    // The ordinals of a person's unions follow their marriage dates.
    for (int i = 0; i < base.PersonCount(); ++i) {
        const VX_Osoba& person = base.PersonAt(i);
        // The first dated union is compared with kEmptyDateKey; later ones must not go back in
        // time.
        double last = kEmptyDateKey;
        for (int id : person.Families) {
            const VX_Rodzina* family = base.FindFamily(id);
            // Undated unions are skipped, because they keep their own places and need not follow
            // the dates.
            if (!family || !family->MarriageDate.IsDated())
                continue;
            const double key = family->MarriageDate.SortKey();
            EXPECT_GE(key, last) << person.GedcomRef.toStdString();
            last = key;
        }
    }
}

// Dates before the common era and dual years have their place on the one scale of time:
// they are dated, sort by today's reckoning and give ages; what the file writes in a form of
// its own is kept in the file's words.
TEST_P(PublicGedcomFacts, EveryEraAndDualYearSortsAndAges)
{
    LM_REQUIRE_SHARED_FILE(path, GetParam());
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    // The first of year 1, a fixed point that every date before the era must sort below.
    const VXData yearOne = [] {
        VXData d;
        d.ParseText(QStringLiteral("0001"));
        return d;
    }();
    int beforeEra = 0, dual = 0, ages = 0;
    for (int i = 0; i < base.PersonCount(); ++i) {
        const VX_Osoba& person = base.PersonAt(i);
        for (const VXData* date : {&person.BirthDate, &person.DeathDate}) {
            EXPECT_FALSE(date->Text.contains(QStringLiteral("około")))
                << person.GedcomRef.toStdString() << " keeps the file's own words";
            // A negative year must still be a dated value and must sort before year 1.
            if (date->First.Year < 0) {
                ++beforeEra;
                EXPECT_TRUE(date->IsDated()) << person.GedcomRef.toStdString();
                EXPECT_LT(date->SortKey(), yearOne.SortKey()) << person.GedcomRef.toStdString();
            }
            if (date->First.Dual != 0) {
                ++dual;
                // Year() gives the later year of a dual year: 12 MAR 1637/38 gives 1638.
                EXPECT_EQ(date->Year(), date->First.Year + 1) << person.GedcomRef.toStdString();
                VXData juneBefore;
                // The first of June of the earlier year, so the dual date of March 1637/38 must
                // sort after 1 June 1637, by today's reckoning.
                juneBefore.ParseText(QStringLiteral("01-06-%1").arg(date->First.Year, 4, 10, QLatin1Char('0')));
                EXPECT_GT(date->SortKey(), juneBefore.SortKey()) << person.GedcomRef.toStdString();
            }
        }
        // Only persons with a date before the era or a dual year count for the age check.
        const bool special = person.BirthDate.First.Year < 0 || person.BirthDate.First.Dual != 0
                             || person.DeathDate.First.Year < 0 || person.DeathDate.First.Dual != 0;
        // Qualified dates and a death not clearly later than the birth are left out, so one whole
        // year of age at least is expected.
        if (special && person.BirthDate.IsDated() && person.DeathDate.IsDated() && !person.BirthDate.HasQualifier()
            && !person.DeathDate.HasQualifier() && person.DeathDate.SortKey() > person.BirthDate.SortKey() + 440) {
            ++ages;
            EXPECT_GE(WholeYearsBetweenDates(person.BirthDate, person.DeathDate, true), 1)
                << person.GedcomRef.toStdString();
        }
    }
    // Queen.ged holds dates before the era, and royal92.ged holds dual years.
    if (QString::fromLatin1(GetParam()) == u"Queen.ged") {
        EXPECT_GT(beforeEra, 100);
        EXPECT_GT(ages, 0);
        // A range written in the file's own form keeps the file's text.
        EXPECT_EQ(Person("I444").BirthDate.FormatText(false, true), QStringLiteral("935/950"));
    } else {
        EXPECT_GT(dual, 10);
        const VX_Osoba& doubtful = Person("I1398");
        // A qualified dual year that cannot be read is kept as written and named in the warnings.
        EXPECT_EQ(doubtful.BirthDate.FormatText(false, true), QStringLiteral("ABT 1103/1105"));
        EXPECT_TRUE(base.WarningsText().contains(QStringLiteral("ABT 1103/1105"))) << base.WarningsText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PublicGedcomFacts, ::testing::Values("royal92.ged", "Queen.ged"),
                         [](const auto& info) { return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString(); });

TEST_F(GedcomConversion, Royal92TellsVictoriaAlbertAndAlfredAsTheyWere)
{
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
    const VX_Osoba& victoria = Person("I1");
    ASSERT_EQ(victoria.FamilyCount(), 1);
    // Her union has "1 DIV N", so it has no end.
    EXPECT_EQ(base.FindFamily(victoria.FamilyAt(0))->EndOfUnion, 0) << "1 DIV N";
    const VX_Osoba& alfred = Person("I1964");
    // Three-digit years of birth and death are read, and his birth place is joined from its parts.
    EXPECT_EQ(alfred.BirthDate.Year(), 849);
    EXPECT_EQ(alfred.DeathDate.Year(), 899);
    EXPECT_EQ(alfred.BirthPlace, QStringLiteral("Wantage, England"));
    // He has a death date, so he counts as deceased.
    EXPECT_TRUE(alfred.IsDeceased());
}

} // namespace
