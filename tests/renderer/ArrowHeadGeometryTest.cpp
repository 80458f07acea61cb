// The outline of a connector with its arrow heads, as a pure function of its inputs.
#include "renderer/ArrowHeadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ArrowCase {
    const char* name;
    bool forwardBarbs;
    double w;
    double x1, y1, x2, y2;
    ArrowHeads heads;
    std::array<QPointF, 11> points;
    QPointF startOffset;
    QPointF endOffset;
};

// The nudge of an end point by 0.001 is within the tolerance, except where a row shows it.
constexpr double kTolerance = 1.5e-3;

class ArrowHeadGeometryTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowHeadGeometryTest, ElevenPointsAndTwoOffsets)
{
    const ArrowCase& c = GetParam();
    const ArrowOutline outline = ArrowHeadGeometry(c.forwardBarbs, c.w, c.x1, c.y1, c.x2, c.y2, c.heads);
    for (size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_NEAR(outline.Points[i].x(), c.points[i].x(), kTolerance) << "P" << i;
        EXPECT_NEAR(outline.Points[i].y(), c.points[i].y(), kTolerance) << "P" << i;
    }
    EXPECT_NEAR(outline.StartOffset.x(), c.startOffset.x(), kTolerance);
    EXPECT_NEAR(outline.StartOffset.y(), c.startOffset.y(), kTolerance);
    EXPECT_NEAR(outline.EndOffset.x(), c.endOffset.x(), kTolerance);
    EXPECT_NEAR(outline.EndOffset.y(), c.endOffset.y(), kTolerance);
}

// A connector 2 points wide from (0, 0) to (100, 0): heads 6 long, spread 3 to each side;
// its end is nudged to y 0.001.
const double s = 1.0 / std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(
    Inputs, ArrowHeadGeometryTest,
    ::testing::Values(
        ArrowCase{"NoHeadsIsARectangle", true, 2.0, 0, 0, 100, 0, {false, false, false},
                  {{{0, 0}, {0, -1}, {6, -1}, {94, -1}, {100, -1}, {100, 0}, {100, 1}, {94, 1}, {6, 1},
                    {0, 1}, {0, 0}}},
                  {6, 0}, {-6, 0}},
        ArrowCase{"ForwardBarbsSitAheadOfTheShoulders", true, 2.0, 0, 0, 100, 0, {false, true, true},
                  {{{0, 0}, {5, -3}, {6, -1}, {94, -1}, {95, -3}, {100, 0}, {95, 3}, {94, 1}, {6, 1},
                    {5, 3}, {0, 0}}},
                  {6, 0}, {-6, 0}},
        ArrowCase{"GradientBarbsSitBehindTheShoulders", true, 2.0, 0, 0, 100, 0, {true, true, true},
                  {{{0, 0}, {6.6, -3}, {6, -1}, {94, -1}, {93.4, -3}, {100, 0}, {93.4, 3}, {94, 1},
                    {6, 1}, {6.6, 3}, {0, 0}}},
                  {6, 0}, {-6, 0}},
        ArrowCase{"BarbsLevelWithoutForwardBarbsEndOnly", false, 2.0, 0, 0, 100, 0, {false, false, true},
                  {{{0, 0}, {0, -1}, {6, -1}, {94, -1}, {94, -3}, {100, 0}, {94, 3}, {94, 1}, {6, 1},
                    {0, 1}, {0, 0}}},
                  {6, 0}, {-6, 0}},
        ArrowCase{"VerticalConnectorLeansByTheNudge", true, 2.0, 10, 0, 10, 100, {false, false, false},
                  {{{10, 0}, {11, 0}, {11, 6}, {11, 94}, {11, 100}, {10.001, 100}, {9, 100}, {9, 94},
                    {9, 6}, {9, 0}, {10, 0}}},
                  {0, 6}, {0, -6}},
        ArrowCase{"NoLengthTakesTheNudgeDirection", true, 2.0, 5, 5, 5, 5, {false, false, false},
                  {{{5, 5}, {5 + s, 5 - s}, {5 + 7 * s, 5 + 5 * s}, {5 - 5 * s, 5 - 7 * s},
                    {5 + s, 5 - s}, {5.001, 5.001}, {5 - s, 5 + s}, {5 - 7 * s, 5 - 5 * s},
                    {5 + 5 * s, 5 + 7 * s}, {5 - s, 5 + s}, {5, 5}}},
                  {6 * s, 6 * s}, {-6 * s, -6 * s}},
        ArrowCase{"WidthZeroPutsEveryPointOnTheLine", true, 0.0, 0, 0, 100, 0, {false, true, true},
                  {{{0, 0}, {0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {0, 0},
                    {0, 0}, {0, 0}}},
                  {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

} // namespace
