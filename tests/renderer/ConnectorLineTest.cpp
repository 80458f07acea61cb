// Connector lines with arrow heads, transparency, dashes and gradients, and the gradient fill
// of boxes, checked on the recorded operations.
#include "RendererFixture.h"

#include "foundation/GfDaneItem.h"
#include "platform/pdf/PdfOps.h"
#include "renderer/ConnectorLine.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

struct TransparencyCase {
    int opacity;
    int transparency;
};

class LineTransparencyTest : public ::testing::TestWithParam<TransparencyCase> {};

TEST_P(LineTransparencyTest, OpacityGivesClampedTransparency)
{
    GF_DaneItem element;
    element.Opacity = GetParam().opacity;
    EXPECT_EQ(LineTransparency(element), GetParam().transparency);
}

INSTANTIATE_TEST_SUITE_P(Table, LineTransparencyTest,
                         ::testing::Values(TransparencyCase{100, 0}, TransparencyCase{15, 85},
                                           TransparencyCase{10, 90}, TransparencyCase{9, 80},
                                           TransparencyCase{5, 80}, TransparencyCase{-20, 80},
                                           TransparencyCase{120, 0}));

class ConnectorLineTest : public RendererFixture {
protected:
    ConnectorLineTest()
    {
        element.Id = 42;
        element.LineColor = RgbColour(10, 20, 30);
        element.FillColor = RgbColour(255, 0, 0);
        element.FillColor2 = RgbColour(0, 0, 255);
        element.LineWidth = 1.0;
        element.X1 = 100;
        element.Y1 = 300;
        element.X2 = 200;
        element.Y2 = 100;
    }
    std::vector<const PdfPathOp*> Paths() const { return OpsOf<PdfPathOp>(1); }
    GF_DaneItem element;
};

TEST_F(ConnectorLineTest, FilledOutlineRunsTheGradientFromTheUpperEnd)
{
    element.Opacity = 60;
    DrawConnectorLine(draw, element);
    Doc().DrawLine(0, 0, 10, 10);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    const PdfPathOp& arrow = *paths[0];
    ASSERT_TRUE(arrow.Fill && arrow.Fill->Shader);
    // the end (colour B) lies above the start: B at the top left of the bounding box
    EXPECT_EQ(arrow.Fill->Shader->StartColor, QColor(0, 0, 255));
    EXPECT_EQ(arrow.Fill->Shader->EndColor, QColor(255, 0, 0));
    const double w = draw.MmToUnits(1.0);
    EXPECT_EQ(arrow.Fill->Shader->Start, QPointF(std::trunc(100 - 6 * w), std::trunc(100 - 6 * w)));
    ASSERT_TRUE(arrow.Stroke);
    EXPECT_DOUBLE_EQ(arrow.Stroke->Width, 1.0);
    EXPECT_EQ(arrow.Stroke->Color, QColor(10, 20, 30));
    EXPECT_EQ(arrow.Stroke->Cap, 1);
    EXPECT_DOUBLE_EQ(arrow.Opacity, 0.6);
    EXPECT_EQ(arrow.Path.elementCount(), 11);
    // the transparency ends with the connector
    EXPECT_DOUBLE_EQ(paths[1]->Opacity, 1.0);

    std::swap(element.Y1, element.Y2);
    DrawConnectorLine(draw, element);
    EXPECT_EQ(Paths().back()->Fill->Shader->StartColor, QColor(255, 0, 0));
}

TEST_F(ConnectorLineTest, EqualFillColoursFillPlainly)
{
    element.FillColor2 = element.FillColor;
    DrawConnectorLine(draw, element);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_FALSE(paths[0]->Fill->Shader);
    EXPECT_EQ(paths[0]->Fill->Color, QColor(255, 0, 0));
}

TEST_F(ConnectorLineTest, PlainConnectorWithoutHeadsIsOneLineFromStartToEnd)
{
    element.Shape = 0;
    element.HeadAtStart = 0;
    element.HeadAtEnd = 0;
    DrawConnectorLine(draw, element);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    const QPainterPath& line = paths[0]->Path;
    ASSERT_EQ(line.elementCount(), 2);
    EXPECT_EQ(QPointF(line.elementAt(0)), QPointF(100, 300));
    EXPECT_EQ(QPointF(line.elementAt(1)), QPointF(200, 100));
    EXPECT_FALSE(paths[0]->Fill);
    EXPECT_DOUBLE_EQ(paths[0]->Stroke->Width, draw.MmToUnits(1.0));
}

struct DashCase {
    int kind;
    double onInWidths;
};

class ConnectorDashTest : public ConnectorLineTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(ConnectorDashTest, PlainLineEndsInsideFilledHeadsAndIsDashedByKind)
{
    element.Shape = 0;
    element.HeadAtStart = 1;
    element.HeadAtEnd = 1;
    element.X1 = 100;
    element.Y1 = 100;
    element.X2 = 300;
    element.Y2 = 100;
    element.DashStyle = GetParam().kind;
    DrawConnectorLine(draw, element);
    Doc().DrawLine(0, 0, 10, 10);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 4u);
    const double w = draw.MmToUnits(1.0);
    for (int head : {0, 1}) {
        EXPECT_EQ(paths[size_t(head)]->Path.elementCount(), 4) << "closed triangle";
        EXPECT_EQ(paths[size_t(head)]->Fill->Color, QColor(10, 20, 30));
    }
    const QPainterPath& line = paths[2]->Path;
    EXPECT_NEAR(line.elementAt(0).x, 100 + 3 * w, 1e-2);
    EXPECT_NEAR(line.elementAt(1).x, 300 - 3 * w, 1e-2);
    EXPECT_DOUBLE_EQ(paths[2]->Stroke->DashOn, GetParam().onInWidths * w);
    EXPECT_DOUBLE_EQ(paths[2]->Stroke->DashOff, GetParam().onInWidths * w);
    EXPECT_EQ(paths[2]->Stroke->Join, 0);
    // solid again afterwards
    EXPECT_DOUBLE_EQ(paths[3]->Stroke->DashOn, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConnectorDashTest,
                         ::testing::Values(DashCase{0, 0.0}, DashCase{1, 2.0}, DashCase{2, 1.0}));

TEST_F(ConnectorLineTest, WidthOutsideItsRangeIsClamped)
{
    element.Shape = 0;
    element.HeadAtStart = 0;
    element.LineWidth = 500.0;
    DrawConnectorLine(draw, element);
    EXPECT_DOUBLE_EQ(Paths().back()->Stroke->Width, draw.MmToUnits(20.0));
    element.LineWidth = -3.0;
    DrawConnectorLine(draw, element);
    EXPECT_DOUBLE_EQ(Paths().back()->Stroke->Width, 0.0);
}

TEST_F(ConnectorLineTest, GradientBoxFillsTheFollowingShapesHorizontally)
{
    FillGradientBox(draw, RgbColour(255, 0, 0), RgbColour(0, 255, 0), 10, 50, 110,
                    QStringLiteral("box_1"));
    Doc().DrawBox(10, 40, 100, 20, pdfopt::ShapeFill);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    const auto& shader = paths[0]->Fill->Shader;
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->Start, QPointF(10, 50));
    EXPECT_EQ(shader->End, QPointF(110, 50));
    EXPECT_EQ(shader->StartColor, QColor(255, 0, 0));
    EXPECT_EQ(shader->EndColor, QColor(0, 255, 0));
}

} // namespace
