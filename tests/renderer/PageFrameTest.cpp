// The page frame: when a block needs a new page, where it goes on, and what the new page gets.
#include "RendererFixture.h"

#include "renderer/PageFrame.h"
#include "renderer/PageSetup.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

// This setup matches the page flow tests: a 2 cm bottom margin and Tlo.Type 0 before the A4 page
// is set up.
class PageFrameTest : public RendererFixture {
protected:
    void SetUp() override
    {
        project->PageMarginBottom = 2.0;
        project->Tlo.Type = 0;
        SetUpA4Page();
    }

    // Collects the first line of each text op on a page in drawing order.
    std::vector<QString> TextsOf(int page) const
    {
        std::vector<QString> texts;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page))
            texts.push_back(op->Lines.front().Text);
        return texts;
    }
};

// With fromEnd, a c.y of 0 puts the block's end exactly on frame.Bottom().
struct PlaceCase {
    const char* name;
    double y;       // points below the continuation top; with fromEnd, beyond where the block ends on the bottom
    double height;  // points; negative: the page's whole room and this much more
    bool newPage;
    bool fromEnd = false;
};

class PlaceBlockTest : public PageFrameTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceBlockTest, ABlockStaysMovesOnOrBeginsItsOwnPageWhenTallerThanAPage)
{
    const PlaceCase& c = GetParam();
    PageFrame frame(draw);
    frame.SetContinuation(100.0);
    // A negative height is the room from the continuation top down to Bottom() plus 50 points,
    // which is more than any page holds.
    const double height = c.height < 0 ? frame.Bottom() - 100.0 - c.height : c.height;
    frame.Y = c.fromEnd ? frame.Bottom() - height + c.y : 100.0 + c.y;
    const double y = frame.Y;
    // Breaks only answers without adding a page. Place must agree with it and, when it adds a
    // page, put Y back on the continuation top of 100.
    EXPECT_EQ(frame.Breaks(height), c.newPage);
    EXPECT_EQ(Doc().PageCount(), 1) << "the question adds no page";
    EXPECT_EQ(frame.Place(height), c.newPage);
    EXPECT_EQ(Doc().PageCount(), c.newPage ? 2 : 1);
    EXPECT_DOUBLE_EQ(frame.Y, c.newPage ? 100.0 : y);
}

// A4 is 841.89 points high; the bottom margin of 2 cm is 56.69 points and the footer reserve
// 28.35 above it: the content ends at 756.85, 656.85 below the continuation top of 100.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PlaceBlockTest,
    ::testing::Values(PlaceCase{"FitsWhereItIs", 400, 200, false}, PlaceCase{"MovesToTheNextPage", 600, 200, true},
                      PlaceCase{"EndsOnTheReserve", 0, 20, false, true},
                      PlaceCase{"EndsJustInsideTheReserve", 0.01, 20, true, true},
                      PlaceCase{"NothingNeededAtTheTop", 0, 0, false},
                      PlaceCase{"TallerThanAPageAtTheTopStays", 0, -50, false},
                      PlaceCase{"TallerThanAPageBelowTheTopBeginsOne", 200, -50, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A negative expect means the midpoint between Top() and Bottom().
struct ContinuationCase {
    const char* name;
    double top;     // points asked
    double expect;  // points; negative: half-way down the content
};

class ContinuationTest : public PageFrameTest, public ::testing::WithParamInterface<ContinuationCase> {};

// SetContinuation keeps the top between the box top and the middle of the content. BeginPage must
// then start Y at that value.
TEST_P(ContinuationTest, TheContinuationTopStaysInTheUpperHalfOfTheContent)
{
    const ContinuationCase& c = GetParam();
    PageFrame frame(draw);
    frame.SetContinuation(c.top);
    const double half = frame.Top() + (frame.Bottom() - frame.Top()) / 2.0;
    EXPECT_DOUBLE_EQ(frame.Continuation(), c.expect < 0 ? half : c.expect);
    frame.BeginPage();
    EXPECT_DOUBLE_EQ(frame.Y, frame.Continuation());
}

// The top margin of the fixture's A4 page is 1.5 cm, 42.52 points.
INSTANTIATE_TEST_SUITE_P(
    Tops, ContinuationTest,
    ::testing::Values(ContinuationCase{"AsAsked", 200, 200}, ContinuationCase{"AboveTheBoxComesDown", 10, 42.519685039370081},
                      ContinuationCase{"TitleSpacingBelowThePageComesUp", 2000, -1},
                      ContinuationCase{"LowOnThePageComesUp", 700, -1}),
    [](const ::testing::TestParamInfo<ContinuationCase>& info) { return std::string(info.param.name); });

// Which lines of a flowing text stand on the page of the next one. The lines: "p" begins a
// paragraph, "i" an item of a list, "." goes on in the one begun; the keeps: "+" the line
// stays with the next, "-" a page may end after it.
struct KeepCase {
    const char* name;
    const char* lines;
    const char* keeps;
};

FlowingLines LinesOf(const char* lines)
{
    FlowingLines flow;
    for (const char* c = lines; *c; ++c) {
        if (*c != '.')
            flow.BeginParagraph(*c == 'i');
        flow.AddLine(10.0);
    }
    return flow;
}

class KeepTogetherTest : public ::testing::TestWithParam<KeepCase> {};

// The keeps string has one mark per line except the last, and the last line must never keep with a
// next one.
TEST_P(KeepTogetherTest, LinesThatStandWithTheNext)
{
    const KeepCase& c = GetParam();
    const FlowingLines flow = LinesOf(c.lines);
    std::string keeps;
    for (int line = 0; line + 1 < flow.Count(); ++line)
        keeps += flow.KeepsWithNext(line) ? '+' : '-';
    EXPECT_EQ(keeps, c.keeps);
    EXPECT_FALSE(flow.KeepsWithNext(flow.Count() - 1));
}

// For "p...." the first line stays with the second and the last but one with the last, which gives
// "+--+". In "pppp" the first and the last one-line paragraphs are kept, which gives "+-+".
INSTANTIATE_TEST_SUITE_P(
    Texts, KeepTogetherTest,
    ::testing::Values(KeepCase{"OneLine", "p", ""}, KeepCase{"TwoLines", "p.", "+"},
                      KeepCase{"FirstLineAndLastTwoOfAParagraph", "p....", "+--+"},
                      KeepCase{"OneLineParagraphsTheFirstAndTheLastKept", "pppp", "+-+"},
                      KeepCase{"LastLineOfEveryParagraph", "p..p..p.", "++--+-+"},
                      KeepCase{"LeadInItemsWholeAndTheClosingLine", "p.ii.pp..", "++-++--+"},
                      KeepCase{"ListAtTheEnd", "ppii.", "++-+"}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

TEST(KeepTogether, ALineNeedsTheRoomOfTheLinesKeptWithItGapsIncluded)
{
    FlowingLines flow;
    flow.AddLine(10.0);             // 0: lead-in (and the first line)
    flow.BeginParagraph(true);
    flow.AddLine(10.0, 2.0);        // 1: the only item
    flow.BeginParagraph();
    flow.AddLine(10.0, 2.0);        // 2: the closing sentence
    flow.BeginParagraph();
    flow.AddLine(10.0);             // 3
    flow.BeginParagraph();
    flow.AddLine(10.0);             // 4: the last line
    EXPECT_DOUBLE_EQ(flow.Needed(0), 34.0);
    EXPECT_DOUBLE_EQ(flow.Needed(1), 10.0) << "placed with the line before";
    EXPECT_DOUBLE_EQ(flow.Needed(2), 10.0);
    EXPECT_DOUBLE_EQ(flow.Needed(3), 20.0);
    EXPECT_DOUBLE_EQ(flow.Needed(4), 10.0);
    EXPECT_DOUBLE_EQ(FlowingLines::Paragraph(3, 10.0).Needed(0), 30.0) << "three lines keep whole";
}

// Each new PageFrame's BeginPage adds the next page, page 2 and then page 3, and the box margins
// swap between them.
TEST_F(PageFrameTest, PrintableBoxFollowsTheMarginsOfTwoSidedPages)
{
    project->WydrukDwustronny = true;
    project->PageMarginLeft = 3.0;
    project->PageMarginRight = 1.0;
    project->PageMarginTop = 1.5;
    for (int page = 2; page <= 3; ++page) {
        PageFrame frame(draw);
        frame.BeginPage();
        const QRectF box = frame.Box();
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

// BeginBarePage adds page 2 with no texts. BeginPage then adds page 3 with the background, the
// footer line and texts, and the header, whose #NR_STRONY# becomes the printed number 1.
TEST_F(PageFrameTest, NewPageGetsBackgroundThenFooterThenHeaderWithItsPrintedNumber)
{
    project->Tlo.ColorFrom = RgbColour(250, 250, 240);
    project->Footer1Text = QStringLiteral("stopka");
    project->Footer2Text = QStringLiteral("s. #NR_STRONY#");
    project->HeaderText = QStringLiteral("nagłówek #NR_STRONY#");
    draw.FrontPages = 1;
    PageFrame frame(draw);
    frame.BeginBarePage();
    frame.BeginPage();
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

// With HeaderLineStyle 0, each page must hold exactly three paths, and the second and third must
// start at that page's left margin.
TEST_F(PageFrameTest, FooterAndHeaderFollowTheMarginsOfTwoSidedPages)
{
    project->WydrukDwustronny = true;
    project->PageMarginLeft = 3.0;
    project->PageMarginRight = 1.0;
    project->HeaderLineStyle = 0;
    for (int page = 2; page <= 3; ++page) {
        PageFrame(draw).BeginPage();
        const auto paths = OpsOf<PdfPathOp>(page);
        ASSERT_EQ(paths.size(), 3u);
        const double left = draw.CmToUnits(page == 2 ? 3.0 : 1.0);
        for (size_t line = 1; line < 3; ++line)
            EXPECT_NEAR(paths[line]->Path.boundingRect().left(), left, 1e-9) << page;
    }
}

// The font, text size, line width and green fill set before BeginPage must survive the page's
// background of type 1, and the box drawn afterwards must carry no shader.
TEST_F(PageFrameTest, TheCallersDrawingStateSurvivesTheNewPage)
{
    const int font = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, true);
    Doc().SetTextSize(17);
    Doc().SetLineWidth(4);
    draw.SetFillColor(RgbColour(0, 255, 0));
    project->Tlo.Type = 1;
    PageFrame(draw).BeginPage();
    EXPECT_EQ(Doc().SelectedFont(), font);
    EXPECT_DOUBLE_EQ(Doc().TextSize(), 17);
    Doc().DrawBox(0, 0, 10, 10, pdfopt::ShapeFillStroke);
    const PdfPathOp* box = OpsOf<PdfPathOp>(2).back();
    EXPECT_DOUBLE_EQ(box->Stroke->Width, 4);
    EXPECT_EQ(box->Fill->Color, QColor(Qt::green));
    EXPECT_FALSE(box->Fill->Shader.has_value());
}

// These margins are larger than the A4 page in both directions. BeginPage still adds a page, but
// Bottom() meets Top() and the continuation sits on Top().
TEST_F(PageFrameTest, MarginsWiderThanThePageStillGiveAPage)
{
    project->PageMarginLeft = 15;
    project->PageMarginRight = 15;
    project->PageMarginTop = 40;
    project->PageMarginBottom = 40;
    PageFrame frame(draw);
    frame.BeginPage();
    EXPECT_DOUBLE_EQ(frame.Bottom(), frame.Top()) << "no room for content";
    EXPECT_DOUBLE_EQ(frame.Continuation(), frame.Top());
    EXPECT_EQ(Doc().PageCount(), 2);
    EXPECT_TRUE(OpsOf<PdfTextOp>(2).empty());
}

} // namespace
