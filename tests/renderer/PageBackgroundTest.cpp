// Page backgrounds: the gradient forms seen on a preview of the page, textures and pictures
// and their failures, the mask, and the drawing state left to the caller.
#include "RendererFixture.h"

#include "foundation/GfTlo.h"
#include "renderer/PageBackground.h"
#include "renderer/PageSetup.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using renderertest::RendererFixture;

// Pure red and pure blue let a probe be checked channel by channel: red falls from 255 to 0 while
// blue rises from 0 to 255, and green stays 0 at every point of the gradient.
const int kFrom = RgbColour(255, 0, 0);
const int kTo = RgbColour(0, 0, 255);

// Each test starts from the fixture's A4 page. Background() hands out the project's background
// settings, which each test changes before it calls DrawPageBackground.
class PageBackgroundTest : public RendererFixture {
protected:
    void SetUp() override { SetUpA4Page(); }
    GF_Tlo& Background() { return project->Tlo; }
};

// A probe: a point as shares of the page's width and height, and how far its colour lies
// from ColorFrom (0) towards ColorTo (1).
struct Probe {
    // x and y run from 0 at the left or top edge to 1 at the right or bottom edge.
    double x;
    double y;
    double towardsTo;
};

// form is the value written to GradientType. probes lists the points checked on the rendered page.
struct GradientCase {
    const char* name;
    int form;
    std::vector<Probe> probes;
};

class GradientTest : public PageBackgroundTest, public ::testing::WithParamInterface<GradientCase> {};

// Each case sets a red-to-blue gradient of one form, draws it on page 1, renders that page and
// compares the probes against the mix each one expects.
TEST_P(GradientTest, PreviewShowsTheColoursWhereTheFormPutsThem)
{
    const GradientCase& c = GetParam();
    Background().Type = BackgroundGradient;
    Background().GradientType = c.form;
    Background().ColorFrom = kFrom;
    Background().ColorTo = kTo;
    DrawPageBackground(draw, true);
    // At 72 dots per inch a pixel is about one point, so the A4 page renders at roughly 595 by 842
    // pixels.
    const QImage preview = Doc().RenderPageToImage(1, 72);
    ASSERT_FALSE(preview.isNull());
    for (const Probe& p : c.probes) {
        // the outermost pixels are only partly on the page
        const QColor seen = preview.pixelColor(1 + int(p.x * (preview.width() - 3)), 1 + int(p.y * (preview.height() - 3)));
        // Each channel may miss by 16 levels. A probe at 0.5 expects red and blue both near 127.5.
        EXPECT_NEAR(seen.red(), 255 * (1 - p.towardsTo), 16) << p.x << ", " << p.y;
        EXPECT_NEAR(seen.green(), 0, 16) << p.x << ", " << p.y;
        EXPECT_NEAR(seen.blue(), 255 * p.towardsTo, 16) << p.x << ", " << p.y;
    }
}

// The circles: at a distance d from the centre the colour is d / page width towards ColorTo.
double CircleShare(double x, double y)
{
    // These are the A4 width and height in points, so the shares match the fixture's page.
    const double w = 595.28;
    const double h = 841.89;
    return std::hypot((x - 0.5) * w, (y - 0.5) * h) / w;
}

// Forms 0 to 2 run across, down and corner to corner. Forms 3 to 5 reach ColorTo in a vertical
// band at a quarter, half or three quarters of the width and return to ColorFrom at both edges.
// Forms 6 to 8 do the same with a row down the page. In the circles case the corner probe expects
// hypot(297.64, 420.95) / 595.28, about 0.87 of the way to blue.
INSTANTIATE_TEST_SUITE_P(
    Forms, GradientTest,
    ::testing::Values(
        GradientCase{"LeftToRight", 0, {{0, 0.5, 0}, {0.5, 0.3, 0.5}, {1, 0.7, 1}}},
        GradientCase{"TopToBottom", 1, {{0.5, 0, 0}, {0.2, 0.5, 0.5}, {0.7, 1, 1}}},
        GradientCase{"Diagonal", 2, {{0, 0, 0}, {0.5, 0.5, 0.5}, {1, 1, 1}}},
        GradientCase{"BandAtAQuarter", 3, {{0, 0.5, 0}, {0.25, 0.5, 1}, {1, 0.5, 0}}},
        GradientCase{"BandInTheMiddle", 4, {{0, 0.5, 0}, {0.25, 0.1, 0.5}, {0.5, 0.9, 1}, {1, 0.5, 0}}},
        GradientCase{"BandAtThreeQuarters", 5, {{0, 0.5, 0}, {0.75, 0.5, 1}, {1, 0.5, 0}}},
        GradientCase{"RowAtAQuarter", 6, {{0.5, 0, 0}, {0.5, 0.25, 1}, {0.5, 1, 0}}},
        GradientCase{"RowInTheMiddle", 7, {{0.5, 0, 0}, {0.9, 0.5, 1}, {0.5, 1, 0}}},
        GradientCase{"RowAtThreeQuarters", 8, {{0.5, 0, 0}, {0.1, 0.75, 1}, {0.5, 1, 0}}},
        GradientCase{"Circles",
                     kGradientCircles,
                     {{0.5, 0.5, 0}, {0.3, 0.5, CircleShare(0.3, 0.5)}, {0, 0, CircleShare(0, 0)}}}),
    [](const ::testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.name); });

// ColorFrom and ColorTo differ by 20 levels per channel, so there are at most 21 distinct colours
// and therefore at most 21 path ops. The first path is in ColorTo and the last, at the centre, is
// in ColorFrom, which fits the outer circles being painted first and the smaller ones over them.
TEST_F(PageBackgroundTest, CirclesDrawOnlyWhereTheColourChanges)
{
    Background().Type = BackgroundGradient;
    Background().GradientType = kGradientCircles;
    Background().ColorFrom = RgbColour(255, 255, 255);
    Background().ColorTo = RgbColour(235, 235, 235);
    DrawPageBackground(draw, true);
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_FALSE(paths.empty());
    EXPECT_LE(paths.size(), 21u) << "one circle per colour, not one per point of radius";
    EXPECT_EQ(paths.front()->Fill->Color, QColor(235, 235, 235));
    EXPECT_EQ(paths.back()->Fill->Color, QColor(255, 255, 255));
}

// Both draws go to page 1. The single path found afterwards shows that the None type added
// nothing. The plain fill is one unstroked rectangle covering the whole page.
TEST_F(PageBackgroundTest, PlainColourFillsThePageAndNoneDrawsNothing)
{
    Background().Type = BackgroundNone;
    DrawPageBackground(draw, true);
    EXPECT_TRUE(Doc().PageOps(1)->Ops.empty());
    Background().Type = BackgroundPlain;
    Background().ColorFrom = RgbColour(1, 2, 3);
    DrawPageBackground(draw, true);
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->Fill->Color, QColor(1, 2, 3));
    EXPECT_FALSE(paths[0]->Stroke.has_value());
    EXPECT_EQ(paths[0]->Path.boundingRect(), QRectF(0, 0, draw.PageWidth, draw.PageHeight));
}

// A box drawn after the gradient must still use the caller's green fill and carry no shader, so
// the gradient's fill state has to be undone before DrawPageBackground returns.
TEST_F(PageBackgroundTest, GradientLeavesTheCallersFillAlone)
{
    draw.SetFillColor(RgbColour(0, 255, 0));
    Background().Type = BackgroundGradient;
    Background().GradientType = 4;
    DrawPageBackground(draw, true);
    Doc().DrawBox(10, 10, 10, 10, pdfopt::ShapeFill);
    const PdfPathOp* box = OpsOf<PdfPathOp>(1).back();
    EXPECT_FALSE(box->Fill->Shader.has_value());
    EXPECT_EQ(box->Fill->Color, QColor(Qt::green));
}

// Texture 4 names Texture5.jpg because the index counts from 0 while the file numbers count from
// 1. The picture id kept in draw.BackgroundPicture stays the same on the added second page, so
// both image ops refer to one stored picture.
TEST_F(PageBackgroundTest, TextureIsLoadedOncePerDocumentAndCoversThePage)
{
    Background().Type = BackgroundTexture;
    Background().Texture = 4;
    EXPECT_EQ(TextureFile(Background()), gProgramFolder + QStringLiteral("/IMG/Texture5.jpg"));
    DrawPageBackground(draw, true);
    const int picture = draw.BackgroundPicture;
    EXPECT_GT(picture, 0);
    Doc().AddPage();
    DrawPageBackground(draw, true);
    EXPECT_EQ(draw.BackgroundPicture, picture);
    const auto first = OpsOf<PdfImageOp>(1);
    const auto second = OpsOf<PdfImageOp>(2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]->Picture, second[0]->Picture) << "one stored picture for every page";
    EXPECT_EQ(first[0]->Target, QRectF(0, 0, draw.PageWidth, draw.PageHeight));
}

// Each case is one way a texture picture can fail. The colour fill it falls back to is the same
// for every case.
struct BadPictureCase {
    const char* name;
    int texture;
    const char* customFile; // "BROKEN" writes a file that is no picture
};

class BadPictureTest : public PageBackgroundTest, public ::testing::WithParamInterface<BadPictureCase> {};

// Every failure must leave exactly one ColorFrom rectangle and no image op. BackgroundPicture must
// also be back at 0.
TEST_P(BadPictureTest, FallsBackToThePlainColour)
{
    const BadPictureCase& c = GetParam();
    QTemporaryDir dir;
    QString custom = QString::fromUtf8(c.customFile);
    // The file is written under the temporary directory with content that is not a picture.
    // Opening it therefore succeeds, and any failure has to come from decoding.
    if (custom == u"BROKEN") {
        custom = dir.filePath(QStringLiteral("broken.png"));
        QFile file(custom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n not really");
    }
    Background().Type = BackgroundTexture;
    Background().Texture = c.texture;
    Background().TextureCustomFile = custom;
    Background().ColorFrom = RgbColour(9, 8, 7);
    DrawPageBackground(draw, true);
    EXPECT_TRUE(OpsOf<PdfImageOp>(1).empty());
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->Fill->Color, QColor(9, 8, 7));
    EXPECT_EQ(draw.BackgroundPicture, 0) << "not tried again on the next page";
}

// The four cases are: no own file chosen, a path that does not exist, a file that does not decode,
// and texture index 40, which the test expects to lie outside the textures on offer.
INSTANTIATE_TEST_SUITE_P(Pictures, BadPictureTest,
                         ::testing::Values(BadPictureCase{"OwnPictureNotChosen", kOwnTexture, ""},
                                           BadPictureCase{"OwnPictureMissing", kOwnTexture, "/no/such/picture.jpg"},
                                           BadPictureCase{"OwnPictureBroken", kOwnTexture, "BROKEN"},
                                           BadPictureCase{"TextureOutOfRange", 40, ""}),
                         [](const ::testing::TestParamInfo<BadPictureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PageBackgroundTest, PreviewTakesThePreparedPictureOverTheWholePage)
{
    QTemporaryDir dir;
    // gTempFolder is global, so it is saved here and restored at the end. PreparedImage() then
    // points into the temporary directory.
    const QString savedTemp = gTempFolder;
    gTempFolder = dir.path() + u'/';
    Background().NewImageName();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // The 40 by 30 size lets the test tell this prepared file apart from a texture when the image
    // op is checked.
    ASSERT_TRUE(picture.save(Background().PreparedImage(), "JPEG"));
    Background().Type = BackgroundTexture;
    // ExtraWidth is set, yet the expected target is still exactly the page rectangle.
    draw.ExtraWidth = 2;
    DrawPageBackground(draw, false);
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Picture->Size, QSize(40, 30));
    EXPECT_EQ(images[0]->Target, QRectF(0, 0, draw.PageWidth, draw.PageHeight));
    // This runs while gTempFolder still points at the temporary directory, before the saved value
    // is restored.
    Background().RefreshImage(false);
    gTempFolder = savedTemp;
}

// With the preview flag false, an image already in draw.BackgroundImage is used as it is; an equal
// cacheKey means the same image data and no new decode. The later call with true must draw a
// texture image instead.
TEST_F(PageBackgroundTest, PreviewTakesTheBackgroundTheRendererDrewBeforeItsFile)
{
    QImage drawn(60, 40, QImage::Format_RGB32);
    drawn.fill(Qt::cyan);
    draw.BackgroundImage = drawn;
    Background().Type = BackgroundTexture;
    DrawPageBackground(draw, false);
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Picture->Image.cacheKey(), drawn.cacheKey()) << "not decoded again";
    EXPECT_EQ(images[0]->Target, QRectF(0, 0, draw.PageWidth, draw.PageHeight));
    draw.BackgroundPicture = -1;
    Background().Texture = 0;
    DrawPageBackground(draw, true);
    ASSERT_EQ(OpsOf<PdfImageOp>(1).size(), 2u);
    EXPECT_NE(OpsOf<PdfImageOp>(1).back()->Picture->Image.cacheKey(), drawn.cacheKey()) << "an export draws the texture";
}

// On the widened poster, one rectangle in ColorTla fills the page, and the texture image stands 3
// cm in from each side while keeping the full page height.
TEST_F(PageBackgroundTest, PosterTextureStandsInsideTheBackgroundColour)
{
    SetUpWidenedPoster();
    Background().Type = BackgroundTexture;
    Background().Texture = 0;
    Background().ColorTla = RgbColour(0, 0, 128);
    DrawPageBackground(draw, true);
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->Fill->Color, QColor(0, 0, 128));
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NEAR(images[0]->Target.left(), draw.CmToUnits(3), 1e-9);
    EXPECT_NEAR(images[0]->Target.right(), draw.PageWidth - draw.CmToUnits(3), 1e-9);
    EXPECT_NEAR(images[0]->Target.height(), draw.PageHeight, 1e-9);
}

// A Maska of 30 gives an opacity of 1 - 30 / 100 = 0.7 on a white rectangle over the whole page.
// The box drawn afterwards must be back at opacity 1.
TEST_F(PageBackgroundTest, MaskLiesOverThePageAtItsTransparency)
{
    Background().Maska = 30;
    Background().MaskaColor = RgbColour(255, 255, 255);
    DrawBackgroundMask(draw);
    Doc().DrawBox(0, 0, 5, 5, pdfopt::ShapeFill);
    const auto paths = OpsOf<PdfPathOp>(1);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_DOUBLE_EQ(paths[0]->Opacity, 0.7);
    EXPECT_EQ(paths[0]->Fill->Color, QColor(Qt::white));
    EXPECT_EQ(paths[0]->Path.boundingRect(), QRectF(0, 0, draw.PageWidth, draw.PageHeight));
    EXPECT_DOUBLE_EQ(paths[1]->Opacity, 1.0) << "transparency back to none";
}

} // namespace
