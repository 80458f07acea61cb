// The person index of a book and the texts the book driver writes into its persons.
#include "NarrativeFixture.h"

#include "foundation/Globalneunit.h"
#include "renderer/BookTexts.h"
#include "renderer/KrIndeks.h"

namespace {

using datetest::R;
using renderertest::NarrativeFixture;

class BookTextsTest : public NarrativeFixture {
protected:
    // Anna, born 2 March 1931 to Jan and Maria, is number 1 of the book under her husband's name.
    void AddAnna(const char* maidenName)
    {
        VX_Osoba& anna = AddPerson(1, QStringLiteral("Anna"), QStringLiteral("Nowak"), 0);
        anna.MaidenName = QString::fromUtf8(maidenName);
        anna.BirthDate = datetest::Stored("#102031931");
        AddPerson(2, QStringLiteral("Jan"), QStringLiteral("Kowalski"), 1);
        AddPerson(3, QStringLiteral("Maria"), QStringLiteral("Kowalska"), 0);
        AddUnion(10, 2, 3, {1});
        VX_Osoba node = P(1);
        node.AncestorNumber = 1;
        node.Generation = 1;
        tree.AddNode(node);
        project->PageIndeksShowParentsName = true;
    }

    QStringList Entries()
    {
        QStringList lines;
        for (int i = 0; i < index.Count(); ++i) {
            for (const KR_IndexWpis& entry : index.ItemAt(i).Entries)
                lines << entry.Surname + u'|' + entry.DisplayName + u'|' + entry.NumberText + u'|' + entry.BirthText;
        }
        return lines;
    }
};

TEST_F(BookTextsTest, MaidenNameGivesASecondEntryWithParents)
{
    AddAnna("Kowalska");
    FillBookIndex(draw, Book());
    const QString maiden = LangText("LABEL_Z_DOMU_PURE");
    EXPECT_EQ(Entries(), QStringList({R("Kowalska|Anna (Nowak) [Jan, Maria]|1|*02-03-1931 r."),
                                      QStringLiteral("Nowak|Anna ") + maiden + R(" Kowalska [Jan, Maria]|1|*02-03-1931 r.")}));
}

TEST_F(BookTextsTest, MaidenNameEqualButForCaseGivesOneEntry)
{
    AddAnna("NOWAK");
    FillBookIndex(draw, Book());
    EXPECT_EQ(Entries(), QStringList({R("Nowak|Anna [Jan, Maria]|1|*02-03-1931 r.")}));
}

TEST_F(BookTextsTest, IndexDatesAreNumericAndTheUsersFormatComesBack)
{
    AddAnna("");
    gDateFormat = QStringLiteral("dd-MMM-yyyy");
    gDateFormatCode = 3;
    FillBookIndex(draw, Book());
    ASSERT_EQ(index.Count(), 1);
    EXPECT_EQ(index.ItemAt(0).EntryAt(0).BirthText, R("*02-03-1931 r."));
    EXPECT_EQ(gDateFormat, QStringLiteral("dd-MMM-yyyy"));
    EXPECT_EQ(gDateFormatCode, 3);
    EXPECT_FALSE(gDateSymbolMode);
}

TEST_F(BookTextsTest, MonthYearDatesTakeTheChosenStyleAndTheIndexKeepsItsOwn)
{
    AddAnna("");
    VX_Osoba& node = *tree.PersonAt(0);
    node.Deceased = 1;
    node.DeathDate = datetest::Stored("#100031970");
    gDateFormat = QStringLiteral("dd.MM.yyyy");
    EXPECT_EQ(ChartDescriptionText(Book(), node), R("* 02.03.1931 r.\r\n+ 03.1970 r."));
    FillBookIndex(draw, Book());
    ASSERT_EQ(index.Count(), 1);
    EXPECT_EQ(index.ItemAt(0).EntryAt(0).BirthText, R("*02-03-1931 r."));
    EXPECT_EQ(index.ItemAt(0).EntryAt(0).DeathText, R("+03-1970 r."));
}

TEST_F(BookTextsTest, PersonTextsAndTheirCharactersReachTheSubset)
{
    AddAnna("Kowalska");
    VX_Osoba& node = *tree.PersonAt(0);
    node.Deceased = 1;
    const QString characters = ComposeBookPersonTexts(draw, Book());
    EXPECT_EQ(node.NameLine, node.FormatName(100));
    EXPECT_TRUE(node.DescriptionText.startsWith(QStringLiteral("* ")));
    EXPECT_TRUE(node.DescriptionText.endsWith(QStringLiteral("\r\n+ ?"))) << "a death without date is the unknown date's sign";
    for (const QString& part : {node.NameLine, node.DescriptionText, ExtraSubsetChars(), QString(QChar(0x221E))})
        EXPECT_TRUE(characters.contains(part)) << qPrintable(part);
    node.DeathPlace = QStringLiteral("Bochnia");
    ComposeBookPersonTexts(draw, Book());
    EXPECT_TRUE(node.DescriptionText.endsWith(QStringLiteral("\r\n+ ? Bochnia"))) << "and keeps its place";
}

// The lines of a chart box: a birth or death place is kept when its date is not known.
struct ChartLineCase {
    const char* name;
    const char* birthDate;  // stored form
    const char* birthPlace;
    bool deceased;
    const char* deathDate;  // stored form
    const char* deathPlace;
    const char* expected;   // R() form
};

void PrintTo(const ChartLineCase& row, std::ostream* out)
{
    *out << row.name;
}

class ChartBoxLines : public NarrativeFixture, public ::testing::WithParamInterface<ChartLineCase> {};

TEST_P(ChartBoxLines, KeepEveryDateAndPlaceTheDataGives)
{
    const ChartLineCase& row = GetParam();
    VX_Osoba& person = AddPerson(1, QStringLiteral("Jan"), QStringLiteral("Nowak"), 1, row.deceased);
    person.BirthDate = datetest::Stored(row.birthDate);
    person.BirthPlace = QString::fromUtf8(row.birthPlace);
    person.DeathDate = datetest::Stored(row.deathDate);
    person.DeathPlace = QString::fromUtf8(row.deathPlace);
    EXPECT_EQ(ChartDescriptionText(Book(), person), R(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChartBoxLines,
    ::testing::Values(ChartLineCase{"birthDateAndPlace", "#102031931", "Kraków", false, "", "", "* 02-03-1931 r. Kraków"},
                      ChartLineCase{"birthPlaceWithoutDate", "", "Kraków", false, "", "", "* ? Kraków"},
                      ChartLineCase{"noBirthData", "", "", false, "", "", "*"},
                      ChartLineCase{"deathOfUnknownDate", "", "", true, "#NN#", "", "*\r\n+ ?"},
                      ChartLineCase{"deathWithoutDateOrPlace", "", "", true, "", "", "*\r\n+ ?"},
                      ChartLineCase{"deathPlaceWithoutDate", "", "Kraków", true, "", "Bochnia", "* ? Kraków\r\n+ ? Bochnia"}),
    [](const ::testing::TestParamInfo<ChartLineCase>& info) { return std::string(info.param.name); });

} // namespace
