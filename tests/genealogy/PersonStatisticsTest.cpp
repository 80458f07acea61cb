// The per-generation statistics of the book tree and its oldest and youngest person.
#include "genealogy/Qjtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One node in short form. The defaults give sex 1, marked dead, no dates and no spouse entry, so a
// row can stop after the last field it changes. By the tests below, sex 0 counts as a woman and 2
// counts with the men.
struct Node {
    int id;
    int generation;
    int sex = 1;
    const char* birth = "";
    const char* death = "";
    int deceased = 1;
    bool spouseEntry = false;
};

// Dates are read with ParseText, the written form such as "08-05-1928", "przed 1988" or "1770 BC",
// not the stored form.
VX_Osoba Make(const Node& n)
{
    VX_Osoba p;
    p.Id = n.id;
    p.Generation = n.generation;
    p.Sex = n.sex;
    p.BirthDate.ParseText(QString::fromLatin1(n.birth));
    p.DeathDate.ParseText(QString::fromLatin1(n.death));
    p.Deceased = n.deceased;
    p.SpouseEntry = n.spouseEntry;
    return p;
}

// Nodes are added in the given order, so PersonAt(i) is the i-th row; the statistics are computed
// once, after all nodes are in.
QJ_Tree TreeOf(const std::vector<Node>& nodes)
{
    QJ_Tree tree;
    for (const Node& n : nodes)
        tree.AddNode(Make(n));
    tree.ComputePersonStatistics();
    return tree;
}

TEST(PersonStatistics, ProbandAloneFillsTwoElementsAndLeavesElementZero)
{
    // Each per-generation list has one slot more than the highest generation, and slot 0 stays 0.
    // The lone woman's span is 2010 - 1950 = 60.
    const QJ_Tree tree = TreeOf({{1, 1, 0, "1950", "2010"}});
    for (const QList<int>* list : {&tree.PersonsPerGeneration, &tree.WomenPerGeneration, &tree.MenPerGeneration,
                                   &tree.EarliestBirthYear, &tree.LatestDeathYear, &tree.LifeSpanSum}) {
        ASSERT_EQ(list->size(), 2);
        EXPECT_EQ(list->at(0), 0);
    }
    EXPECT_EQ(tree.PersonsPerGeneration[1], 1);
    EXPECT_EQ(tree.WomenPerGeneration[1], 1);
    EXPECT_EQ(tree.LifeSpanSum[1], 60);
    EXPECT_EQ(tree.OldestPerson, tree.PersonAt(0));
    EXPECT_EQ(tree.YoungestPerson, tree.PersonAt(0));
}

TEST(PersonStatistics, PlaceholdersAndSpouseEntriesCountNowhere)
{
    const QJ_Tree tree = TreeOf({{1, 1, 1, "1950"},
                                 {-1, 2, 1, "1800", "1850"},            // blank parent
                                 {7, 2, 0, "1700", "1790", 1, true},    // spouse entry
                                 {3, 2, 2, "1920"}});                   // sex not given
    // The blank parent (id -1) and the spouse entry count nowhere, so generation 2 holds only id
    // 3. That person was born in 1920, has no death date and so no span, and is the oldest ahead
    // of the skipped 1700 and 1800 births.
    EXPECT_EQ(tree.PersonsPerGeneration[2], 1);
    EXPECT_EQ(tree.MenPerGeneration[2], 1) << "sex not given counts with the men";
    EXPECT_EQ(tree.WomenPerGeneration[2], 0);
    EXPECT_EQ(tree.EarliestBirthYear[2], 1920);
    EXPECT_EQ(tree.LifeSpanCount[2], 0);
    EXPECT_EQ(tree.OldestPerson, tree.PersonAt(3));
    EXPECT_EQ(tree.YoungestPerson, tree.PersonAt(0));
}

TEST(PersonStatistics, DeathYearsOfAGenerationInAnyOrder)
{
    std::vector<Node> nodes = {{2, 2, 1, "1850", "1901"}, {3, 2, 0, "1860", "1950"},
                               {4, 2, 1, "1870", "1920"}, {5, 2, 0, "1880", "", 0}};
    // Sorting by id first lets next_permutation visit all 24 orders of the four rows. Each order
    // builds a fresh tree behind the proband and must give the same results.
    std::sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.id < b.id; });
    do {
        std::vector<Node> all{{1, 1}};
        all.insert(all.end(), nodes.begin(), nodes.end());
        const QJ_Tree tree = TreeOf(all);
        EXPECT_EQ(tree.EarliestDeathYear[2], 1901);
        // The living id 5 makes the latest death year 9999. The spans are 1901 - 1850 = 51, 1950 -
        // 1860 = 90 and 1920 - 1870 = 50; the living person adds none.
        EXPECT_EQ(tree.LatestDeathYear[2], 9999);
        EXPECT_EQ(tree.EarliestBirthYear[2], 1850);
        EXPECT_EQ(tree.LatestBirthYear[2], 1880);
        EXPECT_EQ(tree.ShortestLifeSpan[2], 50);
        EXPECT_EQ(tree.LongestLifeSpan[2], 90);
        EXPECT_EQ(tree.LifeSpanSum[2], 51 + 90 + 50);
        EXPECT_EQ(tree.LifeSpanCount[2], 3);
    } while (std::next_permutation(nodes.begin(), nodes.end(),
                                   [](const Node& a, const Node& b) { return a.id < b.id; }));
}

TEST(PersonStatistics, SpansYearsAndFlagsThatDisagree)
{
    const QJ_Tree tree = TreeOf({{1, 1, 1, "1900", "1899"},        // death before birth
                                 {2, 2, 1, "1850", "1910", 0}});   // death year, not marked dead
    // A death before birth gives no span, yet its year still counts as the earliest death. A death
    // year without the dead flag gives a span of 60 but leaves the death years at 0 and 9999, as
    // for a living person.
    EXPECT_EQ(tree.LifeSpanCount[1], 0);
    EXPECT_EQ(tree.EarliestBirthYear[1], 1900);
    EXPECT_EQ(tree.EarliestDeathYear[1], 1899);
    EXPECT_EQ(tree.LifeSpanCount[2], 1);
    EXPECT_EQ(tree.LifeSpanSum[2], 60);
    EXPECT_EQ(tree.EarliestDeathYear[2], 0);
    EXPECT_EQ(tree.LatestDeathYear[2], 9999);
}

TEST(PersonStatistics, LifeSpansAreTheWholeYearsTheProseTells)
{
    const QJ_Tree tree = TreeOf({{1, 1, 1, "08-05-1928", "14-03-1999"},    // 70 years, not 1999 - 1928
                                 {2, 2, 1, "19-03-1925", "przed 1988"}});  // at most to the end of 1987
    // 14 March 1999 falls before the 8 May birthday, so the span is 70. "przed 1988" ends by 1987
    // at the latest, after the 19 March birthday, so the span is 62.
    EXPECT_EQ(tree.LongestLifeSpan[1], 70);
    EXPECT_EQ(tree.LongestLifeSpan[2], 62);
}

// Years before the common era and dual years are years like any other: counted, ordered by
// today's reckoning, spanned across the era; 1 BC is no "no value".
TEST(PersonStatistics, YearsOfEveryEraAndDualYears)
{
    const QJ_Tree tree = TreeOf({{1, 1, 1, "0005", "0050"},
                                 {2, 2, 1, "1770 BC", "1700 BC"},
                                 {3, 2, 0, "0001 BC", "0030"},
                                 {4, 3, 1, "10-02-1637/38", "20-02-1700"},
                                 {5, 3, 0, "01-06-1637", "1690"}});
    EXPECT_EQ(tree.OldestPerson, tree.PersonAt(1)) << "the earliest birth is before the era";
    EXPECT_EQ(tree.YoungestPerson, tree.PersonAt(3)) << "February 1637/38 is February 1638";
    // 1770 BC becomes -1770 and 1 BC becomes -1. The span from 1 BC to AD 30 is 30, because no
    // year 0 is counted.
    EXPECT_EQ(tree.EarliestBirthYear[2], -1770);
    EXPECT_EQ(tree.LatestBirthYear[2], -1);
    EXPECT_EQ(tree.EarliestDeathYear[2], -1700);
    EXPECT_EQ(tree.LongestLifeSpan[2], 70);
    EXPECT_EQ(tree.ShortestLifeSpan[2], 30) << "1 BC to AD 30";
    EXPECT_EQ(tree.LatestBirthYear[3], 1638);
    EXPECT_EQ(tree.LongestLifeSpan[3], 62);
}

TEST(PersonStatistics, OldestAndYoungestByBirthDate)
{
    QJ_Tree tree;
    tree.AddNode(Make({1, 1, 1, "1950"}));
    tree.AddNode(Make({2, 2, 1, "1900"}));
    tree.AddNode(Make({3, 2, 0, "1900"}));       // the same date later: never displaces
    VX_Osoba unknown = Make({4, 2, 0});
    // A birth marked unknown takes no part in oldest or youngest, and neither does id 5 with no
    // date, whose generation keeps an earliest birth year of 0.
    unknown.BirthDate.ParseStored(gUnknownDateMark);
    tree.AddNode(unknown);
    tree.AddNode(Make({5, 3, 0}));                // no birth date at all
    tree.ComputePersonStatistics();
    EXPECT_EQ(tree.OldestPerson, tree.PersonAt(1));
    EXPECT_EQ(tree.YoungestPerson, tree.PersonAt(0));
    EXPECT_EQ(tree.EarliestBirthYear[3], 0);

    const QList<int> persons = tree.PersonsPerGeneration;
    const QList<int> spans = tree.LifeSpanSum;
    // A second run must give the same lists, so every run starts the counts afresh instead of
    // adding to the earlier ones.
    tree.ComputePersonStatistics();
    EXPECT_EQ(tree.PersonsPerGeneration, persons);
    EXPECT_EQ(tree.LifeSpanSum, spans);
    EXPECT_EQ(tree.OldestPerson, tree.PersonAt(1));
}

TEST(PersonStatistics, NodeOutsideTheGenerationsIsLeftOut)
{
    QJ_Tree tree;
    tree.AddNode(Make({1, 1}));
    VX_Osoba stray = Make({2, 1});
    tree.AddNode(stray);
    // The generation is changed through PersonAt after the node is added; a generation of -1 keeps
    // the node out of every list.
    tree.PersonAt(1)->Generation = -1;
    tree.ComputePersonStatistics();
    EXPECT_EQ(tree.PersonsPerGeneration, (QList<int>{0, 1}));
}

} // namespace
