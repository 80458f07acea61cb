// The index of persons as data: folding of surnames into headings, the numbers cut from the
// number text, the order of headings and entries in the book's language, and the texts of an
// entry made from a person.
#include "common/ScopedLanguage.h"
#include "foundation/Globalneunit.h"
#include "foundation/Unitdata.h"
#include "genealogy/VxModel.h"
#include "renderer/IndexTexts.h"
#include "renderer/KrIndeks.h"

#include <gtest/gtest.h>

namespace {

struct FoldCase {
    const char* name;
    const char* surname;
    const char* heading;
};

class IndexFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(IndexFoldTest, AddEntryFilesUnderTheFoldedHeading)
{
    KR_Indeks index;
    // The arguments here are, in order: the surname, the given names, the person's id and the
    // number text. The last argument is the birth key used to order ties. The test reads back only
    // the heading key, so the other values are arbitrary.
    index.AddEntry(QString::fromUtf8(GetParam().surname), QStringLiteral("Anna"), 1, QStringLiteral("2"), 2, {}, {}, 0);
    ASSERT_EQ(index.Count(), 1);
    EXPECT_EQ(index.ItemAt(0).Key, QString::fromUtf8(GetParam().heading));
}

// The cases show the folding rules. The "-ska"/"-ski" pair, the "-cka"/"-cki" pair and the
// "-dzka"/"-dzki" pair each fold to the masculine form plus the feminine ending, written in the
// surname's own case. Mixed case, other endings and a three-letter name stay as given. Blanks are
// trimmed first, and a blank surname files under "?".
INSTANTIATE_TEST_SUITE_P(
    Surnames, IndexFoldTest,
    ::testing::Values(FoldCase{"Feminine", "Kowalska", "Kowalski/ska"}, FoldCase{"Masculine", "Kowalski", "Kowalski/ska"},
                      FoldCase{"Capitals", "NOWACKA", "NOWACKI/CKA"}, FoldCase{"Cki", "Nowacki", "Nowacki/cka"},
                      FoldCase{"Dzka", "Grodzka", "Grodzki/dzka"}, FoldCase{"DzkiCapitals", "GRODZKI", "GRODZKI/DZKA"},
                      FoldCase{"ThreeLetters", "Ska", "Ska"}, FoldCase{"OtherEnding", "Nowak", "Nowak"},
                      FoldCase{"MixedCaseNotFolded", "KowalSKa", "KowalSKa"},
                      FoldCase{"Trimmed", "  Kowalska ", "Kowalski/ska"}, FoldCase{"Empty", "  ", "?"}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// The name an entry prints: a person without any name is "N.N.", never "?, ?".
struct EntryNameCase {
    const char* name;
    const char* surname;
    const char* display;
    const char* expected;
};

// Failure messages name the row by its label instead of dumping the struct's bytes.
void PrintTo(const EntryNameCase& row, std::ostream* out)
{
    *out << row.name;
}

class IndexEntryName : public ::testing::TestWithParam<EntryNameCase> {};

// The display argument is the given names; NameText joins them after the surname with a comma.
TEST_P(IndexEntryName, ReadsAsPrinted)
{
    KR_Indeks index;
    index.AddEntry(QString::fromUtf8(GetParam().surname), QString::fromUtf8(GetParam().display), 1, QStringLiteral("104"), 7,
                   {}, {}, 0);
    ASSERT_EQ(index.Count(), 1);
    EXPECT_EQ(index.ItemAt(0).EntryAt(0).NameText(), QString::fromUtf8(GetParam().expected));
}

// A blank " " counts as missing, just like "". A lone missing half becomes "?", and only when both
// halves are missing does the entry read "N.N.".
INSTANTIATE_TEST_SUITE_P(Table, IndexEntryName,
                         ::testing::Values(EntryNameCase{"both", "Kowalski", "Jan", "Kowalski, Jan"},
                                           EntryNameCase{"noSurname", "", "Jan", "?, Jan"},
                                           EntryNameCase{"noGivenNames", "Kowalski", " ", "Kowalski, ?"},
                                           EntryNameCase{"noName", " ", "", "N.N."}),
                         [](const ::testing::TestParamInfo<EntryNameCase>& info) { return std::string(info.param.name); });

// Before Sort, headings stand in the order their first entry was added. That is why the Kowalski
// heading is item 0: Kowalska is filed there as its second entry, and Nowak gets a heading of its
// own.
TEST(KrIndeksTest, FormsOfOneSurnameShareAHeadingInTheOrderAdded)
{
    KR_Indeks index;
    index.AddEntry(QStringLiteral("Kowalski"), QStringLiteral("Jan"), 1, QStringLiteral("2"), 2, {}, {}, 0);
    index.AddEntry(QStringLiteral("Nowak"), QStringLiteral("Piotr"), 2, QStringLiteral("4"), 3, {}, {}, 0);
    index.AddEntry(QStringLiteral("Kowalska"), QString(), 3, QStringLiteral("3"), 2, {}, {}, 0);
    ASSERT_EQ(index.Count(), 2);
    const KR_IndeksItem& first = index.ItemAt(0);
    ASSERT_EQ(first.EntryCount(), 2);
    EXPECT_EQ(first.EntryAt(1).Surname, QStringLiteral("Kowalska"));
    // A null given-names string is stored as "?", matching the "?" that NameText shows for blank
    // names.
    EXPECT_EQ(first.EntryAt(1).DisplayName, QStringLiteral("?"));
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
}

// A number text splits into a head and a bracket. The head is the text before any " [...]", and
// the bracket is the text inside the brackets. Number() is the head's integer value when the head
// is plain digits, and 0 otherwise.
struct NumberCase {
    const char* name;
    const char* text;
    const char* head;
    const char* bracket;
    qint64 number;
};

class IndexNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(IndexNumberTest, HeadBracketAndNumber)
{
    KR_Indeks index;
    index.AddEntry(QStringLiteral("Nowak"), QStringLiteral("Jan"), 1, QString::fromUtf8(GetParam().text), 1, {}, {}, 0);
    const KR_IndexWpis& entry = index.ItemAt(0).EntryAt(0);
    EXPECT_EQ(entry.NumberHead, QString::fromUtf8(GetParam().head));
    EXPECT_EQ(entry.BracketText, QString::fromUtf8(GetParam().bracket));
    EXPECT_EQ(entry.Number(), GetParam().number);
}

// The largest qint64 still parses whole. A dotted descendant number such as "2.3" yields 0 with or
// without its bracket, and "2.3 [2]" splits into "2.3" and "2".
INSTANTIATE_TEST_SUITE_P(
    Numbers, IndexNumberTest,
    ::testing::Values(NumberCase{"Proband", "1", "1", "", 1}, NumberCase{"Ancestor", "9223372036854775807", "9223372036854775807", "", 9223372036854775807LL},
                      NumberCase{"DescendantAlone", "2.3", "2.3", "", 0},
                      NumberCase{"DescendantWithParent", "2.3 [2]", "2.3", "2", 0},
                      NumberCase{"Empty", "", "", "", 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

struct SortEntry {
    const char* surname;
    const char* name;
    // This key orders entries whose surname and given names match, ascending. In the ties case,
    // Adam (id 3) comes first by name. The Jans then follow as -2 (id 4), -1 (id 2), 1850 (id 5)
    // and 1900.5 (id 1), so the negative keys come first.
    double birthKey;
    int id;
};

struct SortCase {
    const char* name;
    const char* language;
    std::vector<SortEntry> added;
    std::vector<const char*> headings;  // expected order of the headings
    std::vector<int> firstHeadingIds;   // expected order of the first heading's entries
};

class IndexSortTest : public ::testing::TestWithParam<SortCase> {};

// Entries are added with empty number texts, then sorted. The test compares the heading keys in
// order and the person ids of the first heading's entries.
TEST_P(IndexSortTest, HeadingsAndEntriesInTheBooksOrder)
{
    // The language chosen here decides the collation. Under PL, Ć follows C, Ł follows L and Ż
    // follows Z rather than landing after every plain letter.
    testsupport::ScopedLanguage language(QString::fromLatin1(GetParam().language));
    KR_Indeks index;
    for (const SortEntry& entry : GetParam().added)
        index.AddEntry(QString::fromUtf8(entry.surname), QString::fromUtf8(entry.name), entry.id, {}, 1, {}, {},
                       entry.birthKey);
    index.Sort();
    QStringList headings;
    for (int i = 0; i < index.Count(); ++i)
        headings.append(index.ItemAt(i).Key);
    QStringList expected;
    for (const char* heading : GetParam().headings)
        expected.append(QString::fromUtf8(heading));
    EXPECT_EQ(headings, expected);
    std::vector<int> ids;
    for (const KR_IndexWpis& entry : index.ItemAt(0).Entries)
        ids.push_back(entry.PersonId);
    EXPECT_EQ(ids, GetParam().firstHeadingIds);
    // the lookup of headings follows the sort: a new entry joins its heading
    index.AddEntry(QString::fromUtf8(GetParam().added.front().surname), QStringLiteral("Nowy"), 99, {}, 1, {}, {}, 0);
    // The extra entry uses the first added surname. The heading count stays the same only if the
    // heading lookup still finds that heading after Sort has reordered the items.
    EXPECT_EQ(index.Count(), expected.size());
}

// Equal entries keep the order they were added in, so the sort is stable. Within one folded
// heading, entries order by their own surname and then by given names. That gives Kowalska Anna
// (2) before Kowalski Adam (3) and Kowalski Jan (1).
INSTANTIATE_TEST_SUITE_P(
    Orders, IndexSortTest,
    ::testing::Values(
        SortCase{"PolishLetters", "PL",
                 {{"Żak", "Jan", 0, 1}, {"Łoś", "Jan", 0, 2}, {"Lis", "Jan", 0, 3}, {"Zając", "Jan", 0, 4},
                  {"Mazur", "Jan", 0, 5}, {"Ćwik", "Jan", 0, 6}, {"Cebula", "Jan", 0, 7}},
                 {"Cebula", "Ćwik", "Lis", "Łoś", "Mazur", "Zając", "Żak"},
                 {7}},
        SortCase{"TiesByBirthKeyUnknownDatesFirst", "PL",
                 {{"Nowak", "Jan", 1900.5, 1}, {"Nowak", "Jan", -1, 2}, {"Nowak", "Adam", 1950, 3},
                  {"Nowak", "Jan", -2, 4}, {"Nowak", "Jan", 1850, 5}},
                 {"Nowak"},
                 {3, 4, 2, 5, 1}},
        SortCase{"EqualEntriesKeepTheirOrder", "PL",
                 {{"Nowak", "Jan", 1900, 1}, {"Nowak", "Jan", 1900, 2}, {"Nowak", "Jan", 1900, 3}},
                 {"Nowak"},
                 {1, 2, 3}},
        SortCase{"NameWithinHeading", "EN",
                 {{"Kowalski", "Jan", 0, 1}, {"Kowalska", "Anna", 0, 2}, {"Kowalski", "Adam", 0, 3}},
                 {"Kowalski/ska"},
                 {2, 3, 1}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

struct EntryTextCase {
    const char* name;
    const char* birth;      // stored date
    const char* death;
    // Deceased is nonzero for a dead person; the Living case shows that a stored death date prints
    // nothing when it is 0.
    int deceased;
    const char* prefix;
    const char* birthText;  // "~" stands for the no-break blank
    const char* deathText;
};

// The date format, its code and the symbol mode are global. The constructor saves them and sets a
// fixed format, and the destructor puts the saved values back. This keeps the expected texts from
// depending on other tests, and other tests from seeing these settings.
class IndexEntryTextTest : public ::testing::TestWithParam<EntryTextCase> {
protected:
    IndexEntryTextTest() : m_format(gDateFormat), m_code(gDateFormatCode), m_symbols(gDateSymbolMode)
    {
        gDateFormat = QStringLiteral("dd-MM-yyyy");
        gDateFormatCode = 1;
        gDateSymbolMode = true;
    }
    ~IndexEntryTextTest() override
    {
        gDateFormat = m_format;
        gDateFormatCode = m_code;
        gDateSymbolMode = m_symbols;
    }

private:
    QString m_format;
    int m_code;
    bool m_symbols;
};

TEST_P(IndexEntryTextTest, BirthAndDeathTexts)
{
    testsupport::ScopedLanguage language;
    VX_Osoba person;
    person.BirthDate.ParseStored(QString::fromLatin1(GetParam().birth));
    person.DeathDate.ParseStored(QString::fromLatin1(GetParam().death));
    person.Deceased = GetParam().deceased;
    const QString prefix = QString::fromUtf8(GetParam().prefix);
    // The same replacement is applied to both expected texts, so each table row can be written in
    // plain ASCII.
    const auto expected = [](const char* text) { return QString::fromUtf8(text).replace(u'~', QChar(0x00A0)); };
    EXPECT_EQ(IndexBirthText(person, prefix), expected(GetParam().birthText));
    EXPECT_EQ(IndexDeathText(person, prefix), expected(GetParam().deathText));
}

// A one-character prefix such as "*" or "+" touches the text, while "ur." is followed by a blank.
// A dead person without a death date gets the prefix and "?". No birth date, or a living person,
// gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Dates, IndexEntryTextTest,
    ::testing::Values(EntryTextCase{"Both", "#101021900", "#105031970", 1, "*", "*01-02-1900~r.", "*05-03-1970~r."},
                      EntryTextCase{"LongPrefixGetsABlank", "#101021900", "", 1, "ur.", "ur. 01-02-1900~r.", "ur. ?"},
                      EntryTextCase{"Living", "#101021900", "#105031970", 0, "*", "*01-02-1900~r.", ""},
                      EntryTextCase{"NoDates", "", "", 0, "*", "", ""},
                      EntryTextCase{"UnknownDeath", "", "#NN#", 1, "+", "", "+?"}),
    [](const ::testing::TestParamInfo<EntryTextCase>& info) { return std::string(info.param.name); });

// The flag chooses between the ancestor number and the descendant number. A linked number is
// appended in brackets, the same "head [bracket]" shape the number cases split apart.
TEST(IndexKeyTextTest, AncestorAndDescendantNumbers)
{
    VX_Osoba person;
    person.AncestorNumber = 12;
    person.DescendantNumber = QStringLiteral("3.1");
    EXPECT_EQ(IndexKeyText(person, true), QStringLiteral("12"));
    EXPECT_EQ(IndexKeyText(person, false), QStringLiteral("3.1"));
    person.LinkedNumber = QStringLiteral("2");
    EXPECT_EQ(IndexKeyText(person, false), QStringLiteral("3.1 [2]"));
}

} // namespace
