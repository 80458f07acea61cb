// Page set-up: book pages, the poster's widened page and its fit onto a plotter roll, and
// page sizes that a PDF cannot hold.
#include "RendererFixture.h"

#include "renderer/PageSetup.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

// An empty subclass, so the plain tests of this file share RendererFixture's draw context and
// project under one suite name.
class PageSetupTest : public RendererFixture {};

TEST_F(PageSetupTest, BookPageTakesTheProjectsSizeInPoints)
{
    SetUpA4Page();
    // 595.28 and 841.89 points are 21 cm and 29.7 cm at 72 points to the inch (21 / 2.54 × 72 =
    // 595.2756); the 0.005 tolerance absorbs the rounding to two places.
    EXPECT_NEAR(draw.PageWidth, 595.28, 0.005);
    EXPECT_NEAR(draw.PageHeight, 841.89, 0.005);
    EXPECT_DOUBLE_EQ(Doc().PageWidth(), draw.PageWidth);
    // A book page is not widened, so both extras stay zero.
    EXPECT_DOUBLE_EQ(draw.ExtraWidth, 0.0);
    EXPECT_DOUBLE_EQ(draw.ExtraHeight, 0.0);
}

// One row of the page-size table: the project's size in cm, the scale passed to SetupPage, and the
// page it must produce in points.
struct SizeCase {
    const char* name;
    double width;   // cm
    double height;
    double scale;
    double expectedWidth;  // points
    double expectedHeight;
};

class PageSizeTest : public RendererFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PageSizeTest, SizesAPdfCannotHoldBecomeOnesItCan)
{
    const SizeCase& c = GetParam();
    project->Szerokosc = c.width;
    project->Wysokosc = c.height;
    ASSERT_TRUE(SetupPage(draw, c.scale));
    EXPECT_NEAR(draw.PageWidth, c.expectedWidth, 0.01);
    EXPECT_NEAR(draw.PageHeight, c.expectedHeight, 0.01);
}

// At scale 0.5 an A4 project yields twice 595.28 × 841.89, so the size is divided by the scale. A
// zero width or a negative height is replaced by A4's side while the other side is kept (20 cm →
// 566.93, 10 cm → 283.46). A 600 cm side is cut to 14400 points, which is 200 inches at 72 points
// each. A zero scale gives the same page as scale 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PageSizeTest,
    ::testing::Values(SizeCase{"HalfScale", 21.0, 29.7, 0.5, 1190.55, 1683.78},
                      SizeCase{"ZeroWidthIsA4s", 0.0, 20.0, 1.0, 595.28, 566.93},
                      SizeCase{"NegativeHeightIsA4s", 10.0, -5.0, 1.0, 283.46, 841.89},
                      SizeCase{"LongerThan200InchesIsCut", 21.0, 600.0, 1.0, 595.28, 14400.0},
                      SizeCase{"ZeroScaleCountsAsOne", 21.0, 29.7, 0.0, 595.28, 841.89}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// One plotter-roll row: the poster's outer frame in cm, whether any roll takes it, and the
// expected page in cm with its print length.
struct RollCase {
    const char* name;
    double frameWidth; // cm, the poster's outer frame
    double frameHeight;
    bool fits;
    double pageWidth;  // cm
    double pageHeight;
    double printLength;
};

class PlotterRollTest : public RendererFixture, public ::testing::WithParamInterface<RollCase> {};

TEST_P(PlotterRollTest, FirstRollThatTakesTheSheetWins)
{
    const RollCase& c = GetParam();
    UseEdition("ostrelle");
    project->FrameOutW = c.frameWidth;
    project->FrameOutH = c.frameHeight;
    // Taken before the call, so that a sheet no roll takes can be checked to leave the document's
    // page unchanged.
    const double before = Doc().PageWidth();
    ASSERT_EQ(SetupPage(draw, kPosterRollScale), c.fits);
    if (!c.fits) {
        EXPECT_DOUBLE_EQ(Doc().PageWidth(), before) << "the page is left as it was";
        return;
    }
    EXPECT_NEAR(draw.UnitsToCm(Doc().PageWidth()), c.pageWidth, 1e-9);
    EXPECT_NEAR(draw.UnitsToCm(Doc().PageHeight()), c.pageHeight, 1e-9);
    EXPECT_NEAR(draw.PrintLength, c.printLength, 1e-9);
}

// Rolls 42, 84.1 and 91.4 cm wide appear here. A 30 × 40 frame puts its height across the 42 cm
// roll even though its width would fit too, so the page becomes 30 × 42 and the print length is
// the width. A 100 × 70 frame skips 42 for 84.1. An 84.1 × 120 frame fits only with its width
// across, so the length becomes its height, 120. A 100 × 95 frame has no side that fits 91.4, and
// the call fails.
INSTANTIATE_TEST_SUITE_P(Rolls, PlotterRollTest,
                         ::testing::Values(RollCase{"HeightAcross42", 30, 40, true, 30, 42, 30},
                                           RollCase{"WidthAcross42", 60, 40, true, 60, 42, 60},
                                           RollCase{"SecondRoll", 100, 70, true, 100, 84.1, 100},
                                           RollCase{"WidthMatchesTheRoll", 84.1, 120, true, 84.1, 120, 120},
                                           RollCase{"WidestRoll", 100, 91, true, 100, 91.4, 100},
                                           RollCase{"NoRoll", 100, 95, false, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

// With the fit marked as already done, the call reports success and touches neither the sizes
// passed by reference nor the print length.
TEST_F(PageSetupTest, RollFitAlreadyDoneChangesNothing)
{
    double width = 10;
    double height = 20;
    draw.PrintLength = 5;
    EXPECT_TRUE(FitToPlotterRoll(draw, true, 42.0, width, height));
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(draw.PrintLength, 5);
}

TEST_F(PageSetupTest, PosterAtItsOuterFrameSize)
{
    UseEdition("ostrelle");
    project->FrameOutW = 50;
    project->FrameOutH = 70;
    ASSERT_TRUE(SetupPage(draw, kPosterOuterFrameScale));
    EXPECT_NEAR(draw.UnitsToCm(Doc().PageWidth()), 50, 1e-9);
    EXPECT_NEAR(draw.UnitsToCm(Doc().PageHeight()), 70, 1e-9);
}

TEST_F(PageSetupTest, PosterPageTakesTheInnerFramesProportions)
{
    SetUpWidenedPoster();
    EXPECT_NEAR(draw.UnitsToCm(draw.PageWidth), 40, 1e-9);
    EXPECT_NEAR(draw.UnitsToCm(draw.PageHeight), 20, 1e-9);
    // The extras are compared as they stand, in cm, while the page sizes go through UnitsToCm.
    EXPECT_NEAR(draw.ExtraWidth, 6, 1e-9) << "4 cm less than it was widened";
    EXPECT_DOUBLE_EQ(draw.ExtraHeight, 0);

    // An inner frame taller than wide moves the growth to the height, and the width extra falls
    // back to zero.
    project->FrameInW = 20;
    project->FrameInH = 30;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    EXPECT_NEAR(draw.UnitsToCm(draw.PageHeight), 45, 1e-9);
    EXPECT_NEAR(draw.ExtraHeight, 21, 1e-9);
    EXPECT_DOUBLE_EQ(draw.ExtraWidth, 0);
}

// Worked out ahead, without a document, the poster's page is the one set up for it: widened,
// heightened, as it is for a frame of its own proportions and for a frame not given.
TEST_F(PageSetupTest, PosterPageSizeIsThePageSetUp)
{
    UseEdition("ostrelle");
    project->Szerokosc = 30;
    project->Wysokosc = 20;
    // 60 × 30 is wider than the 30 × 20 project's 3 : 2 proportion, 20 × 30 is taller, 15 × 10
    // matches it, and 0 × 0 gives no frame. The frame's width in the message tells which one
    // failed.
    for (const QSizeF frame : {QSizeF(60, 30), QSizeF(20, 30), QSizeF(15, 10), QSizeF(0, 0)}) {
        project->FrameInW = frame.width();
        project->FrameInH = frame.height();
        const QSizeF ahead = PosterPageSize(draw);
        ASSERT_TRUE(SetupPage(draw, 1.0));
        EXPECT_DOUBLE_EQ(ahead.width(), Doc().PageWidth()) << frame.width();
        EXPECT_DOUBLE_EQ(ahead.height(), Doc().PageHeight()) << frame.width();
    }
}

} // namespace
