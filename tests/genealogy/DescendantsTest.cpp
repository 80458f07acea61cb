/*
 * Builds descendant trees from fixture files or from persons and unions added in code, then checks
 * the numbers, order and links the walk gives each node. Build returns 1 when the book is built
 * and -1 when the walk stops, and each test reads the result through the fixture's tree, base,
 * project and host. A number reads generation.position, and the position runs on across every
 * family of that generation. A spouse entry takes its partner's number plus a union letter. Repeat
 * placings, loops, missing records and the generation and node caps each have a test, and
 * UnionLetter is checked on its own at the end.
 */
#include "TreeTestSupport.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/Gedcom.h"

#include <set>
#include <string>
#include <utility>

namespace {

using treetest::TreeFixture;

class Descendants : public TreeFixture {
protected:
    // Every test of this fixture starts under the edition set here, before any Build.
    Descendants() { UseEdition("fenwarden"); }

    // Builds the loop warning the way the walk should show it, with the given names filled into
    // the language text, so it can be compared with host.messages.
    QString LoopMessage(const char* names) const
    {
        return FormatChecked(LangText("MSG_DRZEWO_PETLA_POTOMKOW"), {QString::fromUtf8(names)});
    }
};

TEST_F(Descendants, TwoUnionsGetSpouseEntriesAndRunningPositions)
{
    ASSERT_EQ(Build(1, "two_unions.vx8", true), 1);
    // Person 1 has union 101 with person 2 and union 102 with person 5. The walk gives 1, then
    // spouse 2 as 1.a, child 3 as 2.1 with spouse 7 as 2.1.a and grandchild 8 as 3.1, then child 4
    // as 2.2, spouse 5 as 1.b and child 6 as 2.3.
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "1.a", "2.1", "2.1.a", "3.1", "2.2", "1.b", "2.3"}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 7, 8, 4, 5, 6}));
    EXPECT_TRUE(host.asked.isEmpty()) << "no union question outside family mode";
    EXPECT_EQ(tree.FirstPageGenerations(), 2);
    EXPECT_EQ(tree.PageCount(), 0);

    const VX_Osoba* proband = tree.FindPersonByNumberText(QStringLiteral("1"));
    // Three children over both unions, and UnionIds keeps the unions in the order they were
    // walked.
    EXPECT_EQ(proband->ChildrenPlaced, 3);
    EXPECT_EQ(proband->UnionIds, (QList<int>{101, 102}));

    // Node 1 is the spouse entry for person 2. It stays in generation 1, links to the proband's
    // number and holds neither a union ordinal nor a child position.
    const VX_Osoba* anna = tree.PersonAt(1);
    EXPECT_TRUE(anna->SpouseEntry);
    EXPECT_EQ(anna->SpouseUnion, 101);
    EXPECT_EQ(anna->LinkedNumber, QStringLiteral("1"));
    EXPECT_EQ(anna->Generation, 1);
    EXPECT_EQ(anna->UnionOrdinal, 0);
    EXPECT_EQ(anna->ChildPosition, 0);
    // Tree node and base record differ here: the base record must show no spouse entry and union
    // -1 once the entry is built.
    EXPECT_FALSE(base.FindPerson(2)->SpouseEntry) << "the record is put back after its spouse entry";
    EXPECT_EQ(base.FindPerson(2)->SpouseUnion, -1);

    // Node 7 is person 6, the third child overall and a child of the second union, so
    // ChildPosition is 3 and UnionOrdinal is 2. LinkedNumber and AncestorNumber both point at the
    // proband, its father.
    const VX_Osoba* ida = tree.PersonAt(7);
    EXPECT_EQ(ida->UnionOrdinal, 2);
    EXPECT_EQ(ida->ChildPosition, 3);
    EXPECT_EQ(ida->BirthFamily, 102);
    EXPECT_EQ(ida->MotherId, 5);
    EXPECT_EQ(ida->FatherId, 1);
    EXPECT_EQ(ida->LinkedNumber, QStringLiteral("1"));
    EXPECT_EQ(ida->AncestorNumber, 1);
    // Grandchild 8 links to its parent's number 2.1, not to the proband's.
    EXPECT_EQ(tree.PersonAt(4)->LinkedNumber, QStringLiteral("2.1"));
    EXPECT_EQ(tree.PersonAt(3)->Generation, 2) << "a spouse entry stands in its partner's generation";
    EXPECT_EQ(tree.HighestGeneration, 3);

    // With this flag cleared, the letter entries 1.a, 2.1.a and 1.b are gone while every
    // descendant keeps its number.
    project->PageSchematNarracyjnyPokazWspolmalzonkow = false;
    ASSERT_EQ(Build(1, "two_unions.vx8"), 1);
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "2.1", "3.1", "2.2", "2.3"}));
}

// The tree outlives changes of the database: the person chooser sorts it, the designer may
// load another file. Every node must still read, and its links still name the same persons.
TEST_F(Descendants, TheTreeSurvivesSortingAndAnotherLoad)
{
    ASSERT_EQ(Build(1, "two_unions.vx8", true), 1);
    // Each line holds the node's name, the names of its mother and father looked up by id, and the
    // wife id of each union, so equal lines mean the same ids still lead to the same persons.
    const auto describe = [this] {
        QStringList lines;
        for (int i = 0; i < tree.PersonCount(); ++i) {
            const VX_Osoba* node = tree.PersonAt(i);
            const VX_Osoba* mother = base.FindPerson(node->MotherId);
            const VX_Osoba* father = base.FindPerson(node->FatherId);
            QStringList unions;
            for (int id : node->UnionIds) {
                const VX_Rodzina* family = base.FindFamily(id);
                unions.append(family ? QString::number(family->Wife) : QStringLiteral("none"));
            }
            lines.append(node->FormatName(4) + u'|' + (mother ? mother->FormatName(4) : QString()) + u'|'
                         + (father ? father->FormatName(4) : QString()) + u'|' + unions.join(u','));
        }
        return lines;
    };
    const QStringList before = describe();
    // Makes sure the lines carry names at all, so the equality checks below compare something.
    EXPECT_TRUE(before.at(7).contains(QStringLiteral("Maria"))) << before.at(7).toStdString();

    // Sorting reorders the base, so equal lines show that nodes find their relatives by id and not
    // by their place in the base.
    base.SortPersons(2, false);
    EXPECT_EQ(describe(), before);

    // After another file is opened, the names must still come from the tree's own nodes. The
    // lookups by the old ids below need only run through; their results go unchecked because the
    // new file holds other persons.
    ASSERT_TRUE(base.OpenDataFile(testsupport::fixture(QStringLiteral("tree/siblings.vx8")), false, QString()));
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba* node = tree.PersonAt(i);
        EXPECT_EQ(node->FormatName(4), before.at(i).section(u'|', 0, 0));
        for (int id : node->UnionIds)
            base.FindFamily(id);
        base.FindPerson(node->MotherId);
        base.FindPerson(node->FatherId);
    }
}

TEST_F(Descendants, NumbersRunDepthFirstPerGeneration)
{
    AddPerson(1);
    for (int id : {2, 3, 4, 5, 6})
        AddPerson(id);
    // Person 1 has children 2 and 3, person 2 has 4 and 5, and person 3 has 6. The walk goes deep
    // first, so 4 and 5 come before 3, and the count for generation 3 runs on across branches: 4
    // is 3.1, 5 is 3.2 and 6 is 3.3.
    AddUnion(10, 1, -1, {2, 3});
    AddUnion(11, 2, -1, {4, 5});
    AddUnion(12, 3, -1, {6});
    ASSERT_EQ(Build(1), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4, 5, 3, 6}));
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "2.1", "3.1", "3.2", "2.2", "3.3"}));
}

TEST_F(Descendants, FamilyModeWalksTheChosenUnionOnly)
{
    // The union question must still be asked when the stored proband id belongs to someone else.
    project->ProbantID = 99; // left from another file: the proband being built counts
    project->ProbanKsiegaMalzenska = true;
    // Answer 1 picks the second union, 102 with person 5. The spouse still gets the letter a
    // because only one union is walked.
    host.answers = {1};
    ASSERT_EQ(Build(1, "two_unions.vx8"), 1);
    ASSERT_EQ(host.asked.size(), 1);
    EXPECT_EQ(host.asked.at(0).kind, UnionQuestion::Couple);
    EXPECT_EQ(project->ProbandUnionId, 102);
    EXPECT_EQ(project->ProbandSpouseId, 5);
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "1.a", "2.1"}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 5, 6}));

    // Spouses not shown: the spouse is a second proband.
    project->PageSchematNarracyjnyPokazWspolmalzonkow = false;
    host.answers = {1};
    ASSERT_EQ(Build(1, "two_unions.vx8"), 1);
    // Without spouse entries the spouse is numbered 1, like the proband, and stands in generation
    // 1. A lookup of number 1 still finds person 1 first.
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "1", "2.1"}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(tree.FindPersonByNumberText(QStringLiteral("1"))->Id, 1);
    EXPECT_EQ(tree.PersonAt(1)->Generation, 1);
}

TEST_F(Descendants, CancellingTheUnionChoiceStopsTheBuild)
{
    ASSERT_EQ(Build(1, "two_unions.vx8"), 1);
    const QStringList before = DescendantNumbers();
    project->ProbantID = 1;
    project->ProbanKsiegaMalzenska = true;
    // An answer of -1 cancels the build. Build returns -1 with no message, the tree from the
    // earlier build stays as it was, and no union id is kept.
    host.answers = {-1};
    EXPECT_EQ(Build(1, "two_unions.vx8"), -1);
    EXPECT_EQ(host.asked.size(), 1);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(DescendantNumbers(), before) << "no book of the proband alone";
    EXPECT_EQ(project->ProbandUnionId, -1);
}

TEST_F(Descendants, FamilyModeWithoutAUsableUnionStops)
{
    // Person 4 has no union in this file, so family mode gives the settings error and places
    // nobody.
    project->ProbantID = 4;
    project->ProbanKsiegaMalzenska = true;
    EXPECT_EQ(Build(4, "two_unions.vx8"), -1);
    EXPECT_EQ(host.messages, QStringList{LangText("BLAD_USTAWIEN_FENWARDEN_MALZENSKIEJ")});
    EXPECT_EQ(tree.PersonCount(), 0);
}

TEST_F(Descendants, MaximumGenerationTwoPlacesTheChildrenOnly)
{
    // With the limit at 2 the children are placed and nothing below them: no grandchild and no
    // spouse entry for a child. The proband's own spouse entries stay.
    project->DanePrzodkowMaxGeneration = 2;
    ASSERT_EQ(Build(1, "two_unions.vx8"), 1);
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "1.a", "2.1", "2.2", "1.b", "2.3"}));
    const VX_Osoba* jan = tree.FindPersonByNumberText(QStringLiteral("2.1"));
    // A person in the last allowed generation records neither placed children nor unions.
    EXPECT_EQ(jan->ChildrenPlaced, 0);
    EXPECT_TRUE(jan->UnionIds.isEmpty());
}

// Data that the Trevmoor reader refuses may still come from elsewhere (a GEDCOM file).
TEST_F(Descendants, MissingPersonsAndATwiceListedChildAreSkipped)
{
    AddPerson(1, 1);
    AddPerson(3);
    AddPerson(4, 0);
    AddPerson(5, 0, "Olga", "Gil");
    // Union 102 names wife 51 and child 52, which do not exist, and lists child 3 twice. Person 1
    // also lists union 102 a second time and union 404, which does not exist.
    AddUnion(102, 1, 51, {3, 3, 52});
    AddUnion(103, 1, 5, {4});
    base.FindPerson(1)->AddFamily(102); // a union listed twice for the person
    base.FindPerson(1)->AddFamily(404); // and one that does not exist
    ASSERT_EQ(Build(1), 1);
    // No spouse entry for the missing wife, but her union uses up the letter a.
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "2.1", "1.b", "2.2"}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 5, 4}));
    // Once the duplicate 3 and the missing 52 are dropped, person 4 is the second child placed and
    // comes from the second union, so both counters read 2.
    EXPECT_EQ(tree.PersonAt(3)->ChildPosition, 2);
    EXPECT_EQ(tree.PersonAt(3)->UnionOrdinal, 2);
    EXPECT_EQ(tree.PersonAt(1)->MotherId, -1) << "a wife the file does not hold is none";
    EXPECT_EQ(tree.PersonAt(1)->FatherId, 1);
    EXPECT_EQ(tree.PersonAt(0)->ChildrenPlaced, 2);
    // The repeated 102 and the missing 404 are left out of the node's union list, and no message
    // is given.
    EXPECT_EQ(tree.PersonAt(0)->UnionIds, (QList<int>{102, 103}));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(Descendants, ALongChildListPlacesEachChildOnce)
{
    AddPerson(1);
    QList<int> children;
    for (int id = 2; id <= 41; ++id) {
        AddPerson(id);
        children.append(id);
    }
    // Persons 7 and 41 are listed a second time, once mid-list and once at the end. No one is
    // placed twice, so 41 nodes remain and the fortieth child, person 41, becomes 2.40.
    children.append(7);
    children.append(41);
    VX_Rodzina family;
    family.Id = 10;
    family.Husband = 1;
    family.Children = children;
    base.AddFamily(family);
    base.FindPerson(1)->AddFamily(10);
    ASSERT_EQ(Build(1), 1);
    EXPECT_EQ(tree.PersonCount(), 41);
    EXPECT_EQ(tree.PersonAt(0)->ChildrenPlaced, 40);
    EXPECT_EQ(tree.PersonAt(40)->DescendantNumber, QStringLiteral("2.40"));
}

TEST_F(Descendants, OwnDescendantIsNotPlacedAgain)
{
    // The file holds a person who is their own descendant. The walk places that person once and
    // reports the loop once, by name.
    ASSERT_EQ(Build(1, "own_descendant.vx8"), 1);
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "1.a", "2.1", "2.1.a", "3.1"}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tree.PersonAt(4)->ChildPosition, 1) << "the skipped child takes no position";
    EXPECT_EQ(host.messages, QStringList{LoopMessage("Adam Kruk")});
}

TEST_F(Descendants, ADescendantReachedTwiceIsAReferenceTheSecondTime)
{
    // Siblings 2 and 3 married each other; their son 4 married 5, an outsider, and has 6.
    for (int id : {1, 2, 3, 4, 5, 6})
        AddPerson(id, id == 3 || id == 5 ? 0 : 1);
    AddUnion(10, 1, -1, {2, 3});
    AddUnion(11, 2, 3, {4});
    AddUnion(12, 4, 5, {6});
    ASSERT_EQ(Build(1), 1);
    // Walked under 3, 4 keeps a number of its own but refers to its first placing (3.1).
    EXPECT_EQ(DescendantNumbers(), (QStringList{"1", "2.1", "2.1.a", "3.1", "3.1.a", "4.1", "2.2", "2.2.a", "3.2"}));
    // Trace: 1; child 2 as 2.1 with spouse 3 as 2.1.a; their son 4 as 3.1, his wife 5 as 3.1.a and
    // grandson 6 as 4.1. Then 3 comes as the second child (2.2) with spouse 2 (2.2.a), and son 4
    // again as 3.2.
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 3, 2, 4}));
    EXPECT_EQ(tree.FindPersonById(3)->DescendantNumber, QStringLiteral("2.2"));
    // The repeat at node 8 carries a repeat mark, keeps node 3's index as its first placing, links
    // to its parent's number 2.2, and the walk goes no further below it.
    const VX_Osoba* again = tree.PersonAt(8);
    EXPECT_EQ(again->RepeatMark, 1);
    EXPECT_EQ(again->FirstPlacing, 3);
    EXPECT_EQ(again->LinkedNumber, QStringLiteral("2.2"));
    EXPECT_EQ(again->ChildrenPlaced, 0);
    EXPECT_TRUE(again->UnionIds.isEmpty());
    EXPECT_EQ(tree.FindPersonById(4)->DescendantNumber, QStringLiteral("3.1"));
    // The repeat must not overwrite the base record's number.
    EXPECT_EQ(base.FindPerson(4)->DescendantNumber, QStringLiteral("3.1")) << "the record keeps the first placing";

    // Each person counts once.
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    // Spouse entries, the outsider 5 and the repeat of 4 are not counted. The descendants are 2,
    // 3, 4 and 6, and the generations hold 1, 2, 1 and 1 after index 0, which stays 0.
    EXPECT_EQ(tree.FoundDescendants, 4);
    EXPECT_EQ(tree.PersonsPerGeneration, (QList<int>{0, 1, 2, 1, 1}));
}

TEST_F(Descendants, AFileWhoseUnionsAllJoinTwoDescendantsGivesATreeOfItsOwnSize)
{
    // 34 persons in 17 generations; the son and the daughter of every union marry each other.
    GED_Gedcom reader;
    // The global reader is set only for the build and cleared before any ASSERT. A failing ASSERT
    // leaves the test at once, and the global would then point at the destroyed local.
    gGedcom = &reader;
    const int built = Build(1, "collapse.ged", true);
    gGedcom = nullptr;
    ASSERT_EQ(built, 1) << qPrintable(host.messages.join(u'\n'));
    EXPECT_TRUE(host.messages.isEmpty()) << qPrintable(host.messages.join(u'\n'));
    // Distinct ids and repeat marks are counted together: each person is placed once and every
    // later meeting is a reference that stops there, which keeps the node count under three per
    // person.
    std::set<int> distinct;
    int repeats = 0;
    for (int i = 0; i < tree.PersonCount(); ++i) {
        distinct.insert(tree.PersonAt(i)->Id);
        repeats += tree.PersonAt(i)->RepeatMark;
    }
    EXPECT_EQ(distinct.size(), 34u);
    EXPECT_EQ(tree.HighestGeneration, 17);
    // Below each union but the first, its two children are placed under the daughter again.
    EXPECT_EQ(repeats, 30);
    EXPECT_LT(tree.PersonCount(), 34 * 3);
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    // That makes 32 descendants, two in each of generations 2 to 17.
    EXPECT_EQ(tree.FoundDescendants, 32);
    for (int g = 2; g <= 17; ++g)
        EXPECT_EQ(tree.PersonsPerGeneration.at(g), 2) << g;
}

TEST_F(Descendants, DeepLinesStopAtTheLastCountedGeneration)
{
    for (int id = 1; id <= 120; ++id)
        AddPerson(id);
    for (int id = 1; id < 120; ++id)
        AddUnion(1000 + id, id, -1, {id + 1});
    // A chain of 120 generations with one child each runs past the limit of 99. Exactly 99 nodes
    // are placed, the last is 99.1, and one message tells of the cut.
    ASSERT_EQ(Build(1), 1);
    EXPECT_EQ(tree.PersonCount(), DescendantsWalk::MaxGeneration);
    EXPECT_EQ(tree.HighestGeneration, DescendantsWalk::MaxGeneration);
    EXPECT_EQ(tree.PersonAt(98)->DescendantNumber, QStringLiteral("99.1"));
    const qint64 last = DescendantsWalk::MaxGeneration;
    ASSERT_EQ(last, 99);
    EXPECT_EQ(host.messages, QStringList{QString::fromUtf8(
                                 "Linie potomków sięgają dalej niż 99 pokoleń. Księga kończy się na pokoleniu 99.")});
}

TEST_F(Descendants, TheNodeCapEndsTheWalk)
{
    AddPerson(1);
    QList<int> children;
    for (int id = 2; id <= 21; ++id) {
        AddPerson(id);
        children.append(id);
    }
    VX_Rodzina family;
    family.Id = 10;
    family.Husband = 1;
    family.Children = children;
    base.AddFamily(family);
    base.FindPerson(1)->AddFamily(10);

    // Both caps are below the 20 children. The node count equals the cap, the proband uses one
    // node so cap - 1 children are placed, and the message gives the count in the plural form that
    // its number takes.
    for (auto [cap, told] : {std::pair{10, "10 osób"}, std::pair{4, "4 osoby"}}) {
        maxNodes = cap;
        // Messages are cleared each round so the check sees only this build's message.
        host.messages.clear();
        ASSERT_EQ(Build(1), 1);
        EXPECT_EQ(tree.PersonCount(), cap);
        EXPECT_EQ(tree.PersonAt(0)->ChildrenPlaced, cap - 1);
        EXPECT_EQ(host.messages, QStringList{QString::fromUtf8("Księga potomków osiągnęła %1. Dalszych osób nie dodano.")
                                                 .arg(QString::fromUtf8(told))});
    }
}

struct LetterCase {
    std::string name;
    int ordinal;
    const char* letters;
};

class UnionLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(UnionLetters, RunPastZWithTwoLetters)
{
    EXPECT_EQ(UnionLetter(GetParam().ordinal), QString::fromLatin1(GetParam().letters));
}

// Letters run from a to z for 1 to 26, then two letters are used: 27 is one past 26 and gives aa,
// and 53 is two times 26 plus one and gives ba. Ordinal 0 gives no letter.
INSTANTIATE_TEST_SUITE_P(Tree, UnionLetters,
                         ::testing::Values(LetterCase{"First", 1, "a"}, LetterCase{"Last", 26, "z"},
                                           LetterCase{"AfterZ", 27, "aa"}, LetterCase{"AfterAz", 53, "ba"},
                                           LetterCase{"None", 0, ""}),
                         [](const ::testing::TestParamInfo<LetterCase>& info) { return info.param.name; });

} // namespace
