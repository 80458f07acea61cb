/*
 * Tests for building ancestor trees from fixture files, from persons and unions added in code, and
 * from public GEDCOM files. Each test sets project options, runs a build through the fixture, then
 * checks the placed nodes. Numbering follows one scheme: a node n stands above its child n / 2,
 * and even numbers are fathers while odd numbers are mothers. The tests cover repeats of persons
 * met twice, blank parents, siblings, the 63-generation cap, poster photos, the empty book, and
 * failed builds that leave the previous tree in place. ExpectSoundAncestors and DistinctAncestors
 * are shared checks: the first validates every node against the data, and the second computes the
 * ancestor set that the tree must match.
 */
#include "TreeTestSupport.h"

#include "foundation/Http_manager.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/Gedcom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

namespace {

using treetest::TreeFixture;

// Takes its argument by value and returns it sorted, so tests can compare the set of placed
// numbers without depending on placement order.
std::vector<qint64> Sorted(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Gives 1..last, or an empty vector when last is below 1; OneTo(7) is a full tree of three
// generations.
std::vector<qint64> OneTo(qint64 last)
{
    std::vector<qint64> v;
    for (qint64 n = 1; n <= last; ++n)
        v.push_back(n);
    return v;
}

// The bit width of the number is its generation: 1 gives 1, 2 and 3 give 2, 4 to 7 give 3, and
// 2^62 gives 63.
int GenerationOf(qint64 number)
{
    return std::bit_width(static_cast<quint64>(number));
}

// The distinct ancestors of a person within the deepest generation a tree can hold.
std::set<int> DistinctAncestors(const VX_Baza& base, int probandId)
{
    // The proband is never inserted, so the result holds ancestors only.
    std::set<int> found;
    std::vector<int> level{probandId};
    // Walks the tree one generation per pass, starting with the parents as generation 2. It stops
    // at the tree's deepest generation or when a level finds nobody, so ancestors above the cap
    // are not counted.
    for (int g = 2; g <= QJ_Tree::MaxAncestorGeneration && !level.empty(); ++g) {
        std::vector<int> next;
        for (int id : level) {
            const VX_Rodzina* family = base.FindParentsFamily(id);
            if (!family)
                continue;
            // A parent goes into the next level only the first time it is found. Each person's
            // parents are therefore looked up once, and loops in the data still end.
            for (int parent : {family->Husband, family->Wife}) {
                // FindPerson drops ids that are absent from the base, such as -1 or a partner the
                // data names but lacks. The proband is skipped so that a person who is their own
                // ancestor is not counted.
                if (base.FindPerson(parent) && parent != probandId && found.insert(parent).second)
                    next.push_back(parent);
            }
        }
        level.swap(next);
    }
    return found;
}

// The rules every ancestors tree keeps: each node stands above its child's node, placed
// earlier; a real node is the person of its place and is placed once; a repeat placeholder
// points at an earlier real node of the person of its place; a blank parent stands where the
// data has nobody. Returns the ids of the real ancestors.
std::set<int> ExpectSoundAncestors(const QJ_Tree& tree, const VX_Baza& base)
{
    std::set<int> real;
    // The proband is taken from the first placed node.
    const int probandId = tree.PersonAt(0)->Id;
    for (int i = 1; i < tree.PersonCount(); ++i) {
        const VX_Osoba& node = *tree.PersonAt(i);
        const qint64 n = node.AncestorNumber;
        // Any other node numbered 1 is a sibling and has no child above which it stands.
        if (n == 1)
            continue; // a sibling
        EXPECT_EQ(node.Generation, GenerationOf(n)) << n;
        // The child of node 9 is node 4, and node 9 must be its mother. The child must be placed
        // earlier and must be real, because nothing may stand above a repeat placeholder.
        const VX_Osoba* child = tree.FindPerson(n / 2);
        if (!child || child->TreeIndex >= i || child->RepeatMark != 0) {
            ADD_FAILURE() << "node " << n << " does not stand above a node placed before it";
            continue;
        }
        // A blank child has no data, so every node above it must be blank too (expected id -1).
        const VX_Rodzina* family = child->Id != -1 ? base.FindParentsFamily(child->Id) : nullptr;
        // Even numbers take the union's husband and odd numbers take the wife.
        const int expected = family ? (n % 2 == 0 ? family->Husband : family->Wife) : -1;
        // FirstOccurrence holds the ancestor number of the first placing, not a tree index, so it
        // is looked up with FindPerson.
        if (node.RepeatMark != 0) {
            const VX_Osoba* first = tree.FindPerson(node.FirstOccurrence);
            if (!first) {
                ADD_FAILURE() << "repeat without its first place: " << n;
                continue;
            }
            EXPECT_EQ(first->Id, expected) << n;
            EXPECT_EQ(first->RepeatMark, 0) << n;
            EXPECT_LT(first->TreeIndex, i) << n;
            EXPECT_EQ(node.Id, -1);
        } else if (node.Id == -1) {
            // Covers both an id of -1 and an id the base does not contain. A blank's sex still
            // follows its number: 1 for a father, 0 for a mother.
            EXPECT_EQ(base.FindPerson(expected), nullptr) << "a blank where the data has a person: " << n;
            EXPECT_EQ(node.Sex, n % 2 == 0 ? 1 : 0) << n;
        } else {
            EXPECT_EQ(node.Id, expected) << n;
            // The proband may reappear as its own ancestor; it is left out of the duplicate check
            // and out of the returned set.
            if (node.Id != probandId) {
                EXPECT_TRUE(real.insert(node.Id).second) << "placed twice: " << node.Id;
            }
        }
    }
    return real;
}

// Fixture adding helpers that build small or generated families in the test base.
class Ancestors : public TreeFixture {
protected:
    // A poster of proband 1 whose father 2 has the photo record 7 with the path, built; the
    // father's poster person, or null when the build failed.
    const ZQ_Osoba* PosterFatherWithPhoto(const QString& path, const QByteArray& fileBytes)
    {
        // Switches to the poster edition, where proband and parents go into the person base.
        UseEdition("ostrelle");
        // A null byte array writes no file, which lets the path be an internet address rather than
        // a local file.
        if (!fileBytes.isNull()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(fileBytes);
        }
        AddPerson(1);
        AddPerson(2).DefaultPhoto = 7;
        AddPerson(3, 0);
        // Union 10 of husband 2 and wife 3 with child 1.
        AddUnion(10, 2, 3, {1});
        base.AddPhoto(7, path);
        project->KsiegaFileName = QStringLiteral("Kowalscy");
        // Build returns 1 on success. The base must then hold proband, father and mother, in that
        // order, so the father is entry 1.
        if (Build(1) != 1 || project->Persons.Count() != 3)
            return nullptr;
        return &project->Persons.At(1);
    }

    // A paternal line: person g (generation g) is the son of g + 1 and of a mother 1000 + g.
    void BuildChain(int generations)
    {
        // BuildChain(3): person 1 is the son of 3's son 2 and of mother 1001, and person 2 is the
        // son of 3 and 1002. The top person and every mother have no parents.
        for (int g = 1; g <= generations; ++g) {
            AddPerson(g, 1);
            AddPerson(1000 + g, 0);
        }
        for (int g = 1; g < generations; ++g)
            AddUnion(500 + g, g + 1, 1000 + g, {g});
    }

    // Few couples per generation, each child given a random couple of the generation above:
    // the same ancestors are met again and again, as in a royal house.
    void BuildCollapsedPedigree(int levels, int couples)
    {
        // A fixed seed keeps the generated pedigree the same on every run.
        QRandomGenerator random(92);
        // Persons of a level are numbered from level * 100 + 1, so 2 * couples must stay below 100
        // to keep levels apart.
        auto personId = [](int level, int j) { return level * 100 + j + 1; };
        AddPerson(personId(0, 0));
        for (int level = 1; level <= levels; ++level) {
            for (int j = 0; j < 2 * couples; ++j)
                AddPerson(personId(level, j), j % 2 == 0 ? 1 : 0);
        }
        std::unordered_map<int, std::vector<int>> children;
        for (int level = 0; level < levels; ++level) {
            // Level 0 holds only the proband, and the top level gets no parents. With 4 couples,
            // eight persons per level share four couples above, so lines merge.
            const int width = level == 0 ? 1 : 2 * couples;
            for (int j = 0; j < width; ++j)
                children[(level + 1) * 100 + random.bounded(couples)].push_back(personId(level, j));
        }
        for (int level = 1; level <= levels; ++level) {
            for (int c = 0; c < couples; ++c) {
                // The couple key level * 100 + c matches the key used when children were drawn.
                // For level 1 and c = 0, the husband is 101, the wife is 102 and the union is
                // 100100.
                const int id = level * 100 + c;
                VX_Rodzina f;
                f.Id = 100000 + id;
                f.Husband = personId(level, 2 * c);
                f.Wife = personId(level, 2 * c + 1);
                for (int child : children[id])
                    f.AddChild(child);
                base.AddFamily(f);
            }
        }
    }

    // "63 pokolenia": the count's own Polish form.
    static QString CutMessage()
    {
        // Tests compare this whole text with what the build reports when lines are cut.
        return QString::fromUtf8("Linie przodków sięgają dalej niż 63 pokolenia. Księga kończy się na pokoleniu 63.");
    }
};

TEST_F(Ancestors, CousinParentsKeepTheFirstPlaceAndRepeatTheSecond)
{
    // In the cousins file the parents of 6 and 7 (ids 10 and 11) are already placed as 8 and 9 on
    // the father's side, so 14 and 15 only point back to them.
    ASSERT_EQ(Build(1, "cousins.vx8"), 1);
    EXPECT_EQ(Numbers(), (std::vector<qint64>{1, 2, 3, 4, 5, 8, 9, 16, 17, 6, 7, 14, 15}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5, 10, 11, 20, 21, 6, 7, -1, -1}));

    const VX_Osoba* father = tree.FindPerson(14);
    const VX_Osoba* mother = tree.FindPerson(15);
    EXPECT_EQ(father->RepeatMark, 1);
    EXPECT_EQ(father->FirstOccurrence, 8);
    EXPECT_EQ(father->Sex, 1);
    EXPECT_EQ(father->LinkingUnion, 104);
    EXPECT_EQ(mother->RepeatMark, 1);
    EXPECT_EQ(mother->FirstOccurrence, 9);
    EXPECT_EQ(mother->Sex, 0);
    EXPECT_EQ(tree.FindPerson(28), nullptr) << "nothing above a repeat placeholder";
    EXPECT_EQ(tree.FindPerson(2)->LinkingUnion, 101);
    // Number 16 has a bit width of 5, so generation 5 is the highest.
    EXPECT_EQ(tree.HighestGeneration, 5);
    EXPECT_EQ(project->ProbantID, 1);
    EXPECT_TRUE(host.messages.isEmpty());
    ExpectSoundAncestors(tree, base);

    // Every real ancestor is in the person base once, under its first number.
    EXPECT_EQ(project->Persons.Count(), 10);
    // Each person's recorded number must lead back to a node of the same id, which ties it to its
    // first placing.
    for (int i = 0; i < project->Persons.Count(); ++i)
        EXPECT_EQ(tree.FindPerson(project->Persons.At(i).Numer)->Id, project->Persons.At(i).VxId);
}

TEST_F(Ancestors, OwnAncestorEndsAtTheRepeat)
{
    // In the ancestors book the proband is not in the person base: it is placed once more as
    // its own grandfather, and its parents then repeat.
    ASSERT_EQ(Build(1, "own_ancestor.vx8"), 1);
    // Node 4 is the proband again (id 1). Its parents at 8 and 9 repeat the proband's own parents
    // at 2 and 3.
    EXPECT_EQ(Numbers(), (std::vector<qint64>{1, 2, 3, 4, 5, 8, 9}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 1, 4, -1, -1}));
    EXPECT_EQ(tree.FindPerson(8)->FirstOccurrence, 2);
    EXPECT_EQ(tree.FindPerson(9)->FirstOccurrence, 3);

    // On the poster the proband is registered first, so it repeats at once.
    UseEdition("ostrelle");
    ASSERT_EQ(Build(1, "own_ancestor.vx8"), 1);
    // The poster starts at number 2, and 4 points to the proband's first placing at 1.
    EXPECT_EQ(Numbers(), (std::vector<qint64>{2, 3, 4, 5}));
    EXPECT_EQ(tree.FindPerson(4)->RepeatMark, 1);
    EXPECT_EQ(tree.FindPerson(4)->FirstOccurrence, 1);
    // The poster shows the repeat as the person, marked with its first placing.
    ASSERT_EQ(project->Persons.Count(), 5);
    const ZQ_Osoba* repeat = project->Persons.Find(4, 1);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->VxId, 1);
    EXPECT_EQ(repeat->FirstPlacing, 1);
    // Find takes a number and a person type; the proband's entry is real, so it has no first
    // placing.
    EXPECT_EQ(project->Persons.Find(1, 1)->FirstPlacing, -1);
}

TEST_F(Ancestors, FamilyPosterSharesAncestorsWithTheFirstSide)
{
    UseEdition("ostrelle");
    ASSERT_EQ(Build(2, "cousins.vx8"), 1);
    // The spouse's walk goes on in the same tree and person base.
    BookTreeRequest spouseSide;
    // Reset false keeps the first walk, so persons already placed on Jan's side become repeats on
    // Anna's side. PosterPersonType 2 marks the entries of that side in the base.
    spouseSide.Reset = false;
    spouseSide.DataFile = testsupport::fixture(QStringLiteral("tree/cousins.vx8"));
    spouseSide.ProbandId = 3;
    spouseSide.PosterPersonType = 2;
    ASSERT_EQ(BuildBookTree(host, spouseSide), 1);

    // Jan's side: 10 and 11 are his grandparents 4 and 5; on Anna's side they repeat.
    EXPECT_EQ(Numbers(), (std::vector<qint64>{2, 3, 4, 5, 8, 9, 2, 3, 6, 7}));
    EXPECT_EQ(tree.PersonAt(8)->RepeatMark, 1);
    EXPECT_EQ(tree.PersonAt(8)->FirstOccurrence, 4);
    EXPECT_EQ(tree.PersonAt(9)->FirstOccurrence, 5);
    QList<int> types;
    QList<qint64> firstPlacings;
    for (int i = 0; i < project->Persons.Count(); ++i) {
        types.append(project->Persons.At(i).Type);
        firstPlacings.append(project->Persons.At(i).FirstPlacing);
    }
    // Seven entries come from the first side and five from the spouse's side, whose first entry is
    // Anna (VxId 3).
    EXPECT_EQ(types, (QList<int>{1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    // Only the two repeats carry a first placing: Jan's numbers 4 and 5.
    EXPECT_EQ(firstPlacings, (QList<qint64>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5}));
    EXPECT_EQ(project->Persons.At(7).VxId, 3);
    // Anna's grandparents are Jan's, shown again under her numbers 6 and 7.
    EXPECT_EQ(project->Persons.Find(6, 2)->VxId, project->Persons.Find(4, 1)->VxId);
    EXPECT_EQ(project->Persons.Find(7, 2)->VxId, project->Persons.Find(5, 1)->VxId);
}

TEST_F(Ancestors, PosterPersonsGetACopyOfTheDefaultPhoto)
{
    // The file's contents are never read as a picture; only the copy is checked.
    const ZQ_Osoba* father = PosterFatherWithPhoto(scratch.filePath(QStringLiteral("Portret.JPG")), "not a picture");
    ASSERT_NE(father, nullptr);
    EXPECT_EQ(father->VxId, 2);
    // The copy is named local_ plus the lower-cased file name.
    EXPECT_EQ(father->PhotoPath(true), QStringLiteral("local_portret.jpg"));
    EXPECT_TRUE(QFileInfo::exists(father->PhotoPath(false)));
    // The mother has no default photo, so her path stays empty.
    EXPECT_TRUE(project->Persons.At(2).PhotoPath(true).isEmpty());
}

TEST_F(Ancestors, PosterPersonsGetTheDownloadedCopyOfAnInternetPhoto)
{
    const QString address = QStringLiteral("https://example.org/zdjecia/Portret.JPG");
    base.DownloadFolder = scratch.filePath(QStringLiteral("Download")) + u'/';
    base.LastXmlFile = QStringLiteral("/dane/rodzina.xml");
    // Already fetched in an earlier run: the cached copy is taken without asking.
    const QString cached = UrlCacheFilePath(base.DownloadFolder, base.LastXmlFile, address);
    ASSERT_TRUE(QDir().mkpath(base.DownloadFolder));
    QFile file(cached);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // A null byte array writes nothing at the address itself.
    const ZQ_Osoba* father = PosterFatherWithPhoto(address, QByteArray());
    ASSERT_NE(father, nullptr);
    // The local copy is named after the cached file, lower-cased, with the same local_ prefix.
    EXPECT_EQ(father->PhotoPath(true), QStringLiteral("local_") + QFileInfo(cached).fileName().toLower());
    EXPECT_TRUE(QFileInfo::exists(father->PhotoPath(false)));
}

TEST_F(Ancestors, SiblingsFollowTheProbandInTheUnionsOrder)
{
    project->ProbantAddRodzenstwo = true;
    // Limits the graphic scheme to one generation; the first-page depths checked below depend on
    // it.
    project->PageSchematGraficznyLiczbaPokolen = 1;
    ASSERT_EQ(Build(2, "siblings.vx8", true), 1);
    EXPECT_EQ(project->ProbandAndSiblings, (QList<int>{1, 2, 3}));
    // The proband stays at index 0 even though the union lists child 1 first; the siblings follow
    // in the union's order.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1, 3, 10, 11}));
    for (int i : {1, 2}) {
        EXPECT_EQ(tree.PersonAt(i)->Generation, 1);
        EXPECT_EQ(tree.PersonAt(i)->AncestorNumber, 1);
        EXPECT_EQ(tree.PersonAt(i)->LinkingUnion, -1);
    }
    EXPECT_EQ(tree.FindPerson(1)->Id, 2) << "number 1 is the proband";
    EXPECT_EQ(tree.FirstPageGenerations(), 3) << "a first page that also shows the siblings";
    EXPECT_EQ(project->Persons.Count(), 2) << "siblings are not in the person base";

    project->ProbantAddRodzenstwo = false;
    ASSERT_EQ(Build(2, "siblings.vx8", true), 1);
    EXPECT_EQ(project->ProbandAndSiblings, (QList<int>{2}));
    EXPECT_EQ(Ids(), (std::vector<int>{2, 10, 11}));
    // Without siblings the first page shows one more generation.
    EXPECT_EQ(tree.FirstPageGenerations(), 4);
}

// Data that the Trevmoor reader refuses may still come from elsewhere (a GEDCOM file).
TEST_F(Ancestors, MissingPersonsAndATwiceListedChildInTheData)
{
    AddPerson(1, 1);
    AddPerson(2, 0);
    AddPerson(3, 0);
    // Husband 50 is not in the base, child 3 is listed twice, and child 99 is not in the base.
    AddUnion(101, 50, 2, {1, 3, 3, 99});
    project->ProbantAddRodzenstwo = true;
    ASSERT_EQ(Build(1), 1);
    // The child listed twice is one sibling; the missing child is listed but gets no node.
    EXPECT_EQ(project->ProbandAndSiblings, (QList<int>{1, 3, 99}));
    // Proband 1, sibling 3, a blank father at number 2 (husband 50 is missing), and mother 2 at
    // number 3.
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3, -1, 2}));
    const VX_Osoba* father = tree.FindPerson(2);
    // The blank father keeps the father's sex and the union that links him.
    EXPECT_EQ(father->Sex, 1);
    EXPECT_EQ(father->RepeatMark, 0);
    EXPECT_EQ(father->LinkingUnion, 101);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(Ancestors, SeventyGenerationsStopAtSixtyThreeAndSayWhy)
{
    BuildChain(70);
    ASSERT_EQ(Build(1, "", true), 1);
    // Only the proband and a father and mother for each of generations 2 to 63 are placed; persons
    // 64 to 70 are cut.
    EXPECT_EQ(tree.PersonCount(), 1 + 2 * 62);
    EXPECT_EQ(tree.HighestGeneration, 63);
    const VX_Osoba* top = tree.FindPerson(qint64(1) << 62);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Id, 63);
    // The mother at the top is the wife of person 63's son 62, which is 1062.
    EXPECT_EQ(tree.FindPerson((qint64(1) << 62) + 1)->Id, 1062);
    EXPECT_EQ(host.messages, QStringList{CutMessage()});
    EXPECT_EQ(tree.PageCount(), 31);
    ExpectSoundAncestors(tree, base);

    // A depth limit within 63 generations cuts nothing worth telling.
    host.messages.clear();
    project->DanePrzodkowMaxGeneration = 10;
    ASSERT_EQ(Build(1), 1);
    // A limit of 10 stops the build early, so no line reaches the cap and no message is shown.
    EXPECT_EQ(tree.HighestGeneration, 10);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(Ancestors, CollapsedPedigreeHoldsEveryDistinctAncestorOnce)
{
    // Forty levels stay under the 63 cap, so nothing is cut and every distinct ancestor must
    // appear.
    BuildCollapsedPedigree(40, 4);
    ASSERT_EQ(Build(1), 1);
    EXPECT_TRUE(host.messages.isEmpty());
    const std::set<int> real = ExpectSoundAncestors(tree, base);
    EXPECT_EQ(real, DistinctAncestors(base, 1));
    // The proband is absent both from the base and from the real set, so the counts match.
    EXPECT_EQ(project->Persons.Count(), static_cast<int>(real.size()));
    int repeats = 0;
    // RepeatMark is 0 on real and blank nodes, so the sum counts placeholders.
    for (int i = 0; i < tree.PersonCount(); ++i)
        repeats += tree.PersonAt(i)->RepeatMark;
    EXPECT_GT(repeats, 0);
}

// One case of the blank-filling options.
struct FillCase {
    std::string name;
    // The depth limit; in the cases below, 0 means none.
    int maxGeneration;
    bool align;
    bool addOne;
    int chain;                       // length of the paternal line, 0 for the small family
    // With no options the small family gives {1..5}: node 5 is the blank wife of union 12, the
    // union that has no wife.
    std::vector<qint64> numbers;     // sorted
};

class Filling : public Ancestors, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Filling, PadsTheLinesWithBlankParents)
{
    const FillCase& c = GetParam();
    if (c.chain > 0) {
        BuildChain(c.chain);
    } else {
        // Proband 1 with parents 2 and 3; the father's union names only his father 4.
        for (int id : {1, 2, 4})
            AddPerson(id, 1);
        AddPerson(3, 0);
        AddUnion(11, 2, 3, {1});
        AddUnion(12, 4, -1, {2});
    }
    project->DanePrzodkowMaxGeneration = c.maxGeneration;
    project->DanePrzodkowWyrownajPokolenia = c.align;
    // The option is stored as 0 or 1.
    project->DanePrzodkowAddOneGeneration = c.addOne ? 1 : 0;
    ASSERT_EQ(Build(1), 1);
    EXPECT_EQ(Sorted(Numbers()), c.numbers);
    ExpectSoundAncestors(tree, base);
}

// The numbers of a paternal line: each generation g adds 2^(g-1) and 2^(g-1)+1. Generation 3 gives
// 4 (person 3) and 5 (mother 1002).
std::vector<qint64> ChainNumbers(int generations)
{
    std::vector<qint64> v{1};
    for (int g = 2; g <= generations; ++g) {
        v.push_back(qint64(1) << (g - 1));
        v.push_back((qint64(1) << (g - 1)) + 1);
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Tree, Filling,
    ::testing::Values(FillCase{"NoOptions", 0, false, false, 0, {1, 2, 3, 4, 5}},
                      FillCase{"AlignWithinThree", 3, true, false, 0, OneTo(7)},
                      FillCase{"AddOneGeneration", 0, false, true, 0, OneTo(11)},
                      FillCase{"AlignToTheDeepestLine", 0, true, false, 6, OneTo(63)},
                      FillCase{"NoAlignBeyondTen", 0, true, false, 12, ChainNumbers(12)},
                      FillCase{"LimitOne", 1, true, false, 0, {1}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// The expected node count of each case is a full tree of 2^k - 1 nodes.
struct EmptyBookCase {
    std::string name;
    int generations;
    bool addOne;
    int nodes;
};

class EmptyBook : public Ancestors, public ::testing::WithParamInterface<EmptyBookCase> {};

TEST_P(EmptyBook, HoldsTheTypedProbandAndBlankAncestors)
{
    const EmptyBookCase& c = GetParam();
    project->DanePrzodkowAddOneGeneration = c.addOne ? 1 : 0;
    // The second argument is passed as true here and left out in EveryBuildStartsAfresh.
    ASSERT_EQ(BuildEmptyBook(c.generations, true), 1);
    EXPECT_EQ(Sorted(Numbers()), OneTo(c.nodes));
    EXPECT_TRUE(host.loads.isEmpty()) << "the empty book loads no file";
    const VX_Osoba* proband = tree.FindPerson(1);
    // The proband is the only node with any data: a typed name and male sex. Every other node is a
    // blank whose sex follows its number.
    EXPECT_EQ(proband->Surname, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(proband->Sex, 1);
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba& node = *tree.PersonAt(i);
        EXPECT_EQ(node.Id, -1);
        EXPECT_EQ(node.Generation, GenerationOf(node.AncestorNumber));
        if (node.AncestorNumber > 1) {
            EXPECT_EQ(node.Sex, node.AncestorNumber % 2 == 0 ? 1 : 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tree, EmptyBook,
                         ::testing::Values(EmptyBookCase{"SixGenerations", 6, false, 63},
                                           EmptyBookCase{"TwelveStopAtTen", 12, false, 1023},
                                           EmptyBookCase{"TwelveWithTheAddedGeneration", 12, true, 2047},
                                           EmptyBookCase{"ElevenWithTheAddedGeneration", 11, true, 2047},
                                           EmptyBookCase{"ProbandOnly", 1, false, 1}),
                         [](const ::testing::TestParamInfo<EmptyBookCase>& info) { return info.param.name; });

TEST_F(Ancestors, EveryBuildStartsAfresh)
{
    ASSERT_EQ(Build(1, "cousins.vx8", true), 1);
    const std::vector<qint64> first = Numbers();
    const int pages = tree.PageCount();
    // A second build of the same file gives the same numbers and pages. The base still holds ten
    // persons rather than twenty, so nothing is kept from the first build.
    ASSERT_EQ(Build(1, "cousins.vx8", true), 1);
    EXPECT_EQ(Numbers(), first);
    EXPECT_EQ(tree.PageCount(), pages);
    EXPECT_EQ(project->Persons.Count(), 10);

    ASSERT_EQ(BuildEmptyBook(3), 1);
    // An empty book of three generations holds seven blanks, has no pages and adds no persons.
    EXPECT_EQ(Ids(), (std::vector<int>(7, -1)));
    EXPECT_EQ(tree.PageCount(), 0);
    EXPECT_EQ(project->Persons.Count(), 0);
}

// Slips the reader passes over leave a sound tree: a partner the file lacks is a blank
// ancestor, a child listed twice has its parents once.
TEST_F(Ancestors, AFileWithSlipsStillMakesTheBook)
{
    ASSERT_EQ(Build(1, "missing_parent.vx8"), 1);
    // The father the file lacks is a blank at number 2; the reader records one warning.
    EXPECT_EQ(Ids(), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(base.Warnings.Count, 1);
    ASSERT_EQ(Build(1, "child_twice.vx8"), 1);
    // The child listed twice gets its parents once: father 2 and a blank mother.
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(base.Warnings.Count, 1);
    EXPECT_TRUE(host.messages.isEmpty());
}

struct BadBuildCase {
    std::string name;
    const char* file;
    int proband;
    // When set, the host refuses to load the file.
    bool failLoad;
    const char* messageKey;
};

class BadBuildInput : public Ancestors, public ::testing::WithParamInterface<BadBuildCase> {};

TEST_P(BadBuildInput, StopsWithAMessageAndKeepsTheTree)
{
    const BadBuildCase& c = GetParam();
    // A good build comes first, so that the failed build can be checked for leaving it untouched.
    ASSERT_EQ(Build(1, "cousins.vx8", true), 1);
    const std::vector<int> before = Ids();
    const int pages = tree.PageCount();

    host.failLoad = c.failLoad;
    base.OpenFile.clear(); // the next build reads its file again
    // Each bad build returns -1 and shows exactly one message, looked up by its language key.
    EXPECT_EQ(Build(c.proband, c.file, true), -1);
    EXPECT_EQ(host.messages, QStringList{LangText(c.messageKey)});
    // The tree, pages, persons and proband are all still those of the good build.
    EXPECT_EQ(Ids(), before);
    EXPECT_EQ(tree.PageCount(), pages);
    EXPECT_EQ(project->Persons.Count(), 10);
    EXPECT_EQ(project->ProbantID, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tree, BadBuildInput,
    ::testing::Values(BadBuildCase{"ProbandNotInTheFile", "cousins.vx8", 999, false, "BRAK_DANYCH_PROBANTA_W_PLIKU"},
                      BadBuildCase{"LoadRefused", "cousins.vx8", 1, true, "BLAD_WCZYTANIA_DANYCH"},
                      BadBuildCase{"BrokenFile", "../trevmoor/not_xml.vx8", 1, false, "BLAD_WCZYTANIA_DANYCH"},
                      BadBuildCase{"NoFile", "missing.vx8", 1, false, "BLAD_WCZYTANIA_DANYCH"}),
    [](const ::testing::TestParamInfo<BadBuildCase>& info) { return info.param.name; });

// Public GEDCOM files, read through the GEDCOM reader.
class PublicFiles : public Ancestors {
protected:
    void SetUp() override
    {
        Ancestors::SetUp();
        // Set after the base fixture's SetUp, so base.OpenDataFile reads through this reader.
        gGedcom = &reader;
    }
    void TearDown() override
    {
        // Cleared before the reader member is destroyed, so the global never points to a dead
        // reader.
        gGedcom = nullptr;
        Ancestors::TearDown();
    }
    bool Load(const QString& path)
    {
        return base.OpenDataFile(path, false, QString());
    }
    GED_Gedcom reader;
};

TEST_F(PublicFiles, Royal92KeepsEveryDistinctAncestorOnce)
{
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    ASSERT_TRUE(Load(path)) << qPrintable(base.LastError);
    // Looked up by GEDCOM reference; an id of -1 means the lookup does not use the id.
    const VX_Osoba* victoria = base.FindPerson(-1, QStringLiteral("@I1@"));
    ASSERT_NE(victoria, nullptr);
    BookTreeRequest request;
    request.DataFile = path;
    request.ProbandId = victoria->Id;
    request.ProbandReference = QStringLiteral("@I1@");
    request.Paginate = true;
    ASSERT_EQ(BuildBookTree(host, request), 1);
    // Lines of 80 generations are cut at 63; what stays holds each person once.
    const std::set<int> real = ExpectSoundAncestors(tree, base);
    const std::set<int> distinct = DistinctAncestors(base, victoria->Id);
    // The tree's real ancestors must all be distinct ancestors within the cap. They must equal
    // that set only when no cut message was shown.
    EXPECT_TRUE(std::includes(distinct.begin(), distinct.end(), real.begin(), real.end()));
    if (host.messages.isEmpty()) {
        EXPECT_EQ(real, distinct);
    }
    EXPECT_LE(tree.HighestGeneration, QJ_Tree::MaxAncestorGeneration);
}

TEST_F(PublicFiles, QueenWithoutALimitStopsAtSixtyThree)
{
    LM_REQUIRE_SHARED_FILE(path, "Queen.ged");
    ASSERT_TRUE(Load(path)) << qPrintable(base.LastError);
    // The person with the longest line of ancestors, counted without loops.
    std::unordered_map<int, int> depth;
    // Memoized depth of a person's longest line of ancestors, counting the person.
    std::function<int(int)> depthOf = [&](int id) -> int {
        const auto known = depth.find(id);
        if (known != depth.end())
            return known->second;
        // Marking the person before recursing makes a loop back to them return 1 instead of
        // recursing forever.
        depth[id] = 1; // a loop counts as the end of the line
        int deepest = 0;
        if (const VX_Rodzina* family = base.FindParentsFamily(id)) {
            for (int parent : {family->Husband, family->Wife}) {
                if (base.FindPerson(parent))
                    deepest = std::max(deepest, depthOf(parent));
            }
        }
        // A person without parents in the base gets 1; otherwise the deepest parent plus one.
        return depth[id] = deepest + 1;
    };
    int proband = -1;
    for (int i = 0; i < base.PersonCount(); ++i) {
        const int id = base.PersonAt(i).Id;
        // Keeps the first person of the deepest line found.
        if (proband == -1 || depthOf(id) > depthOf(proband))
            proband = id;
    }
    // The line must go past 63 generations so that the cut is exercised.
    ASSERT_GT(depthOf(proband), QJ_Tree::MaxAncestorGeneration);

    BookTreeRequest request;
    request.DataFile = path;
    request.ProbandId = proband;
    request.Paginate = true;
    ASSERT_EQ(BuildBookTree(host, request), 1);
    // The tree reaches the cap exactly and reports the cut once.
    EXPECT_EQ(tree.HighestGeneration, QJ_Tree::MaxAncestorGeneration);
    EXPECT_EQ(host.messages, QStringList{CutMessage()});
    const std::set<int> real = ExpectSoundAncestors(tree, base);
    const std::set<int> distinct = DistinctAncestors(base, proband);
    EXPECT_TRUE(std::includes(distinct.begin(), distinct.end(), real.begin(), real.end()));
}

} // namespace
