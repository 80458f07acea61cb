#include "WindowTestSupport.h"

#include "foundation/GfTlo.h"
#include "renderer/Gfwachlarzdraw.h"
#include "windows/GfviewBackground.h"
#include "windows/Gfviewunit.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kRed = 0x0000FF;   // Windows colour values: red in the lowest byte
constexpr int kBlue = 0xFF0000;
const QColor kSentinel(255, 0, 255);

// A canvas in the sentinel colour with the box (5, 5, 100, 60) to paint on.
class BackgroundPainterTest : public ::testing::Test {
protected:
    BackgroundPainterTest() { canvas.fill(kSentinel); }
    void Paint(int kind, int form, int colour1 = kRed, int colour2 = kBlue, const QString& texture = {})
    {
        PaintBackground(view, &canvas, box.x(), box.y(), box.width(), box.height(), kind, form, colour1, colour2,
                        false, texture);
    }
    QColor At(int x, int y) const { return canvas.pixelColor(box.x() + x, box.y() + y); }

    GF_WachlarzDraw draw;
    GFView view{draw};
    QImage canvas{110, 70, QImage::Format_RGB32};
    QRect box{5, 5, 100, 60};
};

TEST_F(BackgroundPainterTest, EveryGradientFormPaintsTheWholeBoxAndNothingElse)
{
    for (int form = 0; form <= 9; ++form) {
        canvas.fill(kSentinel);
        Paint(1, form);
        int unpainted = 0;
        int outside = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                (box.contains(x, y) ? unpainted : outside) += canvas.pixelColor(x, y) == kSentinel ? 1 : 0;
        EXPECT_EQ(unpainted, 0) << "form " << form;
        EXPECT_EQ(outside, canvas.width() * canvas.height() - box.width() * box.height()) << "form " << form;
    }
}

TEST_F(BackgroundPainterTest, GradientFormsTurnWhereTheirNamesSay)
{
    // Probe points in the box and whether each shows mostly the first colour (red).
    struct Probe {
        int x;
        int y;
        bool red;
    };
    struct Case {
        int form;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        {0, {{0, 30, true}, {99, 30, false}}},
        {1, {{50, 0, true}, {50, 59, false}}},
        {2, {{0, 0, true}, {99, 59, false}, {20, 10, true}}},
        {3, {{0, 30, true}, {24, 30, false}, {99, 30, true}}},
        {4, {{0, 30, true}, {49, 30, false}, {99, 30, true}}},
        {5, {{0, 30, true}, {74, 30, false}, {99, 30, true}}},
        {6, {{50, 0, true}, {50, 14, false}, {50, 59, true}}},
        {7, {{50, 0, true}, {50, 29, false}, {50, 59, true}}},
        {8, {{50, 0, true}, {50, 44, false}, {50, 59, true}}},
        {9, {{50, 30, true}, {0, 0, false}}},
    };
    for (const Case& c : cases) {
        Paint(1, c.form);
        for (const Probe& p : c.probes) {
            const QColor colour = At(p.x, p.y);
            EXPECT_EQ(colour.red() > colour.blue(), p.red) << "form " << c.form << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(BackgroundPainterTest, OneColourIsPlainInEveryFormAndNoneLeavesTheBox)
{
    for (int form = 0; form <= 9; ++form) {
        Paint(0, form, kRed, kBlue);
        for (const QPoint& p : {QPoint(0, 0), QPoint(50, 30), QPoint(99, 59)})
            EXPECT_EQ(At(p.x(), p.y()), QColor(Qt::red)) << "form " << form;
    }
    canvas.fill(kSentinel);
    Paint(3, 0);
    EXPECT_EQ(At(50, 30), kSentinel);
}

TEST_F(BackgroundPainterTest, TheOutlineIsAFrameInTheFirstColour)
{
    PaintBackground(view, &canvas, box.x(), box.y(), box.width(), box.height(), 0, 0, 0x808080, 0x808080, true);
    EXPECT_EQ(At(0, 30), QColor(128, 128, 128));
    EXPECT_EQ(At(50, 30), kSentinel);
}

TEST_F(BackgroundPainterTest, TheMaskHasTheAlphaOfItsOpacity)
{
    QImage layer(10, 10, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    FillRectAlpha(&layer, 0, 0, 5, 10, 100 - 70, kBlue);
    EXPECT_EQ(layer.pixelColor(2, 2).alpha(), 76);
    EXPECT_EQ(layer.pixelColor(2, 2).blue(), 255);
    EXPECT_EQ(layer.pixelColor(7, 2).alpha(), 0);
}

TEST_F(BackgroundPainterTest, ASmallBoxTakesTheTexturePreviewWhenThereIsOne)
{
    QTemporaryDir folder;
    const auto picture = [&](const QString& name, QColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(folder.filePath(name), "JPEG"));
        return folder.filePath(name);
    };
    const QString full = picture(QStringLiteral("Texture1.jpg"), Qt::green);
    Paint(2, 0, kRed, kBlue, full);
    EXPECT_GT(At(50, 30).green(), 200) << "no preview file: the full picture";
    picture(QStringLiteral("Texture1.preview"), Qt::yellow);
    Paint(2, 0, kRed, kBlue, full);
    EXPECT_GT(At(50, 30).red(), 200) << "the preview picture";
    EXPECT_TRUE(view.Textures.PreviewInUse);

    QImage large(320, 320, QImage::Format_RGB32);
    large.fill(kSentinel);
    PaintBackground(view, &large, 0, 0, 310, 310, 2, 0, kRed, kBlue, false, full);
    EXPECT_LT(large.pixelColor(150, 150).red(), 100) << "a large box always uses the full picture";

    QFile::remove(full);
    PaintBackground(view, &large, 0, 0, 310, 310, 2, 0, kRed, kBlue, false, full);
    EXPECT_GT(large.pixelColor(150, 150).green(), 200) << "the kept picture is not read again";
    ReleaseTextures(view.Textures, -1);
    EXPECT_TRUE(view.Textures.Full.FileName.isEmpty());

    canvas.fill(kSentinel);
    Paint(2, 0, kRed, kBlue, QString());
    Paint(2, 0, kRed, kBlue, folder.filePath(QStringLiteral("missing.jpg")));
    EXPECT_EQ(At(50, 30), kSentinel) << "an own picture that is missing paints nothing";
}

} // namespace

namespace {

class TextureFileTest : public windowtest::ProgramFixture {};

TEST_F(TextureFileTest, ThePosterEditionTakesTheWideTextures)
{
    struct Case {
        const char* executable;
        int texture;
        const char* ending;
    };
    for (const Case& c : {Case{"lindmarrow", 0, "/IMG/Texture1.jpg"}, Case{"ostrelle", 4, "/IMG/Texture5H.jpg"},
                          Case{"ostrelle", 23, "own.png"}}) {
        Start(QString::fromLatin1(c.executable));
        GF_Tlo background;
        background.Texture = c.texture;
        background.TextureCustomFile = QStringLiteral("own.png");
        EXPECT_TRUE(BackgroundTextureFile(background).endsWith(QString::fromLatin1(c.ending)))
            << c.executable << " " << c.texture << ": " << qPrintable(BackgroundTextureFile(background));
    }
}

} // namespace
