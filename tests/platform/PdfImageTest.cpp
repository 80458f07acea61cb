// Images from files and memory buffers: pixel sizes, one stored copy per picture, options,
// placement, and files that are no pictures.
#include "PdfTestTools.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A JPEG whose orientation tag says "turn 90 degrees clockwise to show", as cameras write it.
QByteArray TurnedJpeg(const QImage& image)
{
    QByteArray jpeg = Encoded(image, "jpeg");
    static const char exif[] = "\xFF\xE1\x00\x22" "Exif\0\0" "MM\x00\x2A\x00\x00\x00\x08"
                               "\x00\x01" "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                               "\x00\x00\x00\x00";
    jpeg.insert(2, QByteArray(exif, sizeof(exif) - 1));
    return jpeg;
}

QImage HalfTransparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 255));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, QColor(0, 0, 0, 0));
    return image;
}

constexpr auto LastImage = &pdftest::LastOp<PdfImageOp>;

class PdfImageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir dir;
    PdfDocument doc;
};

TEST_F(PdfImageTest, FileGivesItsPixelSizeAndIsSelected)
{
    const QString png = Write(QStringLiteral("a.png"), Encoded(HalfTransparent(40, 30), "png"));
    const int id = doc.AddImageFromFile(png, pdfopt::ImageWithAlpha);
    ASSERT_GT(id, 0);
    EXPECT_EQ(doc.ImageWidth(), 40);
    EXPECT_EQ(doc.ImageHeight(), 30);
    EXPECT_TRUE(doc.SelectImage(id));
    EXPECT_FALSE(doc.SelectImage(id + 1));
}

TEST_F(PdfImageTest, SamePictureIsStoredOnce)
{
    const QByteArray bytes = Encoded(HalfTransparent(8, 8), "png");
    const QString first = Write(QStringLiteral("a.png"), bytes);
    const QString copy = Write(QStringLiteral("copy.png"), bytes);
    const int id = doc.AddImageFromFile(first, pdfopt::ImageWithAlpha);
    EXPECT_EQ(doc.AddImageFromFile(first, pdfopt::ImageWithAlpha), id);
    EXPECT_EQ(doc.AddImageFromFile(copy, pdfopt::ImageWithAlpha), id);
    EXPECT_EQ(doc.AddImageFromBuffer(bytes, pdfopt::ImageWithAlpha), id);
    EXPECT_NE(doc.AddImageFromBuffer(bytes, pdfopt::ImageOpaque), id);
    doc.SelectImage(id);
    doc.DrawImage(0, 0, 10, 10);
    const auto image = LastImage(doc)->Image;
    doc.DrawImage(20, 0, 10, 10);
    EXPECT_EQ(LastImage(doc)->Image.get(), image.get());
}

TEST_F(PdfImageTest, OpaqueOptionFlattensTransparencyOntoWhite)
{
    const QByteArray bytes = Encoded(HalfTransparent(8, 8), "png");
    doc.AddImageFromBuffer(bytes, pdfopt::ImageOpaque);
    doc.DrawImage(0, 0, 8, 8);
    const QImage& opaque = *LastImage(doc)->Image;
    EXPECT_FALSE(opaque.hasAlphaChannel());
    EXPECT_EQ(opaque.pixelColor(0, 0), QColor(Qt::white));
    doc.AddImageFromBuffer(bytes, pdfopt::ImageWithAlpha);
    doc.DrawImage(0, 0, 8, 8);
    EXPECT_EQ(LastImage(doc)->Image->pixelColor(0, 0).alpha(), 0);
    EXPECT_TRUE(LastImage(doc)->Lossless);
}

TEST_F(PdfImageTest, PhotographIsTurnedUprightOnlyWhenAsked)
{
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    const QString jpeg = Write(QStringLiteral("photo.jpg"),
                               TurnedJpeg(photo));
    ASSERT_GT(doc.AddImageFromFile(jpeg, pdfopt::ImageOpaque), 0);
    EXPECT_EQ(doc.ImageWidth(), 40);
    doc.SetImageAutoRotate(true);
    ASSERT_GT(doc.AddImageFromFile(jpeg, pdfopt::ImageOpaque), 0);
    EXPECT_EQ(doc.ImageWidth(), 20);
    EXPECT_EQ(doc.ImageHeight(), 40);
    doc.DrawImage(0, 0, 10, 20);
    EXPECT_FALSE(LastImage(doc)->Lossless); // a JPEG may stay JPEG in the file
}

TEST_F(PdfImageTest, FitImageKeepsTheProportionsAndAligns)
{
    QImage wide(400, 300, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    doc.AddImageFromBuffer(Encoded(wide, "png"), pdfopt::ImageOpaque);
    doc.FitImage(10, 20, 100, 100, 1, 1);
    EXPECT_EQ(LastImage(doc)->Target, QRectF(10, 32.5, 100, 75));
    doc.FitImage(10, 20, 100, 100, 0, 2);
    EXPECT_EQ(LastImage(doc)->Target, QRectF(10, 45, 100, 75));
}

struct BadImage {
    const char* name;
    QByteArray bytes; // written to a file unless empty
    bool asDirectory;
};

class PdfBadImageTest : public PdfImageTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(PdfBadImageTest, GivesIdZeroAndKeepsTheSelection)
{
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    const int good = doc.AddImageFromBuffer(Encoded(small, "png"), pdfopt::ImageOpaque);
    ASSERT_GT(good, 0);
    QString path = dir.filePath(QStringLiteral("missing.png"));
    if (GetParam().asDirectory)
        path = dir.path();
    else if (!GetParam().bytes.isEmpty())
        path = Write(QStringLiteral("bad.jpg"), GetParam().bytes);
    EXPECT_EQ(doc.AddImageFromFile(path, pdfopt::ImageWithAlpha), 0);
    EXPECT_EQ(doc.AddImageFromBuffer(GetParam().bytes, pdfopt::ImageWithAlpha), 0);
    EXPECT_EQ(doc.ImageWidth(), 3);
    doc.DrawImage(0, 0, -5, 10);
    doc.FitImage(0, 0, 10, 0, 1, 1);
    EXPECT_TRUE(doc.PageOps(1)->Ops.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PdfBadImageTest,
    ::testing::Values(BadImage{"TextFile", QByteArray("to nie jest obrazek\n"), false},
                      BadImage{"TruncatedPng", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
                      BadImage{"MissingFile", QByteArray(), false},
                      BadImage{"Directory", QByteArray(), true}),
    [](const ::testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

} // namespace
