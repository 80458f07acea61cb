#include "genealogy/Gedcom.h"

#include "GedcomTestSupport.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class GedcomLoad : public GedcomLanguageTest {
protected:
    GED_Gedcom reader;
};

// ---- the public test files ----

TEST_F(GedcomLoad, Royal92)
{
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    ASSERT_TRUE(reader.Load(path)) << reader.LastError.toStdString();
    EXPECT_EQ(reader.Individuals.size(), 3010u);
    EXPECT_EQ(reader.Families.size(), 1422u);
    const int victoria = reader.IndividualIndex(QStringLiteral("@I1@"));
    ASSERT_EQ(victoria, 0);
    const GED_Osoba& person = reader.Individuals[victoria];
    EXPECT_EQ(person.Surname, QStringLiteral("Hanover"));
    EXPECT_EQ(person.Sex, QStringLiteral("F"));
    EXPECT_EQ(person.BirthDate, QStringLiteral("24-05-1819"));
    EXPECT_EQ(person.DeathDate, QStringLiteral("22-01-1901"));
}

TEST_F(GedcomLoad, QueenKeepsThreeByteCharactersAndDropsItsBom)
{
    LM_REQUIRE_SHARED_FILE(path, "Queen.ged");
    ASSERT_TRUE(reader.Load(path)) << reader.LastError.toStdString();
    EXPECT_EQ(reader.Individuals.size(), 4683u);
    EXPECT_EQ(reader.Families.size(), 2863u);
    EXPECT_EQ(reader.Lines().Text(0), u"0 HEAD");

    const int halfdan = reader.IndividualIndex(QStringLiteral("@I205@"));
    ASSERT_GE(halfdan, 0);
    EXPECT_EQ(reader.Individuals[halfdan].GivenNames, QStringLiteral("Halfdan \"Gamle\" Sveidasson, “the Aged”"));
    const int dated = reader.IndividualIndex(QStringLiteral("@I392@"));
    ASSERT_GE(dated, 0);
    EXPECT_EQ(reader.Individuals[dated].BirthDate, QStringLiteral("1195–1226 or 1233"));

    bool dagger = false;
    bool dash = false;
    for (int i = 0; i < reader.Lines().Count(); ++i) {
        dagger = dagger || reader.Lines().Text(i).contains(u"Hainault †1354");
        dash = dash || reader.Lines().Text(i).contains(u"(1078?–1141), received from Scotland’s King");
    }
    EXPECT_TRUE(dagger);
    EXPECT_TRUE(dash);
}

TEST_F(GedcomLoad, AnselSpecialCharacters)
{
    LM_REQUIRE_SHARED_FILE(path, "ANSEL.GED");
    ASSERT_TRUE(reader.Load(path)) << reader.LastError.toStdString();
    ASSERT_EQ(reader.Individuals.size(), 35u);
    const GED_Osoba& first = reader.Individuals[reader.IndividualIndex(QStringLiteral("@CHILD0@"))];
    EXPECT_EQ(first.BirthPlace, QStringLiteral("slash l - uppercase (Ł), slash o - uppercase (Ø), slash d - uppercase (Đ), "
                                               "thorn - uppercase (Þ)"));
    EXPECT_EQ(first.DeathPlace, QStringLiteral("ligature ae - uppercase (Æ), ligature oe - uppercase (Œ), miagkii znak (ʹ), "
                                               "middle dot (·), musical flat (♭)"));
    const GED_Osoba& fourth = reader.Individuals[reader.IndividualIndex(QStringLiteral("@CHILD3@"))];
    EXPECT_EQ(fourth.BirthPlace, QStringLiteral("degree sign (°), script l (ℓ), phonograph copyright mark (℗), "
                                                "copyright symbol (©)"));
    EXPECT_EQ(fourth.DeathPlace, QStringLiteral("musical sharp (♯), inverted question mark (¿), "
                                                "inverted exclamation mark (¡), es zet (ß)"));
}

TEST_F(GedcomLoad, AnselDiacriticsOnEveryLetter)
{
    LM_REQUIRE_SHARED_FILE(path, "ANSEL.GED");
    ASSERT_TRUE(reader.Load(path)) << reader.LastError.toStdString();
    // Each of these children names its diacritic's Unicode code ("Unicode: acute, 0301") and
    // carries it on A to Z in the birth place and on a to z in the death place.
    const QRegularExpression code(QStringLiteral("Unicode: [^,]*, ([0-9A-F]{4})"));
    int checked = 0;
    for (const GED_Osoba& person : reader.Individuals) {
        const QRegularExpressionMatch match = code.match(person.FullName);
        if (!match.hasMatch())
            continue;
        const QChar mark(match.captured(1).toUShort(nullptr, 16));
        QString upper;
        QString lower;
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            upper += QChar(letter);
            upper += mark;
            lower += QChar(char16_t(letter - u'A' + u'a'));
            lower += mark;
        }
        EXPECT_EQ(person.BirthPlace, upper.normalized(QString::NormalizationForm_C)) << person.Reference.toStdString();
        EXPECT_EQ(person.DeathPlace, lower.normalized(QString::NormalizationForm_C)) << person.Reference.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 29);
    // Spot checks of precomposed letters.
    const GED_Osoba& ogonek = reader.Individuals[reader.IndividualIndex(QStringLiteral("@CHILD21@"))];
    EXPECT_TRUE(ogonek.DeathPlace.startsWith(QStringLiteral("ąb̨")));
    const GED_Osoba& acute = reader.Individuals[reader.IndividualIndex(QStringLiteral("@CHILD6@"))];
    EXPECT_TRUE(acute.BirthPlace.contains(QStringLiteral("Ć")));
    EXPECT_TRUE(acute.DeathPlace.contains(QStringLiteral("ś")));
}

TEST_F(GedcomLoad, Gedcom7Maximal)
{
    LM_REQUIRE_SHARED_FILE(path, "maximal70.ged");
    ASSERT_TRUE(reader.Load(path)) << reader.LastError.toStdString();
    EXPECT_EQ(reader.Lines().Text(0), u"0 HEAD");
    EXPECT_EQ(reader.Individuals.size(), 4u);
    EXPECT_EQ(reader.Families.size(), 2u);
    EXPECT_EQ(reader.Sources.size(), 2u);
    const GED_Osoba& john = reader.Individuals[reader.IndividualIndex(QStringLiteral("@I1@"))];
    EXPECT_EQ(john.Surname, QStringLiteral("Doe"));
    EXPECT_EQ(john.BirthDate, QStringLiteral("01-01-2000"));
    const GED_Osoba& second = reader.Individuals[reader.IndividualIndex(QStringLiteral("@I2@"))];
    EXPECT_EQ(second.MaidenName, QStringLiteral("Maiden Name"));
}

// ---- bad input ----

QByteArray Utf16WithoutBom(const QString& text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding).encode(text);
}

QByteArray Garbage(qsizetype size)
{
    QRandomGenerator random(1234);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

const QString kSmallFile = QStringLiteral("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Łucja /Żółć/\r\n0 TRLR\r\n");

struct BadInputCase {
    const char* name;
    QByteArray bytes;
    GED_Gedcom::Failure failure;
    int individuals;
};

void PrintTo(const BadInputCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomBadInput : public GedcomLanguageTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(GedcomBadInput, ClearMessageOrLoadedRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bad.ged"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(GetParam().bytes), GetParam().bytes.size());
    file.close();

    GED_Gedcom reader;
    const bool loaded = reader.Load(path);
    EXPECT_EQ(reader.LastFailure, GetParam().failure);
    if (GetParam().failure == GED_Gedcom::Failure::None) {
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(reader.LastError.isEmpty());
        EXPECT_EQ(static_cast<int>(reader.Individuals.size()), GetParam().individuals);
    } else {
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(reader.LastError.contains(path)) << reader.LastError.toStdString();
        EXPECT_TRUE(reader.Individuals.empty());
        EXPECT_EQ(reader.Lines().Count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomBadInput,
    ::testing::Values(
        BadInputCase{"EmptyFile", QByteArray(), GED_Gedcom::Failure::Empty, 0},
        BadInputCase{"BinaryGarbage", Garbage(65536), GED_Gedcom::Failure::NotGedcom, 0},
        BadInputCase{"NullBytes", QByteArray(4096, '\0'), GED_Gedcom::Failure::NotGedcom, 0},
        BadInputCase{"TextWithoutHeader", "0 @I1@ INDI\n1 NAME Jan\n0 TRLR\n", GED_Gedcom::Failure::NotGedcom, 0},
        BadInputCase{"HeaderOnly", "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n", GED_Gedcom::Failure::NoPersons, 0},
        BadInputCase{"Utf16LeWithoutBom", Utf16WithoutBom(kSmallFile, QStringConverter::Utf16LE),
                     GED_Gedcom::Failure::None, 1},
        BadInputCase{"Utf16BeWithoutBom", Utf16WithoutBom(kSmallFile, QStringConverter::Utf16BE),
                     GED_Gedcom::Failure::None, 1},
        BadInputCase{"LineOfAMegabyte",
                     "0 HEAD\n0 @I1@ INDI\n1 NOTE " + QByteArray(1 << 20, 'x') + "\n1 NAME Jan /Nowak/\n0 TRLR\n",
                     GED_Gedcom::Failure::None, 1},
        BadInputCase{"NoLineBreaks", "0 HEAD " + QByteArray(1 << 20, 'y'), GED_Gedcom::Failure::NoPersons, 0},
        BadInputCase{"LevelsJump",
                     "0 HEAD\n0 @I1@ INDI\n5 NAME Jan\n1 BIRT\n9 DATE 1900\n-3 PLAC x\n0 @F1@ FAM\n7 HUSB @I1@\n0 TRLR\n",
                     GED_Gedcom::Failure::None, 1},
        BadInputCase{"ReferencesToNothing",
                     "0 HEAD\n0 @I1@ INDI\n1 FAMC @F9@\n1 NOTE @N9@\n0 @F1@ FAM\n1 HUSB @I9@\n1 CHIL @I8@\n0 TRLR\n",
                     GED_Gedcom::Failure::None, 1},
        BadInputCase{"SelfReferences",
                     "0 HEAD\n0 @I1@ INDI\n1 FAMS @F1@\n1 FAMC @F1@\n1 NOTE @N1@\n0 @N1@ NOTE\n1 CONC @N1@\n"
                     "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I1@\n1 CHIL @I1@\n0 TRLR\n",
                     GED_Gedcom::Failure::None, 1},
        BadInputCase{"NoTrailerAfterPerson", "0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n1 NAME B",
                     GED_Gedcom::Failure::None, 2},
        BadInputCase{"NoTrailerAfterNote", "0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 @N1@ NOTE\n1 CONC x",
                     GED_Gedcom::Failure::None, 1}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST_F(GedcomLoad, Utf16WithoutBomKeepsItsLetters)
{
    ASSERT_TRUE(LoadText(reader, Utf16WithoutBom(kSmallFile, QStringConverter::Utf16BE)));
    ASSERT_EQ(reader.Individuals.size(), 1u);
    EXPECT_EQ(reader.Individuals[0].Surname, QStringLiteral("Żółć"));
}

// A file without its closing TRLR line keeps its last record, whatever it is, and says that
// the file may be cut off there.
struct NoTrailerCase {
    const char* name;
    QByteArray bytes;
    size_t individuals;
    size_t families;
    size_t notes;
    const char* warning; // how the one warning begins
};

void PrintTo(const NoTrailerCase& row, std::ostream* out)
{
    *out << row.name;
}

QByteArray FixtureBytes(const char* name)
{
    QFile file(testsupport::fixture(QStringLiteral("gedcom/") + QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GedcomWithoutTrailer : public GedcomLanguageTest, public ::testing::WithParamInterface<NoTrailerCase> {
protected:
    GED_Gedcom reader;
};

TEST_P(GedcomWithoutTrailer, KeepsItsLastRecordAndNamesIt)
{
    const NoTrailerCase& row = GetParam();
    ASSERT_FALSE(row.bytes.isEmpty());
    ASSERT_TRUE(LoadText(reader, row.bytes));
    EXPECT_EQ(reader.Individuals.size(), row.individuals);
    EXPECT_EQ(reader.Families.size(), row.families);
    EXPECT_EQ(reader.Notes.size(), row.notes);
    ASSERT_EQ(reader.Warnings.Count, 1);
    const QString warning = reader.Warnings.Texts.at(0);
    EXPECT_TRUE(warning.startsWith(QString::fromUtf8(row.warning))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("plik może być ucięty"))) << warning.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomWithoutTrailer,
    ::testing::Values(
        NoTrailerCase{"completeFamilyLast", FixtureBytes("no_trailer.ged"), 3, 1, 0,
                      "wiersz 17: plik może być ucięty (na końcu brak wiersza TRLR); wczytano osób: 3; ostatni zapis, @F1@ FAM,"},
        NoTrailerCase{"personCutInItsName",
                      "0 HEAD\n0 @F1@ FAM\n1 HUSB @I1@\n0 @I1@ INDI\n1 NAME Jan /Nowak/\n0 @I2@ INDI\n1 NAME Zofia /Kr", 2, 1, 0,
                      "wiersz 6: "},
        NoTrailerCase{"noteLast", "0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 @N1@ NOTE\n1 CONC x", 1, 0, 1, "wiersz 4: "}),
    [](const ::testing::TestParamInfo<NoTrailerCase>& info) { return std::string(info.param.name); });

TEST_F(GedcomLoad, TheLastRecordOfAFileWithoutTrailerIsReadAsItStands)
{
    ASSERT_TRUE(LoadText(reader, FixtureBytes("no_trailer.ged")));
    ASSERT_EQ(reader.Families.size(), 1u);
    const GED_Fam& family = reader.Families[0];
    EXPECT_EQ(family.Husband, QStringLiteral("@I1@"));
    EXPECT_EQ(family.Wife, QStringLiteral("@I2@"));
    EXPECT_EQ(family.Children, QStringList{QStringLiteral("@I3@")});
    EXPECT_EQ(family.MarriagePlace, QStringLiteral("Kraków"));

    // Cut off in the middle of a name: the person is kept with what the file gives.
    ASSERT_TRUE(LoadText(reader, "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Nowak/\n0 @I2@ INDI\n1 NAME Zofia /Kr"));
    ASSERT_EQ(reader.Individuals.size(), 2u);
    EXPECT_EQ(reader.Individuals[1].GivenNames, QStringLiteral("Zofia "));
    EXPECT_EQ(reader.Individuals[1].Surname, QStringLiteral("Kr"));

    // A file that ends with its TRLR line says nothing.
    ASSERT_TRUE(LoadText(reader, FixtureBytes("no_trailer.ged") + "0 TRLR\n"));
    EXPECT_EQ(reader.Warnings.Count, 0);
}

TEST_F(GedcomLoad, FirstRecordOfAReferenceWins)
{
    ASSERT_TRUE(LoadText(reader, "0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 @I1@ INDI\n1 NAME B\n0 TRLR\n"));
    ASSERT_EQ(reader.Individuals.size(), 2u);
    EXPECT_EQ(reader.IndividualIndex(QStringLiteral("@I1@")), 0);
}

// A FIFO would block the read for ever: like a folder, it is no file to read.
TEST_F(GedcomLoad, MissingFileFolderAndFifo)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.ged"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {dir.filePath(QStringLiteral("missing.ged")), dir.path(), fifo}) {
        EXPECT_FALSE(reader.Load(path)) << path.toStdString();
        EXPECT_EQ(reader.LastFailure, GED_Gedcom::Failure::Unreadable);
        EXPECT_TRUE(reader.LastError.startsWith(QStringLiteral("Nie można odczytać pliku GEDCOM"))) << reader.LastError.toStdString();
        EXPECT_TRUE(reader.LastError.contains(path));
    }
}

TEST_F(GedcomLoad, FailedLoadEmptiesTheTables)
{
    ASSERT_TRUE(LoadText(reader, "0 HEAD\n0 @I1@ INDI\n1 NAME A\n0 TRLR\n"));
    ASSERT_EQ(reader.Individuals.size(), 1u);
    QTemporaryDir dir;
    EXPECT_FALSE(reader.Load(dir.filePath(QStringLiteral("missing.ged"))));
    EXPECT_TRUE(reader.Individuals.empty());
    EXPECT_EQ(reader.IndividualIndex(QStringLiteral("@I1@")), -1);
}

} // namespace
