// Large images: the size, format and line length asked for, pixels that hold what is drawn,
// and copies that do not share what is drawn later.
#include "platform/pdf/LargeImage.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// One image shape. The name becomes the test's suffix, and the odd widths in 3-byte and 1-byte
// formats are where row padding matters.
struct LargeImageCase {
    const char* name;
    QSize size;
    QImage::Format format;
};

class LargeImageTest : public ::testing::TestWithParam<LargeImageCase> {};

TEST_P(LargeImageTest, HoldsWhatIsDrawn)
{
    const LargeImageCase& c = GetParam();
    QImage image = NewLargeImage(c.size, c.format);
    ASSERT_EQ(image.size(), c.size);
    EXPECT_EQ(image.format(), c.format);
    // The line length must equal an ordinary QImage's, so code stepping through rows by
    // bytesPerLine sees the usual padding. For example, 2001 RGB888 pixels take 6003 bytes, padded
    // to 6004.
    EXPECT_EQ(image.bytesPerLine(), QImage(c.size, c.format).bytesPerLine());
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // A 3 x 3 black square in the bottom-right corner, so the very last pixel is checked
        // against what was painted.
        painter.fillRect(QRect(QPoint(c.size.width() - 3, c.size.height() - 3), QSize(3, 3)), Qt::black);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(c.size.width() - 1, c.size.height() - 1), QColor(Qt::black));
    // The copy must stay white after the original is filled black, so the pixels are not shared
    // once one side is drawn on.
    const QImage copy = image;
    image.fill(Qt::black);
    EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeImageTest,
    ::testing::Values(LargeImageCase{"Small", QSize(30, 20), QImage::Format_RGB32},
                      LargeImageCase{"PagePreview", QSize(2384, 1684), QImage::Format_RGB32},
                      LargeImageCase{"OddWidthThreeBytes", QSize(2001, 1500), QImage::Format_RGB888},
                      LargeImageCase{"OddWidthGrey", QSize(4099, 1100), QImage::Format_Grayscale8}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
