// Contract tests of lines, shapes, paths, clipping, shaders and transparency on the recorded
// operations, and of the conversion of a stroke into Qt's pen.
#include "PdfTestTools.h"

#include <gtest/gtest.h>

namespace {

// Shorthand for pdftest::LastOp on path operations: LastPath(doc) is the most recently recorded
// path, and the tests check it against null before use.
constexpr auto LastPath = &pdftest::LastOp<PdfPathOp>;

// Number of operations recorded on the selected page; lets a test check that a call recorded
// nothing.
size_t OpCount(const PdfDocument& doc)
{
    return doc.PageOps(doc.SelectedPage())->Ops.size();
}

// One stroke and the pen it must become. Every case also expects a miter limit of 10.
struct PenCase {
    const char* name;
    PdfStroke stroke;
    Qt::PenCapStyle cap;
    Qt::PenJoinStyle join;
    QList<qreal> dashes; // in pen widths, as Qt counts them; empty for solid
    bool cosmetic;
};

class PdfPenTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(PdfPenTest, StrokeBecomesTheQtPen)
{
    const PenCase& c = GetParam();
    const QPen pen = ToQPen(c.stroke);
    EXPECT_EQ(pen.capStyle(), c.cap);
    EXPECT_EQ(pen.joinStyle(), c.join);
    EXPECT_EQ(pen.isCosmetic(), c.cosmetic);
    EXPECT_DOUBLE_EQ(pen.miterLimit(), 10.0);
    if (c.dashes.isEmpty()) {
        EXPECT_EQ(pen.style(), Qt::SolidLine);
    } else {
        EXPECT_EQ(pen.style(), Qt::CustomDashLine);
        EXPECT_EQ(pen.dashPattern(), c.dashes);
    }
}

// Builds a stroke from its width, dash on and off lengths, and cap and join codes; the cases below
// show how the codes 0, 1 and 2 map to Qt styles.
PdfStroke Stroke(double width, double on, double off, int cap, int join)
{
    PdfStroke s;
    s.Width = width;
    s.DashOn = on;
    s.DashOff = off;
    s.Cap = cap;
    s.Join = join;
    return s;
}

// Dash lengths are given in points, but Qt counts them in pen widths, so each is divided by the
// width. At width 2, dashes of 6 and 3 give 3 and 1.5; at width 0.5, dashes of 2 and 1 give 4 and
// 2. Width 0 makes a cosmetic hairline whose dash stays in points.
INSTANTIATE_TEST_SUITE_P(
    Strokes, PdfPenTest,
    ::testing::Values(
        PenCase{"DefaultsArePdfs", Stroke(1, 0, 0, 0, 0), Qt::FlatCap, Qt::MiterJoin, {}, false},
        PenCase{"RoundCapRoundJoin", Stroke(2, 0, 0, 1, 1), Qt::RoundCap, Qt::RoundJoin, {}, false},
        PenCase{"SquareCapBevelJoin", Stroke(2, 0, 0, 2, 2), Qt::SquareCap, Qt::BevelJoin, {}, false},
        PenCase{"DashInPenWidths", Stroke(2, 6, 3, 0, 0), Qt::FlatCap, Qt::MiterJoin, {3.0, 1.5}, false},
        PenCase{"ThinDashInPenWidths", Stroke(0.5, 2, 1, 0, 0), Qt::FlatCap, Qt::MiterJoin, {4.0, 2.0}, false},
        PenCase{"HairlineDashInPoints", Stroke(0, 2, 1, 0, 0), Qt::FlatCap, Qt::MiterJoin, {2.0, 1.0}, true}),
    [](const ::testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

// The recorded path keeps the line settings as they were at draw time, so the colour changed
// afterwards must not reach it. Transparency 25 becomes opacity 0.75.
TEST(PdfDrawTest, LineCarriesTheStateAtTheTimeItWasDrawn)
{
    PdfDocument doc;
    doc.SetLineWidth(2.5);
    doc.SetLineColor(1, 0, 0);
    doc.SetLineDash(4, 2);
    doc.SetLineCap(1);
    doc.SetLineJoin(2);
    doc.SetTransparency(25);
    doc.DrawLine(10, 20, 110, 20);
    doc.SetLineColor(0, 0, 1);
    const PdfPathOp* op = LastPath(doc);
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(op->Stroke.has_value());
    EXPECT_FALSE(op->Fill.has_value());
    EXPECT_EQ(op->Stroke->Color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(op->Stroke->Width, 2.5);
    EXPECT_DOUBLE_EQ(op->Stroke->DashOn, 4);
    EXPECT_DOUBLE_EQ(op->Stroke->DashOff, 2);
    EXPECT_EQ(op->Stroke->Cap, 1);
    EXPECT_EQ(op->Stroke->Join, 2);
    EXPECT_DOUBLE_EQ(op->Opacity, 0.75);
    EXPECT_EQ(op->Path.boundingRect(), QRectF(10, 20, 100, 0));
}

// A width of -1 or NaN, cap 3 and join -1 are dropped, leaving the defaults 1, 0 and 0. A negative
// dash gives a solid line. Colour parts are clamped to 0..1 with NaN taken as 0, giving pure red.
// Transparency 150 is clamped to full, opacity 0, and transparency 0 gives opacity 1.
TEST(PdfDrawTest, OutOfRangeSettingsAreIgnored)
{
    PdfDocument doc;
    doc.SetLineWidth(-1);
    doc.SetLineWidth(qQNaN());
    doc.SetLineCap(3);
    doc.SetLineJoin(-1);
    doc.SetLineDash(-4, 2); // solid
    doc.SetLineColor(2, -1, qQNaN()); // clamped
    doc.SetTransparency(150);
    doc.DrawLine(0, 0, 1, 1);
    const PdfPathOp* op = LastPath(doc);
    ASSERT_NE(op, nullptr);
    EXPECT_DOUBLE_EQ(op->Stroke->Width, 1.0);
    EXPECT_EQ(op->Stroke->Cap, 0);
    EXPECT_EQ(op->Stroke->Join, 0);
    EXPECT_EQ(op->Stroke->DashOn, 0.0);
    EXPECT_EQ(op->Stroke->Color, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(op->Opacity, 0.0);
    doc.SetTransparency(0);
    doc.DrawLine(0, 0, 1, 1);
    EXPECT_DOUBLE_EQ(LastPath(doc)->Opacity, 1.0);
}

struct ShapeCase {
    const char* name;
    int option;
    bool fill;
    bool stroke;
};

class PdfShapeOptionTest : public ::testing::TestWithParam<ShapeCase> {};

// All four kinds of shape honour the same option code: 0 outlines, 1 fills, 2 does both, 3 (the
// chart-pie code) does both, and an unknown code such as 9 outlines. Every path uses the winding
// fill rule.
TEST_P(PdfShapeOptionTest, BoxRoundedBoxCircleAndPath)
{
    const ShapeCase& c = GetParam();
    PdfDocument doc;
    doc.SetFillColor(0, 1, 0);
    doc.DrawBox(10, 10, 50, 20, c.option);
    doc.DrawRoundedBox(10, 40, 50, 20, 4, c.option);
    doc.DrawCircle(100, 100, 10, c.option);
    doc.StartPath(0, 0);
    doc.AddLineToPath(10, 0);
    doc.AddLineToPath(10, 10);
    doc.ClosePath();
    doc.DrawPath(c.option);
    const auto& ops = doc.PageOps(1)->Ops;
    ASSERT_EQ(ops.size(), 4u);
    for (const PdfOp& any : ops) {
        const auto& op = std::get<PdfPathOp>(any);
        EXPECT_EQ(op.Fill.has_value(), c.fill);
        EXPECT_EQ(op.Stroke.has_value(), c.stroke);
        if (op.Fill) {
            EXPECT_EQ(op.Fill->Color, QColor(Qt::green));
        }
        EXPECT_EQ(op.Path.fillRule(), Qt::WindingFill);
    }
    EXPECT_EQ(std::get<PdfPathOp>(ops[0]).Path.boundingRect(), QRectF(10, 10, 50, 20));
    // A circle of radius 10 around (100, 100) spans 90..110 on both axes.
    EXPECT_EQ(std::get<PdfPathOp>(ops[2]).Path.boundingRect(), QRectF(90, 90, 20, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Options, PdfShapeOptionTest,
    ::testing::Values(ShapeCase{"Outline", 0, false, true}, ShapeCase{"Fill", 1, true, false},
                      ShapeCase{"FillAndOutline", 2, true, true},
                      ShapeCase{"ChartPie", 3, true, true}, ShapeCase{"UnknownOutlines", 9, false, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Width -30 and height -20 from (100, 100) give the box from (70, 80) to (100, 100).
TEST(PdfDrawTest, BoxWithNegativeSidesExtendsLeftAndUp)
{
    PdfDocument doc;
    doc.DrawBox(100, 100, -30, -20, 1);
    EXPECT_EQ(LastPath(doc)->Path.boundingRect(), QRectF(70, 80, 30, 20));
}

// Each call is invalid in its own way: a zero or negative radius, a pie sweeping from 30 to 30, a
// NaN or infinite coordinate, a path never started, or an image never added. None may record an
// operation.
TEST(PdfDrawTest, ShapesWithoutSizeOrNumbersDrawNothing)
{
    PdfDocument doc;
    doc.DrawCircle(10, 10, 0, 2);
    doc.DrawCircle(10, 10, -3, 2);
    doc.DrawPie(10, 10, 5, 30, 30, 1, 2);
    doc.DrawArc(10, 10, -1, 0, 90);
    doc.DrawBox(qQNaN(), 0, 10, 10, 2);
    doc.DrawLine(0, 0, qInf(), 1);
    doc.DrawPath(0); // nothing started
    doc.DrawImage(0, 0, 10, 10); // no image
    EXPECT_EQ(OpCount(doc), 0u);
}

// Angles 0 to 90 with radius 50 around (100, 100) take the arc from (150, 100) up to (100, 50).
// The closed segment then contains (120, 80) above the centre but not (120, 120) below it.
TEST(PdfDrawTest, PieSegmentRunsCounterClockwiseAndClosesToTheCentre)
{
    PdfDocument doc;
    doc.DrawPie(100, 100, 50, 0, 90, 1, pdfopt::ShapeFillStrokePie);
    const PdfPathOp* op = LastPath(doc);
    ASSERT_NE(op, nullptr);
    // the quarter above and right of the centre (y grows downwards)
    EXPECT_EQ(op->Path.boundingRect(), QRectF(100, 50, 50, 50));
    EXPECT_TRUE(op->Stroke.has_value());
    EXPECT_TRUE(op->Fill.has_value());
    EXPECT_TRUE(op->Path.contains(QPointF(120, 80)));
    EXPECT_FALSE(op->Path.contains(QPointF(120, 120)));
}

// With the closing flag 0, the segment is recorded twice: first a fill-only path, then an outline
// of the arc alone. The outline starts at angle 0, x 150, and does not run back to the centre.
TEST(PdfDrawTest, OpenPieSegmentOutlinesTheArcOnly)
{
    PdfDocument doc;
    doc.DrawPie(100, 100, 50, 0, 90, 0, pdfopt::ShapeFillStroke);
    const auto& ops = doc.PageOps(1)->Ops;
    ASSERT_EQ(ops.size(), 2u);
    const auto& fill = std::get<PdfPathOp>(ops[0]);
    const auto& arc = std::get<PdfPathOp>(ops[1]);
    EXPECT_TRUE(fill.Fill.has_value());
    EXPECT_FALSE(fill.Stroke.has_value());
    EXPECT_FALSE(arc.Fill.has_value());
    EXPECT_FALSE(arc.Path.contains(QPointF(100, 100)));
    EXPECT_NEAR(arc.Path.pointAtPercent(0).x(), 150, 1e-9);
}

// Start 144 and end 504 differ by exactly 360 degrees, so a full circle is drawn, with bounds
// 50..150.
TEST(PdfDrawTest, FullTurnPieIsACircle)
{
    PdfDocument doc;
    doc.DrawPie(100, 100, 50, 144, 504, 1, 1);
    EXPECT_EQ(LastPath(doc)->Path.boundingRect(), QRectF(50, 50, 100, 100));
}

// The curve from (0, 0) ends at (30, 30) and the box reaches (50, 50), so the single path spans
// 0..50.
TEST(PdfDrawTest, CurveAndBoxElementsJoinThePath)
{
    PdfDocument doc;
    doc.StartPath(0, 0);
    doc.AddCurveToPath(10, 0, 20, 10, 30, 30);
    doc.AddBoxToPath(40, 40, 10, 10);
    doc.DrawPath(0);
    const PdfPathOp* op = LastPath(doc);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Path.boundingRect(), QRectF(0, 0, 50, 50));
    doc.DrawPath(0); // the path ended with the draw
    EXPECT_EQ(OpCount(doc), 1u);
}

// Expected ops are save, clip, box and restore, with the clip being the box added to the path.
// Restoring a second time fails, and once the state is restored a line gets width 3 again rather
// than the 7 set inside.
TEST(PdfDrawTest, ClippingBetweenSavedAndRestoredState)
{
    PdfDocument doc;
    doc.SetLineWidth(3);
    doc.SaveState();
    doc.SetLineWidth(7);
    doc.StartPath(0, 0);
    doc.AddBoxToPath(10, 10, 20, 20);
    doc.SetClippingPath();
    doc.DrawBox(0, 0, 50, 50, 1);
    EXPECT_TRUE(doc.RestoreState());
    EXPECT_FALSE(doc.RestoreState());
    const auto& ops = doc.PageOps(1)->Ops;
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<PdfSaveOp>(ops[0]));
    ASSERT_TRUE(std::holds_alternative<PdfClipOp>(ops[1]));
    EXPECT_EQ(std::get<PdfClipOp>(ops[1]).Path.boundingRect(), QRectF(10, 10, 20, 20));
    EXPECT_TRUE(std::holds_alternative<PdfRestoreOp>(ops[3]));
    doc.DrawLine(0, 0, 5, 5);
    EXPECT_DOUBLE_EQ(LastPath(doc)->Stroke->Width, 3.0);
}

// An unknown shader name and an empty name are both refused. The checks show the shader built here
// starts red, ends at (100, 0) and does not extend. A fill colour set later replaces the shader.
TEST(PdfDrawTest, ShaderFillsUntilAColourIsSet)
{
    PdfDocument doc;
    EXPECT_FALSE(doc.SetFillShader(QStringLiteral("brak")));
    EXPECT_FALSE(doc.NewAxialShader(QString(), 0, 0, 1, 0, 0, 10, 0, 0, 0, 1, 0));
    ASSERT_TRUE(doc.NewAxialShader(QStringLiteral("Test1"), 0, 0, 1, 0, 0, 100, 0, 0, 0, 1, 0));
    ASSERT_TRUE(doc.SetFillShader(QStringLiteral("Test1")));
    doc.DrawBox(0, 0, 100, 50, 1);
    const PdfPathOp* op = LastPath(doc);
    ASSERT_TRUE(op->Fill && op->Fill->Shader);
    EXPECT_EQ(op->Fill->Shader->End, QPointF(100, 0));
    EXPECT_EQ(op->Fill->Shader->StartColor, QColor(Qt::red));
    EXPECT_FALSE(op->Fill->Shader->Extend);
    doc.SetFillColor(0, 0, 0);
    doc.DrawBox(0, 0, 100, 50, 1);
    EXPECT_FALSE(LastPath(doc)->Fill->Shader.has_value());
}

} // namespace
