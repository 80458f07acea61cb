#include "TreeTestSupport.h"

#include "foundation/LangManager.h"

#include <string>

namespace {

using treetest::TreeFixture;

struct UnionSpec {
    int id;
    int wife;                        // 77 names nobody
    QList<int> children;
};

// The proband 1 and the wives 2 ("Anna Lis") and 3 ("Maria Kos"); children 5 and 6.
class UnionQuestions : public TreeFixture {
protected:
    void MakeFamily(const QList<UnionSpec>& unions)
    {
        AddPerson(1, 1, "Piotr", "Sowa");
        AddPerson(2, 0, "Anna", "Lis");
        AddPerson(3, 0, "Maria", "Kos");
        AddPerson(5);
        AddPerson(6);
        for (const UnionSpec& u : unions) {
            VX_Rodzina f;
            f.Id = u.id;
            f.Husband = 1;
            f.Wife = u.wife;
            f.Children = u.children;
            base.AddFamily(f);
            base.FindPerson(1)->AddFamily(u.id);
        }
        project->ProbantID = 1;
    }

    QStringList Texts(int question = 0) const
    {
        QStringList texts;
        for (const UnionChoiceEntry& e : host.asked.at(question).entries)
            texts.append(e.Text);
        return texts;
    }
};

struct CoupleCase {
    std::string name;
    const char* edition;
    bool familyMode;
    QList<UnionSpec> unions;
    int previous;
    QList<int> answers;
    int result;
    int chosenUnion;
    int spouse;
    QStringList shown;               // the dialog's entries, empty when it is not shown
    int defaultEntry;
};

class CheckMarriage : public UnionQuestions, public ::testing::WithParamInterface<CoupleCase> {};

TEST_P(CheckMarriage, ChoosesTheCouplesUnion)
{
    const CoupleCase& c = GetParam();
    UseEdition(c.edition);
    MakeFamily(c.unions);
    project->ProbanKsiegaMalzenska = c.familyMode;
    project->ProbandUnionId = c.previous;
    host.answers = c.answers;

    EXPECT_EQ(CheckMarriageBook(host), c.result);
    EXPECT_EQ(project->ProbandUnionId, c.chosenUnion);
    EXPECT_EQ(project->ProbandSpouseId, c.spouse);
    if (c.shown.isEmpty()) {
        EXPECT_TRUE(host.asked.isEmpty());
    } else {
        ASSERT_EQ(host.asked.size(), 1);
        EXPECT_EQ(host.asked.at(0).kind, UnionQuestion::Couple);
        EXPECT_EQ(Texts(), c.shown);
        EXPECT_EQ(host.asked.at(0).defaultEntry, c.defaultEntry);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tree, CheckMarriage,
    ::testing::Values(
        CoupleCase{"OneUnionKnownSpouse", "fenwarden", true, {{10, 2, {}}}, -1, {}, 1, 10, 2, {}, 0},
        CoupleCase{"OneUnionWithoutSpouse", "fenwarden", true, {{10, -1, {}}}, -1, {}, 0, 10, -1, {}, 0},
        // A partner the database does not hold makes no couple.
        CoupleCase{"OneUnionSpouseMissing", "fenwarden", true, {{10, 77, {}}}, -1, {}, 0, 10, -1, {}, 0},
        CoupleCase{"OnlyOneKnownSpouseOfThree", "ostrelle", true, {{10, -1, {}}, {11, 3, {}}, {12, 77, {}}}, -1, {},
                   1, 11, 3, {}, 0},
        CoupleCase{"PreviousChoiceIsTheDefault", "fenwarden", true, {{10, 2, {}}, {11, 3, {}}}, 11, {}, 1, 11, 3,
                   {"Anna Lis", "Maria Kos"}, 1},
        CoupleCase{"ChosenInTheDialog", "fenwarden", true, {{10, 2, {}}, {11, 3, {}}}, -1, {0}, 1, 10, 2,
                   {"Anna Lis", "Maria Kos"}, 0},
        CoupleCase{"Cancelled", "fenwarden", true, {{10, 2, {}}, {11, 3, {}}}, 11, {-1}, -1, -1, -1,
                   {"Anna Lis", "Maria Kos"}, 1},
        CoupleCase{"NoUsableUnion", "fenwarden", true, {{10, -1, {}}, {11, 77, {}}}, 10, {}, 0, -1, -1, {}, 0},
        CoupleCase{"NoUnions", "fenwarden", true, {}, -1, {}, 0, -1, -1, {}, 0},
        CoupleCase{"NotFamilyMode", "fenwarden", false, {{10, 2, {}}, {11, 3, {}}}, -1, {}, 1, -1, -1, {}, 0},
        CoupleCase{"EditionJW", "lindmarrow", true, {{10, 2, {}}, {11, 3, {}}}, -1, {}, 1, -1, -1, {}, 0}),
    [](const ::testing::TestParamInfo<CoupleCase>& info) { return info.param.name; });

TEST_F(UnionQuestions, CheckMarriageWithoutTheProband)
{
    UseEdition("fenwarden");
    project->ProbanKsiegaMalzenska = true;
    project->ProbantID = 99;
    EXPECT_EQ(CheckMarriageBook(host), 0);
}

struct ChildrenCase {
    std::string name;
    const char* edition;
    bool familyMode;
    QList<UnionSpec> unions;
    QList<int> answers;
    int result;
    QList<int> unionsWithChildren;
    QStringList shown;
};

class ProbandChildren : public UnionQuestions, public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(ProbandChildren, AsksFromWhichUnionTheChildrenCome)
{
    const ChildrenCase& c = GetParam();
    UseEdition(c.edition);
    MakeFamily(c.unions);
    project->ProbanKsiegaMalzenska = c.familyMode;
    project->ProbandUnionId = 10;
    host.answers = c.answers;

    QList<VX_Rodzina*> withChildren{base.FindFamily(10)};
    EXPECT_EQ(ChooseProbandUnion(host, withChildren), c.result);
    QList<int> ids;
    for (const VX_Rodzina* f : withChildren)
        ids.append(f->Id);
    EXPECT_EQ(ids, c.unionsWithChildren);
    if (c.shown.isEmpty()) {
        EXPECT_TRUE(host.asked.isEmpty());
    } else {
        ASSERT_EQ(host.asked.size(), 1);
        EXPECT_EQ(host.asked.at(0).kind, UnionQuestion::ProbandChildren);
        EXPECT_EQ(Texts(), c.shown);
        EXPECT_EQ(host.asked.at(0).defaultEntry, c.shown.size() - 1) << "the last entry is the default";
        EXPECT_EQ(project->ProbandUnionId, -1);
    }
}

const QString kWithout = QStringLiteral("Projekt bez dzieci probanta");
const QString kAll = QStringLiteral("Pokaż dzieci ze wszystkich związków");

INSTANTIATE_TEST_SUITE_P(
    Tree, ProbandChildren,
    ::testing::Values(
        ChildrenCase{"OneUnionDefaultIsWithout", "ostrelle", false, {{10, 2, {5}}, {11, 3, {}}}, {}, -1, {10},
                     {"Anna Lis", kWithout}},
        ChildrenCase{"OneUnionChosen", "ostrelle", false, {{10, 2, {5}}}, {0}, 10, {10}, {"Anna Lis", kWithout}},
        ChildrenCase{"AllChildren", "ostrelle", false, {{10, 2, {5}}, {11, 77, {6}}}, {2}, -10, {10, 11},
                     {"Anna Lis", "N.N.", kAll, kWithout}},
        ChildrenCase{"SecondUnion", "ostrelle", false, {{10, 2, {5}}, {11, -1, {6}}}, {1}, 11, {10, 11},
                     {"Anna Lis", "N.N.", kAll, kWithout}},
        ChildrenCase{"Cancelled", "ostrelle", false, {{10, 2, {5}}}, {-1}, -1, {10}, {"Anna Lis", kWithout}},
        ChildrenCase{"NoChildren", "ostrelle", false, {{10, 2, {}}, {11, 3, {}}}, {}, -1, {}, {}},
        ChildrenCase{"FamilyPoster", "ostrelle", true, {{10, 2, {5}}}, {}, -1, {}, {}},
        ChildrenCase{"DescendantsBook", "fenwarden", false, {{10, 2, {5}}}, {}, -1, {}, {}}),
    [](const ::testing::TestParamInfo<ChildrenCase>& info) { return info.param.name; });

} // namespace
