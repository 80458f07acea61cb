// Pages beyond the working set: kept in the temporary file and read back exactly, for drawing,
// page operations, previews and saving; and what happens when that file or the book's file
// cannot be written.
#include "FileSizeLimit.h"
#include "PdfTestTools.h"
#include "ScopedVariable.h"

#include "platform/ScratchFile.h"
#include "platform/pdf/PdfImageStore.h"
#include "platform/pdf/PdfOpCodec.h"
#include "platform/pdf/PdfPageFile.h"
#include "platform/pdf/PdfPageStore.h"
#include "platform/pdf/PdfQpdfPass.h"
#include "platform/pdf/PdfWriterPass.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include <optional>
#include <random>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Eight pages more than the working set holds, so adding this many pages pushes the earliest ones
// out of memory and into the page file.
constexpr int kPastWorkingSet = PdfPageStore::kWorkingSet + 8;

// Encodes through an in-memory buffer. It is used both for PNG pictures with transparency and for
// JPEG photographs.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A half-transparent reddish fill with an opaque blue top-left quarter, so that both alpha and a
// change of colour survive encoding.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 60, 40, 160));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width / 2, height / 2), QColor(20, 120, 220));
    painter.end();
    return image;
}

// The bytes of a list of operations, the same for the same operations: fonts by their place
// among the list's fonts, pictures by id (captured pages are compared apart).
QByteArray Bytes(const PdfOpList* ops)
{
    // The codec is built over an empty image store and an empty capture list, so the bytes depend
    // only on the operations passed in; a null list gives empty bytes.
    const PdfImageStore images;
    const std::vector<PdfCapture> captures;
    PdfOpCodec codec(images, captures);
    QByteArray bytes;
    if (ops)
        codec.Encode(ops->Ops, 0, bytes);
    return bytes;
}

// Page 1 with every kind of operation: text in a face, its fallback face and the symbol face,
// turned and cut short; shapes with dashes, caps, transparency and a shader, and degenerate
// ones; clips between saved and restored states; a picture, a photograph and a captured page.
void DrawEveryKind(PdfDocument& doc)
{
    // Every call below adds to page 1 in order, so the encoded list reflects this exact sequence
    // of state changes and shapes.
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    doc.SetTextSize(11);
    doc.SetTextColor(0.2, 0.3, 0.6);
    // Polish diacritics plus Greek and mathematical signs, so the face alone cannot draw the whole
    // string.
    doc.DrawTextBox(40, 40, 300, 40, QStringLiteral("Zażółć gęślą jaźń Ω ∑ ⅞"), pdfopt::TextBoxTop);
    doc.SetTextAlign(1);
    doc.DrawRotatedTextBox(40, 300, 200, 20, 30, QStringLiteral("obrócony"), pdfopt::TextBoxMiddle);
    // A sentence far wider than the 60-point box, drawn with TextBoxTopFitted, gives the text that
    // is cut short.
    doc.DrawTextBox(40, 90, 60, 14, QStringLiteral("za długi tekst w za małym polu"), pdfopt::TextBoxTopFitted);
    doc.SelectFont(doc.AddSymbolFont());
    // Two characters from the private-use range, drawn without wrapping in the symbol face.
    doc.DrawTextBox(40, 120, 100, 20, QString(QChar(0xF04A)) + QChar(0xF0FE), pdfopt::TextBoxTopNoWrap);

    doc.SetLineWidth(1.5);
    doc.SetLineDash(4, 2);
    doc.SetLineCap(1);
    doc.SetLineJoin(2);
    doc.SetLineColor(0.1, 0.5, 0.1);
    doc.SetFillColor(0.9, 0.9, 0.5);
    // Transparency is set only for the rounded box and reset to 0 after it, so one shape carries a
    // transparency state and the others do not.
    doc.SetTransparency(30);
    doc.DrawRoundedBox(200, 150, 120, 60, 8, pdfopt::ShapeFillStroke);
    doc.SetTransparency(0);
    // paths of one point and of repeated points
    doc.DrawLine(220, 230, 220, 230);
    // A box of zero width is the second degenerate shape, beside the one-point line above.
    doc.DrawBox(240, 230, 0, 20, pdfopt::ShapeFillStroke);
    // An axial shader named "g" is defined, then used as the pie's fill, which yields the shader
    // operation kind.
    doc.NewAxialShader(QStringLiteral("g"), 40, 0, 1, 0, 0, 160, 0, 0, 0, 1, 0);
    doc.SetFillShader(QStringLiteral("g"));
    doc.DrawPie(100, 250, 40, 10, 200, 0, pdfopt::ShapeFillStroke);
    // The clip sits between SaveState and RestoreState, so it limits only the circle. The second
    // pair sets a clip with no path at all, which is the empty case.
    doc.SaveState();
    doc.StartPath(300, 300);
    doc.AddCurveToPath(350, 250, 400, 350, 450, 300);
    doc.AddBoxToPath(300, 320, 150, 40);
    doc.SetClippingPath();
    doc.SetFillColor(0.3, 0.6, 0.9);
    doc.DrawCircle(380, 320, 60, pdfopt::ShapeFill);
    doc.RestoreState();
    doc.SaveState();
    doc.SetClippingPath(); // without a path
    doc.RestoreState();

    // One PNG with alpha is drawn at a given size and one JPEG is fitted into a box, giving a
    // picture and a photograph.
    doc.AddImageFromBuffer(Encoded(Picture(40, 30), "png"), pdfopt::ImageWithAlpha);
    doc.DrawImage(40, 400, 80, 60);
    doc.AddImageFromBuffer(Encoded(Picture(64, 48), "jpeg"), pdfopt::ImageOpaque);
    doc.FitImage(140, 400, 120, 60, 1, 1);

    // Page 2 exists only to be captured: the test below expects a single page after this function.
    // Page 1 is selected again so that the capture is drawn there.
    doc.AddPage();
    doc.DrawBox(10, 10, 50, 30, pdfopt::ShapeFillStroke);
    const int captured = doc.CapturePage(2);
    doc.SelectPage(1);
    doc.DrawCapturedPage(captured, 300, 400, 100, 60);
}

// Draws every operation kind on page 1, then adds pages until page 1 has left the working set.
// Read back from the page file, it must give the same encoded bytes, the same shared picture and
// capture objects, the same preview and identical glyph positions.
TEST(PdfPageStoreTest, EveryKindOfOperationComesBackFromTheFileExactly)
{
    PdfDocument doc;
    DrawEveryKind(doc);
    ASSERT_EQ(doc.PageCount(), 1);
    const PdfOpList before = *doc.PageOps(1);
    std::set<size_t> kinds;
    for (const PdfOp& op : before.Ops)
        kinds.insert(op.index());
    // The set of variant indices must cover every alternative of PdfOp, so a kind added to the
    // variant but not drawn in DrawEveryKind fails here.
    ASSERT_EQ(kinds.size(), std::variant_size_v<PdfOp>);
    const QImage preview = doc.RenderPageToImage(1, 72.0);

    // Each added page gets one line, so none of them is empty.
    for (int i = 1; i <= kPastWorkingSet; ++i) {
        doc.AddPage();
        doc.DrawLine(0, i, 10, i);
    }
    const PdfOpList* after = doc.PageOps(1);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Bytes(after), Bytes(&before));
    ASSERT_EQ(after->Ops.size(), before.Ops.size());
    // Equal bytes cannot show that the very same picture and capture objects come back, so these
    // checks compare the shared pointers themselves.
    for (size_t i = 0; i < before.Ops.size(); ++i) {
        // the document's own picture and captured page, not copies
        if (const auto* image = std::get_if<PdfImageOp>(&before.Ops[i])) {
            EXPECT_EQ(std::get<PdfImageOp>(after->Ops[i]).Picture, image->Picture);
        } else if (const auto* page = std::get_if<PdfPageOp>(&before.Ops[i])) {
            EXPECT_EQ(std::get<PdfPageOp>(after->Ops[i]).Content, page->Content);
        }
    }
    // The preview of the page read back must equal the first preview pixel for pixel, not just
    // closely.
    EXPECT_EQ(doc.RenderPageToImage(1, 72.0), preview);
    // glyphs kept without their positions come back at exactly the same places
    for (size_t i = 0; i < before.Ops.size(); ++i) {
        const auto* text = std::get_if<PdfTextOp>(&before.Ops[i]);
        for (size_t l = 0; text && l < text->Lines.size(); ++l) {
            const PdfTextLine& line = std::get<PdfTextOp>(after->Ops[i]).Lines[l];
            for (size_t r = 0; r < text->Lines[l].Runs.size(); ++r) {
                const QList<QPointF> was = text->Lines[l].Runs[r].Glyphs.positions();
                const QList<QPointF> is = line.Runs[r].Glyphs.positions();
                ASSERT_EQ(is.size(), was.size()) << "op " << i << " line " << l;
                // Each coordinate is compared with == rather than within a tolerance.
                for (qsizetype g = 0; g < was.size(); ++g)
                    EXPECT_TRUE(is[g].x() == was[g].x() && is[g].y() == was[g].y()) << "op " << i << " glyph " << g;
            }
        }
    }
}

// Overwrites chosen bytes of one encoded line with values its fields cannot take, and requires
// both Decode and Replay to refuse each one. It then changes every byte of a full page in turn.
TEST(PdfOpCodecTest, BytesThatAreNotWhatWasWrittenAreRefusedNeverTrusted)
{
    const PdfImageStore images;
    const std::vector<PdfCapture> captures;
    PdfOpCodec codec(images, captures);
    // one line: 1 op, its kind, 2 elements, the fill rule, then each element's kind and point;
    // then whether it has a stroke and the stroke's colour form
    PdfPathOp line;
    line.Path.moveTo(1, 2);
    line.Path.lineTo(3, 4);
    line.Stroke = PdfStroke();
    QByteArray bytes;
    codec.Encode({PdfOp(line)}, 0, bytes);
    // Each path element is one kind byte plus two doubles, 17 bytes. So the second element's kind
    // sits at 4 + 17 = 21, and the colour form at 4 + 34 + 1 = 39, just past the stroke flag.
    constexpr qsizetype kElement = 1 + 2 * sizeof(double);
    const struct {
        const char* name;
        qsizetype at;
        char value;
    } corruptions[] = {
        {"kind of operation", 1, char(200)},
        {"fill rule", 3, 7},
        {"kind of path element", 4, 9},
        {"kind of the second element", 4 + kElement, char(0x80)},
        {"colour form", 4 + 2 * kElement + 1, 5},
    };
    std::vector<PdfOp> ops;
    // The untouched bytes must decode, so each refusal below comes from its corruption alone.
    ASSERT_TRUE(codec.Decode(bytes, ops));
    for (const auto& c : corruptions) {
        // Each corruption starts from a fresh copy, and ops is cleared so that nothing from the
        // previous attempt remains.
        QByteArray bad = bytes;
        bad[c.at] = c.value;
        ops.clear();
        EXPECT_FALSE(codec.Decode(bad, ops)) << c.name;
        EXPECT_FALSE(codec.Replay(bad, [](const PdfOp&) {})) << c.name;
    }

    // every byte of a page of every kind changed in turn: read as something or refused,
    // never read out of bounds or into a value its type cannot hold (the sanitizer build)
    PdfDocument doc;
    DrawEveryKind(doc);
    QByteArray page;
    codec.Encode(doc.PageOps(1)->Ops, 0, page);
    int refused = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        // Four values per byte: zero, 0x7F, 0xFF, and the byte with alternate bits flipped, so
        // every position sees both extreme and nearby values.
        for (const char value : {char(0), char(0x7F), char(0xFF), char(page[i] ^ 0x55)}) {
            QByteArray bad = page;
            bad[i] = value;
            ops.clear();
            const bool decoded = codec.Decode(bad, ops);
            const bool replayed = codec.Replay(bad, [](const PdfOp&) {});
            // Decode and Replay must agree on every input: a page either is read whole by both or
            // is refused by both.
            EXPECT_EQ(decoded, replayed) << "byte " << i;
            refused += decoded ? 0 : 1;
        }
    }
    // At least one change must be refused, so a codec that accepts anything cannot pass.
    EXPECT_GT(refused, 0);
}

// Pages followed by the mark each line drawn on them carries, through adding, inserting,
// deleting, selecting and drawing on pages in and out of the working set, in a random order.
TEST(PdfPageStoreTest, PageOperationsWorkAcrossPagesInTheFile)
{
    // The model of one page: its width and the marks drawn on it, in order.
    struct Page {
        double Width;
        std::vector<int> Marks;
    };
    PdfDocument doc;
    std::vector<Page> model{{doc.PageWidth(), {}}};
    int mark = 0;
    // Draws a line whose y is the next mark on the selected page and records that mark in the
    // model. The page's content can then be checked by reading the y of each path's first point.
    const auto draw = [&] {
        ++mark;
        doc.DrawLine(0, mark, 1, mark);
        model[size_t(doc.SelectedPage() - 1)].Marks.push_back(mark);
    };
    const auto marksOf = [&](int page) {
        std::vector<int> marks;
        // A page whose operations cannot be read gives a null list, taken as no marks, which then
        // fails against a model that holds some.
        const PdfOpList* ops = doc.PageOps(page);
        for (const PdfOp& op : ops ? ops->Ops : std::vector<PdfOp>())
            marks.push_back(qRound(std::get<PdfPathOp>(op).Path.elementAt(0).y));
        return marks;
    };
    // Twice the working set of pages, so about half live in the file before any random step.
    for (int i = 0; i < 2 * PdfPageStore::kWorkingSet; ++i) {
        doc.AddPage();
        model.push_back({doc.PageWidth(), {}});
        draw();
    }
    // A fixed seed of 7 makes a failure repeat with the same sequence of steps.
    std::mt19937 random(7);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 600; ++step) {
        const int pages = doc.PageCount();
        switch (below(6)) {
        case 0:
            doc.AddPage();
            model.push_back({doc.PageWidth(), {}});
            break;
        case 1: {
            // Positions run from 1 to pages + 1, the last inserting after the final page.
            // InsertPages must return the position given, and the new pages take the selected
            // page's width.
            const int position = 1 + below(pages + 1);
            const int count = 1 + below(3);
            const double width = doc.PageWidth();
            ASSERT_EQ(doc.InsertPages(position, count), position);
            model.insert(model.begin() + (position - 1), size_t(count), Page{width, {}});
            break;
        }
        case 2:
            // Deletes only while more pages than the working set exist. DeletePages returns how
            // many it removed, which can be fewer than asked near the end, and the model erases
            // just that many.
            if (pages > PdfPageStore::kWorkingSet) {
                const int first = 1 + below(pages);
                const int removed = doc.DeletePages(first, 1 + below(4));
                model.erase(model.begin() + (first - 1), model.begin() + (first - 1 + removed));
            }
            break;
        case 3:
            ASSERT_TRUE(doc.SelectPage(1 + below(pages)));
            draw();
            break;
        case 4: {
            const int page = 1 + below(pages);
            EXPECT_EQ(marksOf(page), model[size_t(page - 1)].Marks) << "step " << step << ", page " << page;
            break;
        }
        default:
            // A random width from 100 to 499 on the selected page, then a line, so the sizes of
            // pages kept in the file are followed too.
            ASSERT_TRUE(doc.SetPageSize(100 + below(400), 500));
            model[size_t(doc.SelectedPage() - 1)].Width = doc.PageWidth();
            draw();
            break;
        }
    }
    // After the random steps, every page is checked for its marks and, once selected, for its
    // width.
    ASSERT_EQ(doc.PageCount(), int(model.size()));
    for (int page = 1; page <= doc.PageCount(); ++page) {
        EXPECT_EQ(marksOf(page), model[size_t(page - 1)].Marks) << "page " << page;
        ASSERT_TRUE(doc.SelectPage(page));
        EXPECT_EQ(doc.PageWidth(), model[size_t(page - 1)].Width) << "page " << page;
    }
}

// A file "book.pdf" in the folder that holds "old book".
QString OldBook(const QTemporaryDir& dir)
{
    // Later tests compare this file with these 8 bytes to show that a failed save left it
    // untouched. The write is checked to have stored all of them.
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("old book") == 8);
    return path;
}

// Writes a store's pages as Save does, with a fixed creation date; empty on failure.
QByteArray WrittenPdf(PdfPageStore& pages, const PdfImageStore& images, const QString& path)
{
    QFile drawn;
    QString error;
    // The pages are first written to an unnamed file in the scratch folder, and FinishPdf then
    // produces the file at path. A failure at either stage is reported and gives empty bytes.
    if (!OpenUnnamedFile(ScratchFolder(), drawn, &error) || !WritePagesToPdf(pages, drawn, QStringLiteral("drawn"), {}, &error)) {
        ADD_FAILURE() << qPrintable(error);
        return {};
    }
    PdfFinishing finishing;
    for (int i = 0; i < pages.Count(); ++i)
        finishing.PageSizes.push_back(pages.Size(i));
    // A fixed creation time lets two writes of the same pages be compared byte for byte.
    finishing.Created = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // The store's photographs go to the finishing step, so both writes carry the same ones.
    finishing.Photographs = images.Photographs();
    if (!FinishPdf(drawn, QStringLiteral("drawn"), finishing, path, {}, &error)) {
        ADD_FAILURE() << qPrintable(error);
        return {};
    }
    return pdftest::ReadAll(path);
}

// Builds the same ten pages in two page stores, one holding them all in memory and one keeping
// most in the file. Both written PDFs must be identical.
TEST(PdfPageStoreTest, PagesWrittenFromTheFileGiveTheSameBytesAsFromMemory)
{
    PdfDocument source;
    DrawEveryKind(source);
    std::vector<PdfOp> drawn;
    // Pictures and captured pages are left out of the capture's content. They are added below
    // through the image store and capture list that the codec shares.
    for (const PdfOp& op : source.PageOps(1)->Ops) {
        if (!std::holds_alternative<PdfImageOp>(op) && !std::holds_alternative<PdfPageOp>(op))
            drawn.push_back(op);
    }
    PdfImageStore images;
    std::vector<PdfCapture> captures{{std::make_shared<PdfOpList>(PdfOpList{drawn}), QSizeF(595, 842)}};
    // The picture and the photograph go straight into the store, and Use gives each the copy for
    // the size it is drawn at.
    const int picture = images.Add(Encoded(Picture(40, 30), "png"), pdfopt::ImageOpaque, false);
    const int photograph = images.Add(Encoded(Picture(64, 48), "jpeg"), pdfopt::ImageOpaque, false);
    drawn.push_back(PdfImageOp{images.Use(picture, QSizeF(80, 60)), QRectF(40, 500, 80, 60), 1.0});
    drawn.push_back(PdfImageOp{images.Use(photograph, QSizeF(64, 48)), QRectF(140, 500, 64, 48), 0.5});
    drawn.push_back(PdfPageOp{captures.front().Content, captures.front().Size, QRectF(300, 500, 100, 140)});

    PdfOpCodec codec(images, captures);
    // A working set of 100 keeps all ten pages in memory; one of 2 sends eight of them to the
    // file.
    PdfPageStore inMemory(codec, 100);
    PdfPageStore inFile(codec, 2);
    for (PdfPageStore* pages : {&inMemory, &inFile}) {
        for (int i = 0; i < 10; ++i) {
            pages->Insert(i, 1, QSizeF(595.28 + i, 841.89));
            for (const PdfOp& op : drawn)
                pages->Append(i, op);
        }
        // drawn again on pages that have left the working set
        for (int i = 0; i < 10; ++i) {
            QPainterPath line(QPointF(0, i));
            line.lineTo(100, i);
            pages->Append(i, PdfPathOp{line, PdfStroke{}, std::nullopt, 1.0});
        }
    }
    QTemporaryDir dir;
    const QByteArray fromMemory = WrittenPdf(inMemory, images, dir.filePath(QStringLiteral("memory.pdf")));
    const QByteArray fromFile = WrittenPdf(inFile, images, dir.filePath(QStringLiteral("file.pdf")));
    EXPECT_FALSE(fromMemory.isEmpty());
    // EXPECT_TRUE on == is used so that a mismatch does not print two whole PDFs.
    EXPECT_TRUE(fromFile == fromMemory);
}

TEST(PdfPageStoreTest, PagesHandedToTheWritingThreadFasterThanItWritesComeBackExactly)
{
    // pages of random points (packed hardly smaller) until more bytes wait to be written than
    // the writing thread holds: the drawing waits for it, then every page is read back,
    // some before they are written
    const PdfImageStore images;
    const std::vector<PdfCapture> captures;
    PdfOpCodec codec(images, captures);
    // With a working set of one page, nearly every page goes to the writing thread.
    PdfPageStore pages(codec, 1);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 600.0);
    const auto path = [&](int points) {
        QPainterPath drawn(QPointF(coordinate(random), coordinate(random)));
        for (int i = 1; i < points; ++i)
            drawn.lineTo(coordinate(random), coordinate(random));
        return PdfPathOp{drawn, PdfStroke{}, std::nullopt, 1.0};
    };
    const int count = 48;
    // Each page is sized so that the 48 pages together hold twice kMaxWaiting bytes. Appending
    // must therefore wait for the thread at some point.
    const qsizetype pageBytes = 2 * PdfPageFile::kMaxWaiting / count;
    std::vector<PdfOpList> model(count);
    for (int i = 0; i < count; ++i) {
        pages.Insert(i, 1, QSizeF(595, 842));
        // A path encodes to about 17 bytes a point (a kind byte and two doubles), so pageBytes /
        // 17 points fill about pageBytes.
        model[size_t(i)].Ops.push_back(path(int(pageBytes / 17)));
        pages.Append(i, model[size_t(i)].Ops.back());
    }
    // Every third page gets a second, short path after it has been handed to the thread.
    for (int i = 0; i < count; i += 3) {
        model[size_t(i)].Ops.push_back(path(3));
        pages.Append(i, model[size_t(i)].Ops.back());
    }
    // Pages are read from last to first, and each must encode like its model. A null Content means
    // the page could not be read.
    for (int i = count - 1; i >= 0; --i) {
        const PdfPage page = pages.Read(i);
        ASSERT_NE(page.Content, nullptr) << "page " << i;
        EXPECT_TRUE(Bytes(page.Content.get()) == Bytes(&model[size_t(i)])) << "page " << i;
    }
    // The store's error text must stay empty after the thread was outpaced.
    EXPECT_TRUE(pages.Error().isEmpty()) << qPrintable(pages.Error());
}

// Saves kPastWorkingSet pages of text while collecting progress reports, then checks the reports
// and the text the file yields.
TEST(PdfPageStoreTest, LongDocumentIsSavedWholeAndReportsItsProgress)
{
    PdfDocument doc;
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    for (int page = 1; page <= kPastWorkingSet; ++page) {
        if (page > 1)
            doc.AddPage();
        doc.DrawTextBox(40, 40, 300, 20, QStringLiteral("Strona %1.").arg(page), pdfopt::TextBoxTop);
    }
    std::vector<std::pair<int, int>> reports;
    doc.SetSaveProgress([&reports](int done, int total) { reports.emplace_back(done, total); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(doc.Save(path)) << qPrintable(doc.LastError());

    // More reports than pages, because steps after the pages make the total larger than the page
    // count.
    ASSERT_GT(reports.size(), size_t(kPastWorkingSet));
    const int total = reports.back().second;
    EXPECT_GT(total, kPastWorkingSet);
    EXPECT_EQ(reports.back().first, total);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, total);
        // The first kPastWorkingSet reports advance by exactly one page each. Later reports only
        // need to grow, the total never changes, and the last report equals it.
        if (i < size_t(kPastWorkingSet))
            EXPECT_EQ(reports[i].first, int(i) + 1); // one step a page first
        else
            EXPECT_GT(reports[i].first, reports[i - 1].first);
    }

    // The text check needs the pdftotext tool. Its output, split at form feeds, joined and with
    // whitespace collapsed, must read the page texts in order.
    PDFTEST_REQUIRE_TOOL("pdftotext");
    const pdftest::ToolResult text = pdftest::Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QStringList expected;
    for (int page = 1; page <= kPastWorkingSet; ++page)
        expected.append(QStringLiteral("Strona %1.").arg(page));
    EXPECT_EQ(text.Output.split(u'\f', Qt::SkipEmptyParts).join(u' ').simplified().toStdString(),
              expected.join(u' ').toStdString());
}

// Two saves must fail: one into a folder that does not exist, and one over the old book under a 60
// KiB file size limit. Each leaves the old file as it was and no other file in the folder, and a
// later save without a limit succeeds.
TEST(PdfPageStoreTest, BookThatCannotBeWrittenKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString old = OldBook(dir);
    PdfDocument doc;
    // a photograph: Qt's output holds its small stand-in, the book its JPEG bytes
    QImage photograph(1200, 900, QImage::Format_RGB32);
    // Pixel values built from x, y and their xor keep the JPEG from compressing small, so the book
    // outgrows the 60 KiB limit.
    for (int y = 0; y < photograph.height(); ++y) {
        for (int x = 0; x < photograph.width(); ++x)
            photograph.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    }
    ASSERT_GT(doc.AddImageFromBuffer(Encoded(photograph, "jpeg"), pdfopt::ImageOpaque), 0);
    doc.DrawImage(0, 0, 288, 216);

    struct Case {
        const char* name;
        QString path;
        rlim_t fileSizeLimit; // RLIM_INFINITY: none
    };
    // A limit of RLIM_INFINITY leaves the size unbounded, so only the missing folder makes the
    // first case fail.
    const Case cases[] = {
        {"folder missing", dir.filePath(QStringLiteral("missing/book.pdf")), RLIM_INFINITY},
        {"book larger than the disk takes", old, 60 * 1024},
    };
    for (const Case& c : cases) {
        bool saved = true;
        {
            // nothing may be printed while the limit holds
            FileSizeLimit limit(c.fileSizeLimit);
            saved = doc.Save(c.path);
        }
        EXPECT_FALSE(saved) << c.name;
        // The error names the path that was asked for.
        EXPECT_TRUE(doc.LastError().contains(c.path)) << c.name << ": " << qPrintable(doc.LastError());
        EXPECT_EQ(pdftest::ReadAll(old), QByteArray("old book")) << c.name;
        // book.pdf must be the only file in the folder, so a failed save leaves no partial or
        // temporary file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(u',').toStdString(), "book.pdf") << c.name;
    }
    ASSERT_TRUE(doc.Save(old)) << qPrintable(doc.LastError());
    EXPECT_TRUE(pdftest::ReadAll(old).startsWith("%PDF-"));
}

// Many text-heavy pages saved under a 16 KiB limit. The save must fail, and progress must stop
// before half the pages, showing that pages are not replayed after the first refused write.
TEST(PdfPageStoreTest, AWriteRefusedWhileSavingStopsTheSavingAtOnce)
{
    QTemporaryDir dir;
    const QString old = OldBook(dir);
    PdfDocument doc;
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    const int pages = 4 * kPastWorkingSet;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            doc.AddPage();
        doc.DrawTextBox(40, 40, 500, 700, QStringLiteral("Strona %1: ").arg(page) + QString(2000, u'x'), pdfopt::TextBoxTop);
    }
    int written = 0;
    doc.SetSaveProgress([&written](int done, int) { written = qMax(written, done); });
    bool saved = true;
    {
        // the disk full after the first few pages
        FileSizeLimit limit(16 * 1024);
        // IsSet confirms the limit took effect; without it the save could succeed and the test
        // would show nothing.
        ASSERT_TRUE(limit.IsSet());
        saved = doc.Save(old);
    }
    EXPECT_FALSE(saved);
    // "File too large" is the system's message for a write beyond the file size limit.
    EXPECT_TRUE(doc.LastError().contains(QStringLiteral("File too large"))) << qPrintable(doc.LastError());
    EXPECT_LT(written, pages / 2) << "pages were replayed after the file refused them";
    EXPECT_EQ(pdftest::ReadAll(old), QByteArray("old book"));
}

// A cache folder that cannot serve sends the pages to the system's temporary folder: the book
// is made all the same, and a later failure of the file still says why the cache folder was
// passed over.
TEST(PdfPageStoreTest, PagesThatCouldNotBeKeptAreReportedAndSaveRefuses)
{
    QTemporaryDir dir;
    const QString old = OldBook(dir);
    struct Case {
        const char* name;
        QString cacheFolder;      // empty: the user's own
        QString temporaryFolder;  // empty: the system's own
        rlim_t fileSizeLimit;
        std::vector<const char*> reasons;
    };
    // In the first case, XDG_CACHE_HOME and TMPDIR both point at a regular file. In the second, a
    // 64-byte limit lets the page file open but refuses its writes. In the third, the cache folder
    // fails and the temporary file is then refused. Each listed reason must appear in the error.
    const Case cases[] = {
        {"cache and temporary folders files", old, old, RLIM_INFINITY,
         {"lindmarrow", "Not a directory", "the cache folder could not be used"}},
        {"temporary file refused", QString(), QString(), 64, {"lindmarrow", "File too large"}},
        {"cache folder a file, then the temporary file refused", old, QString(), 64,
         {"File too large", "the cache folder could not be used", "lindmarrow: Not a directory"}},
    };
    for (const Case& c : cases) {
        PdfDocument doc;
        doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
        const PdfOpList* first = nullptr;
        {
            // The variables are set only when given, and are restored, together with the size
            // limit, when the block ends.
            std::optional<ScopedVariable> cache;
            std::optional<ScopedVariable> temporary;
            if (!c.cacheFolder.isEmpty())
                cache.emplace("XDG_CACHE_HOME", c.cacheFolder.toLocal8Bit());
            if (!c.temporaryFolder.isEmpty())
                temporary.emplace("TMPDIR", c.temporaryFolder.toLocal8Bit());
            FileSizeLimit limit(c.fileSizeLimit);
            for (int page = 1; page <= kPastWorkingSet; ++page) {
                if (page > 1)
                    doc.AddPage();
                doc.DrawTextBox(40, 40, 300, 200, QString(400, u'x'), pdfopt::TextBoxTop);
            }
            // read back while the limit holds: the pages are written by a thread of their own,
            // which may not have come to the first yet
            first = doc.PageOps(1);
        }

        // Page 1 left memory and could not be kept, so it can be neither read nor previewed. The
        // last page is still in the working set and renders.
        EXPECT_EQ(first, nullptr) << c.name;
        EXPECT_TRUE(doc.RenderPageToImage(1, 72.0).isNull()) << c.name;
        ASSERT_NE(doc.PageOps(kPastWorkingSet), nullptr) << c.name; // still in memory
        EXPECT_FALSE(doc.RenderPageToImage(kPastWorkingSet, 72.0).isNull()) << c.name;
        // Save refuses rather than writing a book with pages missing, and the old file stays.
        EXPECT_FALSE(doc.Save(old)) << c.name;
        EXPECT_TRUE(doc.LastError().contains(QStringLiteral("the pages could not be kept"))) << c.name;
        for (const char* part : c.reasons)
            EXPECT_TRUE(doc.LastError().contains(QString::fromLatin1(part))) << c.name << ": " << qPrintable(doc.LastError());
        EXPECT_EQ(pdftest::ReadAll(old), QByteArray("old book")) << c.name;
    }
}

// What the writing thread's failures throw: the first page it writes fails.
void (*FailWith(int kind))()
{
    // Non-capturing lambdas convert to the plain function pointer that the hook takes. Kind 0
    // throws bad_alloc, 1 a runtime_error, and any other kind an int.
    if (kind == 0)
        return [] { throw std::bad_alloc(); };
    if (kind == 1)
        return [] { throw std::runtime_error("zepsute"); };
    return [] { throw 7; };
}

// A failure on the thread that writes the pages, out of memory or any other, would end the
// program; it stops the file as a failed write does, and the caller gets it to throw as its own.
TEST(PdfPageStoreTest, AFailureOfTheWritingThreadIsToldAsAFailedWriteIs)
{
    QTemporaryDir dir;
    const QString old = OldBook(dir);
    const struct {
        const char* name;
        int kind;
        const char* reason;
    } cases[] = {{"out of memory", 0, "not enough memory to write"}, {"another failure", 1, ": zepsute"},
                 {"not an exception", 2, "could not be written"}};
    const auto drawPages = [](PdfDocument& doc) {
        doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
        for (int page = 1; page <= kPastWorkingSet; ++page) {
            if (page > 1)
                doc.AddPage();
            doc.DrawTextBox(40, 40, 300, 200, QStringLiteral("Strona %1").arg(page), pdfopt::TextBoxTop);
        }
    };
    for (const auto& c : cases) {
        PdfDocument doc;
        // The hook is static, shared by every document, so it is set just before drawing and
        // cleared right after reading the error and failure.
        PdfPageFile::BeforeWriteForTests = FailWith(c.kind);
        drawPages(doc);
        const QString error = doc.PagesError();
        const std::exception_ptr failure = doc.PagesFailure();
        PdfPageFile::BeforeWriteForTests = nullptr;

        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << c.name << ": " << qPrintable(error);
        ASSERT_TRUE(failure) << c.name;
        // Rethrowing shows that the stored failure kept its own type: bad_alloc, runtime_error
        // with its message, or the int.
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            EXPECT_EQ(c.kind, 0) << c.name;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(c.kind, 1) << c.name;
            EXPECT_STREQ(e.what(), "zepsute");
        } catch (int) {
            EXPECT_EQ(c.kind, 2) << c.name;
        }
        // The first page written fails and the file stops there, so page 1 is gone while the last
        // page is still in memory.
        EXPECT_EQ(doc.PageOps(1), nullptr) << c.name << ": every page after the failure is lost";
        ASSERT_NE(doc.PageOps(kPastWorkingSet), nullptr) << c.name;
        EXPECT_FALSE(doc.Save(old)) << c.name;
        EXPECT_TRUE(doc.LastError().contains(QStringLiteral("the pages could not be kept"))) << c.name;
        EXPECT_EQ(pdftest::ReadAll(old), QByteArray("old book")) << c.name;
    }
    // the next document is written as ever
    PdfDocument doc;
    drawPages(doc);
    // With the hook cleared, a new document has neither an error nor a stored failure, and it
    // saves.
    EXPECT_TRUE(doc.PagesError().isEmpty());
    EXPECT_FALSE(doc.PagesFailure());
    EXPECT_TRUE(doc.Save(old)) << qPrintable(doc.LastError());
}

// XDG_CACHE_HOME names a file, so the pages go to the system's temporary folder. No pages error is
// reported, and the book holds every page's text in order.
TEST(PdfPageStoreTest, ABookIsMadeInTheTemporaryFolderWhenTheCacheFolderCannotServe)
{
    QTemporaryDir dir;
    const QString old = OldBook(dir);
    const QString book = dir.filePath(QStringLiteral("book.pdf"));
    PdfDocument doc;
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    {
        // The variable is restored only when the block ends, after Save, so saving too runs with
        // the cache folder unusable.
        const ScopedVariable cache("XDG_CACHE_HOME", old.toLocal8Bit());
        const int pages = 2 * kPastWorkingSet;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                doc.AddPage();
            doc.DrawTextBox(40, 40, 300, 200, QStringLiteral("Strona %1").arg(page), pdfopt::TextBoxTop);
        }
        EXPECT_TRUE(doc.PagesError().isEmpty()) << qPrintable(doc.PagesError());
        ASSERT_TRUE(doc.Save(book)) << qPrintable(doc.LastError());
    }
    PDFTEST_REQUIRE_TOOL("pdftotext");
    const pdftest::ToolResult text = pdftest::Run(QStringLiteral("pdftotext"), {book, QStringLiteral("-")});
    const QStringList pages = text.Output.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2 * kPastWorkingSet);
    for (int page = 1; page <= pages.size(); ++page)
        EXPECT_EQ(pages[page - 1].simplified(), QStringLiteral("Strona %1").arg(page));
}

} // namespace
