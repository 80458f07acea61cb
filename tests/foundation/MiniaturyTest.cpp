#include "foundation/Miniaturyunit.h"
#include "foundation/Rotate.h"

#include "common/ScopedLanguage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <limits>

namespace {

QString WritePicture(const QString& path, const QImage& image, const char* format, int quality = -1)
{
    QImageWriter writer(path, format);
    if (quality >= 0)
        writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return path;
}

QImage Plain(int w, int h, QColor colour = QColor(40, 120, 200))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QString FormatOf(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return QString::fromLatin1(reader.format());
}

class MiniaturyTest : public ::testing::Test {
protected:
    testsupport::ScopedLanguage language{QStringLiteral("EN")};
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

struct ThumbCase {
    const char* name;
    QSize source;
    const char* format;
    QSize expected;
};

class ThumbnailSize : public MiniaturyTest, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(ThumbnailSize, FitsWithin250)
{
    const ThumbCase& c = GetParam();
    MiniaturyUnit unit;
    unit.ThumbnailFolder = Path(QStringLiteral("Thumbnails/"));
    const QString source = WritePicture(Path(QStringLiteral("p.") + QString::fromLatin1(c.format)),
                                        Plain(c.source.width(), c.source.height()), c.format);
    const QString thumb = unit.ThumbnailPath(source);
    ASSERT_FALSE(thumb.isEmpty()) << qPrintable(unit.LastError);
    EXPECT_EQ(thumb, unit.ThumbnailFolder + Md5HexOfText(source) + QStringLiteral(".bmp"));
    EXPECT_EQ(FormatOf(thumb), QStringLiteral("bmp"));
    EXPECT_EQ(QImage(thumb).size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbnailSize,
    ::testing::Values(ThumbCase{"wide", {1000, 500}, "png", {250, 125}},
                      ThumbCase{"smallIsEnlarged", {100, 50}, "png", {250, 125}},
                      ThumbCase{"tall", {300, 600}, "bmp", {125, 250}},
                      ThumbCase{"largeJpegDecodedReduced", {3000, 1500}, "jpg", {250, 125}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniaturyTest, ThumbnailFollowsExifOrientation)
{
    QImageWriter writer(Path(QStringLiteral("turned.jpg")), "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(Plain(200, 100)));
    MiniaturyUnit unit;
    unit.ThumbnailFolder = Path(QStringLiteral("t/"));
    EXPECT_EQ(QImage(unit.ThumbnailPath(Path(QStringLiteral("turned.jpg")))).size(), QSize(125, 250));
}

TEST_F(MiniaturyTest, ThumbnailIsRemadeOnlyWhenSourceIsNewer)
{
    MiniaturyUnit unit;
    unit.ThumbnailFolder = Path(QStringLiteral("Thumbnails/"));
    const QString source = WritePicture(Path(QStringLiteral("p.png")), Plain(400, 200), "png");
    const QString thumb = unit.ThumbnailPath(source);
    ASSERT_FALSE(thumb.isEmpty());

    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-1);
    auto setTime = [](const QString& path, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    setTime(thumb, base);
    setTime(source, base.addSecs(-60));
    EXPECT_EQ(unit.ThumbnailPath(source), thumb);
    EXPECT_EQ(FileLastWriteTime(thumb), base) << "an untouched source reuses the thumbnail";

    setTime(source, base.addSecs(60));
    EXPECT_EQ(unit.ThumbnailPath(source), thumb);
    EXPECT_GT(FileLastWriteTime(thumb), base.addSecs(60)) << "a newer source remakes the thumbnail";
}

TEST_F(MiniaturyTest, ThumbnailOfNothingIsEmpty)
{
    MiniaturyUnit unit;
    unit.ThumbnailFolder = Path(QStringLiteral("t/"));
    EXPECT_TRUE(unit.ThumbnailPath(QString()).isEmpty());
    EXPECT_TRUE(unit.ThumbnailPath(Path(QStringLiteral("none.png"))).isEmpty());
}

struct PrepareCase {
    const char* name;
    QSize source;
    double aspect;
    double width;
    double height;
    QSize expected;
};

class PrepareSize : public MiniaturyTest, public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(PrepareSize, GivesTheOutputSize)
{
    const PrepareCase& c = GetParam();
    MiniaturyUnit unit;
    const QString source = WritePicture(Path(QStringLiteral("p.png")), Plain(c.source.width(), c.source.height()), "png");
    const QString prepared = unit.PrepareImage(c.aspect, source, dir.path() + QStringLiteral("/"), c.width, c.height, 3.0);
    ASSERT_FALSE(prepared.isEmpty()) << qPrintable(unit.LastError);
    EXPECT_EQ(QImage(prepared).size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareSize,
    ::testing::Values(PrepareCase{"cropSquare", {400, 300}, 1.0, 10, 10, {30, 30}},
                      PrepareCase{"fitWide", {400, 200}, -1.0, 100, 100, {300, 150}},
                      PrepareCase{"fitTall", {200, 400}, -1.0, 100, 100, {150, 300}},
                      PrepareCase{"fitWidthFree", {400, 200}, -1.0, -1, 50, {300, 150}},
                      PrepareCase{"fitHeightFree", {400, 200}, -1.0, 40, -1, {120, 60}},
                      PrepareCase{"cropPortrait", {400, 300}, 7.0 / 9.0, 70, 90, {210, 270}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniaturyTest, PrepareRefusesSizesOutOfReach)
{
    const QString source = WritePicture(Path(QStringLiteral("p.png")), Plain(400, 300), "png");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double aspect, width, height, factor;
    };
    for (const Case c : {Case{1.0, 4294967296.0, 4294967296.0, 1.0}, Case{1.0, nan, 10, 1.0}, Case{1.0, 10, 10, inf},
                         Case{-1.0, 10, 10, nan}, Case{-1.0, 1e300, 1e300, 1.0}}) {
        MiniaturyUnit unit;
        EXPECT_TRUE(unit.PrepareImage(c.aspect, source, dir.path(), c.width, c.height, c.factor).isEmpty())
            << c.aspect << " " << c.width << " " << c.height << " " << c.factor;
        EXPECT_FALSE(unit.LastError.isEmpty());
    }
}

// Stripes tell which part of the picture survived the crop.
TEST_F(MiniaturyTest, CropCutsEqualPartsFromBothSides)
{
    QImage wide = Plain(400, 300, Qt::green);
    QImage tall = Plain(300, 400, Qt::green);
    {
        QPainter p(&wide);
        p.fillRect(0, 0, 50, 300, Qt::red);
        p.fillRect(350, 0, 50, 300, Qt::blue);
        QPainter q(&tall);
        q.fillRect(0, 0, 300, 50, Qt::red);
        q.fillRect(0, 350, 300, 50, Qt::blue);
    }
    for (const QImage& image : {wide, tall}) {
        MiniaturyUnit unit;
        const QString prepared = unit.PrepareImage(1.0, WritePicture(Path(QStringLiteral("s.png")), image, "png"),
                                                   dir.path(), 100, 100, 1.0);
        const QImage out(prepared);
        ASSERT_EQ(out.size(), QSize(100, 100));
        for (const QPoint& corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99)})
            EXPECT_EQ(QColor(out.pixel(corner)).green(), 255) << corner.x() << "," << corner.y();
    }
}

TEST_F(MiniaturyTest, PreparedFilesAreBitmapsDeletedAtTheEnd)
{
    QString prepared;
    QString named;
    {
        MiniaturyUnit unit;
        const QString source = WritePicture(Path(QStringLiteral("p.jpg")), Plain(400, 300), "jpeg");
        prepared = unit.PrepareImage(-1.0, source, dir.path(), 50, 50, 3.0);
        named = unit.PrepareImage(-1.0, source, QStringLiteral("own.jpg"), dir.path(), 50, 50, 3.0);
        ASSERT_FALSE(prepared.isEmpty());
        EXPECT_TRUE(QFileInfo(prepared).fileName().startsWith(QStringLiteral("file_temp_unique_{")));
        EXPECT_TRUE(prepared.endsWith(QStringLiteral("}.jpg")));
        EXPECT_EQ(FormatOf(prepared), QStringLiteral("bmp"));
        EXPECT_EQ(unit.TempFiles, QStringList{prepared});
    }
    EXPECT_FALSE(QFile::exists(prepared));
    EXPECT_TRUE(QFile::exists(named)) << "a file the caller named is the caller's";
}

TEST_F(MiniaturyTest, TransparencySurvivesPreparing)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(50, 25, 100, 50, Qt::black);
    MiniaturyUnit unit;
    const QString prepared =
        unit.PrepareImage(-1.0, WritePicture(Path(QStringLiteral("t.png")), image, "png"), dir.path(), 200, 100, 1.0);
    const QImage out(prepared);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(qAlpha(out.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(out.pixel(100, 50)), 255);
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG header that claims a picture of width x height pixels.
QByteArray PngHeader(quint32 width, quint32 height)
{
    QImage tiny = Plain(1, 1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, "PNG");
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    qToBigEndian(Crc32(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

struct BadPictureCase {
    const char* name;
    QByteArray content;
    const char* reason;
};

class BadPicture : public MiniaturyTest, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPicture, GivesEmptyTextAndNoFile)
{
    const QString source = Path(QStringLiteral("bad.jpg"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    file.close();

    MiniaturyUnit unit;
    unit.ThumbnailFolder = Path(QStringLiteral("Thumbnails/"));
    const QString out = Path(QStringLiteral("out"));
    QDir().mkpath(out);
    EXPECT_TRUE(unit.ThumbnailPath(source).isEmpty());
    EXPECT_TRUE(unit.PrepareImage(1.0, source, out, 10, 10, 3.0).isEmpty());
    EXPECT_TRUE(unit.PrepareImage(-1.0, source, out, 10, 10, 3.0).isEmpty());
    EXPECT_TRUE(unit.LastError.contains(QLatin1String(GetParam().reason))) << qPrintable(unit.LastError);
    EXPECT_TRUE(QDir(out).isEmpty());
    EXPECT_TRUE(QDir(unit.ThumbnailFolder).isEmpty());
    EXPECT_TRUE(unit.TempFiles.isEmpty());

    // The same bytes held in memory, as a deciphered template shape is.
    QSize size(-7, -7);
    QString error;
    EXPECT_FALSE(CheckPictureData(GetParam().content, size, &error));
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << qPrintable(error);
    EXPECT_EQ(size, QSize(-7, -7));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPicture,
    ::testing::Values(BadPictureCase{"notAPicture", QByteArray("this is a text file, not a photograph\n"), "not a picture"},
                      BadPictureCase{"zeroBytes", QByteArray(), "is empty"},
                      BadPictureCase{"huge", PngHeader(40000, 40000), "too large"},
                      BadPictureCase{"zeroWidth", PngHeader(0, 10), "damaged"},
                      BadPictureCase{"headerOnly", PngHeader(100, 100).left(33), "damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureHelpers, Md5HexOfTextHashesUtf8)
{
    EXPECT_EQ(Md5HexOfText(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_NE(Md5HexOfText(QStringLiteral("http://a/zdjęcie.jpg")), Md5HexOfText(QStringLiteral("http://a/zdjącie.jpg")));
}

TEST(PictureHelpers, IsUrlKnowsInternetSchemes)
{
    for (const char* url : {"HTTPS://x.pl/a.jpg", "https://x", "Http://x", "ftp://x", "FTPS://x"})
        EXPECT_TRUE(IsUrl(QString::fromLatin1(url))) << url;
    for (const char* path : {"/home/a/b.jpg", "C:\\a.jpg", "[#]a.jpg", "https:/x", ""})
        EXPECT_FALSE(IsUrl(QString::fromLatin1(path))) << path;
}

TEST(PictureHelpers, FileLastWriteTimeOfMissingFileIsInvalid)
{
    EXPECT_FALSE(FileLastWriteTime(QStringLiteral("/no/such/file")).isValid());
}

struct ColorCase {
    const char* name;
    int colour;
    int red, green, blue, kept;
};

class ColorSplit : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorSplit, SplitsWindowsColourValue)
{
    const ColorCase& c = GetParam();
    const ColorRecord record(c.colour);
    EXPECT_EQ(record.Red, c.red);
    EXPECT_EQ(record.Green, c.green);
    EXPECT_EQ(record.Blue, c.blue);
    EXPECT_EQ(record.Color, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorSplit,
                         ::testing::Values(ColorCase{"noneIsWhite", -1, 255, 255, 255, -1},
                                           ColorCase{"redInLowByte", 0x0000FF, 255, 0, 0, 0x0000FF},
                                           ColorCase{"mixed", 0x336699, 0x99, 0x66, 0x33, 0x336699},
                                           ColorCase{"systemWindow", int(0x80000005u), 255, 255, 255, int(0x80000005u)},
                                           ColorCase{"systemButtonFace", int(0x8000000Fu), 240, 240, 240,
                                                     int(0x8000000Fu)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureHelpers, SetColorOfNoneKeepsZero)
{
    ColorRecord record(0x123456);
    record.SetColor(-1);
    EXPECT_EQ(record.Red + record.Green + record.Blue, 3 * 255);
    EXPECT_EQ(record.Color, 0);
}

TEST(PictureHelpers, FindImageEncoder)
{
    QByteArray format = "untouched";
    EXPECT_GE(FindImageEncoder(QStringLiteral("image/png"), format), 0);
    EXPECT_EQ(format, "png");
    format = "untouched";
    EXPECT_EQ(FindImageEncoder(QStringLiteral("image/x-no-such"), format), -1);
    EXPECT_EQ(format, "untouched");
}

TEST_F(MiniaturyTest, DrawImageFittedScalesIntoTheInnerArea)
{
    const QString picture = WritePicture(Path(QStringLiteral("p.png")), Plain(200, 100, Qt::red), "png");
    QImage canvas(140, 140, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    DrawImageFittedResult result;
    EXPECT_TRUE(DrawImageFitted(painter, QRect(10, 10, 120, 120), 10, picture, {}, &result));
    EXPECT_EQ(result.PictureSize, QSize(200, 100));
    EXPECT_DOUBLE_EQ(result.Scale, 0.5);
    EXPECT_EQ(result.DrawnRect, QRect(20, 20, 100, 50)) << "at the top of the inner area";

    DrawImageFittedOptions centred;
    centred.TopAlign = false;
    EXPECT_TRUE(DrawImageFitted(painter, QRect(10, 10, 120, 120), 10, picture, centred, &result));
    EXPECT_EQ(result.DrawnRect, QRect(20, 45, 100, 50));
    painter.end();
    EXPECT_EQ(QColor(canvas.pixel(70, 70)), QColor(Qt::red));
    EXPECT_EQ(QColor(canvas.pixel(5, 5)), QColor(Qt::black)) << "nothing outside the ground";
}

TEST_F(MiniaturyTest, DrawImageFittedOfMissingPictureDrawsPlaceholder)
{
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    EXPECT_FALSE(DrawImageFitted(painter, QRect(0, 0, 100, 100), 15, Path(QStringLiteral("none.png"))));
    EXPECT_FALSE(DrawImageFitted(painter, QRect(0, 0, 100, 100), 15, QString()));
    painter.end();
    EXPECT_EQ(QColor(canvas.pixel(50, 50)), QColor(Qt::white));
}

} // namespace
