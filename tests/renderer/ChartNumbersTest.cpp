// Ancestor numbers on chart pages and the generation captions.
#include "common/ScopedLanguage.h"
#include "genealogy/Qjtree.h"
#include "renderer/ChartNumbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

struct RangeCase {
    const char* name;
    QJ_Page page;
    qint64 number;
    bool onPage;
};

class AncestorRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AncestorRangeTest, FatherLineReachesTheTopRow)
{
    const RangeCase& c = GetParam();
    EXPECT_EQ(AncestorNumberInRange(c.page, c.number), c.onPage);
}

const QJ_Page kRootedAt2{2, 8, 11, false};
const QJ_Page kDeepTopRow{1, kMax / 2 + 1, kMax, false};

INSTANTIATE_TEST_SUITE_P(
    Numbers, AncestorRangeTest,
    ::testing::Values(RangeCase{"Root", kRootedAt2, 2, true}, RangeCase{"ThroughTheFather", kRootedAt2, 5, true},
                      RangeCase{"TopRow", kRootedAt2, 9, true}, RangeCase{"OtherSide", kRootedAt2, 3, false},
                      RangeCase{"FatherLineLeavesTheRow", kRootedAt2, 6, false},
                      RangeCase{"MotherLineLeavesTheRow", kRootedAt2, 7, false},
                      RangeCase{"AboveTheTopRow", kRootedAt2, 12, false},
                      RangeCase{"BelowTheRoot", kRootedAt2, 1, false}, RangeCase{"Zero", kRootedAt2, 0, false},
                      RangeCase{"Negative", kRootedAt2, -5, false},
                      RangeCase{"DeepestRowReached", kDeepTopRow, (kMax / 2 + 1) / 4, true},
                      RangeCase{"DoublingWouldOverflow", {1, kMax, kMax, false}, kMax / 2 + 1, false},
                      RangeCase{"LargestNumber", kDeepTopRow, kMax, true}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

struct CaptionCase {
    const char* name;
    int generation;
    qint64 number;
    const char* key; // empty: no caption
};

class GenerationCaptionTest : public ::testing::TestWithParam<CaptionCase> {
protected:
    testsupport::ScopedLanguage language;
};

TEST_P(GenerationCaptionTest, CaptionByGenerationAndSide)
{
    const CaptionCase& c = GetParam();
    const QString expected = *c.key ? u'(' + LangText(c.key) + u')' : QString();
    EXPECT_EQ(GenerationCaption(c.generation, c.number), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, GenerationCaptionTest,
    ::testing::Values(CaptionCase{"Proband", 1, 1, "LABEL_PROBANT"},
                      CaptionCase{"Sibling", 1, 2, "LABEL_RODZENSTWO_PROBANT"},
                      CaptionCase{"Parents", 2, 3, "LABEL_RODZICE"},
                      CaptionCase{"FathersParents", 3, 5, "LABEL_DZIADKOWIE_OJCA"},
                      CaptionCase{"MothersParents", 3, 6, "LABEL_DZIADKOWIE_MATKI"},
                      CaptionCase{"GrandparentsOtherwise", 3, 9, "LABEL_DZIADKOWIE"},
                      CaptionCase{"FathersGrandparents", 4, 11, "LABEL_PRADZIADKOWIE_OJCA"},
                      CaptionCase{"MothersGrandparents", 4, 12, "LABEL_PRADZIADKOWIE_MATKI"},
                      CaptionCase{"GreatGrandparentsOtherwise", 4, 16, "LABEL_PRADZIADKOWIE"},
                      CaptionCase{"OlderGenerations", 5, 16, ""}, CaptionCase{"NoGeneration", 0, 1, ""}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST(GenerationCaptionCharacters, HoldEveryCaptionsCharacters)
{
    testsupport::ScopedLanguage language;
    const QString all = GenerationCaption(kAllCaptionCharacters, -1);
    for (int generation = 1; generation <= 4; ++generation) {
        for (qint64 number = 1; number < 32; ++number) {
            for (const QChar c : GenerationCaption(generation, number))
                EXPECT_TRUE(all.contains(c)) << generation << " " << number;
        }
    }
    EXPECT_TRUE(all.contains(LangText("LABEL_POKOLENIE").toUpper()));
}

} // namespace
