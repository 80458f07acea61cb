// End-to-end checks of written files with poppler and qpdf.
#include "PdfTestTools.h"

#include "platform/pdf/PdfDocument.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace {

// Polish letters and a dash; read back by pdftotext to check that every glyph maps back to its
// character.
const QString kPolish = QStringLiteral("Zażółć gęślą jaźń – ŻÓŁTA ĆMA");
// Words holding fi and fl, which must come back as separate letters and not as ligature
// characters.
const QString kLigatures = QStringLiteral("fi fl office waffle firma flaga");

// Red, with a blue part.
QImage TwoColours(int width, int height, const QRect& blue)
{
    // RGB32 with no alpha. The two colours are far apart in red and blue, so the rendering checks
    // can tell them apart by a single channel above 150.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 40));
    QPainter painter(&image);
    painter.fillRect(blue, QColor(20, 120, 220));
    painter.end();
    return image;
}

QString SamplePicture(const QTemporaryDir& dir)
{
    // A 40 x 30 PNG whose top-left quarter is blue, written into the test's folder.
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    TwoColours(40, 30, QRect(0, 0, 20, 15)).save(path);
    return path;
}

// Two pages: A4 portrait with text in three faces, shapes and a picture; a landscape page.
void DrawSample(PdfDocument& doc, const QString& picture)
{
    // A4 in points. The second page is set to landscape, and PageSizesAndInformation checks both
    // sizes.
    doc.SetPageSize(595.28, 841.89);
    const int regular = doc.AddFont(QStringLiteral("Tahoma"));
    const int bold = doc.AddFont(QStringLiteral("Tahoma [Bold]"));
    const int print = doc.AddFont(QStringLiteral("Segoe Print"));
    doc.SelectFont(regular);
    doc.SetTextSize(14);
    doc.DrawTextBox(50, 50, 500, 20, kPolish, pdfopt::TextBoxTopNoWrap);
    doc.SelectFont(bold);
    doc.DrawTextBox(50, 80, 500, 20, kLigatures, pdfopt::TextBoxTopNoWrap);
    doc.SelectFont(print);
    doc.AddCharactersToSubset(QStringLiteral("ĄĘŚ®")); // accepted; changes nothing
    doc.SetTextColor(0.2, 0.3, 0.6);
    doc.DrawTextBox(50, 110, 500, 20, QStringLiteral("Pismo odręczne"), pdfopt::TextBoxTopNoWrap);

    doc.SetLineWidth(2);
    doc.SetLineColor(0.1, 0.5, 0.1);
    doc.SetFillColor(0.9, 0.9, 0.5);
    doc.DrawBox(50, 160, 200, 100, pdfopt::ShapeFillStroke);
    doc.DrawRoundedBox(300, 160, 200, 100, 15, pdfopt::ShapeFillStroke);
    doc.SetLineDash(6, 3);
    doc.DrawLine(50, 300, 500, 300);
    doc.SetLineDash(0, 0);
    // Defines the shader "g" and uses it to fill the next box; the fill colour set afterwards
    // takes over for the pie.
    doc.NewAxialShader(QStringLiteral("g"), 50, 0, 1, 0, 0, 250, 0, 0, 0, 1, 0);
    doc.SetFillShader(QStringLiteral("g"));
    doc.DrawBox(50, 330, 200, 80, pdfopt::ShapeFill);
    doc.SetFillColor(0.3, 0.6, 0.9);
    // Closing flag 1 gives a closed pie segment.
    doc.DrawPie(400, 380, 50, 0, 120, 1, pdfopt::ShapeFillStroke);
    doc.StartPath(50, 450);
    doc.AddCurveToPath(150, 400, 250, 500, 350, 450);
    doc.DrawPath(pdfopt::ShapeStroke);
    // The image added here is the one DrawImage draws next.
    doc.AddImageFromFile(picture, pdfopt::ImageOpaque);
    doc.DrawImage(50, 500, 160, 120);

    doc.AddPage();
    doc.SetPageSize(841.89, 595.28);
    doc.SelectFont(regular);
    doc.SetTextColor(0, 0, 0);
    doc.DrawTextBox(50, 50, 700, 20, QStringLiteral("Strona druga"), pdfopt::TextBoxTop);
}

// Gives each test a temporary folder and a fixed SOURCE_DATE_EPOCH. The fixed value makes the
// creation date in the file fixed, which SameDocumentGivesTheSameBytes and the CreationDate check
// rely on. TearDown removes the variable so it does not stay set for later tests.
class PdfFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("SOURCE_DATE_EPOCH", "1700000000");
    }
    void TearDown() override { qunsetenv("SOURCE_DATE_EPOCH"); }

    // Draws the sample, sets a title, a creator and an empty producer, then saves to sample.pdf;
    // each call writes the same path again. It uses EXPECT rather than ASSERT because gtest's
    // ASSERT macros can only be used in functions returning void.
    QString WriteSample()
    {
        PdfDocument doc;
        DrawSample(doc, SamplePicture(dir));
        doc.SetInformation(pdfopt::InfoTitle, QStringLiteral("Księga przodków"));
        doc.SetInformation(pdfopt::InfoCreator, QStringLiteral("Lindmarrow [www]"));
        doc.SetInformation(pdfopt::InfoProducer, QString());
        const QString path = dir.filePath(QStringLiteral("sample.pdf"));
        EXPECT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());
        return path;
    }

    QTemporaryDir dir;
};

// Trims each line, so a line of text can be compared whole against an expected string despite
// surrounding spaces.
QStringList Lines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append(line.trimmed());
    return lines;
}

TEST_F(PdfFileTest, PolishTextAndLigaturesComeBackExactly)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    const auto result = pdftest::Run(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), WriteSample(),
                                      QStringLiteral("-")});
    ASSERT_EQ(result.ExitCode, 0) << qPrintable(result.Errors);
    const QStringList lines = Lines(result.Output);
    EXPECT_TRUE(lines.contains(kPolish)) << qPrintable(result.Output);
    EXPECT_TRUE(lines.contains(kLigatures)) << qPrintable(result.Output);
    EXPECT_TRUE(lines.contains(QStringLiteral("Pismo odręczne")));
    // U+FB01 and U+FB02 are the fi and fl ligature characters. Finding either means a ligature
    // glyph was not mapped back to its two letters.
    EXPECT_FALSE(result.Output.contains(QChar(0xFB01)));
    EXPECT_FALSE(result.Output.contains(QChar(0xFB02)));
}

// Every font is an embedded subset whose name carries a subset tag, once.
TEST_F(PdfFileTest, FontsAreEmbeddedSubsetsWithTaggedNames)
{
    PDFTEST_REQUIRE_TOOL("pdffonts");
    const auto result = pdftest::Run(QStringLiteral("pdffonts"), {WriteSample()});
    ASSERT_EQ(result.ExitCode, 0) << qPrintable(result.Errors);
    // A subset tag is six capital letters followed by a plus sign before the font name.
    const QRegularExpression tagged(QStringLiteral("^([A-Z]{6})\\+(.+)$"));
    QStringList names;
    QSet<QString> tags;
    // mid(2) skips pdffonts's two header lines. The columns are counted from the end because a
    // font type can be more than one word; the object number and generation take the last two
    // fields, and before them come uni, sub and emb.
    for (const QString& line : result.Output.split(QLatin1Char('\n')).mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() < 7)
            continue;
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << qPrintable(line); // emb
        EXPECT_EQ(columns.at(columns.size() - 4), QStringLiteral("yes")) << qPrintable(line); // sub
        const QRegularExpressionMatch match = tagged.match(columns.front());
        ASSERT_TRUE(match.hasMatch()) << qPrintable(line);
        // The name after the tag must not carry a second tag.
        EXPECT_FALSE(tagged.match(match.captured(2)).hasMatch()) << qPrintable(line);
        tags.insert(match.captured(1));
        names.append(match.captured(2));
    }
    // Three fonts with three different tags; a repeated tag would mean two fonts share one subset
    // name.
    EXPECT_EQ(names.size(), 3) << qPrintable(result.Output);
    EXPECT_EQ(tags.size(), 3) << qPrintable(result.Output);
    // The faces are found under these names, not under the names passed to AddFont in DrawSample.
    EXPECT_TRUE(names.contains(QStringLiteral("DejaVuSansCondensed"))) << qPrintable(result.Output);
    EXPECT_TRUE(names.contains(QStringLiteral("DejaVuSansCondensed-Bold")));
    EXPECT_TRUE(names.contains(QStringLiteral("ComicNeue-Regular")));
}

// The descendant font and the font descriptor carry the same tagged name as the font itself.
TEST_F(PdfFileTest, SubsetTagIsTheSameOnEveryNameOfAFont)
{
    // Read with the qpdf library, so no external tool is needed. Each Type0 font's BaseFont must
    // reappear on its first descendant font and on that font's descriptor.
    QPDF pdf;
    pdf.processFile(WriteSample().toStdString().c_str());
    int fonts = 0;
    for (QPDFObjectHandle font : pdf.getAllObjects()) {
        if (!font.isDictionary() || !font.getKey("/Subtype").isNameAndEquals("/Type0"))
            continue;
        ++fonts;
        const std::string name = font.getKey("/BaseFont").getName();
        QPDFObjectHandle descendant = font.getKey("/DescendantFonts").getArrayItem(0);
        EXPECT_EQ(descendant.getKey("/BaseFont").getName(), name);
        EXPECT_EQ(descendant.getKey("/FontDescriptor").getKey("/FontName").getName(), name);
    }
    // One Type0 font for each of the three faces in the sample.
    EXPECT_EQ(fonts, 3);
}

TEST_F(PdfFileTest, PageSizesAndInformation)
{
    PDFTEST_REQUIRE_TOOL("pdfinfo");
    // -f 1 -l 2 makes pdfinfo print the size of each of the two pages.
    const auto result = pdftest::Run(QStringLiteral("pdfinfo"),
                                     {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("2"), WriteSample()});
    ASSERT_EQ(result.ExitCode, 0) << qPrintable(result.Errors);
    const QString& info = result.Output;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +595.28 x 841.89 pts"))))
        << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +841.89 x 595.28 pts"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Księga przodków\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator: +Lindmarrow \\[www\\]\n"))));
    EXPECT_FALSE(info.contains(QStringLiteral("Producer:"))); // set empty: removed
    // The date shown follows from the SOURCE_DATE_EPOCH set in SetUp.
    EXPECT_TRUE(info.contains(QStringLiteral("CreationDate:    Tue Nov 14 22:13:20 2023 UTC")));
}

// The keys are searched for in the raw bytes, so they must be written outside any compressed
// stream. Page layout value 2 must appear as /OneColumn, and opening zoom value 2 as an
// /OpenAction to a page reference followed by /Fit.
TEST_F(PdfFileTest, ViewerPreferencesAreWritten)
{
    PdfDocument doc;
    doc.SetViewerPreference(pdfopt::ViewerFitWindow, 1);
    doc.SetViewerPreference(pdfopt::ViewerPageLayout, 2);
    doc.SetViewerPreference(pdfopt::ViewerOpenZoom, 2);
    const QString path = dir.filePath(QStringLiteral("viewer.pdf"));
    ASSERT_TRUE(doc.Save(path));
    const QString pdf = QString::fromLatin1(pdftest::ReadAll(path));
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("/FitWindow\\s*true"))));
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("/PageLayout\\s*/OneColumn"))));
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("/OpenAction\\s*\\[\\s*\\d+ 0 R\\s*/Fit\\s*\\]"))));
}

TEST_F(PdfFileTest, QpdfFindsNoError)
{
    PDFTEST_REQUIRE_TOOL("qpdf");
    const auto result = pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), WriteSample()});
    EXPECT_EQ(result.ExitCode, 0) << qPrintable(result.Output + result.Errors);
    EXPECT_TRUE(result.Output.contains(QStringLiteral("No syntax or stream encoding errors")));
}

// Two saves of the same drawing must be byte-identical. WriteSample overwrites the same path, so
// the first bytes are read before the second save.
TEST_F(PdfFileTest, SameDocumentGivesTheSameBytes)
{
    const QByteArray bytes = pdftest::ReadAll(WriteSample());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(pdftest::ReadAll(WriteSample()), bytes);
}

TEST_F(PdfFileTest, EncryptedFileOpensOnlyWithItsPasswordAndShowsItsPermissions)
{
    PDFTEST_REQUIRE_TOOL("pdfinfo");
    const QString plain = WriteSample();
    const QString encrypted = dir.filePath(QStringLiteral("sample_encrypt.pdf"));
    // The permissions the checks read back are printing, in both ordinary and high resolution,
    // with copying, changing, adding notes and extraction refused.
    const int permissions = PdfDocument::EncodePermissions(true, false, false, false, false, false,
                                                           false, true);
    QString error;
    ASSERT_TRUE(PdfDocument::EncryptFile(plain, encrypted, QStringLiteral("Wlasciciel-7"),
                                         QStringLiteral("haslo-123"), permissions, &error))
        << qPrintable(error);

    // Without a password, or with a wrong user password, pdfinfo must fail to open the file.
    const auto locked = pdftest::Run(QStringLiteral("pdfinfo"), {encrypted});
    EXPECT_NE(locked.ExitCode, 0);
    const auto wrong = pdftest::Run(QStringLiteral("pdfinfo"),
                                    {QStringLiteral("-upw"), QStringLiteral("zle"), encrypted});
    EXPECT_NE(wrong.ExitCode, 0);
    // Either the user or the owner password opens the file, and both report the same permissions
    // and AES-256 encryption.
    for (const QStringList& password : {QStringList{QStringLiteral("-upw"), QStringLiteral("haslo-123")},
                                        QStringList{QStringLiteral("-opw"), QStringLiteral("Wlasciciel-7")}}) {
        const auto open = pdftest::Run(QStringLiteral("pdfinfo"), password + QStringList{encrypted});
        ASSERT_EQ(open.ExitCode, 0) << qPrintable(open.Errors);
        EXPECT_TRUE(open.Output.contains(QStringLiteral(
            "Encrypted:       yes (print:yes copy:no change:no addNotes:no algorithm:AES-256)")))
            << qPrintable(open.Output);
    }
    // When qpdf is present, it also checks the encrypted file's structure and reports its
    // extraction and printing permissions.
    if (pdftest::HaveTool(QStringLiteral("qpdf"))) {
        const auto check = pdftest::Run(QStringLiteral("qpdf"),
                                        {QStringLiteral("--check"), QStringLiteral("--password=haslo-123"),
                                         encrypted});
        EXPECT_EQ(check.ExitCode, 0) << qPrintable(check.Output + check.Errors);
        EXPECT_TRUE(check.Output.contains(QStringLiteral("extract for any purpose: not allowed")));
        EXPECT_TRUE(check.Output.contains(QStringLiteral("print high resolution: allowed")));
    }
}

// A text file named .pdf and a file that does not exist both fail. The error text is filled for
// the first, while the second omits the error argument, and neither call leaves an output file.
TEST_F(PdfFileTest, EncryptingWhatIsNoPdfFailsAndWritesNothing)
{
    const QString text = dir.filePath(QStringLiteral("note.pdf"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("to nie jest PDF");
    file.close();
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    EXPECT_FALSE(PdfDocument::EncryptFile(text, out, QStringLiteral("a"), QStringLiteral("b"), 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(PdfDocument::EncryptFile(dir.filePath(QStringLiteral("brak.pdf")), out,
                                          QStringLiteral("a"), QStringLiteral("b"), 0));
    EXPECT_FALSE(QFile::exists(out));
}

// A failed save must not touch an existing file, so the old bytes are compared afterwards. A
// document whose only page was deleted has no pages and is refused with a message; a folder or an
// empty path as the target fails too.
TEST_F(PdfFileTest, DocumentWithoutPagesIsReportedAndNotWritten)
{
    const QString path = WriteSample();
    const QByteArray old = pdftest::ReadAll(path);
    ASSERT_FALSE(old.isEmpty());

    PdfDocument empty;
    empty.DeletePages(1, 1);
    EXPECT_FALSE(empty.Save(path));
    EXPECT_FALSE(empty.LastError().isEmpty());
    EXPECT_EQ(pdftest::ReadAll(path), old);

    PdfDocument doc;
    EXPECT_FALSE(doc.Save(dir.path())); // a folder cannot be replaced by a file
    EXPECT_FALSE(doc.LastError().isEmpty());
    EXPECT_FALSE(doc.Save(QString()));
}

// The pictures drawn in a file, one row per use, as pdfimages lists them.
struct ImageUse {
    QString Object;
    QSize Size;
};

// Parses pdfimages -list after its two header lines, taking width from field 3, height from field
// 4 and object number from field 10. Lines with fewer than 12 fields, such as the trailing empty
// one, are skipped.
std::vector<ImageUse> ImagesIn(const QString& path)
{
    const auto result = pdftest::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    EXPECT_EQ(result.ExitCode, 0) << qPrintable(result.Errors);
    std::vector<ImageUse> uses;
    for (const QString& line : result.Output.split(QLatin1Char('\n')).mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() >= 12)
            uses.push_back({columns.at(10), QSize(columns.at(3).toInt(), columns.at(4).toInt())});
    }
    return uses;
}

// Pages drawn alike share their resources in the file; a page drawn otherwise keeps its own,
// with every font and picture it draws.
TEST_F(PdfFileTest, PagesDrawnAlikeShareTheirResourcesAndKeepWhatTheyDraw)
{
    const QString picture = SamplePicture(dir);
    PdfDocument doc;
    const int regular = doc.AddFont(QStringLiteral("Tahoma"));
    const int bold = doc.AddFont(QStringLiteral("Tahoma [Bold]"));
    // the font of each page, 0 for a picture; a blank page last
    const int drawn[] = {regular, regular, bold, 0, regular};
    // Six pages in all: five drawn as listed, and a sixth added empty before the loop breaks at
    // index 5.
    for (int page = 0; page < 6; ++page) {
        if (page > 0)
            doc.AddPage();
        if (page == 5)
            break;
        if (drawn[page] == 0) {
            ASSERT_GT(doc.AddImageFromFile(picture, pdfopt::ImageOpaque), 0);
            doc.DrawImage(50, 50, 160, 120);
            continue;
        }
        doc.SelectFont(drawn[page]);
        doc.DrawTextBox(50, 50, 400, 20, QStringLiteral("Strona %1").arg(page + 1), pdfopt::TextBoxTop);
    }
    const QString path = dir.filePath(QStringLiteral("alike.pdf"));
    ASSERT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());

    QPDF pdf;
    pdf.processFile(path.toStdString().c_str());
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    ASSERT_EQ(pages.size(), 6u);
    std::vector<QPDFObjGen> resources;
    for (QPDFObjectHandle& page : pages) {
        // The object and generation of each page's resource dictionary; equal values mean the
        // pages share one dictionary. No page may carry annotations.
        resources.push_back(page.getKey("/Resources").getObjGen());
        EXPECT_FALSE(page.hasKey("/Annots"));
    }
    // Pages 1, 2 and 5 draw only the regular font and so share resources. Page 3 (bold), page 4 (a
    // picture) and the blank page 6 each keep their own.
    EXPECT_EQ(resources[1], resources[0]);
    EXPECT_EQ(resources[4], resources[0]);
    EXPECT_NE(resources[2], resources[0]);
    EXPECT_NE(resources[3], resources[0]);
    EXPECT_NE(resources[5], resources[0]);
    // The picture page lists exactly one image, and the bold page's fonts differ from those of the
    // regular pages.
    EXPECT_EQ(pages[3].getKey("/Resources").getKey("/XObject").getKeys().size(), 1u);
    EXPECT_NE(pages[2].getKey("/Resources").getKey("/Font").unparseResolved(),
              pages[0].getKey("/Resources").getKey("/Font").unparseResolved());

    PDFTEST_REQUIRE_TOOL("pdftotext");
    const pdftest::ToolResult text = pdftest::Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Form feeds separate the pages in pdftotext's output. The picture page and the blank page
    // have no text and are left out of the check.
    const QStringList printed = text.Output.split(u'\f');
    ASSERT_GE(printed.size(), 6);
    for (int page : {0, 1, 2, 4})
        EXPECT_EQ(printed[page].trimmed(), QStringLiteral("Strona %1").arg(page + 1));
}

// Thirty draws across three pages, with the file loaded anew for each, must all point to one
// stored image object.
TEST_F(PdfFileTest, RepeatedPictureIsStoredOnce)
{
    PDFTEST_REQUIRE_TOOL("pdfimages");
    const QString picture = SamplePicture(dir);
    PdfDocument doc;
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            doc.AddPage();
        for (int i = 0; i < 10; ++i) {
            // as the framed pictures do it: the file is loaded again for every use
            doc.SetImageAutoRotate(true);
            ASSERT_GT(doc.AddImageFromFile(picture, pdfopt::ImageWithAlpha), 0);
            doc.DrawImage(20 + 50 * i, 100, 40, 30);
        }
    }
    const QString path = dir.filePath(QStringLiteral("pictures.pdf"));
    ASSERT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());
    const std::vector<ImageUse> uses = ImagesIn(path);
    QSet<QString> objects;
    for (const ImageUse& use : uses)
        objects.insert(use.Object);
    // Thirty uses listed, with one object behind them all.
    EXPECT_EQ(uses.size(), 30u);
    EXPECT_EQ(objects.size(), 1);
}

// A photograph of 2000 x 1500 pixels drawn 72 x 54 points large, then smaller, is written once
// with the pixels of 300 dpi, and prints the right way round.
TEST_F(PdfFileTest, LargePhotographDrawnSmallIsWrittenAtPrintSize)
{
    // At 300 dpi, 72 points (one inch) need 300 pixels and 54 points need 225. The later, smaller
    // use must not add a second, smaller copy, so both uses name one object of 300 x 225.
    PDFTEST_REQUIRE_TOOL("pdfimages");
    PDFTEST_REQUIRE_TOOL("pdftoppm");
    const QString picture = dir.filePath(QStringLiteral("photo.jpg"));
    // Left half red and right half blue, saved as JPEG at quality 90.
    ASSERT_TRUE(TwoColours(2000, 1500, QRect(1000, 0, 1000, 1500)).save(picture, "JPEG", 90));
    PdfDocument doc;
    doc.SetPageSize(200, 200);
    ASSERT_GT(doc.AddImageFromFile(picture, pdfopt::ImageOpaque), 0);
    doc.DrawImage(0, 0, 72, 54);
    doc.DrawImage(100, 100, 36, 27);
    const QString path = dir.filePath(QStringLiteral("photo.pdf"));
    ASSERT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());
    const std::vector<ImageUse> uses = ImagesIn(path);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].Object, uses[1].Object);
    EXPECT_EQ(uses[0].Size, QSize(300, 225));
    // The points sampled are the middles of each half of each use: (18, 27) and (54, 27) are the
    // red and blue halves of the first use. In the 36 x 27 use placed at (100, 100), (109, 113) is
    // red and (127, 113) is blue. A wrong orientation would swap the colours.
    const QImage printed = pdftest::RenderWithPdftoppm(path, dir.path());
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(qRed(printed.pixel(18, 27)), 150);
    EXPECT_GT(qBlue(printed.pixel(54, 27)), 150);
    EXPECT_GT(qBlue(printed.pixel(127, 113)), 150);
    EXPECT_GT(qRed(printed.pixel(109, 113)), 150);
}

// The rectangle holding ink (dark pixels) in an image.
QRect Ink(const QImage& image)
{
    // Grows a rectangle around every pixel darker than mid grey; an image without ink gives a null
    // rectangle.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// What was measured is what is printed: the ink of a line, in the preview and in the file,
// spans the measured width (less the side bearings of its first and last letter) and stays
// within the measured ascent and descent.
TEST_F(PdfFileTest, PrintedTextIsAsWideAsMeasured)
{
    PDFTEST_REQUIRE_TOOL("pdftoppm");
    PdfDocument doc;
    doc.SetPageSize(600, 100);
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    doc.SetTextSize(40);
    // Capitals at both ends, a J reaching below the baseline, and Polish marks above the letters.
    const QString text = QStringLiteral("HEJ Łódź HIH");
    const double width = doc.TextWidth(text);
    // The baseline of a top-aligned box at y 20 lies one ascent below its top.
    const double baseline = 20 + doc.TextAscent();
    ASSERT_EQ(doc.DrawTextBox(20, 20, 560, 60, text, pdfopt::TextBoxTopNoWrap), 1);
    const QString path = dir.filePath(QStringLiteral("width.pdf"));
    ASSERT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());
    // The same checks run on the preview and on pdftoppm's rendering of the saved file.
    for (const QImage& image : {doc.RenderPageToImage(1, 72), pdftest::RenderWithPdftoppm(path, dir.path())}) {
        ASSERT_FALSE(image.isNull());
        const QRect ink = Ink(image);
        // Ink starts about 3 points in from the box edge, allowing for the first letter's side
        // bearing.
        EXPECT_NEAR(ink.left(), 20 + 3, 3);
        EXPECT_NEAR(ink.width(), width, 8) << "measured " << width;
        EXPECT_GE(ink.top(), 20);
        // This bound is only reachable if subtracting the descent moves down, so the descent here
        // is a negative number, and the J's ink must end above that limit.
        EXPECT_LE(ink.bottom(), baseline - doc.TextDescent());
        EXPECT_NEAR(ink.bottom(), baseline + 0.2 * 40, 3); // the descender of J
    }
}

// The preview of a page and the same page rendered by pdftoppm from the written file differ
// only along anti-aliased edges.
TEST_F(PdfFileTest, PreviewMatchesPdftoppm)
{
    PDFTEST_REQUIRE_TOOL("pdftoppm");
    PdfDocument doc;
    // Fractional page sizes check that the preview and pdftoppm round the page to the same pixel
    // size.
    doc.SetPageSize(300.5, 200.25);
    doc.SetFillColor(0.2, 0.4, 0.8);
    doc.DrawBox(10, 10, 80, 40, pdfopt::ShapeFill);
    // Half transparency over a shader fill, followed by a stroked circle, bold text, a picture,
    // rotated text, a clipped circle and a captured page, so each drawing feature is compared at
    // least once.
    doc.SetTransparency(50);
    doc.NewAxialShader(QStringLiteral("s"), 100, 0, 1, 0, 0, 200, 0, 0, 1, 0, 0);
    doc.SetFillShader(QStringLiteral("s"));
    doc.DrawBox(90, 10, 130, 40, pdfopt::ShapeFill);
    doc.SetTransparency(0);
    doc.SetLineWidth(3);
    doc.SetLineColor(0.8, 0.1, 0.1);
    doc.DrawCircle(250, 40, 25, pdfopt::ShapeStroke);
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma [Bold]")));
    doc.SetTextSize(16);
    doc.DrawTextBox(10, 60, 280, 30, QStringLiteral("Łódź – żółw"), pdfopt::TextBoxTop);
    doc.AddImageFromFile(SamplePicture(dir), pdfopt::ImageOpaque);
    doc.DrawImage(10, 100, 60, 45);
    doc.SetTextSize(11);
    doc.SetTextAlign(1);
    doc.DrawRotatedTextBox(80, 190, 90, 20, 90, QStringLiteral("Przodkowie"),
                           pdfopt::TextBoxMiddleNoWrap);
    doc.SaveState();
    doc.StartPath(100, 100);
    doc.AddBoxToPath(100, 100, 40, 40);
    doc.SetClippingPath();
    doc.SetFillColor(0, 0.6, 0);
    doc.DrawCircle(140, 140, 30, pdfopt::ShapeFill);
    doc.RestoreState();
    doc.AddPage();
    doc.SetPageSize(60, 60);
    doc.SetFillColor(0.1, 0.1, 0.1);
    doc.DrawBox(0, 0, 30, 30, pdfopt::ShapeFill);
    // The second page is captured and then drawn scaled onto page 1, which SelectPage makes
    // current again.
    const int captured = doc.CapturePage(2);
    doc.SelectPage(1);
    doc.DrawCapturedPage(captured, 200, 120, 60, 60);

    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    ASSERT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());
    const QImage preview = doc.RenderPageToImage(1, 72).convertToFormat(QImage::Format_RGB32);
    const QImage reference =
        pdftest::RenderWithPdftoppm(path, dir.path()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull());
    // The sizes must match before the pixel loop, which reads both images at the same coordinates.
    ASSERT_EQ(preview.size(), reference.size());
    int differing = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            const QRgb a = preview.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            const int delta = qMax(qAbs(qRed(a) - qRed(b)),
                                   qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            // A pixel counts as different when any channel is off by more than 40 of 255; up to 2%
            // of all pixels may differ.
            if (delta > 40)
                ++differing;
        }
    }
    const double share = double(differing) / (preview.width() * preview.height());
    EXPECT_LT(share, 0.02) << differing << " pixels differ";
}

} // namespace
