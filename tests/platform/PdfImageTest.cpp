// Images from files and memory buffers: pixel sizes, one stored copy per picture, options,
// placement, and files that are no pictures.
#include "PdfTestTools.h"

#include "platform/pdf/PdfImageStore.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <future>
#include <limits>
#include <vector>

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

// Left half red, right half blue.
QImage Halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

bool Near(const QColor& color, Qt::GlobalColor expected)
{
    const QColor want(expected);
    return qAbs(color.red() - want.red()) < 40 && qAbs(color.green() - want.green()) < 40
        && qAbs(color.blue() - want.blue()) < 40;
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
    const auto picture = LastImage(doc)->Picture;
    doc.DrawImage(20, 0, 10, 10);
    EXPECT_EQ(LastImage(doc)->Picture.get(), picture.get());
}

TEST_F(PdfImageTest, OpaqueOptionFlattensTransparencyOntoWhite)
{
    const QByteArray bytes = Encoded(HalfTransparent(8, 8), "png");
    doc.AddImageFromBuffer(bytes, pdfopt::ImageOpaque);
    doc.DrawImage(0, 0, 8, 8);
    const QImage& opaque = LastImage(doc)->Picture->Image;
    EXPECT_FALSE(opaque.hasAlphaChannel());
    EXPECT_EQ(opaque.pixelColor(0, 0), QColor(Qt::white));
    doc.AddImageFromBuffer(bytes, pdfopt::ImageWithAlpha);
    doc.DrawImage(0, 0, 8, 8);
    EXPECT_EQ(LastImage(doc)->Picture->Image.pixelColor(0, 0).alpha(), 0);
    EXPECT_TRUE(LastImage(doc)->Picture->Jpeg.isEmpty());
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
    EXPECT_FALSE(LastImage(doc)->Picture->Jpeg.isEmpty()); // a JPEG stays JPEG in the file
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

// A 2000 x 1000 photograph drawn at several widths in points, in order: it is kept with the
// pixels of 300 dpi of its widest use, never more than its own, and every use shares that copy.
struct UseCase {
    const char* name;
    std::vector<double> widths;
    int storedWidth;
};

class PdfPictureSizeTest : public PdfImageTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(PdfPictureSizeTest, IsKeptAtThePrintSizeOfItsLargestUse)
{
    ASSERT_GT(doc.AddImageFromFile(Write(QStringLiteral("photo.jpg"),
                                         Encoded(Halves(2000, 1000), "jpeg")),
                                   pdfopt::ImageOpaque),
              0);
    for (double width : GetParam().widths)
        doc.DrawImage(0, 0, width, width / 2);
    EXPECT_EQ(doc.ImageWidth(), 2000);
    const auto& ops = doc.PageOps(1)->Ops;
    ASSERT_EQ(ops.size(), GetParam().widths.size());
    const auto& picture = LastImage(doc)->Picture;
    EXPECT_EQ(picture->Size, QSize(GetParam().storedWidth, GetParam().storedWidth / 2));
    EXPECT_EQ(picture->Pixels().size(), picture->Size);
    for (const PdfOp& op : ops)
        EXPECT_EQ(std::get<PdfImageOp>(op).Picture, picture);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, PdfPictureSizeTest,
    ::testing::Values(UseCase{"Small", {72}, 300},
                      UseCase{"LargerLater", {72, 144}, 600},
                      UseCase{"SmallerLater", {144, 72, 36}, 600},
                      UseCase{"BeyondItsPixels", {72, 720}, 2000}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

// A picture decoded at its own size, large enough to be decoded into large-page memory, and one
// handed over decoded: both keep their pixels and transparency.
TEST_F(PdfImageTest, LargePictureAtItsOwnSizeKeepsItsPixels)
{
    const QByteArray bytes = Encoded(HalfTransparent(1200, 1000), "png");
    ASSERT_GT(doc.AddImageFromBuffer(bytes, pdfopt::ImageWithAlpha), 0);
    doc.DrawImage(0, 0, 1e5, 1e5);
    const QImage& image = LastImage(doc)->Picture->Image;
    ASSERT_EQ(image.size(), QSize(1200, 1000));
    EXPECT_EQ(image.pixelColor(10, 990).alpha(), 0);
    EXPECT_EQ(image.pixelColor(1190, 990), QColor(Qt::blue));
}

// A picture of its own, so that no copy another test decoded is found.
QImage OwnPicture(int width, int height, int seed)
{
    QImage image = HalfTransparent(width, height);
    image.setPixelColor(width - 1, 0, QColor(seed % 256, 7, 9));
    return image;
}

// An ornament (from bytes) or the user's picture (from a file) decoded ahead for a box as high
// as the page's ornament: the drawing fitted into that box on a wider page shares that copy,
// a smaller one than the picture's own.
TEST_F(PdfImageTest, PictureDecodedAheadIsTheCopyItsFittedDrawingUses)
{
    for (const bool fromFile : {false, true}) {
        const QByteArray bytes = Encoded(OwnPicture(800, 380, fromFile ? 1 : 2), "png");
        const QString file = fromFile ? Write(QStringLiteral("own.png"), bytes) : QString();
        const QImage ahead = DecodedFittedPicture(fromFile ? QByteArray() : bytes, file,
                                                  QSizeF(std::numeric_limits<double>::max(), 40));
        ASSERT_FALSE(ahead.isNull());
        EXPECT_LT(ahead.width(), 800);
        ASSERT_GT(fromFile ? doc.AddImageFromFile(file, pdfopt::ImageWithAlpha)
                           : doc.AddImageFromBuffer(bytes, pdfopt::ImageWithAlpha),
                  0);
        doc.FitImage(0, 100, 1500, 40, 1, 1);
        EXPECT_EQ(LastImage(doc)->Picture->Image.constBits(), ahead.constBits()) << fromFile;
    }
}

// Threads asking at once for one picture are given the one copy a single decoding made.
TEST_F(PdfImageTest, ThreadsAskingForOnePictureShareOneDecoding)
{
    const QString file = Write(QStringLiteral("shared.png"), Encoded(OwnPicture(900, 700, 3), "png"));
    const auto copies = std::make_shared<PdfDecodedCopies>();
    std::vector<std::future<QImage>> asked;
    for (int i = 0; i < 4; ++i)
        asked.push_back(std::async(std::launch::async, [file, copies] { return DecodedFilePicture(file, copies); }));
    const QImage first = asked[0].get();
    ASSERT_EQ(first.size(), QSize(900, 700));
    for (size_t i = 1; i < asked.size(); ++i)
        EXPECT_EQ(asked[i].get().constBits(), first.constBits()) << i;
}

// A picture drawn smaller than its own size: the edge of its transparent half keeps its
// colour (blue, with or without the transparency kept), and a copy scaled from one another
// document decoded whole has the same pixels as one decoded for this use alone.
TEST_F(PdfImageTest, SmallerCopyKeepsTheColourOfTransparentEdges)
{
    for (const int option : {pdfopt::ImageWithAlpha, pdfopt::ImageOpaque}) {
        const QString file = Write(QStringLiteral("whole%1.png").arg(option),
                                   Encoded(OwnPicture(600, 400, 4 + option), "png"));
        const auto drawnSmall = [&](PdfDocument& document) {
            EXPECT_GT(document.AddImageFromFile(file, option), 0);
            document.DrawImage(0, 0, 30, 20);
            return LastImage(document)->Picture->Image;
        };
        const auto shared = std::make_shared<PdfDecodedCopies>();
        PdfDocument whole(shared);
        ASSERT_GT(whole.AddImageFromFile(file, option), 0);
        whole.DrawImage(0, 0, 600 * 72 / PdfImageStore::kPrintDpi, 400 * 72 / PdfImageStore::kPrintDpi);
        ASSERT_EQ(LastImage(whole)->Picture->Image.size(), QSize(600, 400));
        PdfDocument fromWhole(shared);
        PdfDocument alone(std::make_shared<PdfDecodedCopies>());
        const QImage scaled = drawnSmall(fromWhole);
        ASSERT_EQ(scaled.size(), QSize(125, 84)) << option;
        EXPECT_EQ(scaled, drawnSmall(alone)) << option;
        const QColor edge = scaled.pixelColor(62, 10);
        ASSERT_GT(edge.alpha(), 0) << option;
        EXPECT_GE(edge.blue(), 250) << option;
        EXPECT_EQ(edge.red(), edge.green()) << option;
    }
}

TEST_F(PdfImageTest, DecodedImageIsHeldAsItIs)
{
    const QImage picture = HalfTransparent(40, 30);
    const int id = doc.AddImage(picture, pdfopt::ImageWithAlpha);
    ASSERT_GT(id, 0);
    EXPECT_EQ(doc.AddImage(picture, pdfopt::ImageWithAlpha), id);
    EXPECT_EQ(doc.AddImage(QImage(), pdfopt::ImageWithAlpha), 0);
    EXPECT_EQ(doc.ImageWidth(), 40);
    doc.DrawImage(0, 0, 4, 3);
    EXPECT_EQ(LastImage(doc)->Picture->Image.cacheKey(), picture.cacheKey()) << "shared, not copied";
    doc.AddImage(picture, pdfopt::ImageOpaque);
    doc.DrawImage(0, 0, 4, 3);
    EXPECT_EQ(LastImage(doc)->Picture->Image.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(PdfImageTest, SmallCopyOfATurnedPhotographIsUprightInThePreview)
{
    const QString jpeg = Write(QStringLiteral("photo.jpg"), TurnedJpeg(Halves(400, 200)));
    doc.SetPageSize(100, 100);
    doc.SetImageAutoRotate(true);
    ASSERT_GT(doc.AddImageFromFile(jpeg, pdfopt::ImageOpaque), 0);
    doc.DrawImage(10, 10, 24, 48);
    EXPECT_EQ(LastImage(doc)->Picture->Size, QSize(100, 200));
    // turned a quarter clockwise, the left (red) half is on top
    const QImage page = doc.RenderPageToImage(1, 72);
    EXPECT_TRUE(Near(page.pixelColor(22, 20), Qt::red)) << qPrintable(page.pixelColor(22, 20).name());
    EXPECT_TRUE(Near(page.pixelColor(22, 48), Qt::blue)) << qPrintable(page.pixelColor(22, 48).name());
    EXPECT_TRUE(Near(page.pixelColor(50, 50), Qt::white));
}

TEST_F(PdfImageTest, CapturedPageDrawnLargerSharpensItsPictures)
{
    doc.AddImageFromBuffer(Encoded(Halves(2000, 1000), "png"), pdfopt::ImageOpaque);
    doc.AddPage();
    doc.DrawImage(0, 0, 72, 36);
    const auto picture = LastImage(doc)->Picture;
    const int captured = doc.CapturePage(2);
    doc.SelectPage(1);
    doc.DrawCapturedPage(captured, 0, 0, 297.64, 420.94); // half its size: nothing more needed
    EXPECT_EQ(picture->Size.width(), 300);
    doc.DrawCapturedPage(captured, 0, 0, 1190.56, 1683.78); // twice its size
    EXPECT_EQ(picture->Size.width(), 600);
}

// A file that changes after it was added is never taken for the picture added: a later, larger
// use keeps the copy decoded before, and a picture not yet decoded is not drawn. (The file added
// last is still held as it was read.)
TEST_F(PdfImageTest, FileChangedAfterAddingIsNotTaken)
{
    const QString first = Write(QStringLiteral("first.jpg"), Encoded(Halves(2000, 1000), "jpeg"));
    const QString second = Write(QStringLiteral("second.jpg"), Encoded(Halves(1000, 1000), "jpeg"));
    const QString last = Write(QStringLiteral("last.png"), Encoded(Halves(20, 10), "png"));
    const int drawnBefore = doc.AddImageFromFile(first, pdfopt::ImageOpaque);
    doc.DrawImage(0, 0, 72, 36);
    const int notDrawn = doc.AddImageFromFile(second, pdfopt::ImageOpaque);
    ASSERT_GT(notDrawn, drawnBefore);
    ASSERT_GT(doc.AddImageFromFile(last, pdfopt::ImageOpaque), notDrawn);
    Write(QStringLiteral("first.jpg"), pdftest::ReadAll(last));
    Write(QStringLiteral("second.jpg"), pdftest::ReadAll(last));
    doc.SelectImage(drawnBefore);
    doc.DrawImage(0, 0, 144, 72);
    EXPECT_EQ(LastImage(doc)->Picture->Size.width(), 300);
    doc.SelectImage(notDrawn);
    doc.DrawImage(0, 0, 72, 72);
    EXPECT_EQ(doc.PageOps(1)->Ops.size(), 2u);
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
