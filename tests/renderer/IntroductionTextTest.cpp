/*
 * Checks the opening text that IntroductionText builds for a book about the narrative fixture's
 * Kowalski family, comparing either the whole text or characteristic sentences. The fixture fixes
 * a few display options. AncestorsBook and DescendantsBook then place persons and set the tree's
 * statistics by hand, and each test adjusts these before calling IntroductionText. Parameterised
 * suites cover the count of possible ancestors, several probands, a lone proband in four
 * languages, and the agreement of descendant counts with their nouns. The edition chosen through
 * UseEdition decides between the ancestors wording and the descendants wording.
 */
#include "NarrativeFixture.h"

#include "renderer/IntroductionText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using renderertest::NarrativeFixture;

// Fixture shared by every suite here; the constructor runs before each test.
class IntroductionTexts : public NarrativeFixture {
protected:
    IntroductionTexts()
    {
        AddKowalskiFamily();
        // Children are written inline after their union, as in "dwoje dzieci: Piotr Kowalski,
        // Maria Kowalska", not as a list. Divorce information is switched on and the union's
        // duration off.
        project->PageSchematNarracyjnyPokazDzieciJakoLista = false;
        project->PageDanePokazInfoORozwodach = true;
        project->PageDanePokazInfoCzasTrwaniaZwiazku = false;
    }

    // The ancestors book of Piotr with its statistics as the designer computes them.
    void AncestorsBook()
    {
        PlaceAncestorsOfPiotr();
        tree.HighestGeneration = 2;
        tree.FoundPersons = 2;
        tree.PossibleAncestors = 2;
        // The oldest person is number 2, whom the expected texts name as Jan Kowalski, the father.
        tree.OldestPerson = tree.FindPerson(2);
        // A single entry here makes the opening singular, "Probantem ... jest"; SeveralProbands
        // widens the list.
        project->ProbandAndSiblings = {3};
    }

    // The descendants book of Jan and Anna: 12 descendants, 5 of them women.
    void DescendantsBook()
    {
        // The fenwarden edition produces the descendants wording.
        UseEdition("fenwarden");
        // Each phrase maps a place to the form the sentences use, for example Kraków to "w
        // Krakowie".
        project->PlacePhrases.Add(QString::fromUtf8("Kraków=w Krakowie"));
        project->PlacePhrases.Add(QString::fromUtf8("Poznań=w Poznaniu"));
        project->PageSchematNarracyjnyPokazDzieciJakoLista = false;
        project->PageDanePokazInfoCzasTrwaniaZwiazku = false;
        // Adds a third-generation child of persons 3 and 5, whom the expected text names as Ola
        // Kowalska, daughter of Piotr Kowalski and Ewa Lis.
        VX_Osoba youngest = P(7);
        youngest.BirthDate = datetest::Stored("#103041975");
        youngest.Generation = 3;
        youngest.FatherId = 3;
        youngest.MotherId = 5;
        tree.AddNode(youngest);
        tree.YoungestPerson = tree.PersonAt(0);
        tree.HighestGeneration = 3;
        tree.FoundDescendants = 12;
        // With 12 descendants and 5 women, the text prints 41%: 5 of 12 is 41.7, cut down to a
        // whole percent.
        tree.FoundWomen = 5;
        // Indexed by generation, with entry 0 unused. Generation III, holding 8 persons, is the
        // fullest and is printed as "pokolenie III, liczące 8 osób".
        tree.PersonsPerGeneration = {0, 1, 4, 8};
        tree.FullestGeneration = 3;
    }
};

// The whole expected text of a one-proband ancestors book: the proband, his birth, both parents,
// the statistics and the oldest ancestor. Paragraphs are split by CR LF pairs, and a no-break
// space follows day numbers and the word "i".
TEST_F(IntroductionTexts, AncestorsBookOfOneProband)
{
    AncestorsBook();
    EXPECT_EQ(S(IntroductionText(draw, Book(), tree.FindPerson(1), true, false)),
              U("Probantem niniejszej księgi jest Piotr Kowalski.\r\n\r\n"
                "Piotr Kowalski urodził się 1\u00a0lutego 1930 r.\r\n"
                "\r\nJego rodzicami byli Jan Kowalski i\u00a0Anna Nowak."
                "\r\nOjciec: Jan Kowalski urodził się 3\u00a0maja 1901 r. w Krakowie, zmarł 8\u00a0stycznia 1970 r. w Poznaniu, mając 68 lat."
                "\r\nMatka: Anna Nowak urodziła się 1\u00a0stycznia 1905 r., zmarła {brak daty i miejsca zgonu}."
                "\r\n\r\nKsięga obejmuje 2 pokolenia i\u00a0zawiera informacje o 2 przodkach z 2 możliwych do odnalezienia."
                "\r\n\r\nNajstarszym znanym przodkiem jest Jan Kowalski, który urodził się 3\u00a0maja 1901 r. w Krakowie, "
                "zmarł 8\u00a0stycznia 1970 r. w Poznaniu, mając 68 lat."
                "\r\n\r\nZapraszamy do lektury."));
}

// The count of possible ancestors reads as the statistics table prints it.
struct PossibleCase {
    const char* name;
    qint64 possible;
    // Fragment that must appear in the text, leading space included.
    const char* words;
};

// Lets googletest print a parameter by its name instead of its raw bytes.
void PrintTo(const PossibleCase& row, std::ostream* out)
{
    *out << row.name;
}

class PossibleAncestors : public IntroductionTexts, public ::testing::WithParamInterface<PossibleCase> {};

TEST_P(PossibleAncestors, ReadAsInTheStatistics)
{
    AncestorsBook();
    // Overrides, for this case only, the count that AncestorsBook set.
    tree.PossibleAncestors = GetParam().possible;
    const QString text = IntroductionText(draw, Book(), tree.FindPerson(1), true, false);
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().words))) << S(text);
}

// Counts up to 999999999 are printed in full. From 1000000000 up to the largest qint64, the text
// shows ">10^9".
INSTANTIATE_TEST_SUITE_P(
    Table, PossibleAncestors,
    ::testing::Values(PossibleCase{"small", 30, " z 30 możliwych"},
                      PossibleCase{"justBelowAThousandMillion", 999999999, " z 999999999 możliwych"},
                      PossibleCase{"aThousandMillion", 1000000000, " z >10^9 możliwych"},
                      PossibleCase{"sixtyThreeGenerations", std::numeric_limits<qint64>::max(), " z >10^9 możliwych"}),
    [](const ::testing::TestParamInfo<PossibleCase>& info) { return std::string(info.param.name); });

// Here the proband's unions appear, counted in words ("dwa związki", "dwoje dzieci"), and the text
// must be plain prose without markup.
TEST_F(IntroductionTexts, ProbandsUnionsWithoutMarkupOrNumbers)
{
    AncestorsBook();
    const QString text = IntroductionText(draw, Book(), tree.FindPerson(1), false, true);
    EXPECT_TRUE(text.contains(R("Piotr Kowalski urodził się 1\u00a0lutego 1930 r. Zawarł dwa związki, z których urodziło się "
                                "dwoje dzieci. Pierwszy związek małżeński zawarł 5\u00a0maja 1950 r. w Krakowie, mając 20 lat. "
                                "W tym związku jego małżonką została Ewa Lis.")))
        << S(text);
    // None of these tags, and no closing tag, may appear.
    for (const char* tag : {"<b>", "<sup>", "<hr>", "</"})
        EXPECT_FALSE(text.contains(QLatin1String(tag))) << S(text);
}

struct ProbandsCase {
    int count;
    const char* opening;
};

class SeveralProbands : public IntroductionTexts, public ::testing::WithParamInterface<ProbandsCase> {};

// The probands are numbered "1)", "2)", each with its own paragraph. The opening agrees in number
// with the count, and the shared parents take the plural "Ich rodzicami".
TEST_P(SeveralProbands, AreCountedAndShareTheirParents)
{
    AncestorsBook();
    project->ProbandAndSiblings = {3, 4};
    // Pads the list with id 900 up to the case's count, so the opening's count follows the list's
    // length.
    while (project->ProbandAndSiblings.size() < GetParam().count)
        project->ProbandAndSiblings.append(900);
    const QString text = IntroductionText(draw, Book(), tree.FindPerson(1), true, false);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(GetParam().opening) +
                                QStringLiteral("\r\n\r\n1) Piotr Kowalski\r\nPiotr Kowalski urodził się")))
        << S(text);
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\n\r\n2) Maria Kowalska\r\nMaria Kowalska zmarła {brak daty")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\nIch rodzicami byli Jan Kowalski"))) << S(text);
}

// Polish agreement: 3 and 22 take "są ... osoby", while 5 and 12 take "jest ... osób". 12 differs
// from 22 because numbers ending in 12 to 14 take the genitive plural.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeveralProbands,
    ::testing::Values(ProbandsCase{3, "Probantami niniejszej księgi są 3 osoby."},
                      ProbandsCase{5, "Probantami niniejszej księgi jest 5 osób."},
                      ProbandsCase{12, "Probantami niniejszej księgi jest 12 osób."},
                      ProbandsCase{22, "Probantami niniejszej księgi są 22 osoby."}),
    [](const auto& info) { return "k" + std::to_string(info.param.count); });

// For person 2, the parent sentences are absent. With no oldest person, the oldest-ancestor
// sentence is absent too, and a null person gives an empty text.
TEST_F(IntroductionTexts, WithoutBothParentsOrBirthDatesThoseSentencesAreLeftOut)
{
    AncestorsBook();
    tree.OldestPerson = nullptr;
    const QString text = IntroductionText(draw, Book(), tree.FindPerson(2), false, false);
    EXPECT_FALSE(text.contains(QString::fromUtf8("rodzicami"))) << S(text);
    EXPECT_FALSE(text.contains(QString::fromUtf8("Ojciec:")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("Najstarszym")));
    EXPECT_EQ(IntroductionText(draw, Book(), nullptr, false, false), QString());
}

TEST_F(IntroductionTexts, AParentTheDataDoesNotNameIsNobody)
{
    AncestorsBook();
    // Resets the tree and places Piotr's ancestors again, this time without his mother.
    tree.Reset();
    PlaceAncestorsOfPiotrWithoutMother();
    const QString text = IntroductionText(draw, Book(), tree.FindPerson(1), false, false);
    // Only the father is named, with the singular "Jego ojcem był", no mother line, and no
    // question mark standing in for her.
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\nJego ojcem był Jan Kowalski.\r\nOjciec: Jan Kowalski"))) << S(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Matka:"))) << S(text);
    EXPECT_FALSE(text.contains(u'?')) << S(text);
}

struct LoneCase {
    const char* name;
    const char* executable;
    const char* language;
    const char* expected;
};

class LoneProband : public IntroductionTexts, public ::testing::WithParamInterface<LoneCase> {};

// A book whose only person is the proband says that it holds no relatives yet, in the case's
// language.
TEST_P(LoneProband, HoldsNoRelativesYet)
{
    const LoneCase& c = GetParam();
    // The executable name selects the edition: lindmarrow for ancestors, fenwarden for
    // descendants.
    UseEdition(c.executable);
    UseLanguage("PL");
    testsupport::ScopedLanguage language(QString::fromLatin1(c.language));
    VX_Osoba jan = P(1);
    jan.AncestorNumber = 1;
    jan.Generation = 1;
    tree.AddNode(jan);
    // One generation holding one person, who is set as both the oldest and the youngest.
    tree.HighestGeneration = 1;
    tree.PersonsPerGeneration = {0, 1};
    tree.FullestGeneration = 1;
    tree.OldestPerson = tree.PersonAt(0);
    tree.YoungestPerson = tree.PersonAt(0);
    project->ProbandAndSiblings = {1};
    const QString text = IntroductionText(draw, Book(), tree.PersonAt(0), false, false);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << S(text);
    // Not called his own oldest ancestor or youngest descendant, and no count out of nothing.
    EXPECT_EQ(text.count(QStringLiteral("Jan Kowalski")), 2) << S(text);
    EXPECT_FALSE(text.contains(QStringLiteral(" 0 "))) << S(text);
}

INSTANTIATE_TEST_SUITE_P(
    Books, LoneProband,
    ::testing::Values(LoneCase{"ancestorsPL", "lindmarrow", "PL", "Księga nie zawiera jeszcze informacji o przodkach."},
                      LoneCase{"ancestorsEN", "lindmarrow", "EN", "The book holds no ancestors yet."},
                      LoneCase{"ancestorsDE", "lindmarrow", "DE", "Das Buch enthält noch keine Vorfahren."},
                      LoneCase{"ancestorsES", "lindmarrow", "ES", "El libro aún no contiene antepasados."},
                      LoneCase{"descendantsPL", "fenwarden", "PL", "Księga nie zawiera jeszcze informacji o potomkach."},
                      LoneCase{"descendantsEN", "fenwarden", "EN", "The book holds no descendants yet."},
                      LoneCase{"descendantsDE", "fenwarden", "DE", "Das Buch enthält noch keine Nachkommen."},
                      LoneCase{"descendantsES", "fenwarden", "ES", "El libro aún no contiene descendientes."}),
    [](const auto& info) { return std::string(info.param.name); });

// English wording of the ancestors book. Setting FoundPersons to 1 checks the singular "1
// ancestor" against "2 possible".
TEST_F(IntroductionTexts, EnglishAncestorsBook)
{
    UseLanguage("EN");
    AncestorsBook();
    tree.FoundPersons = 1;
    EXPECT_EQ(S(IntroductionText(draw, Book(), tree.FindPerson(1), false, false)),
              S(QString::fromUtf8("The proband of this book is Piotr Kowalski.\r\n\r\n"
                                  "Piotr Kowalski was born on 1\u00a0February 1930.\r\n"
                                  "\r\nHis parents were Jan Kowalski and\u00a0Anna Nowak."
                                  "\r\nFather: Jan Kowalski was born on 3\u00a0May 1901 in Kraków, died on 8\u00a0January 1970 in Poznań, aged 68."
                                  "\r\nMother: Anna Nowak was born on 1\u00a0January 1905, died {date and place of death unknown}."
                                  "\r\n\r\nThe book covers 2 generations and\u00a0contains information about 1 ancestor out of 2 possible."
                                  "\r\n\r\nThe oldest known ancestor is Jan Kowalski, who was born on 3\u00a0May 1901 in Kraków, "
                                  "died on 8\u00a0January 1970 in Poznań, aged 68."
                                  "\r\n\r\nWe invite you to read on.")));
}

// Jan as founder of a descendants book: his union, wife and children, the counts with the share of
// women, the fullest generation, and the youngest descendant with her parents.
TEST_F(IntroductionTexts, DescendantsBookOfOneFounder)
{
    DescendantsBook();
    EXPECT_EQ(S(IntroductionText(draw, Book(), &P(1), false, true)),
              U("Protoplastą rodu opisanego w niniejszej księdze jest Jan Kowalski.\r\n\r\n"
                "Jan Kowalski urodził się 3\u00a0maja 1901 r. w Krakowie, zmarł 8\u00a0stycznia 1970 r. w Poznaniu, mając 68 lat."
                "\r\n\r\nZwiązek małżeński zawarł 12\u00a0czerwca 1925 r. w Poznaniu, mając 24 lata. Jego małżonką w tym związku "
                "została Anna Nowak, która urodziła się 1\u00a0stycznia 1905 r., zmarła {brak daty i miejsca zgonu}. "
                "Z tego związku urodziło się dwoje dzieci: Piotr Kowalski, Maria Kowalska."
                "\r\n\r\nKsięga obejmuje 3 pokolenia i\u00a0zawiera informacje o 12 potomkach, w tym\u00a05 kobietach (41%)."
                "\r\n\r\nNajliczniejsze jest pokolenie III, liczące 8 osób."
                "\r\n\r\nNajmłodszym udokumentowanym potomkiem jest Ola Kowalska, która urodziła się 3\u00a0kwietnia 1975 r. "
                "Jej rodzicami są Piotr Kowalski i\u00a0Ewa Lis."
                "\r\n\r\nZapraszamy do lektury."));
    EXPECT_FALSE(project->IntroductionFlag);
}

// With a couple book and union 10, both spouses open the text as founders, and their union is told
// in one joint sentence.
TEST_F(IntroductionTexts, DescendantsBookOfACouple)
{
    DescendantsBook();
    project->ProbanKsiegaMalzenska = true;
    project->ProbandUnionId = 10;
    const QString text = IntroductionText(draw, Book(), &P(1), false, true);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(
        "Protoplastami rodu opisanego w niniejszej księdze są Jan Kowalski i\u00a0Anna Nowak.\r\n\r\nJan Kowalski urodził się")))
        << S(text);
    EXPECT_TRUE(text.contains(R("\r\nAnna Nowak urodziła się 1\u00a0stycznia 1905 r., zmarła {brak daty i miejsca zgonu}."
                                "\r\nJan Kowalski i\u00a0Anna Nowak zawarli związek małżeński 12\u00a0czerwca 1925 r. w Poznaniu, "
                                "z którego urodziło się dwoje dzieci: Piotr Kowalski, Maria Kowalska.\r\n\r\nKsięga")))
        << S(text);
    EXPECT_FALSE(project->IntroductionFlag);
}

struct DescendantsCase {
    int descendants;
    int women;
    int fullest;
    const char* coverage;
    const char* fullestSentence;
};

class DescendantCounts : public IntroductionTexts, public ::testing::WithParamInterface<DescendantsCase> {};

TEST_P(DescendantCounts, AgreeWithTheirNouns)
{
    const DescendantsCase& c = GetParam();
    DescendantsBook();
    tree.FoundDescendants = c.descendants;
    tree.FoundWomen = c.women;
    // Only generation III varies, so the fullest-generation sentence, when expected, reports
    // c.fullest.
    tree.PersonsPerGeneration = {0, 1, 2, c.fullest};
    const QString text = IntroductionText(draw, Book(), &P(1), false, false);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.coverage) + QStringLiteral("\r\n"))) << S(text);
    // An empty fullestSentence means the fullest-generation sentence must be left out.
    if (*c.fullestSentence)
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.fullestSentence))) << S(text);
    else
        EXPECT_FALSE(text.contains(QString::fromUtf8("Najliczniejsze"))) << S(text);
}

// One descendant takes the singular with no clause about women, and no women gives "samych
// mężczyznach". One woman is spelt out with no percentage. Otherwise women are counted with a
// whole percentage, such as 57 of 114 as 50% and 7 of 30 as 23%, and the generation sizes take
// "osoby" for 22 and 24 but "osób" for 12 and 112.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescendantCounts,
    ::testing::Values(
        DescendantsCase{1, 0, 1, "informacje o 1 potomku.", ""},
        DescendantsCase{22, 0, 12, "o 22 potomkach, samych mężczyznach.", "pokolenie III, liczące 12 osób."},
        DescendantsCase{23, 1, 22, "o 23 potomkach, w tym\u00a0jednej kobiecie.", "pokolenie III, liczące 22 osoby."},
        DescendantsCase{114, 57, 112, "o 114 potomkach, w tym\u00a057 kobietach (50%).", "pokolenie III, liczące 112 osób."},
        DescendantsCase{30, 7, 24, "o 30 potomkach, w tym\u00a07 kobietach (23%).", "pokolenie III, liczące 24 osoby."}),
    [](const auto& info) { return "d" + std::to_string(info.param.descendants); });

} // namespace
