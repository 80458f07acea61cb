// Pictures fitted into frames: placement, never enlarging, mats, outlines and clip shapes.
#include "RendererFixture.h"

#include "platform/pdf/PdfOps.h"
#include "renderer/FramedPicture.h"

#include <QImage>
#include <QPolygonF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

const QRect kFrame(10, 20, 100, 100);

class FramedPictureFixture : public RendererFixture {
protected:
    QString Picture(int width, int height, QColor colour = Qt::red)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString name = dir.filePath(QStringLiteral("p%1x%2.png").arg(width).arg(height));
        image.save(name);
        return name;
    }
    QTemporaryDir dir;
};

struct FitCase {
    const char* name;
    int width;
    int height;
    int horizontal;
    int vertical;
    QRectF box;
};

class FrameFitTest : public FramedPictureFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FrameFitTest, PictureBoxInTheFrame)
{
    const FitCase& c = GetParam();
    PictureFrame settings;
    settings.Horizontal = c.horizontal;
    settings.Vertical = c.vertical;
    const double height = DrawFramedPicture(draw, Picture(c.width, c.height), kFrame, settings);
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Target, c.box);
    EXPECT_DOUBLE_EQ(height, c.box.height());
    EXPECT_TRUE(OpsOf<PdfClipOp>(1).empty());
    EXPECT_TRUE(OpsOf<PdfPathOp>(1).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FrameFitTest,
    ::testing::Values(FitCase{"WideCentred", 400, 300, 1, 1, QRectF(10, 32.5, 100, 75)},
                      FitCase{"WideAtTheTop", 400, 300, 1, 0, QRectF(10, 20, 100, 75)},
                      FitCase{"WideAtTheBottom", 400, 300, 1, 2, QRectF(10, 45, 100, 75)},
                      FitCase{"TallCentred", 300, 400, 1, 1, QRectF(22.5, 20, 75, 100)},
                      FitCase{"TallRight", 300, 400, 2, 1, QRectF(35, 20, 75, 100)},
                      FitCase{"TallStretchedSideways", 300, 400, -1, 1, QRectF(10, 20, 100, 100)},
                      FitCase{"SmallNeverEnlarged", 50, 50, 1, 1, QRectF(35, 45, 50, 50)}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(FramedPictureFixture, OctagonWithMatClipsTwoPointsInsideARectangularMat)
{
    PictureFrame settings;
    settings.Shape = FrameOctagon;
    settings.Mat = true;
    settings.OutlineColour = RgbColour(0, 0, 255);
    settings.MatColour = RgbColour(255, 255, 0);
    DrawFramedPicture(draw, Picture(100, 100), kFrame, settings);
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_EQ(paths.size(), 2u);
    const PdfPathOp& mat = *paths[0];
    EXPECT_EQ(mat.Fill->Color, QColor(255, 255, 0));
    EXPECT_DOUBLE_EQ(mat.Stroke->Width, 0.5);
    EXPECT_EQ(mat.Path.boundingRect(), QRectF(kFrame));
    EXPECT_EQ(mat.Path.toFillPolygon().size(), 5); // a rectangle, closed
    const auto clips = OpsOf<PdfClipOp>(1);
    ASSERT_EQ(clips.size(), 1u);
    const QRectF inner = QRectF(kFrame).adjusted(2, 2, -2, -2);
    EXPECT_EQ(clips[0]->Path.boundingRect(), inner);
    EXPECT_EQ(clips[0]->Path.toFillPolygon().size(), 9); // an octagon, closed
    EXPECT_EQ(OpsOf<PdfImageOp>(1).front()->Target, inner);
    const PdfPathOp& outline = *paths[1];
    EXPECT_FALSE(outline.Fill);
    EXPECT_DOUBLE_EQ(outline.Stroke->Width, 1.0);
    EXPECT_EQ(outline.Stroke->Color, QColor(0, 0, 255));
    EXPECT_EQ(outline.Path.toFillPolygon().size(), 9);
}

struct MissingCase {
    const char* name;
    bool keepEmptyFrame;
    double height; // the frame within its mat
    size_t paths;
};

class MissingPictureTest : public FramedPictureFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPictureTest, PlaceholderFlagDecides)
{
    PictureFrame settings;
    settings.Shape = FrameOval;
    settings.Mat = true;
    settings.KeepEmptyFrame = GetParam().keepEmptyFrame;
    EXPECT_DOUBLE_EQ(DrawFramedPicture(draw, dir.filePath(QStringLiteral("none.jpg")), kFrame, settings),
                     GetParam().height);
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_EQ(paths.size(), GetParam().paths);
    for (const PdfPathOp* path : paths)
        EXPECT_FALSE(path->Fill) << "the mat of a missing picture is outlined only";
    EXPECT_TRUE(OpsOf<PdfImageOp>(1).empty());
}

INSTANTIATE_TEST_SUITE_P(Flag, MissingPictureTest,
                         ::testing::Values(MissingCase{"DrawsNothing", false, 0.0, 0},
                                           MissingCase{"KeepsTheEmptyFrame", true, 96.0, 2}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(FramedPictureFixture, EmptyFrameRectangleDrawsNothing)
{
    EXPECT_DOUBLE_EQ(DrawFramedPicture(draw, Picture(10, 10), QRect(10, 10, 0, 50), PictureFrame{}), 0.0);
    EXPECT_TRUE(Doc().PageOps(1)->Ops.empty());
}

// True when every turn of the closed polygon goes the same way.
bool Convex(const QPolygonF& polygon)
{
    int sign = 0;
    const qsizetype n = polygon.size() - 1; // closed: the last point repeats the first
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % n];
        const QPointF c = polygon[(i + 2) % n];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        if (std::abs(cross) < 1e-9)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

TEST_F(FramedPictureFixture, FlatOctagonStaysConvex)
{
    for (double height : {100.0, 40.0, 30.0, 10.0}) {
        BuildFrameClipPath(draw, 100, 100, 100, height, FrameOctagon);
        Doc().DrawPath(pdfopt::ShapeStroke);
        const QPolygonF outline = OpsOf<PdfPathOp>(1).back()->Path.toFillPolygon();
        EXPECT_TRUE(Convex(outline)) << height;
        EXPECT_EQ(outline.boundingRect(), QRectF(50, 100 - height / 2, 100, height));
    }
}

struct ClipCase {
    const char* name;
    int shape;
    bool cornerPainted;
};

class ClipShapePreviewTest : public FramedPictureFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipShapePreviewTest, CornersOutsideTheShapeStayUnpainted)
{
    PictureFrame settings;
    settings.Shape = GetParam().shape;
    settings.OutlineColour = RgbColour(255, 0, 0);
    DrawFramedPicture(draw, Picture(200, 200), QRect(100, 100, 200, 200), settings);
    const QImage page = Doc().RenderPageToImage(1, 72);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixelColor(200, 200), QColor(Qt::red));
    for (const QPoint corner : {QPoint(104, 104), QPoint(295, 104), QPoint(104, 295), QPoint(295, 295)})
        EXPECT_EQ(page.pixelColor(corner) == QColor(Qt::white), !GetParam().cornerPainted) << corner.x() << "," << corner.y();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClipShapePreviewTest,
                         ::testing::Values(ClipCase{"None", FrameNone, true}, ClipCase{"Box", FrameBox, true},
                                           ClipCase{"Oval", FrameOval, false},
                                           ClipCase{"Octagon", FrameOctagon, false}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

} // namespace
