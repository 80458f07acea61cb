// Contract tests of the document's page list: adding, inserting, selecting, deleting and
// capturing pages, and drawing on an earlier page.
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfPreview.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Marks each page by a box whose width is the page's original number, so tests can follow
// pages through inserts and deletions.
void MarkPages(PdfDocument& doc, int count)
{
    // Page 1 already exists in a new document, so only pages 2 to count are added, and because
    // AddPage selects the new page each DrawBox lands on the page just made.
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            doc.AddPage();
        doc.DrawBox(0, 0, i, 1, pdfopt::ShapeFill);
    }
}

// Returns 0 for a page with no operations (or no op list at all), -1 when the first operation is
// not a path, and otherwise the rounded width of the first path's bounds, so a page marked with i
// = 3 answers 3.
int MarkOf(const PdfDocument& doc, int page)
{
    const PdfOpList* ops = doc.PageOps(page);
    if (!ops || ops->Ops.empty())
        return 0; // a blank page
    const auto* path = std::get_if<PdfPathOp>(&ops->Ops.front());
    return path ? qRound(path->Path.boundingRect().width()) : -1;
}

// Page order is kept, so {1, 0, 2} reads as original pages 1 and 2 with a blank page between them.
std::vector<int> Marks(const PdfDocument& doc)
{
    std::vector<int> marks;
    for (int p = 1; p <= doc.PageCount(); ++p)
        marks.push_back(MarkOf(doc, p));
    return marks;
}

TEST(PdfPagesTest, NewDocumentHasOneSelectedA4Page)
{
    PdfDocument doc;
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.SelectedPage(), 1);
    // 595.28 by 841.89 points is the A4 size in PDF points of 1/72 inch.
    EXPECT_NEAR(doc.PageWidth(), 595.28, 1e-9);
    EXPECT_NEAR(doc.PageHeight(), 841.89, 1e-9);
}

TEST(PdfPagesTest, AddedPageIsSelectedAndKeepsTheSize)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.SetPageSize(300.5, 200.25));
    EXPECT_EQ(doc.AddPage(), 2);
    EXPECT_EQ(doc.SelectedPage(), 2);
    EXPECT_DOUBLE_EQ(doc.PageWidth(), 300.5);
    EXPECT_DOUBLE_EQ(doc.PageHeight(), 200.25);
}

TEST(PdfPagesTest, InsertedPagesGoBeforeThePositionAndTheFirstIsSelected)
{
    PdfDocument doc;
    MarkPages(doc, 3);
    // InsertPages answers the number of the first inserted page; two blanks before page 2 of {1,
    // 2, 3} give {1, 0, 0, 2, 3}.
    EXPECT_EQ(doc.InsertPages(2, 2), 2);
    EXPECT_EQ(Marks(doc), (std::vector<int>{1, 0, 0, 2, 3}));
    EXPECT_EQ(doc.SelectedPage(), 2);
    EXPECT_EQ(doc.InsertPages(6, 1), 6); // one past the end appends
    EXPECT_EQ(Marks(doc), (std::vector<int>{1, 0, 0, 2, 3, 0}));
}

TEST(PdfPagesTest, BlankLeafAfterEveryPageAsTwoLeafPrintingInsertsThem)
{
    PdfDocument doc;
    MarkPages(doc, 3);
    // Inserting from the end backwards keeps the earlier positions valid, and the first k of count
    // + 1 appends; with three pages the steps give {1, 2, 3, 0}, then {1, 2, 0, 3, 0}, then {1, 0,
    // 2, 0, 3, 0}.
    for (int k = doc.PageCount() + 1; k >= 2; --k)
        ASSERT_EQ(doc.InsertPages(k, 1), k);
    EXPECT_EQ(Marks(doc), (std::vector<int>{1, 0, 2, 0, 3, 0}));
}

TEST(PdfPagesTest, DrawingOnAnEarlierPageAppendsToIt)
{
    PdfDocument doc;
    MarkPages(doc, 3);
    ASSERT_TRUE(doc.SelectPage(1));
    // Drawing goes to the selected page, not the last one, so page 1 gains a second operation
    // while page 3 keeps only its box.
    doc.DrawLine(0, 0, 10, 10);
    EXPECT_EQ(doc.PageOps(1)->Ops.size(), 2u);
    EXPECT_EQ(doc.PageOps(3)->Ops.size(), 1u);
}

TEST(PdfPagesTest, DeletingTheFirstPageKeepsTheSelectionOnItsPage)
{
    PdfDocument doc;
    MarkPages(doc, 4); // page 4 selected
    // DeletePages answers how many pages went, and the selection follows its page: the page that
    // was 4 is now 3.
    EXPECT_EQ(doc.DeletePages(1, 1), 1);
    EXPECT_EQ(Marks(doc), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(doc.SelectedPage(), 3);
    EXPECT_EQ(MarkOf(doc, doc.SelectedPage()), 4);
}

TEST(PdfPagesTest, DeletingTheSelectedPageSelectsTheOneThatTookItsPlace)
{
    PdfDocument doc;
    MarkPages(doc, 4);
    doc.SelectPage(2);
    EXPECT_EQ(doc.DeletePages(2, 10), 3); // fewer at the end of the document
    // Pages 2 to 4 are gone and no page took the place of page 2, so the selection ends on page 1,
    // the only one left.
    EXPECT_EQ(Marks(doc), (std::vector<int>{1}));
    EXPECT_EQ(doc.SelectedPage(), 1);
}

// One refused call for the parameterized test; name becomes the suffix of the test's reported
// name.
struct BadPageCall {
    const char* name;
    std::function<bool(PdfDocument&)> call; // true when the call answered as refused
};

class PdfBadPageTest : public ::testing::TestWithParam<BadPageCall> {};

// Each call must report refusal and leave the marks, the selection and the page width as they
// were.
TEST_P(PdfBadPageTest, ChangesNothing)
{
    PdfDocument doc;
    MarkPages(doc, 3);
    doc.SelectPage(2);
    EXPECT_TRUE(GetParam().call(doc));
    EXPECT_EQ(Marks(doc), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(doc.SelectedPage(), 2);
    EXPECT_NEAR(doc.PageWidth(), 595.28, 1e-9);
}

// With three pages, 4 is past the end for selecting, deleting and rendering, while inserting
// accepts 4 as an append, so 5 is its first bad position; the last lambda names each case after
// its name field.
INSTANTIATE_TEST_SUITE_P(
    Calls, PdfBadPageTest,
    ::testing::Values(
        BadPageCall{"SelectZero", [](PdfDocument& d) { return !d.SelectPage(0); }},
        BadPageCall{"SelectPastEnd", [](PdfDocument& d) { return !d.SelectPage(4); }},
        BadPageCall{"InsertPastEnd", [](PdfDocument& d) { return d.InsertPages(5, 1) == 0; }},
        BadPageCall{"InsertNone", [](PdfDocument& d) { return d.InsertPages(1, 0) == 0; }},
        BadPageCall{"DeleteZero", [](PdfDocument& d) { return d.DeletePages(0, 1) == 0; }},
        BadPageCall{"DeletePastEnd", [](PdfDocument& d) { return d.DeletePages(4, 1) == 0; }},
        BadPageCall{"DeleteNegativeCount", [](PdfDocument& d) { return d.DeletePages(1, -2) == 0; }},
        BadPageCall{"CapturePastEnd", [](PdfDocument& d) { return d.CapturePage(9) == 0; }},
        BadPageCall{"ZeroWidth", [](PdfDocument& d) { return !d.SetPageSize(0, 100); }},
        BadPageCall{"NegativeHeight", [](PdfDocument& d) { return !d.SetPageSize(100, -5); }},
        BadPageCall{"NotANumber", [](PdfDocument& d) { return !d.SetPageSize(qQNaN(), 100); }},
        BadPageCall{"TooLarge", [](PdfDocument& d) { return !d.SetPageSize(20000, 100); }},
        BadPageCall{"UnknownInformationEntry",
                    [](PdfDocument& d) { return !d.SetInformation(pdfopt::InfoProject + 1, QStringLiteral("x")); }},
        BadPageCall{"UnknownViewerKey", [](PdfDocument& d) { return !d.SetViewerPreference(99, 1); }},
        BadPageCall{"UnknownViewerValue", [](PdfDocument& d) { return !d.SetViewerPreference(10, 9); }},
        BadPageCall{"RenderPastEnd", [](PdfDocument& d) { return d.RenderPageToImage(4, 72).isNull(); }},
        BadPageCall{"RenderAtZeroDpi", [](PdfDocument& d) { return d.RenderPageToImage(1, 0).isNull(); }},
        BadPageCall{"RenderHuge", [](PdfDocument& d) { return d.RenderPageToImage(1, 1e5).isNull(); }},
        BadPageCall{"RenderBeforeFirst", [](PdfDocument& d) { return d.RenderPageToImage(0, 72).isNull(); }},
        BadPageCall{"DrawUnknownCapture",
                    [](PdfDocument& d) { return !d.DrawCapturedPage(1, 0, 0, 10, 10); }}),
    [](const ::testing::TestParamInfo<BadPageCall>& info) { return std::string(info.param.name); });

TEST(PdfPagesTest, WithoutPagesDrawingIsANoOp)
{
    PdfDocument doc;
    // Deleting the only page leaves none, and the selection drops to 0.
    EXPECT_EQ(doc.DeletePages(1, 1), 1);
    EXPECT_EQ(doc.SelectedPage(), 0);
    doc.DrawBox(0, 0, 10, 10, pdfopt::ShapeFill);
    EXPECT_EQ(doc.DrawTextBox(0, 0, 100, 20, QStringLiteral("x"), 0), 0);
    EXPECT_EQ(doc.PageWidth(), 0.0);
    // The new page 1 is empty, showing the box drawn while there were no pages was not kept
    // anywhere.
    EXPECT_EQ(doc.AddPage(), 1);
    EXPECT_TRUE(doc.PageOps(1)->Ops.empty());
}

TEST(PdfPagesTest, RenderedPageIsAsLargeAsItsSizeAtTheResolution)
{
    PdfDocument doc;
    doc.SetPageSize(100.5, 50);
    const QImage image = doc.RenderPageToImage(1, 144);
    // At 144 dpi each point is two pixels, so 100.5 by 50 points gives 201 by 100; at 72 dpi the
    // half point becomes a whole pixel, 101.
    EXPECT_EQ(image.size(), QSize(201, 100));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(doc.RenderPageToImage(1, 72).size(), QSize(101, 50));
}

// A blank made ahead for the page at the resolution is painted on; one of another size or
// resolution is left alone and the page rendered as without it.
TEST(PdfPagesTest, PageIsRenderedOnTheBlankMadeAheadForIt)
{
    PdfDocument doc;
    doc.SetPageSize(100.5, 50);
    doc.DrawBox(0, 0, 20, 20, pdfopt::ShapeFill);
    QImage blank = BlankPageImage(QSizeF(100.5, 50), 144);
    ASSERT_EQ(blank.size(), QSize(201, 100));
    EXPECT_EQ(blank.pixelColor(10, 10), QColor(Qt::white));
    // The buffer address is kept to check that rendering reuses the blank instead of allocating a
    // new image.
    const uchar* memory = blank.constBits();
    const QImage onBlank = doc.RenderPageToImage(1, 144, std::move(blank));
    EXPECT_EQ(onBlank.constBits(), memory);
    EXPECT_EQ(onBlank.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(onBlank.pixelColor(100, 80), QColor(Qt::white));
    // A blank made at 72 dpi or for a 90 point wide page does not match, so the render allocates
    // its own 201 by 100 image and still paints the box.
    for (const QImage& other : {BlankPageImage(QSizeF(100.5, 50), 72), BlankPageImage(QSizeF(90, 50), 144)}) {
        const QImage rendered = doc.RenderPageToImage(1, 144, other);
        EXPECT_NE(rendered.constBits(), other.constBits());
        EXPECT_EQ(rendered.size(), QSize(201, 100));
        EXPECT_EQ(rendered.pixelColor(10, 10), QColor(Qt::black));
    }
    // BlankPageImage refuses a zero or huge resolution with a null image, as RenderPageToImage
    // does.
    EXPECT_TRUE(BlankPageImage(QSizeF(100, 50), 0).isNull());
    EXPECT_TRUE(BlankPageImage(QSizeF(100, 50), 1e5).isNull());
}

TEST(PdfPagesTest, CapturedPageLeavesTheDocumentAndIsDrawnScaled)
{
    PdfDocument doc;
    doc.SetPageSize(200, 100);
    doc.DrawBox(0, 0, 7, 1, pdfopt::ShapeFill);
    doc.AddPage();
    doc.SetPageSize(400, 300);
    // Capturing takes page 1 out of the document, so the 400 by 300 page moves up to be page 1 and
    // stays selected.
    const int id = doc.CapturePage(1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.SelectedPage(), 1);
    EXPECT_DOUBLE_EQ(doc.PageWidth(), 400);
    // The capture is recorded as a single PdfPageOp holding the captured page's size, the target
    // rectangle and the page's own operations, here its one box.
    ASSERT_TRUE(doc.DrawCapturedPage(id, 10, 20, 100, 50));
    const auto& ops = doc.PageOps(1)->Ops;
    ASSERT_EQ(ops.size(), 1u);
    const auto* drawn = std::get_if<PdfPageOp>(&ops.front());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->SourceSize, QSizeF(200, 100));
    EXPECT_EQ(drawn->Target, QRectF(10, 20, 100, 50));
    ASSERT_EQ(drawn->Content->Ops.size(), 1u);
    // A target of zero width is refused even for a known capture.
    EXPECT_FALSE(doc.DrawCapturedPage(id, 0, 0, 0, 50));
}

} // namespace
