// The index of persons drawn: headings with their counts, the columns of an entry, the chart
// pages of an ancestor, names too wide for their column, the descendants book's numbers and
// the flow onto further pages, read back from the written PDF.
#include "FrontPagesFixture.h"

#include "genealogy/Qjtree.h"
#include "renderer/ChartNumbers.h"
#include "renderer/IndexPage.h"
#include "renderer/KrIndeks.h"
#include "renderer/PageSetup.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>

namespace {

using renderertest::FrontPagesFixture;

// Numbered pages before the graphic scheme: chart page k is printed page k + 2.
constexpr int kPagesBeforeScheme = 2;

// Fixture for the index page. It sets the index title and its three fonts, and turns on the
// graphic scheme and the chart-page column. It also gives the tree two chart pages, so that
// entries can be matched to printed pages.
class IndexPageTest : public FrontPagesFixture {
protected:
    void SetUp() override
    {
        FrontPagesFixture::SetUp();
        project->PageIndeksTitle = QStringLiteral("Indeks osobowy");
        project->PageIndeksFont = QStringLiteral("Tahoma, 24pt, <bold>");
        project->PageIndeksHeaderFont = QStringLiteral("Tahoma, 11pt, <bold>");
        project->PageIndeksItemFont = QStringLiteral("Tahoma, 10pt");
        project->ShowPageSchematGraficzny = true;
        project->PageIndeksShowNumeryStron = true;
        // chart page 1 holds the numbers 1 to 7, chart page 2 grows from 4 up to 32 .. 63
        QJ_Page page;
        // The arguments are the root, the first and the last ancestor number, the order the lookup
        // cases below label.
        QJ_Tree::PageInit(page, 1, 4, 7);
        tree.AddPage(page);
        QJ_Tree::PageInit(page, 4, 32, 63);
        tree.AddPage(page);
    }

    // Adds four entries under three surnames. The fourth and fifth arguments are the ancestor
    // number and the generation, printed as "II.2", "I.1", "III.4" and "VII.100". Against the
    // fixture's pages, number 2 lies only on chart page 1 (printed page 3). Number 4 is on page 1
    // and is the root of page 2 (printed pages 3 and 4). Number 100 is on neither page.
    void AddAncestors()
    {
        index.AddEntry(QStringLiteral("Kowalski"), QStringLiteral("Jan"), 1, QStringLiteral("2"), 2,
                       QStringLiteral("*01-02-1900"), QStringLiteral("+05-03-1970"), 1900);
        index.AddEntry(QStringLiteral("Nowak"), QStringLiteral("Piotr"), 2, QStringLiteral("1"), 1,
                       QStringLiteral("*1930"), {}, 1930);
        index.AddEntry(QStringLiteral("Kowalska"), QStringLiteral("Maria"), 3, QStringLiteral("4"), 3,
                       QStringLiteral("*1875"), QStringLiteral("+?"), 1875);
        index.AddEntry(QStringLiteral("Zieliński"), QStringLiteral("Adam"), 4, QStringLiteral("100"), 7, {}, {}, -2);
        // Sorting gives the heading and given-name order that the first test checks.
        index.Sort();
    }

    QJ_Tree tree;
    KR_Indeks index;
};

// Reads the text back from the saved PDF with pdftotext, so it runs only where that tool is
// present.
TEST_F(IndexPageTest, HeadingsAndEntryColumnsWithChartPages)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    AddAncestors();
    OpenPage();
    DrawIndex(draw, index, tree, kPagesBeforeScheme);
    const QStringList pages = PageTexts(SaveBook(QStringLiteral("index-ancestors")));
    // All four entries fit on a single page.
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages.first();
    EXPECT_TRUE(page.contains(QStringLiteral("Indeks osobowy"))) << qPrintable(page);

    // each entry on one line: number, name, birth, death and its chart pages, in that order
    const auto line = [&page](const QString& pattern) {
        // Matches a whole text line. The pattern may be padded with spaces, but it must start
        // after a line break or the text's start, and end before a break or the text's end, so
        // text spread over two lines never matches.
        return page.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*") + pattern + QStringLiteral("\\s*(\\n|$)")));
    };
    // Kowalski and Kowalska share one heading that joins both endings and counts both entries.
    EXPECT_TRUE(line(QStringLiteral("Kowalski/ska \\(2\\)"))) << qPrintable(page);
    EXPECT_TRUE(line(QStringLiteral("II\\.2\\s+Kowalski, Jan\\s+\\*01-02-1900\\s+\\+05-03-1970\\s+str\\. 3")))
        << qPrintable(page);
    // Number 4 lies on both chart pages, so both printed pages are listed, comma separated. The
    // death text "+?" is printed as given.
    EXPECT_TRUE(line(QStringLiteral("III\\.4\\s+Kowalska, Maria\\s+\\*1875\\s+\\+\\?\\s+str\\. 3, 4"))) << qPrintable(page);
    EXPECT_TRUE(line(QStringLiteral("Nowak \\(1\\)"))) << qPrintable(page);
    EXPECT_TRUE(line(QStringLiteral("I\\.1\\s+Nowak, Piotr\\s+\\*1930\\s+str\\. 3"))) << qPrintable(page);
    // an ancestor on no chart page shows no page column
    EXPECT_TRUE(line(QStringLiteral("VII\\.100\\s+Zieliński, Adam"))) << qPrintable(page);
    // headings in order, the woman before the man by given name
    EXPECT_LT(page.indexOf(QStringLiteral("Kowalska, Maria")), page.indexOf(QStringLiteral("Kowalski, Jan")));
    // Headings run Kowalski, then Nowak, then Zieliński, each with its entry count in brackets.
    EXPECT_LT(page.indexOf(QStringLiteral("Kowalski/ska")), page.indexOf(QStringLiteral("Nowak (1)")));
    EXPECT_LT(page.indexOf(QStringLiteral("Nowak (1)")), page.indexOf(QStringLiteral("Zieliński/ska (1)")));
}

// Reads the recorded text operations of page 2 directly, so no external tool is needed.
TEST_F(IndexPageTest, NoChartPagesWithoutTheChartsOrTheSwitch)
{
    AddAncestors();
    // With this switch off, no drawn line may start with the "str." that opens the page column.
    project->PageIndeksShowNumeryStron = false;
    OpenPage();
    DrawIndex(draw, index, tree, kPagesBeforeScheme);
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
        for (const PdfTextLine& line : op->Lines)
            EXPECT_FALSE(line.Text.startsWith(QStringLiteral("str."))) << qPrintable(line.Text);
    }
}

// A name that cannot fit even at 8 points must wrap at the column's 10 points rather than shrink,
// and the following row must start below all of its lines.
TEST_F(IndexPageTest, NameTooWideEvenAtEightPointsWrapsInTheSizeOfItsColumn)
{
    const QString longName = QStringLiteral("Bartłomiej Maksymilian Konstanty Władysław Jerzy Bonifacy Ignacy "
                                            "Wojciech Kazimierz Bogusław Przemysław Stanisław");
    // Both entries share the surname, so they stand in one group, and the short name shows the
    // column's normal size.
    index.AddEntry(QStringLiteral("Nowak"), longName, 1, QStringLiteral("2"), 2, {}, {}, 0);
    index.AddEntry(QStringLiteral("Nowak"), QStringLiteral("Piotr"), 2, QStringLiteral("3"), 2, {}, {}, 0);
    OpenPage();
    DrawIndex(draw, index, tree, kPagesBeforeScheme);

    const PdfTextOp* wide = nullptr;
    const PdfTextOp* next = nullptr;
    // Text operations are told apart by the first line each one draws.
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
        if (op->Lines.empty())
            continue;
        if (op->Lines.front().Text.startsWith(QStringLiteral("Nowak, Bartłomiej")))
            wide = op;
        if (op->Lines.front().Text == QStringLiteral("Nowak, Piotr"))
            next = op;
    }
    ASSERT_TRUE(wide && next);
    EXPECT_EQ(next->Size, 10.0);
    EXPECT_EQ(wide->Size, next->Size) << "one size for the column";
    const qsizetype lines = wide->Lines.size();
    EXPECT_GE(lines, 2);
    // Height of one line of the item font at 10 points, the unit of the spacing check below.
    const double line = draw.LineHeight(draw.SelectFont(project->PageIndeksItemFont, {}, 0).Id, 10);
    // Estimated top of the wrapped row: its last baseline raised by one line height per line, with
    // y growing down the page.
    const double rowTop = wide->Transform.map(wide->Lines.back().Baseline).y() - lines * line;
    // The next row must start lower than 1.2 line heights per wrapped line below that top. For 3
    // lines of 12 units, that is 43.2 units below the top, or 7.2 units below the last baseline.
    EXPECT_GT(next->Transform.map(next->Lines.front().Baseline).y(), rowTop + lines * 1.2 * line);
}

// On an A5 page, a date too long for one line must wrap in its own column instead of squeezing the
// name.
TEST_F(IndexPageTest, LongDateLeavesTheNamesTheirShareOfANarrowPage)
{
    // Page size of 14.8 by 21.0, the A5 size in centimetres.
    project->Szerokosc = 14.8;
    project->Wysokosc = 21.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    const QString date = QString::fromUtf8("*w dzień świętego Jana Chrzciciela roku pańskiego tysiąc osiemsetnego");
    index.AddEntry(QStringLiteral("Kowalski"), QStringLiteral("Jan Maria"), 1, QStringLiteral("2"), 2, date, {}, 0);
    index.AddEntry(QStringLiteral("Kowalski"), QStringLiteral("Adam"), 2, QStringLiteral("3"), 2, {}, {}, 0);
    index.Sort();
    OpenPage();
    DrawIndex(draw, index, tree, kPagesBeforeScheme);

    // Width between the margins, against which the name column's share is measured.
    const double width = draw.PageWidth - draw.LeftMargin() - draw.RightMargin();
    double nameRight = 0.0;
    double dateLeft = draw.PageWidth;
    QString name;
    QString drawnDate;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
        for (const PdfTextLine& line : op->Lines) {
            // Every line of the operation that starts with the name is gathered. A wrapped name
            // would therefore come out joined without spaces and fail the comparison.
            if (op->Lines.front().Text.startsWith(QStringLiteral("Kowalski, Jan"))) {
                name += line.Text;
                nameRight = std::max(nameRight, line.Baseline.x() + line.Width);
            } else if (op->Lines.front().Text.startsWith(QStringLiteral("*w"))) {
                // Date lines are rejoined with single spaces, which rebuilds the date only if it
                // was wrapped at spaces.
                drawnDate += (drawnDate.isEmpty() ? QString() : QStringLiteral(" ")) + line.Text;
                dateLeft = std::min(dateLeft, line.Baseline.x());
            }
        }
    }
    EXPECT_EQ(name, QStringLiteral("Kowalski, Jan Maria")) << "on one line, at full length";
    EXPECT_EQ(drawnDate, date) << "every word of the date, wrapped in its column";
    // The name's rightmost drawn point stays left of the date column's leftmost line, so the two
    // columns do not overlap.
    EXPECT_LT(nameRight, dateLeft);
    // The date column must start more than 35% of the text width from the left margin.
    EXPECT_GT(dateLeft - draw.LeftMargin(), 0.35 * width) << "the name column keeps its share";
}

// A title too long for one line wraps, and the first heading sits below the last title line by at
// least the heading spacing.
TEST_F(IndexPageTest, LongTitleWrapsAndTheHeadingsFollowBelowIt)
{
    project->PageIndeksTitle = QStringLiteral("Indeks osobowy wszystkich przodków i ich krewnych w tej księdze");
    AddAncestors();
    OpenPage();
    DrawIndex(draw, index, tree, kPagesBeforeScheme);
    double titleBottom = 0.0;
    double headingTop = draw.PageHeight;
    int titleLines = 0;
    for (const DrawnLine& line : DrawnLines(2)) {
        // Title lines are recognised by the 24-point size of the title font set in the fixture.
        if (line.Size == 24.0) {
            ++titleLines;
            titleBottom = line.Baseline;
        }
        // The Kowalski heading is accepted in either form, with or without the joined ending.
        if (line.Text == QStringLiteral("Kowalski/ska (2)") || line.Text == QStringLiteral("Kowalski (2)"))
            headingTop = line.Baseline;
    }
    EXPECT_GT(titleLines, 1);
    // Stops the test if neither heading form was found, because headingTop would still hold the
    // page height.
    ASSERT_LT(headingTop, draw.PageHeight) << "the heading is drawn";
    // PageIndeksHeaderSpaceY is in centimetres and is converted to drawing units before the
    // comparison.
    EXPECT_GT(headingTop, titleBottom + draw.CmToUnits(project->PageIndeksHeaderSpaceY));
}

// In the descendants edition, each entry shows its number text before the name and has no chart
// pages.
TEST_F(IndexPageTest, DescendantsBookShowsTheNumberAndItsParentsNumber)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    UseEdition("fenwarden");
    SetUpA4Page();
    project->PageIndeksItemFont = QStringLiteral("Tahoma, 10pt");
    project->PageIndeksShowNumeryPrzodka = true;
    index.AddEntry(QStringLiteral("Nowak"), QStringLiteral("Jan"), 1, QStringLiteral("1"), 1, {}, {}, 0);
    // The number text "2.1 [1]" is passed whole and must come out unchanged before the name.
    index.AddEntry(QStringLiteral("Nowak"), QStringLiteral("Ewa"), 2, QStringLiteral("2.1 [1]"), 2, {}, {}, 0);
    index.Sort();
    OpenPage();
    DrawIndex(draw, index, tree, kPagesBeforeScheme);
    const QString page = PageTexts(SaveBook(QStringLiteral("index-descendants"))).join(u'\n');
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\n\\s*2\\.1\\s+\\[1\\]\\s+Nowak, Ewa")))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\n\\s*1\\s+Nowak, Jan")))) << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("str."))) << "a descendants book has no chart pages";
}

// Twelve surnames of nine entries each, 108 in all, overflow one page. Every heading and every
// entry must appear exactly once across the pages.
TEST_F(IndexPageTest, LongIndexFlowsOntoPagesWithEveryEntryOnce)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    PDFTEST_REQUIRE_TOOL("pdfinfo");
    for (int i = 0; i < 12; ++i) {
        // The surnames run from NazwiskoA to NazwiskoL. The number text of entry (i, j) is 8 + 10i
        // + j, so "NazwiskoB, Imię3" gets "21".
        const QString surname = QStringLiteral("Nazwisko%1").arg(QChar(u'A' + i));
        for (int j = 0; j < 9; ++j)
            index.AddEntry(surname, QStringLiteral("Imię%1").arg(j), i * 10 + j, QString::number(8 + i * 10 + j), 4, {}, {},
                           1900 + j);
    }
    index.Sort();
    OpenPage();
    DrawIndex(draw, index, tree, kPagesBeforeScheme);
    // The first document page is not counted, because the index starts on page 2, as every OpsOf
    // call here assumes. At least two index pages are needed for the flow to be tested.
    const int drawn = Doc().PageCount() - 1;
    ASSERT_GE(drawn, 2);
    // no row passes the bottom margin
    const double bottom = draw.PageHeight - draw.CmToUnits(project->PageMarginBottom);
    for (int page = 2; page <= Doc().PageCount(); ++page) {
        // Each drawn path on an index page must begin above the bottom margin.
        for (const PdfPathOp* path : OpsOf<PdfPathOp>(page))
            EXPECT_LE(path->Path.boundingRect().top(), bottom) << page;
    }
    const QString file = SaveBook(QStringLiteral("index-long"));
    // The saved book holds exactly the index pages.
    EXPECT_EQ(PageCountOf(file), drawn);
    const QString all = PageTexts(file).join(u'\n');
    for (int i = 0; i < 12; ++i) {
        const QString surname = QStringLiteral("Nazwisko%1").arg(QChar(u'A' + i));
        // Each group's heading with its count of 9 appears once, so it is not repeated on a
        // following page.
        EXPECT_EQ(all.count(surname + QStringLiteral(" (9)")), 1) << qPrintable(surname);
        // Each entry appears once, so a page break neither drops nor repeats a row.
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(all.count(surname + QStringLiteral(", Imię%1").arg(j)), 1) << qPrintable(surname) << j;
    }
}

} // namespace

namespace {

// One tree layout for the lookup test, with name serving as the instantiation's label.
struct LookupCase {
    const char* name;
    std::vector<std::array<qint64, 3>> pages;  // root, first, last
};

class ChartPageLookupTest : public ::testing::TestWithParam<LookupCase> {};

// For each number from -2 to 600, ChartPageLookup must return the same ascending list of page
// indices as testing AncestorNumberInRange against each page in turn.
TEST_P(ChartPageLookupTest, SamePagesAsAskingEveryPage)
{
    QJ_Tree tree;
    for (const auto& [root, first, last] : GetParam().pages) {
        QJ_Page page;
        QJ_Tree::PageInit(page, root, first, last);
        tree.AddPage(page);
    }
    const ChartPageLookup lookup(tree);
    for (qint64 number = -2; number <= 600; ++number) {
        QList<int> expected;
        // Numbers of zero or below expect no pages, so the loop does not ask the pages about them.
        for (int k = 0; number > 0 && k < tree.PageCount(); ++k) {
            if (AncestorNumberInRange(*tree.PageAt(k), number))
                expected.append(k);
        }
        EXPECT_EQ(lookup.PagesOf(number), expected) << number;
    }
}

// The layouts are nested book pages, a page whose range starts below its root, and a range
// reaching far beyond the numbers tested. The last layout has pages with root 0, a range starting
// below zero, and a first number above the last.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ChartPageLookupTest,
    ::testing::Values(LookupCase{"BookPages", {{1, 4, 7}, {4, 32, 63}, {5, 40, 47}, {6, 48, 55}, {32, 256, 511}}},
                      LookupCase{"TopRowBelowItsRoot", {{9, 3, 20}}},
                      LookupCase{"WidePage", {{1, 2, 9000}, {3, 12, 15}}},
                      LookupCase{"OddPages", {{0, 4, 7}, {2, -5, 40}, {7, 30, 20}}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

} // namespace
