#include "foundation/Cryptograph.h"
#include "foundation/Filetemplates.h"
#include "foundation/Rotate.h"

#include "common/ScopedLanguage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace {

// An RC4 of our own, to check that the library's cipher is keyed as CryptoAPI keys it.
QByteArray ReferenceRc4(const QByteArray& key, const QByteArray& data)
{
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + quint8(key[i % key.size()])) & 0xFF;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    QByteArray out = data;
    for (int n = 0, i = 0, j = 0; n < out.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[size_t(i)]) & 0xFF;
        std::swap(s[size_t(i)], s[size_t(j)]);
        out[n] = char(quint8(out[n]) ^ s[size_t((s[size_t(i)] + s[size_t(j)]) & 0xFF)]);
    }
    return out;
}

QByteArray PngBytes()
{
    QImage image(64, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(8, 4, 48, 8, QColor(60, 50, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(Cipher, Rc4MatchesTheKnownVector)
{
    EXPECT_EQ(Rc4Process("Key", "Plaintext").toHex(), QByteArray("bbf316e8d940af0ad3"));
    EXPECT_EQ(Md5Digest("abc").toHex(), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
}

TEST(Cipher, PassPhraseKeyIsTheWholeMd5Digest)
{
    const QByteArray data = QByteArray(3000, '\0') + "tail";
    const QByteArray phrase = TemplatePassPhrase();
    EXPECT_EQ(phrase.size(), 30);
    EXPECT_EQ(CipherWithPassPhrase(phrase, data), ReferenceRc4(Md5Digest(phrase), data));
    EXPECT_EQ(CipherWithPassPhrase(phrase, CipherWithPassPhrase(phrase, data)), data);
}

TEST(Cipher, DecryptFileToStreamAppendsTheWholeFile)
{
    QTemporaryDir dir;
    QByteArray plain(2000, '\0'); // a multiple of the 1000-byte blocks of the original reader
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char(QRandomGenerator::global()->bounded(256));
    const QString path = dir.filePath(QStringLiteral("x.shp"));
    WriteFile(path, CipherWithPassPhrase("phrase", plain));
    QByteArray stream("head");
    ASSERT_TRUE(DecryptFileToStream(path, "phrase", &stream));
    EXPECT_EQ(stream, "head" + plain);
}

TEST(Cipher, DecryptFileToStreamRefusesWithoutTouchingTheStream)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.shp"));
    WriteFile(path, "abc");
    QByteArray stream("kept");
    EXPECT_FALSE(DecryptFileToStream(QString(), "p", &stream));
    EXPECT_FALSE(DecryptFileToStream(path, QByteArray(), &stream));
    EXPECT_FALSE(DecryptFileToStream(path, "p", nullptr));
    EXPECT_FALSE(DecryptFileToStream(dir.filePath(QStringLiteral("none.shp")), "p", &stream));
    EXPECT_EQ(stream, "kept");
}

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        templates.Folder = dir.path() + QStringLiteral("/IMG/");
        templates.PassPhrase = TemplatePassPhrase();
    }
    QString Path(const QString& name) const { return templates.Folder + name; }

    testsupport::ScopedLanguage language{QStringLiteral("EN")};
    QTemporaryDir dir;
    GF_FileTemplates templates;
};

TEST_F(TemplatesTest, ShapeRoundTripsAndLoadsAsPicture)
{
    const QByteArray png = PngBytes();
    WriteFile(Path(QStringLiteral("Ornaments/ornament_1.shp")), CipherWithPassPhrase(TemplatePassPhrase(), png));
    const GF_FileTemplate* shape = templates.Get(QStringLiteral("Ornaments\\ornament_1.shp"), true);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Data, png);
    EXPECT_EQ(shape->Size(), png.size());
    EXPECT_EQ(shape->Name, QStringLiteral("Ornaments\\ornament_1.shp"));
    EXPECT_EQ(QImage::fromData(shape->Data).size(), QSize(64, 16));
}

TEST_F(TemplatesTest, SecondRequestReturnsTheSameTemplateWithoutReading)
{
    WriteFile(Path(QStringLiteral("Lines/line_1.shp")), CipherWithPassPhrase(TemplatePassPhrase(), PngBytes()));
    const QString name = QStringLiteral("Lines/line_1.shp");
    EXPECT_EQ(templates.Get(name, false), nullptr);
    const GF_FileTemplate* first = templates.Get(name, true);
    ASSERT_TRUE(QFile::remove(Path(name)));
    EXPECT_EQ(templates.Get(name, true), first);
    EXPECT_EQ(templates.Get(name, false), first);
    EXPECT_GT(first->Size(), 0);
    EXPECT_EQ(templates.Count(), 1);
}

TEST_F(TemplatesTest, MissingFileGivesEmptyTemplateThatIsNotTriedAgain)
{
    const QString name = QStringLiteral("Lines/line_9.shp");
    const GF_FileTemplate* missing = templates.Get(name, true);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Size(), 0);
    EXPECT_FALSE(templates.LastError.isEmpty());
    WriteFile(Path(name), CipherWithPassPhrase(TemplatePassPhrase(), PngBytes()));
    EXPECT_EQ(templates.Get(name, true), missing);
    EXPECT_EQ(missing->Size(), 0);
}

TEST_F(TemplatesTest, NamesDifferingInCaseAreDifferentTemplates)
{
    WriteFile(Path(QStringLiteral("a.shp")), CipherWithPassPhrase(TemplatePassPhrase(), PngBytes()));
    const GF_FileTemplate* lower = templates.Get(QStringLiteral("a.shp"), true);
    const GF_FileTemplate* upper = templates.Get(QStringLiteral("A.shp"), true);
    EXPECT_NE(lower, upper);
    EXPECT_GT(lower->Size(), 0);
    EXPECT_EQ(upper->Size(), 0);
}

struct BadShapeCase {
    const char* name;
    const char* file;
    QByteArray content;
};

class BadShape : public TemplatesTest, public ::testing::WithParamInterface<BadShapeCase> {};

TEST_P(BadShape, GivesEmptyTemplateAndReason)
{
    const BadShapeCase& c = GetParam();
    WriteFile(Path(QStringLiteral("Ornaments/o.shp")), c.content);
    WriteFile(dir.filePath(QStringLiteral("outside.shp")), CipherWithPassPhrase(TemplatePassPhrase(), PngBytes()));
    const GF_FileTemplate* shape = templates.Get(QString::fromLatin1(c.file), true);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Size(), 0);
    EXPECT_FALSE(templates.LastError.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadShape,
    ::testing::Values(
        BadShapeCase{"truncated", "Ornaments/o.shp", CipherWithPassPhrase(TemplatePassPhrase(), PngBytes()).chopped(20)},
        BadShapeCase{"notEnciphered", "Ornaments/o.shp", PngBytes()},
        BadShapeCase{"otherPassPhrase", "Ornaments/o.shp", CipherWithPassPhrase("another", PngBytes())},
        BadShapeCase{"emptyFile", "Ornaments/o.shp", QByteArray()},
        BadShapeCase{"outsideTheFolder", "../outside.shp", QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's own ornaments and header lines: each deciphers into a whole picture that is
// transparent where it overlays the page.
TEST(ShippedShapes, DecipherIntoTransparentPictures)
{
    GF_FileTemplates templates;
    templates.Folder = QStringLiteral(LM_SOURCE_DIR "/resources/IMG/");
    templates.PassPhrase = TemplatePassPhrase();
    QStringList names;
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("Ornaments\\ornament_%1.shp").arg(i);
    for (int i = 1; i <= 3; ++i)
        names << QStringLiteral("Lines\\line_%1.shp").arg(i);
    for (const QString& name : names) {
        const GF_FileTemplate* shape = templates.Get(name, true);
        ASSERT_NE(shape, nullptr);
        ASSERT_GT(shape->Size(), 0) << qPrintable(name) << " " << qPrintable(templates.LastError);
        const QImage image = QImage::fromData(shape->Data);
        EXPECT_TRUE(image.hasAlphaChannel()) << qPrintable(name);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << qPrintable(name);
        EXPECT_GE(image.width(), 1200) << qPrintable(name) << " is sharp enough for print";
    }
}

} // namespace

namespace {

// The textures, avatars, placeholder and background the program draws with, as the build copies them.
TEST(ShippedPictures, LoadWithTheirSizesAndTransparency)
{
    const QDir img(QStringLiteral(LM_SOURCE_DIR "/resources/IMG"));
    for (int i = 1; i <= 23; ++i) {
        const QImage page(img.filePath(QStringLiteral("Texture%1.jpg").arg(i)));
        EXPECT_EQ(page.size(), QSize(1240, 1754)) << "texture " << i;
        EXPECT_FALSE(QImage(img.filePath(QStringLiteral("Texture%1H.jpg").arg(i))).isNull()) << "texture " << i;
    }
    for (const char* avatar : {"m2.png", "k2.png", "n2.png"}) {
        const QImage image(img.filePath(QString::fromLatin1(avatar)));
        ASSERT_FALSE(image.isNull()) << avatar;
        EXPECT_FALSE(image.hasAlphaChannel()) << avatar << " stays opaque when prepared as a bitmap";
    }
    for (const char* overlay : {"plus.png", "Backgrounds/background_01.png"}) {
        const QImage image(img.filePath(QString::fromLatin1(overlay)));
        ASSERT_FALSE(image.isNull()) << overlay;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), overlay[0] == 'p' ? 255 : 0) << overlay;
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << overlay;
    }
}

} // namespace
