/*
 * Tests QJ_Tree, which holds ancestor-chart persons by ancestor number and splits the chart into
 * pages. Nodes are added first, SetPageGenerations picks the page depth from the chart type and
 * siblings flag, and BuildPages then fills the pages whose Root, First and Last the tests compare.
 * Other tests cover the 64-bit limit on ancestor numbers, lookups by number, id and descendant
 * number text, and the per-generation statistics.
 */
#include "genealogy/Qjtree.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Only id, ancestor number and generation are set; in the numbering these tests use, person n has
// father 2n and mother 2n+1.
VX_Osoba Node(qint64 number, int id = 0, int generation = 1)
{
    VX_Osoba p;
    p.Id = id;
    p.AncestorNumber = number;
    p.Generation = generation;
    return p;
}

using PageTriple = std::tuple<qint64, qint64, qint64>;

// Flattens the pages into (Root, First, Last) triples so a whole layout compares in one check.
std::vector<PageTriple> Pages(const QJ_Tree& tree)
{
    std::vector<PageTriple> pages;
    for (int i = 0; i < tree.PageCount(); ++i)
        pages.emplace_back(tree.PageAt(i)->Root, tree.PageAt(i)->First, tree.PageAt(i)->Last);
    return pages;
}

struct PageCase {
    std::string name;
    int chartType;
    bool siblings;
    std::vector<qint64> numbers;
    std::vector<PageTriple> pages;
};

class ChartPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(ChartPages, FollowTheChartTypeLevelByLevel)
{
    const PageCase& c = GetParam();
    QJ_Tree tree;
    for (qint64 n : c.numbers) {
        // A negative number marks a repeat placeholder: its absolute value is the ancestor number
        // and RepeatMark is set.
        VX_Osoba p = Node(n < 0 ? -n : n);
        p.RepeatMark = n < 0 ? 1 : 0;
        tree.AddNode(p);
    }
    tree.SetPageGenerations(c.chartType, c.siblings);
    tree.BuildPages();
    EXPECT_EQ(Pages(tree), c.pages);
}

// Consecutive numbers first..last make a full tree; 1..31 spans five generations.
std::vector<qint64> Range(qint64 first, qint64 last)
{
    std::vector<qint64> r;
    for (qint64 n = first; n <= last; ++n)
        r.push_back(n);
    return r;
}

// Chart type 0 gives pages of 3 generations throughout, 1 gives 4 and 2 gives 3 then 4. With r
// rows above the root, First is Root shifted left by r and Last is First plus 2^r minus 1:
// FourAndFour root 8, r 3, gives 64..71. In these cases a page is made at a top-row person only
// when its father is in the tree, so PaternalLine has pages at 4 and 16 but not 5 or 17.
INSTANTIATE_TEST_SUITE_P(
    Tree, ChartPages,
    ::testing::Values(
        // Full tree of 5 generations: continuation pages of 4 generations above 4 .. 7.
        PageCase{"ThreeThenFour", 2, false, Range(1, 31),
                 {{1, 4, 7}, {4, 32, 39}, {5, 40, 47}, {6, 48, 55}, {7, 56, 63}}},
        PageCase{"ThreeAndThree", 0, false, Range(1, 63),
                 {{1, 4, 7}, {4, 16, 19}, {5, 20, 23}, {6, 24, 27}, {7, 28, 31}, {16, 64, 67}, {17, 68, 71},
                  {18, 72, 75}, {19, 76, 79}, {20, 80, 83}, {21, 84, 87}, {22, 88, 91}, {23, 92, 95},
                  {24, 96, 99}, {25, 100, 103}, {26, 104, 107}, {27, 108, 111}, {28, 112, 115},
                  {29, 116, 119}, {30, 120, 123}, {31, 124, 127}}},
        PageCase{"FourAndFour", 1, false, Range(1, 31), {{1, 8, 15}, {8, 64, 71}, {9, 72, 79}, {10, 80, 87},
                                                         {11, 88, 95}, {12, 96, 103}, {13, 104, 111},
                                                         {14, 112, 119}, {15, 120, 127}}},
        PageCase{"SiblingsShortenTheFirstPage", 1, true, Range(1, 15), {{1, 4, 7}, {4, 32, 39}, {5, 40, 47},
                                                                        {6, 48, 55}, {7, 56, 63}}},
        // Only the paternal line, each father with a blank partner.
        PageCase{"PaternalLine", 0, false, {1, 2, 3, 4, 5, 8, 9, 16, 17, 32, 33},
                 {{1, 4, 7}, {4, 16, 19}, {16, 64, 67}}},
        PageCase{"NoFatherNoPages", 0, false, {1, 3, 6, 7}, {}},
        // 5 is a repeat placeholder: its parents are never placed, so it heads no page.
        PageCase{"RepeatHeadsNoPage", 0, false, {1, 2, 3, 4, -5, 6, 7, 8, 9, 12, 13},
                 {{1, 4, 7}, {4, 16, 19}, {6, 24, 27}}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// A paternal line up to generation 63, the deepest a 64-bit ancestor number reaches.
QJ_Tree DeepestLine()
{
    QJ_Tree tree;
    tree.AddNode(Node(1));
    // Each generation g from 2 adds the father 2^(g-1) with id g and his partner with id -1.
    for (int g = 2; g <= QJ_Tree::MaxAncestorGeneration; ++g) {
        const qint64 father = qint64(1) << (g - 1);
        tree.AddNode(Node(father, g, g));
        tree.AddNode(Node(father + 1, -1, g));
    }
    return tree;
}

// Expected page counts for chart types 0, 1 and 2. For type 0 the roots are 1, 4, 16 up to 4^30 =
// 2^60, giving 31 pages; the next root, 2^62, would need First = 2^64. Every continuation page
// must still satisfy First = Root << rows with Last above First.
TEST(ChartPagesAtTheTop, PagesThatWouldOverflowAreNotMade)
{
    for (const auto& [type, expected] : {std::pair{0, 31}, std::pair{1, 20}, std::pair{2, 21}}) {
        QJ_Tree tree = DeepestLine();
        tree.SetPageGenerations(type, false);
        tree.BuildPages();
        EXPECT_EQ(tree.PageCount(), expected) << "chart type " << type;
        const int rows = tree.PageGenerations() - 1;
        for (int i = 1; i < tree.PageCount(); ++i) {
            const QJ_Page* page = tree.PageAt(i);
            ASSERT_GT(page->Root, 0);
            EXPECT_EQ(page->First, page->Root << rows);
            EXPECT_EQ(page->Last, page->First + (qint64(1) << rows) - 1);
            EXPECT_GT(page->Last, page->First);
        }
    }
}

// FindPerson returns the first node added with a number; FindPersonById prefers a node that is not
// a spouse entry and falls back to one; FindPersonByNumberText skips spouse entries. Out-of-range
// indexes and an empty page list give null, and Reset clears the lookups and HighestGeneration.
TEST(TreeLookups, FirstMatchRules)
{
    QJ_Tree tree;
    VX_Osoba proband = Node(1, 10);
    proband.DescendantNumber = QStringLiteral("1");
    tree.AddNode(proband);
    tree.AddNode(Node(1, 11)); // a sibling also carries number 1

    VX_Osoba spouseEntry = Node(1, 12);
    spouseEntry.SpouseEntry = true;
    spouseEntry.DescendantNumber = QStringLiteral("2.1.a");
    tree.AddNode(spouseEntry);
    VX_Osoba child = Node(1, 12);
    child.DescendantNumber = QStringLiteral("2.1");
    tree.AddNode(child);
    VX_Osoba lonelySpouse = Node(1, 13);
    lonelySpouse.SpouseEntry = true;
    lonelySpouse.DescendantNumber = QStringLiteral("2.1.b");
    tree.AddNode(lonelySpouse);

    EXPECT_EQ(tree.FindPerson(1)->Id, 10);
    EXPECT_EQ(tree.FindPerson(2), nullptr);
    EXPECT_EQ(tree.FindPersonById(12)->TreeIndex, 3) << "the descendant's own node before its spouse entry";
    EXPECT_EQ(tree.FindPersonById(13)->TreeIndex, 4) << "only a spouse entry: that one";
    EXPECT_EQ(tree.FindPersonById(99), nullptr);
    EXPECT_EQ(tree.FindPersonByNumberText(QStringLiteral("2.1"))->Id, 12);
    EXPECT_EQ(tree.FindPersonByNumberText(QStringLiteral("2.1.b")), nullptr) << "spouse entries are not found by number";
    EXPECT_EQ(tree.PersonAt(-1), nullptr);
    EXPECT_EQ(tree.PersonAt(tree.PersonCount()), nullptr);
    EXPECT_EQ(tree.PageAt(0), nullptr);

    tree.Reset();
    EXPECT_EQ(tree.PersonCount(), 0);
    EXPECT_EQ(tree.FindPerson(1), nullptr);
    EXPECT_EQ(tree.FindPersonById(10), nullptr);
    EXPECT_EQ(tree.HighestGeneration, 0);
}

// AddTreeNode reports success, stores each node's position in TreeIndex and keeps the largest
// generation seen, so adding generation 2 after 5 leaves 5.
TEST(TreeLookups, AddNodeWritesTheIndexAndRaisesTheHighestGeneration)
{
    QJ_Tree tree;
    EXPECT_TRUE(AddTreeNode(tree, Node(1, 1, 1)));
    AddTreeNode(tree, Node(2, 2, 5));
    AddTreeNode(tree, Node(3, 3, 2));
    EXPECT_EQ(tree.HighestGeneration, 5);
    EXPECT_EQ(tree.PersonAt(2)->TreeIndex, 2);
}

// The per-generation lists are indexed by generation; the found counts sum generations 2 to
// highest, while the fullest generation also considers generation 1 and is -1 for an empty tree.
struct SummaryCase {
    std::string name;
    int highest;
    QList<int> persons, women, men;
    qint64 possible;
    int found, foundWomen, foundMen, fullest;
};

class GenerationSummary : public ::testing::TestWithParam<SummaryCase> {};

// FourGenerations: possible places 2+4+8 = 14, found 2+4+3 = 9, women 1+2+1 = 4, men 1+2+2 = 5,
// and generation 3 with 4 persons is the fullest.
TEST_P(GenerationSummary, SumsGenerationsFromTheSecond)
{
    const SummaryCase& c = GetParam();
    QJ_Tree tree;
    tree.HighestGeneration = c.highest;
    tree.PersonsPerGeneration = c.persons;
    tree.WomenPerGeneration = c.women;
    tree.MenPerGeneration = c.men;
    tree.ComputeGenerationStatistics();
    EXPECT_EQ(tree.PossibleAncestors, c.possible);
    EXPECT_EQ(tree.FoundPersons, c.found);
    EXPECT_EQ(tree.FoundDescendants, c.found);
    EXPECT_EQ(tree.FoundWomen, c.foundWomen);
    EXPECT_EQ(tree.FoundMen, c.foundMen);
    EXPECT_EQ(tree.FullestGeneration, c.fullest);
}

// EqualCountsTheLowerWins: generations 2 and 3 both hold 2, and 2 is reported; BeyondSixtyFourBits
// clamps the possible places to the qint64 maximum.
INSTANTIATE_TEST_SUITE_P(
    Tree, GenerationSummary,
    ::testing::Values(SummaryCase{"EmptyTree", 0, {0}, {0}, {0}, 0, 0, 0, 0, -1},
                      SummaryCase{"ProbandOnly", 1, {0, 1}, {0, 0}, {0, 1}, 0, 0, 0, 0, 1},
                      SummaryCase{"FourGenerations", 4, {0, 1, 2, 4, 3}, {0, 0, 1, 2, 1}, {0, 1, 1, 2, 2}, 14, 9, 4, 5, 3},
                      SummaryCase{"EqualCountsTheLowerWins", 3, {0, 1, 2, 2}, {0, 0, 1, 1}, {0, 1, 1, 1}, 6, 4, 2, 2, 2},
                      // Lists shorter than the tree count as zeros.
                      SummaryCase{"ShortLists", 3, {0, 1}, {}, {}, 6, 0, 0, 0, 1},
                      // A deep descendants book: the number of places stops at the 64-bit maximum.
                      SummaryCase{"BeyondSixtyFourBits", 99, {0, 1, 3}, {0, 0, 2}, {0, 1, 1},
                                  std::numeric_limits<qint64>::max(), 3, 2, 1, 2}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

TEST(GenerationSummary, SixtyThreeGenerationsAreExact)
{
    QJ_Tree tree;
    tree.HighestGeneration = 63;
    tree.ComputeGenerationStatistics();
    // Generation g has 2^(g-1) places, so generations 2 to 63 sum to 2+4+…+2^62, which still fits
    // without clamping.
    EXPECT_EQ(tree.PossibleAncestors, std::numeric_limits<qint64>::max() - 1); // 2^63 - 2
}

} // namespace
