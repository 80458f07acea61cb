// Page flow: when a block needs a new page, and what the new page gets.
#include "RendererFixture.h"

#include "renderer/PageFlow.h"
#include "renderer/PageSetup.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

// Every test starts on the A4 page with a 2 cm bottom margin, 56.69 points. Tlo.Type is set to 0
// before the page is set up.
class PageFlowTest : public RendererFixture {
protected:
    void SetUp() override
    {
        project->PageMarginBottom = 2.0;
        project->Tlo.Type = 0;
        SetUpA4Page();
    }

    // Collects the first line of each text op on a page in drawing order, so tests can check both
    // the texts and the order of the footer and header.
    std::vector<QString> TextsOf(int page) const
    {
        std::vector<QString> texts;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page))
            texts.push_back(op->Lines.front().Text);
        return texts;
    }
};

// A negative needed value is millimetres and takes the NewPageIfNeeded path. A positive one is
// points and goes to NewPageAt.
struct BreakCase {
    const char* name;
    double y;
    double needed; // points; negative: millimetres through NewPageIfNeeded
    bool newPage;
    bool fromEnd = false; // y counts from where the block would end on the bottom margin
};

class PageBreakTest : public PageFlowTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PageBreakTest, ANewPageExactlyWhenTheBlockPassesTheBottomMargin)
{
    const BreakCase& c = GetParam();
    // PageBreakNeeded always gets points, whichever call is tested next.
    const double needed = c.needed < 0 ? draw.MmToUnits(-c.needed) : c.needed;
    // With fromEnd, a c.y of 0 makes the block end exactly on the bottom margin. For needed = 20
    // that is y = 841.89 - (56.69 + 20) = 765.20.
    const double y = c.fromEnd ? draw.PageHeight - (draw.CmToUnits(2.0) + needed) + c.y : c.y;
    // PageBreakNeeded only answers; the page count stays 1. The adding call must then agree with
    // that answer.
    EXPECT_EQ(draw.PageBreakNeeded(y, needed), c.newPage);
    EXPECT_EQ(Doc().PageCount(), 1) << "the question adds no page";
    const bool added = c.needed < 0 ? draw.NewPageIfNeeded(y, -c.needed, false, false)
                                    : draw.NewPageAt(y, needed, false, false, false, false);
    EXPECT_EQ(added, c.newPage);
    EXPECT_EQ(Doc().PageCount(), c.newPage ? 2 : 1);
}

// A4 is 841.89 points high; the bottom margin of 2 cm is 56.69 points.
INSTANTIATE_TEST_SUITE_P(
    Positions, PageBreakTest,
    ::testing::Values(BreakCase{"FitsAbove", 700, -10, false}, BreakCase{"PassesTheMargin", 760, -10, true},
                      BreakCase{"EndsOnTheMargin", 0, 20, false, true},
                      BreakCase{"EndsJustBelowTheMargin", 0.01, 20, true, true},
                      BreakCase{"PageHeightForcesAPage", 841.8897637795276, -100, true},
                      BreakCase{"NothingNeededAtTheTop", 0, 0, false}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    double y;       // points below the continuation top
    double height;  // points; negative: the page's whole room and this much more
    bool newPage;
};

class PlaceBlockTest : public PageFlowTest, public ::testing::WithParamInterface<PlaceCase> {};

// A negative height means RoomBelow(top) plus 50 points, so no page could hold the block.
TEST_P(PlaceBlockTest, ABlockStaysMovesOnOrBeginsItsOwnPageWhenTallerThanAPage)
{
    const PlaceCase& c = GetParam();
    const double top = 100.0;
    const double height = c.height < 0 ? RoomBelow(draw, top) - c.height : c.height;
    double placed = top + c.y;
    // After a new page, placed must be back at the continuation top. Otherwise it is unchanged.
    EXPECT_EQ(PlaceBlock(draw, placed, height, top), c.newPage);
    EXPECT_EQ(Doc().PageCount(), c.newPage ? 2 : 1);
    EXPECT_DOUBLE_EQ(placed, c.newPage ? top : top + c.y);
}

// From a top of 100 points an A4 page with a 2 cm bottom margin has 685.2 points of room.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PlaceBlockTest,
    ::testing::Values(PlaceCase{"FitsWhereItIs", 400, 200, false}, PlaceCase{"MovesToTheNextPage", 600, 200, true},
                      PlaceCase{"TallerThanAPageAtTheTopStays", 0, -50, false},
                      PlaceCase{"TallerThanAPageBelowTheTopBeginsOne", 200, -50, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// ForcedPage adds page 2 on the first pass and page 3 on the second. The left and right margins
// swap between them, so page 3 has 1 cm on the left and 3 cm on the right.
TEST_F(PageFlowTest, PrintableBoxFollowsTheMarginsOfTwoSidedPages)
{
    project->WydrukDwustronny = true;
    project->PageMarginLeft = 3.0;
    project->PageMarginRight = 1.0;
    project->PageMarginTop = 1.5;
    for (int page = 2; page <= 3; ++page) {
        ForcedPage(draw, true);
        const QRectF box = PrintableBox(draw);
        EXPECT_NEAR(box.left(), draw.CmToUnits(page == 2 ? 3.0 : 1.0), 1e-9) << page;
        EXPECT_NEAR(box.right(), draw.PageWidth - draw.CmToUnits(page == 2 ? 1.0 : 3.0), 1e-9) << page;
        EXPECT_NEAR(box.top(), draw.CmToUnits(1.5), 1e-9);
        EXPECT_NEAR(box.bottom(), draw.PageHeight - draw.CmToUnits(2.0), 1e-9);
        // the page's furniture comes first, as one saved-state group
        const PdfOpList* ops = Doc().PageOps(page);
        ASSERT_TRUE(ops && !ops->Ops.empty());
        EXPECT_TRUE(std::holds_alternative<PdfSaveOp>(ops->Ops.front()));
        EXPECT_TRUE(std::holds_alternative<PdfRestoreOp>(ops->Ops.back()));
    }
}

// FrontPages is 1. The first call, with both flags false, gives page 2 with no texts; the second
// gives page 3 with the footer and header. #NR_STRONY# becomes the printed number 1 there. The
// first path is the background fill, and the second is the footer line along the bottom margin
// between the side margins.
TEST_F(PageFlowTest, NewPageGetsBackgroundThenFooterThenHeaderWithItsPrintedNumber)
{
    project->Tlo.ColorFrom = RgbColour(250, 250, 240);
    project->Footer1Text = QStringLiteral("stopka");
    project->Footer2Text = QStringLiteral("s. #NR_STRONY#");
    project->HeaderText = QStringLiteral("nagłówek #NR_STRONY#");
    draw.FrontPages = 1;
    ASSERT_TRUE(draw.NewPageIfNeeded(draw.PageHeight, 100, false, false));
    ASSERT_TRUE(draw.NewPageIfNeeded(draw.PageHeight, 100, true, true));
    EXPECT_EQ(Doc().PageCount(), 3);
    EXPECT_EQ(draw.PrintedPageNumber(), 1);
    EXPECT_TRUE(TextsOf(2).empty());
    EXPECT_EQ(TextsOf(3), (std::vector<QString>{QStringLiteral("stopka"), QStringLiteral("s. 1"),
                                                  QStringLiteral("nagłówek 1")}));
    const auto paths = OpsOf<PdfPathOp>(3);
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0]->Fill->Color, QColor(250, 250, 240)) << "the background first";
    const double bottom = draw.PageHeight - draw.CmToUnits(project->PageMarginBottom);
    EXPECT_DOUBLE_EQ(paths[1]->Path.boundingRect().top(), bottom) << "then the footer line";
    EXPECT_DOUBLE_EQ(paths[1]->Path.boundingRect().left(), draw.LeftMargin());
    EXPECT_DOUBLE_EQ(paths[1]->Path.boundingRect().right(), draw.PageWidth - draw.RightMargin());
    EXPECT_EQ(draw.PageInSection, 0);
}

// With HeaderLineStyle 0, each page must hold exactly three paths. The second and third must begin
// at that page's left margin: 3 cm on page 2 and 1 cm on page 3.
TEST_F(PageFlowTest, FooterAndHeaderFollowTheMarginsOfTwoSidedPages)
{
    project->WydrukDwustronny = true;
    project->PageMarginLeft = 3.0;
    project->PageMarginRight = 1.0;
    project->HeaderLineStyle = 0;
    for (int page = 2; page <= 3; ++page) {
        ASSERT_TRUE(draw.NewPageIfNeeded(draw.PageHeight, 100, true, true));
        const auto paths = OpsOf<PdfPathOp>(page);
        ASSERT_EQ(paths.size(), 3u);
        const double left = draw.CmToUnits(page == 2 ? 3.0 : 1.0);
        for (size_t line = 1; line < 3; ++line)
            EXPECT_NEAR(paths[line]->Path.boundingRect().left(), left, 1e-9) << page;
    }
}

// The font, text size, line width and green fill set before the new page must all still apply to a
// box drawn after its background of type 1, and the box must carry no shader.
TEST_F(PageFlowTest, TheCallersDrawingStateSurvivesTheNewPage)
{
    const int font = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, true);
    Doc().SetTextSize(17);
    Doc().SetLineWidth(4);
    draw.SetFillColor(RgbColour(0, 255, 0));
    project->Tlo.Type = 1;
    ASSERT_TRUE(draw.NewPageIfNeeded(draw.PageHeight, 10, true, true));
    EXPECT_EQ(Doc().SelectedFont(), font);
    EXPECT_DOUBLE_EQ(Doc().TextSize(), 17);
    Doc().DrawBox(0, 0, 10, 10, pdfopt::ShapeFillStroke);
    const PdfPathOp* box = OpsOf<PdfPathOp>(2).back();
    EXPECT_DOUBLE_EQ(box->Stroke->Width, 4);
    EXPECT_EQ(box->Fill->Color, QColor(Qt::green));
    EXPECT_FALSE(box->Fill->Shader.has_value());
}

// Side margins of 15 cm each exceed the A4 width, and top and bottom margins of 40 cm each exceed
// its height. A page must still be added, with no text on it.
TEST_F(PageFlowTest, MarginsWiderThanThePageStillGiveAPage)
{
    project->PageMarginLeft = 15;
    project->PageMarginRight = 15;
    project->PageMarginTop = 40;
    project->PageMarginBottom = 40;
    EXPECT_TRUE(draw.NewPageIfNeeded(0, 10, true, true));
    EXPECT_EQ(Doc().PageCount(), 2);
    EXPECT_TRUE(OpsOf<PdfTextOp>(2).empty());
}

} // namespace
