// The poster's hit list, the connectors between a box and its parents' boxes with their
// number labels and side captions, and marked-up text fitted into a box.
#include "RendererFixture.h"

#include "platform/pdf/PdfOps.h"
#include "platform/pdf/PdfTextLayout.h"
#include "renderer/BoxText.h"
#include "renderer/HitList.h"
#include "renderer/PosterConnectors.h"
#include "renderer/RichText.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

// Builds one hit-list entry with a default size of 100 by 50. For example, Box(1, 1, 400, 300)
// spans x 400 to 500 and y 300 to 350, so its vertical centre is 325, which is the y that the
// expected connector pieces use.
FrameObject Box(int kind, int number, double x, double y, double width = 100, double height = 50)
{
    FrameObject frame;
    frame.Kind = kind;
    frame.Number = number;
    frame.X = x;
    frame.Y = y;
    frame.Width = width;
    frame.Height = height;
    return frame;
}

// Sets up the 40 by 20 cm widened poster with straight lines (style 0), no number labels and no
// couple captions, so each test switches on only the feature it checks.
class PosterFixture : public RendererFixture {
protected:
    PosterFixture()
    {
        SetUpWidenedPoster();
        // 12 mm is 12 / 25.4 * 72, about 34.02 points; kHalfGap below mirrors half of it, which is
        // where side connectors run beside a parent.
        draw.ColumnGap = draw.MmToUnits(12.0);
        project->PageSchematGraficznyStylLinii = 0;
        project->PageSchematGraficznyShowIndexGenealogiczny = false;
        project->ProbanKsiegaMalzenska = false;
    }
    // Keeps only page 1 paths with exactly two elements, so the result holds straight segments;
    // curves and the filled label circles have more elements and are left out.
    std::vector<QLineF> Lines() const
    {
        std::vector<QLineF> lines;
        for (const PdfPathOp* path : OpsOf<PdfPathOp>(1)) {
            if (path->Path.elementCount() == 2)
                lines.emplace_back(path->Path.elementAt(0), path->Path.elementAt(1));
        }
        return lines;
    }
    // Flattens every line of every text operation on page 1, in the order they were recorded.
    QStringList Texts() const
    {
        QStringList texts;
        for (const PdfTextOp* text : OpsOf<PdfTextOp>(1))
            for (const PdfTextLine& line : text->Lines)
                texts << line.Text;
        return texts;
    }
};

// FindHitRect looks a box up by kind and number and returns its index, or -1 when no entry
// matches; HitRect looks up by index.
TEST_F(PosterFixture, HitListFindsTheFirstMatchAndNothingOutsideIt)
{
    // Kind 1, number 1 appears twice, at indices 0 and 2, so the lookup below must return the
    // first one, 0.
    draw.HitList = {Box(1, 1, 0, 0), Box(2, 1, 10, 0), Box(1, 1, 20, 0)};
    EXPECT_EQ(HitRectCount(draw), 3);
    EXPECT_EQ(FindHitRect(draw, 1, 1), 0);
    EXPECT_EQ(FindHitRect(draw, 2, 1), 1);
    EXPECT_EQ(FindHitRect(draw, 3, 1), -1);
    EXPECT_EQ(FindHitRect(draw, 1, 2), -1);
    ASSERT_NE(HitRect(draw, 1), nullptr);
    EXPECT_DOUBLE_EQ(HitRect(draw, 1)->X, 10.0);
    // Negative indices and indices at or past the count (3) give null instead of reading outside
    // the list.
    for (int index : {-1, -2, 3, 1000})
        EXPECT_EQ(HitRect(draw, index), nullptr) << index;
}

// Box at 100,200 sized 80 by 40 with a margin of 5: the left edge is 100 - 5 = 95, the right is
// 100 + 80 + 5 = 185, the top is 200 - 5 = 195, the bottom is 200 + 40 + 5 = 245, and the centre
// is 200 + 20 = 220.
TEST_F(PosterFixture, BoxEdgesFaceTheirSide)
{
    const FrameObject b = Box(1, 1, 100, 200, 80, 40);
    EXPECT_DOUBLE_EQ(b.EdgeX(true, 5), 95.0);
    EXPECT_DOUBLE_EQ(b.EdgeX(false, 5), 185.0);
    EXPECT_DOUBLE_EQ(b.EdgeY(true, 5), 195.0);
    EXPECT_DOUBLE_EQ(b.EdgeY(false, 5), 245.0);
    EXPECT_DOUBLE_EQ(b.CentreY(), 220.0);
}

// One parent position and the straight pieces expected from it, in the order they are drawn; the
// parent box is always 100 by 50.
struct PlacementCase {
    const char* name;
    double parentX;   // the parent box's left edge; the child box spans 400 to 500
    double parentY;
    std::vector<QLineF> pieces;
};

class ConnectorPlacementTest : public PosterFixture, public ::testing::WithParamInterface<PlacementCase> {};

// Box 1's parent is looked up as number 2, as in the label test where 47's parents are 94 and 95;
// number 3 is absent, so only one connector is drawn.
TEST_P(ConnectorPlacementTest, ElbowOrSideConnector)
{
    const PlacementCase& c = GetParam();
    // the child's parents stand to its left (side 1)
    draw.HitList = {Box(1, 1, 400, 300), Box(1, 2, c.parentX, c.parentY)};
    DrawPosterConnectors(draw, 1, 1, 1, true);
    const std::vector<QLineF> lines = Lines();
    ASSERT_EQ(lines.size(), c.pieces.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].x1(), c.pieces[i].x1(), 1e-9) << i;
        EXPECT_NEAR(lines[i].y1(), c.pieces[i].y1(), 1e-9) << i;
        EXPECT_NEAR(lines[i].x2(), c.pieces[i].x2(), 1e-9) << i;
        EXPECT_NEAR(lines[i].y2(), c.pieces[i].y2(), 1e-9) << i;
    }
    // Every connector stroke is 0.3 mm wide, whatever its shape.
    for (const PdfPathOp* path : OpsOf<PdfPathOp>(1))
        EXPECT_NEAR(path->Stroke->Width, draw.MmToUnits(0.3), 1e-9);
}

// Half of the fixture's 12 mm column gap, in points (about 17.01): the x offset of a side
// connector's vertical run beyond the parent's right edge.
const double kHalfGap = 12.0 / 25.4 * 72.0 / 2.0;

// Far case: the parent spans 100 to 200 with centre y 125, so the elbow turns at (400 + 200) / 2 =
// 300. Same column: the parent spans 410 to 510, so the run goes up at 510 + kHalfGap from the
// child's top, 300, to 125. Near case: the facing edges 400 and 392 are 8 points apart, under 5 mm
// (about 14.2), so the run starts at the child's bottom, 350.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ConnectorPlacementTest,
    ::testing::Values(
        // facing edges 400 and 200: an elbow through x 300
        PlacementCase{"FarParentGetsAnElbow", 100, 100,
                      {QLineF(400, 325, 300, 325), QLineF(300, 325, 300, 125), QLineF(300, 125, 200, 125)}},
        // the same column: up from the child's top edge beside the parent, then into it
        PlacementCase{"SameColumnGetsASideConnector", 410, 100,
                      {QLineF(510 + kHalfGap, 300, 510 + kHalfGap, 125), QLineF(510 + kHalfGap, 125, 510, 125)}},
        // facing edges 8 points apart (under 5 mm): a side connector from the bottom edge
        PlacementCase{"NearParentBelowGetsASideConnector", 292, 500,
                      {QLineF(392 + kHalfGap, 350, 392 + kHalfGap, 525), QLineF(392 + kHalfGap, 525, 392, 525)}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// The first call has the parent but not box 1. In the second call the parent entry has kind 2, so
// it is not found as box 1's parent. Neither call may record anything.
TEST_F(PosterFixture, NoConnectorsWithoutTheBoxOrItsParents)
{
    draw.HitList = {Box(1, 2, 100, 100)};
    DrawPosterConnectors(draw, 1, 1, 1, true);
    draw.HitList = {Box(1, 1, 400, 300), Box(2, 2, 100, 100)};
    DrawPosterConnectors(draw, 1, 1, 1, true);
    EXPECT_TRUE(Doc().PageOps(1)->Ops.empty());
}

// With labels on, parent numbers are drawn in white circles of radius 3 mm, centred 1 mm plus the
// radius past the parent's right edge (200). Box 47 appears twice in the list, and the first
// entry, at 400,300, is the child that gets drawn.
TEST_F(PosterFixture, NumberLabelsShrinkAbove95)
{
    project->PageSchematGraficznyShowIndexGenealogiczny = true;
    draw.HitList = {Box(1, 47, 400, 300), Box(1, 94, 100, 100), Box(1, 95, 100, 400),
                    Box(1, 23, 400, 600), Box(1, 46, 100, 600), Box(1, 47, 100, 700)};
    // 47's parents 94 and 95 get the large label
    DrawPosterConnectors(draw, 3, 1, 47, true);
    std::vector<const PdfPathOp*> circles;
    for (const PdfPathOp* path : OpsOf<PdfPathOp>(1))
        if (path->Fill)
            circles.push_back(path);
    ASSERT_EQ(circles.size(), 2u);
    const double r = draw.MmToUnits(3.0);
    EXPECT_NEAR(circles[0]->Path.boundingRect().width(), 2 * r, 1e-6);
    EXPECT_NEAR(circles[0]->Path.boundingRect().center().x(), 200 + r + draw.MmToUnits(1.0), 1e-6);
    EXPECT_EQ(circles[0]->Fill->Color, QColor(Qt::white));
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("94"), QStringLiteral("95")}));

    // In the second call, number 96 is over 95 and gets the smaller 2.5 mm text. Sizes are
    // truncated to whole points: 3 mm is about 8.5, which becomes 8, and 2.5 mm is about 7.09,
    // which becomes 7.
    draw.HitList = {Box(1, 48, 400, 300), Box(1, 96, 100, 100)};
    DrawPosterConnectors(draw, 3, 1, 48, true);
    const auto texts = OpsOf<PdfTextOp>(1);
    EXPECT_EQ(texts.back()->Lines.front().Text, QStringLiteral("96"));
    EXPECT_DOUBLE_EQ(texts.back()->Size, int(draw.MmToUnits(2.5)));
    EXPECT_DOUBLE_EQ(texts.front()->Size, int(draw.MmToUnits(3.0)));

    // generation 0 draws no labels
    const size_t before = OpsOf<PdfTextOp>(1).size();
    // Same child and parent, but generation 0: the count of text operations must not change.
    DrawPosterConnectors(draw, 0, 1, 48, true);
    EXPECT_EQ(OpsOf<PdfTextOp>(1).size(), before);
}

// With the couple option on, each spouse's box gets an 11-point side caption even though neither
// has a parent box; no connector lines are drawn.
TEST_F(PosterFixture, CoupleRootNamesEachSidesAncestorsWithoutParentBoxesToo)
{
    project->ProbanKsiegaMalzenska = true;
    draw.HitList = {Box(1, 1, 400, 300), Box(2, 1, 700, 300)};
    DrawPosterConnectors(draw, 1, 1, 1, true);
    DrawPosterConnectors(draw, 1, 2, 1, false);
    const auto texts = OpsOf<PdfTextOp>(1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Lines.front().Text, QStringLiteral("PRZODKOWIE ZE STRONY MĘŻA"));
    EXPECT_EQ(texts[1]->Lines.front().Text, QStringLiteral("PRZODKOWIE ZE STRONY ŻONY"));
    EXPECT_DOUBLE_EQ(texts[0]->Size, 11.0);
    // upright: the husband's side reads upwards, the wife's downwards
    EXPECT_LT(texts[0]->Transform.map(QPointF(100, 0)).y(), texts[0]->Transform.map(QPointF(0, 0)).y());
    EXPECT_GT(texts[1]->Transform.map(QPointF(100, 0)).y(), texts[1]->Transform.map(QPointF(0, 0)).y());
    EXPECT_TRUE(Lines().empty());
}

// With line style 1, each connector is one stroked path instead of straight segments. Parent 2 far
// to the left gets the elbow, and parent 3 in the same column gets the side connector.
TEST_F(PosterFixture, CurvedConnectorsAreStrokedPaths)
{
    project->PageSchematGraficznyStylLinii = 1;
    project->PageSchematGraficznyKolorLinii = RgbColour(0, 128, 0);
    draw.HitList = {Box(1, 1, 400, 300), Box(1, 2, 100, 100), Box(1, 3, 410, 100)};
    DrawPosterConnectors(draw, 1, 1, 1, true);
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_EQ(paths.size(), 2u);
    // the elbow: one S-curve from the child's edge to the parent's
    const QPainterPath& elbow = paths[0]->Path;
    EXPECT_EQ(QPointF(elbow.elementAt(0)), QPointF(400, 325));
    EXPECT_EQ(QPointF(elbow.elementAt(elbow.elementCount() - 1)), QPointF(200, 125));
    // The second element being a cubic curve shows the elbow is drawn as a curve, not as the three
    // straight pieces.
    EXPECT_TRUE(elbow.elementAt(1).type == QPainterPath::CurveToElement);
    // the side connector: up beside the parent, round the corner, into it
    const QPainterPath& side = paths[1]->Path;
    EXPECT_EQ(QPointF(side.elementAt(side.elementCount() - 1)), QPointF(510, 125));
    for (const PdfPathOp* path : paths) {
        EXPECT_FALSE(path->Fill);
        EXPECT_EQ(path->Stroke->Color, QColor(0, 128, 0));
    }
}

// Text fits use Tahoma for both the regular and bold rich-text faces. MaxFontSize 0 leaves sizes
// uncapped unless a test sets a cap.
class BoxTextFixture : public PosterFixture {
protected:
    BoxTextFixture()
    {
        font = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false);
        draw.RichText.Regular = font;
        draw.RichText.Bold = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), true, false);
        project->MaxFontSize = 0;
    }
    std::vector<const PdfTextOp*> Drawn() const { return OpsOf<PdfTextOp>(1); }
    int font = -1;
};

// One fit: the starting size, the box size, the cap, and the size every drawn line must end up
// with.
struct FitCase {
    const char* name;
    const char* text;
    double startSize;
    double width;
    double height;
    int maxFontSize;
    double fittedSize; // also the size drawn: never below 6 points
};

class FitRichTextTest : public BoxTextFixture, public ::testing::WithParamInterface<FitCase> {};

// The box is placed at 100,100 with a margin of 2. When the text had to shrink above 6 points with
// no cap, measuring it one point larger in the inner box (102,102, width and height less 4) must
// overflow, which shows the chosen size is the largest that fits.
TEST_P(FitRichTextTest, LargestSizeThatFits)
{
    const FitCase& c = GetParam();
    project->MaxFontSize = c.maxFontSize;
    FitRichTextInBox(draw, font, c.startSize, QString::fromUtf8(c.text), 100, 100, c.width, c.height, 2);
    const auto texts = Drawn();
    ASSERT_FALSE(texts.empty());
    for (const PdfTextOp* text : texts)
        EXPECT_DOUBLE_EQ(text->Size, c.fittedSize);
    if (c.fittedSize < c.startSize && c.fittedSize > 6 && c.maxFontSize == 0) {
        const RichTextResult larger = DrawRichText(draw, false, QString::fromUtf8(c.text), false, 102, 102,
                                                   c.fittedSize + 1, c.width - 4, 102);
        EXPECT_TRUE(larger.TooWide || larger.Height > c.height - 4) << "one point larger would fit";
    }
}

// Cases: 14 already fits; a cap of 12 beats the start of 14; 20 shrinks to 16; long words stop at
// 6; a start of 6.5 also stops at 6; a start of 4.2 is raised to 6.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitRichTextTest,
    ::testing::Values(
        FitCase{"FitsAtTheStartSize", "Jan Kowalski", 14, 200, 60, 0, 14},
        FitCase{"CappedAtMaxFontSize", "Jan Kowalski", 14, 200, 60, 12, 12},
        FitCase{"ShrinksUntilItFits", "Jan Kowalski <b> ur. 1900 </b> w Krakowie", 20, 104, 60, 0, 16},
        FitCase{"StopsAtSixPoints", "Konstantynopolitańczykowianeczka z Konstantynopola", 14, 30, 14, 0, 6},
        FitCase{"AFractionalStartStopsAtSixToo", "Konstantynopolitańczykowianeczka", 6.5, 30, 14, 0, 6},
        FitCase{"AStartBelowSixStartsAtSix", "Jan", 4.2, 200, 60, 0, 6}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// At the 6-point floor, text that still overflows is cut: each drawn line stays within the width
// (plus 0.5) and above the box bottom, and the last line ends with U+2026.
TEST_F(BoxTextFixture, TextBeyondTheSmallestSizeIsCutWithAnEllipsis)
{
    const QChar ellipsis(0x2026);
    struct Case {
        const char* name;
        const char* text;
        double width;
        double height;
        int lines;
    };
    for (const Case& c : {Case{"too many lines", "Jan\nKowalski\nur. 1900\nzm. 1980\nKraków", 120, 20, 2},
                          Case{"a word wider than a one-line box", "Konstantynopolitańczykowianeczka", 40, 8, 1}}) {
        // Each case uses a fresh document and page, so Drawn sees only that case's operations.
        draw.Document = std::make_unique<PdfDocument>();
        ASSERT_TRUE(SetupPage(draw, 1.0));
        FitRichTextInBox(draw, font, 12, QString::fromUtf8(c.text), 100, 100, c.width, c.height, 0);
        const auto texts = Drawn();
        ASSERT_EQ(int(texts.size()), c.lines) << c.name;
        for (const PdfTextOp* text : texts) {
            EXPECT_DOUBLE_EQ(text->Size, 6.0) << c.name;
            const PdfTextLine& line = text->Lines.front();
            EXPECT_LE(line.Width, c.width + 0.5) << c.name;
            EXPECT_LE(line.Baseline.y(), 100 + c.height) << c.name;
        }
        EXPECT_TRUE(texts.back()->Lines.front().Text.endsWith(ellipsis)) << c.name;
    }
}

// The poster once laid its text out in the rich-text faces of the section and drew it in the
// box's own: the lines no longer matched the width, and each was shrunk on its own.
TEST_F(BoxTextFixture, LinesAreMeasuredInTheFaceTheyAreDrawnIn)
{
    // The italic and bold-italic rich-text slots get a wider face than the box's upright Segoe
    // Print. If lines were measured in those slots, their widths would not match what is drawn.
    draw.RichText.Italic = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), true, true);
    draw.RichText.BoldItalic = draw.RichText.Italic;
    const int upright = draw.SelectFontCached(QString(), QStringLiteral("Segoe Print"), false, false);
    const QString text = QStringLiteral("Alexandra Caroline Marie Charlotte Louise Julia of Denmark "
                                        "*01-Dec-1844 Yellow Palace Copenhagen Denmark");
    const double width = 90;
    FitRichTextInBox(draw, upright, 9, text, 100, 100, width, 200, 0);
    const auto texts = Drawn();
    ASSERT_GT(texts.size(), 2u);
    for (size_t i = 0; i < texts.size(); ++i) {
        const PdfTextLine& line = texts[i]->Lines.front();
        EXPECT_DOUBLE_EQ(texts[i]->Size, 9.0) << "one size in the whole box";
        EXPECT_LE(line.Width, width + 0.5) << line.Text.toStdString();
        for (const PdfTextRun& run : line.Runs)
            EXPECT_FALSE(run.Font.italic()) << "drawn in the face it was measured in";
        if (i + 1 < texts.size()) {
            // the next line's first word did not fit on this one
            const QString next = texts[i + 1]->Lines.front().Text.section(u' ', 0, 0);
            // The line plus a blank plus the next line's first word must exceed 90 at 9 points,
            // which shows each line was filled as far as the drawn face allows.
            EXPECT_GT(draw.TextWidth(upright, line.Text + u' ' + next, 9), width) << line.Text.toStdString();
        }
    }
}

// A cap of 9 overrides the start of 20. With a margin of 5, the inner area starts at 105,105 and
// is 190 by 110, and the block's top is 105 + (110 - 3 line heights) / 2.
TEST_F(BoxTextFixture, CappedBlockIsCentredWithTheLineHeightDrawn)
{
    project->MaxFontSize = 9;
    const QString text = QStringLiteral("Jan\n\nKowalski");
    FitRichTextInBox(draw, font, 20, text, 100, 100, 200, 120, 5);
    const auto texts = Drawn();
    ASSERT_EQ(texts.size(), 2u); // the blank line takes no room
    const double lineHeight = draw.LineHeight(font, 9);
    Doc().SetTextSize(9);
    const double ascent = Doc().TextAscent();
    const double top = 105 + (110 - 3 * lineHeight) * 0.5;
    // Jan's baseline is the block top plus the face's ascent at 9 points; Kowalski's is exactly
    // one line height lower.
    EXPECT_NEAR(texts[0]->Lines.front().Baseline.y(), top + ascent, 1e-6);
    EXPECT_NEAR(texts[1]->Lines.front().Baseline.y(), top + lineHeight + ascent, 1e-6);
    // centred in the width less the margins
    const double width = texts[0]->Lines.front().Width;
    EXPECT_NEAR(texts[0]->Lines.front().Baseline.x(), 105 + (190 - width) / 2, 1e-6);
}

// BoxTextFixedSize, when set, is used in place of the start size (20 here), so "Jan" is drawn at
// 8.
TEST_F(BoxTextFixture, FixedSizeReplacesTheStartSize)
{
    draw.BoxTextFixedSize = 8;
    FitRichTextInBox(draw, font, 20, QStringLiteral("Jan"), 100, 100, 200, 60, 0);
    EXPECT_DOUBLE_EQ(Drawn().front()->Size, 8.0);
}

// After EscapeRichText, the tag and the dollar sequence are printed literally on a single line
// rather than read as markup.
TEST_F(BoxTextFixture, DataTextInTheBoxPrintsAsWritten)
{
    FitRichTextInBox(draw, font, 10, EscapeRichText(QStringLiteral("<b>Kowal $%$ Nowak")), 100, 100, 300, 60, 0);
    const auto texts = Drawn();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Lines.front().Text, QStringLiteral("<b>Kowal $%$ Nowak"));
}

} // namespace
