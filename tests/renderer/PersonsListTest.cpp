// The list of persons on a generated tree of five generations: blocks per page and their
// slots, number fields and their widening, pictures in their frames, and the entry texts.
#include "NarrativeFixture.h"

#include "foundation/Globalneunit.h"
#include "renderer/BookTexts.h"
#include "renderer/PageFrame.h"
#include "renderer/PageSetup.h"
#include "renderer/PersonsList.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

namespace {

using renderertest::NarrativeFixture;

// Fixture for the persons list. It lays out an A4 page with the family added by AddKowalskiFamily,
// makes person 3 the proband, and keeps the program-wide birth and death signs so that tests may
// overwrite them.
class PersonsListTest : public NarrativeFixture {
protected:
    // The tests set the program's birth and death signs.
    PersonsListTest() : m_signs{gBirthPrefix, gDeathPrefix} {}
    // Puts back the signs captured by the constructor. Without this, a test that sets gBirthPrefix
    // or gDeathPrefix would change the entry texts of every later test.
    ~PersonsListTest() override
    {
        gBirthPrefix = m_signs.first;
        gDeathPrefix = m_signs.second;
    }

    void SetUp() override
    {
        // Pictures are off by default (type 0); tests that want them raise the type after SetUp.
        // The caption and text font slots are filled from the project's list fonts, so the size
        // checks below have a font to compare with.
        SetUpA4Page();
        AddKowalskiFamily();
        project->ProbantID = 3;
        project->PageWykazOsobZdjeciaType = 0;
        project->PageWykazOsobZdjeciaPokoleniaIndex = 0;
        draw.PersonListCaptionFont = draw.SelectFont(project->PageWykazOsobPokoleniaFont, QString(), 0);
        draw.PersonListTextFont = draw.SelectFont(project->PageWykazOsobTextyFont, QString(), 0);
    }

    // Ancestors 1 .. 2^generations - 1: Piotr, then Jan and Anna over and over.
    void PlaceFullTree(int generations)
    {
        // Numbers follow the ancestor numbering, where n's father is 2n and its mother 2n + 1.
        // Even numbers get person 1 and odd ones above 1 get person 2. With generations = 5 the
        // loop places 31 nodes, numbers 1 through 31.
        for (qint64 n = 1; n < (qint64(1) << generations); ++n) {
            VX_Osoba node = P(n == 1 ? 3 : (n % 2 == 0 ? 1 : 2));
            node.AncestorNumber = n;
            // floor(log2 n) + 1 turns a number into its generation: 1 → 1, 2–3 → 2, 4–7 → 3, 16–31
            // → 5.
            node.Generation = int(std::log2(double(n))) + 1;
            tree.AddNode(node);
        }
    }

    // The y of the separating lines of a page: solid lines across the usable width.
    std::vector<double> SeparatorsOn(int page)
    {
        std::vector<double> ys;
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(page)) {
            const QRectF r = op->Path.boundingRect();
            // A separator is told apart from other paths by five marks: it is stroked but not
            // filled, solid with no dash, flat with zero height, starts at the left margin, and is
            // drawn thicker than one unit.
            if (op->Stroke && !op->Fill && op->Stroke->DashOn == 0.0 && r.height() == 0.0 &&
                std::abs(r.left() - draw.LeftMargin()) < 0.01 && op->Stroke->Width > 1.0)
                ys.push_back(r.top());
        }
        return ys;
    }

    // The top margin in drawing units; the slots of the blocks are measured from it.
    double Top() { return draw.CmToUnits(project->PageMarginTop); }
    // the blocks end above the footer reserve
    double Usable() { return PageFrame(draw).Bottom() - Top(); }
    double Mm(double mm) { return draw.MmToUnits(mm); }

private:
    std::pair<QString, QString> m_signs;
};

TEST_F(PersonsListTest, BlocksShareTheirPagesInSlots)
{
    PlaceFullTree(5);
    project->PageWykazOsobZdjeciaType = 2;
    project->PageWykazOsobZdjeciaTypeShowAvatar = true;
    DrawPersonsList(draw, Book());
    // The rendered list is also saved beside the test binary for inspection. A failed save only
    // fails this expectation and prints the document's last error.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
    QDir().mkpath(folder);
    EXPECT_TRUE(Doc().Save(folder + QStringLiteral("/persons-list.pdf"))) << qPrintable(Doc().LastError());

    // The section starts on a new page: the proband and the parents, two pages of couples with
    // photographs (generations 3 and 4), then two pages of four compact blocks.
    ASSERT_EQ(Doc().PageCount(), 7);
    // Slots begin 20 mm below the top margin, and the remaining usable height is halved for large
    // blocks or quartered for compact ones. With a usable height H, the second compact block's
    // separator lies at Top + 20 mm + (H − 20 mm) / 4.
    const double upper = Top() + Mm(20.0);
    const double lower = Top() + (Usable() - Mm(20.0)) / 2.0 + Mm(20.0);
    const double quarter = (Usable() - Mm(20.0)) / 4.0;
    const std::vector<std::vector<double>> expected = {
        {upper, lower}, {upper, lower}, {upper, lower}, {upper, lower},
        {upper, upper + quarter, upper + 2.0 * quarter, upper + 3.0 * quarter},
        {upper, upper + quarter, upper + 2.0 * quarter, upper + 3.0 * quarter}};
    // Page 1 precedes the section, so expected[0] belongs to page 2.
    for (int page = 2; page <= 7; ++page) {
        const std::vector<double> ys = SeparatorsOn(page);
        const std::vector<double>& want = expected[size_t(page - 2)];
        ASSERT_EQ(ys.size(), want.size()) << "page " << page;
        for (size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], want[i], 0.01) << "page " << page << " block " << i;
    }
}

TEST_F(PersonsListTest, ShortPageHoldsFewerBlocksAndNoneRunsIntoTheFooter)
{
    // A 14.8 × 21 cm page leaves less usable height, so fewer blocks fit on a page than on A4.
    project->Szerokosc = 14.8;
    project->Wysokosc = 21.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    PlaceFullTree(5);
    project->PageWykazOsobZdjeciaType = 1;
    DrawPersonsList(draw, Book());
    const double bottom = PageFrame(draw).Bottom();
    const double footerLine = draw.PageHeight - draw.CmToUnits(project->PageMarginBottom);
    const double right = draw.PageWidth - draw.RightMargin();
    std::vector<size_t> blocks;
    // On every page, a path at or below the top margin must end within one unit of the frame's
    // bottom; the footer line at PageHeight minus the bottom margin is the one exception. No path
    // may reach more than one unit past the right margin. Taking the max with the path's left edge
    // lets a path that begins past the margin pass only when it has no width.
    for (int page = 2; page <= Doc().PageCount(); ++page) {
        blocks.push_back(SeparatorsOn(page).size());
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(page)) {
            const QRectF r = op->Path.boundingRect();
            if (r.top() >= Top() && !(r.height() == 0.0 && std::abs(r.top() - footerLine) < 0.01)) {
                EXPECT_LE(r.bottom(), bottom + 1.0) << "page " << page;
            }
            EXPECT_LE(r.right(), std::max(right + 1.0, r.left())) << "page " << page;
        }
    }
    // the proband, the parents, two couples of generation 3 and four of 4 alone on their
    // pages, the eight compact blocks of generation 5 three a page
    EXPECT_EQ(blocks, (std::vector<size_t>{1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 2}));
}

// Generation 3 under the couple 4 and 5: which further couples get a block of their own.
struct CoupleCase {
    const char* name;
    std::vector<std::pair<int, int>> placed; // ancestor number, number of its first placing (0: here)
    size_t blocks;
};

// Lets Google Test print a row by its name in failure messages instead of dumping its bytes.
void PrintTo(const CoupleCase& row, std::ostream* out)
{
    *out << row.name;
}

class PersonsListCouples : public PersonsListTest, public ::testing::WithParamInterface<CoupleCase> {};

TEST_P(PersonsListCouples, AreListedOnceWhereOneOfThemIsMetFirst)
{
    PlaceFullTree(2);
    // A node met before carries RepeatMark and the number of its first placing; one met first here
    // has FirstOccurrence −1. As in PlaceFullTree, even numbers take person 1 and odd ones person
    // 2.
    for (auto [number, first] : GetParam().placed) {
        VX_Osoba node = P(number % 2 == 0 ? 1 : 2);
        node.AncestorNumber = number;
        node.Generation = 3;
        node.RepeatMark = first != 0;
        node.FirstOccurrence = first != 0 ? first : -1;
        tree.AddNode(node);
    }
    DrawPersonsList(draw, Book());
    ASSERT_EQ(Doc().PageCount(), 3);
    EXPECT_EQ(SeparatorsOn(3).size(), GetParam().blocks);
}

// Page 3 shows one block when both 6 and 7 repeat earlier placings, or when 7 stands without a 6.
// It shows two blocks when only one of the pair was met before.
INSTANTIATE_TEST_SUITE_P(
    Table, PersonsListCouples,
    ::testing::Values(CoupleCase{"bothMetBefore", {{4, 0}, {5, 0}, {6, 4}, {7, 5}}, 1},
                      CoupleCase{"loneMother", {{4, 0}, {5, 0}, {7, 0}}, 1},
                      CoupleCase{"wifeMetFirstHereOfAManMetBefore", {{4, 0}, {5, 0}, {6, 4}, {7, 0}}, 2},
                      CoupleCase{"manMetFirstHereOfAWifeMetBefore", {{4, 0}, {5, 0}, {6, 0}, {7, 5}}, 2}),
    [](const ::testing::TestParamInfo<CoupleCase>& info) { return std::string(info.param.name); });

TEST_F(PersonsListTest, AManMetBeforeIsListedWithTheUnionOfThisPlace)
{
    PlaceFullTree(2);
    // Jan at 4 with Anna (married in Poznań), met again at 6 with Ewa (married in Kraków).
    for (auto [number, id, linkingUnion] : {std::tuple{4, 1, 10}, std::tuple{5, 2, 10}, std::tuple{6, -1, 11},
                                            std::tuple{7, 5, 11}}) {
        VX_Osoba node = id == -1 ? VX_Osoba() : P(id);
        node.AncestorNumber = number;
        node.Generation = 3;
        node.LinkingUnion = linkingUnion;
        node.RepeatMark = id == -1;
        node.FirstOccurrence = id == -1 ? 4 : -1;
        tree.AddNode(node);
    }
    DrawPersonsList(draw, Book());
    ASSERT_EQ(Doc().PageCount(), 3);
    QStringList marriages;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(3)) {
        for (const PdfTextLine& line : op->Lines) {
            // section(u' ', -1) keeps the last space-separated word, the place, which is enough
            // for the one-word places in this data.
            if (line.Text.startsWith(QString::fromUtf8("∞ ")))
                marriages << line.Text.section(u' ', -1);
        }
    }
    EXPECT_EQ(marriages, QStringList({QString::fromUtf8("Poznań"), QString::fromUtf8("Kraków")}));
}

TEST_F(PersonsListTest, ParentTheDataDoesNotNameHasNoNumberAndNoEntry)
{
    PlaceAncestorsOfPiotrWithoutMother();
    DrawPersonsList(draw, Book());
    ASSERT_EQ(Doc().PageCount(), 2);
    QStringList texts;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
        for (const PdfTextLine& line : op->Lines)
            texts << line.Text;
    }
    // The father's number and name are drawn; the missing mother's number 3 is not.
    EXPECT_TRUE(texts.contains(QStringLiteral("2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Jan Kowalski")));
    EXPECT_FALSE(texts.contains(QStringLiteral("3"))) << S(texts.join(u'|'));
    // The man's life lines and the marriage: nothing of the blank side, not even a lone sign.
    const qsizetype signs = std::count_if(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(u'*'); });
    EXPECT_EQ(signs, 2) << "Piotr's and Jan's birth lines only: " << S(texts.join(u'|'));
}

struct FieldCase {
    const char* name;
    qint64 number;
    bool left;
};

class NumberFieldTest : public PersonsListTest, public ::testing::WithParamInterface<FieldCase> {};

// x is the field's anchor: its left edge for a left field and its right edge for a right one, with
// y = 300 as the field's vertical centre.
TEST_P(NumberFieldTest, FieldIsFourteenMillimetresOrWidenedForItsNumber)
{
    const FieldCase& c = GetParam();
    const double x = c.left ? draw.LeftMargin() : draw.PageWidth - draw.RightMargin();
    const double width = DrawNumberField(draw, Book(), c.number, x, 300.0, c.left);

    const FontSlot& font = draw.PersonListCaptionFont;
    const double text = draw.TextWidth(font.Id, QString::number(c.number), font.Size + 1);
    // The number is measured one point above the caption size. A field is 14 mm wide unless that
    // text is wider, in which case it takes the text plus 2 mm. "12" fits, so its field is 14 mm;
    // the fifteen-digit number does not, so its width follows the text.
    const double want = text > Mm(14.0) ? text + Mm(2.0) : Mm(14.0);
    EXPECT_NEAR(width, want, 0.01);
    QRectF field;
    // The field is the box that is both filled and stroked; the last such path on the page is the
    // one taken.
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(1)) {
        if (op->Fill && op->Stroke)
            field = op->Path.boundingRect();
    }
    EXPECT_NEAR(field.width(), want, 0.01);
    EXPECT_NEAR(field.height(), Mm(8.0), 0.01);
    EXPECT_NEAR(field.center().y(), 300.0, 0.01);
    EXPECT_NEAR(c.left ? field.left() : field.right(), x, 0.01) << "a right field grows to the left";
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberFieldTest,
                         ::testing::Values(FieldCase{"short_left", 12, true}, FieldCase{"short_right", 12, false},
                                           FieldCase{"long_left", 123456789012345LL, true},
                                           FieldCase{"long_right", 123456789012345LL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonsListTest, ParentsNumbersStandBesideTheField)
{
    PlaceFullTree(3);
    DrawNumberField(draw, Book(), 2, draw.LeftMargin(), 300.0, true);
    std::vector<std::pair<QString, double>> numbers;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(1))
        numbers.emplace_back(op->Lines.front().Text, op->Lines.front().Baseline.y());
    // Three texts are drawn. The first is not checked; the father's and then the mother's follow
    // it. Baselines grow downward in these ops, so a y below 300 sits above the field's centre.
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[1].first, QStringLiteral("4"));
    EXPECT_LT(numbers[1].second, 300.0) << "the father above";
    EXPECT_EQ(numbers[2].first, QStringLiteral("5"));
    EXPECT_GT(numbers[2].second, 300.0) << "the mother below";
}

TEST_F(PersonsListTest, ProbandPictureFillsItsFrameAndAMissingOneLeavesAnEmptyFrame)
{
    PlaceFullTree(2);
    project->PageWykazOsobZdjeciaType = 1;
    project->PageWykazOsobZdjeciaTypeShowAvatar = true;
    DrawPersonsListBlock(draw, Book(), 1, 1, 1, -1, ProbandBlock, 3);
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_EQ(images.size(), 1u);
    const double width = draw.PageWidth - draw.LeftMargin() - draw.RightMargin();
    // The frame is 4 × 5 cm, centred in the left half of the usable width and 35 mm below the top
    // margin, with each value truncated to whole units as computed here. The picture must lie
    // within one unit of the frame and rest about 2 units above its bottom.
    const double frameLeft = int(draw.LeftMargin() + (width / 2.0 - draw.CmToUnits(4.0)) / 2.0);
    const double frameTop = int(Top() + Mm(20.0) + Mm(15.0));
    const QRectF frame(frameLeft, frameTop, int(draw.CmToUnits(4.0)), int(draw.CmToUnits(5.0)));
    EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(images[0]->Target));
    EXPECT_NEAR(images[0]->Target.bottom(), frame.bottom() - 2.0, 1.5) << "standing on the frame's bottom";

    project->PageWykazOsobZdjeciaTypeShowAvatar = false;
    // With avatars switched off, asking for the proband's picture returns false.
    EXPECT_FALSE(DrawListPicture(draw, base, -1, &P(3), 100, 100, 50, 60));
}

TEST_F(PersonsListTest, HusbandAndWifeShareTheSizeOfTheirNames)
{
    PlaceFullTree(2);
    // Six given names make the mother's line too long for the font size; the check is that her
    // husband's name shrinks with hers.
    tree.PersonAt(2)->GivenNames = QString::fromUtf8("Anna Maria Józefa Konstancja Bogumiła Wiktoria");
    const QString wife = tree.PersonAt(2)->FormatName(4);
    const QString husband = tree.PersonAt(1)->FormatName(4);
    DrawPersonsListBlock(draw, Book(), 2, 2, 3, -1, CoupleBlock, -1);
    double wifeSize = 0.0;
    double husbandSize = 0.0;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(1)) {
        if (op->Lines.empty())
            continue;
        if (op->Lines.front().Text == husband)
            husbandSize = op->Size;
        // Her name may wrap, so its first two words are matched against the start of the formatted
        // name, while his short name is matched whole.
        if (wife.startsWith(op->Lines.front().Text.section(u' ', 0, 1)))
            wifeSize = op->Size;
    }
    ASSERT_GT(husbandSize, 0.0);
    ASSERT_GT(wifeSize, 0.0);
    EXPECT_LT(wifeSize, draw.PersonListTextFont.Size) << "the long name shrinks";
    EXPECT_EQ(husbandSize, wifeSize);
}

// The body texts of a page share one size: the largest at which each stands on one line, but
// not below four fifths of the font's size; a longer text wraps within its row at that size,
// and only an entry with a text its row cannot hold whole is set smaller, all its lines alike,
// never cut.
enum class PageSize { Font, BelowTheFont, Least };

struct PageSizeCase {
    const char* name;
    const char* deathPlace; // Anna's
    PageSize page;
    int lines;              // of her death line; 0 any
    bool smaller;           // her entry below the page's size
};

void PrintTo(const PageSizeCase& row, std::ostream* out)
{
    *out << row.name;
}

class PersonsListPageSize : public PersonsListTest, public ::testing::WithParamInterface<PageSizeCase> {};

TEST_P(PersonsListPageSize, EveryEntryOfAPageInOneSize)
{
    const PageSizeCase& c = GetParam();
    // Only the mother's death place changes from row to row; her other lines and the other
    // persons' lines stay as the fixture made them.
    base.FindPerson(2)->DeathPlace = QString::fromUtf8(c.deathPlace);
    PlaceFullTree(2);
    DrawPersonsList(draw, Book());
    ASSERT_EQ(Doc().PageCount(), 2) << "the proband and the parents share a page";
    // An entry's name, birth and death lines as PersonEntryLine writes them, with the empty ones
    // dropped.
    const auto linesOf = [this](int id) {
        QStringList entry;
        for (int line = 1; line <= 3; ++line)
            entry << PersonEntryLine(&P(id), line, gBirthPrefix, gDeathPrefix, false);
        entry.removeAll(QString());
        return entry;
    };
    // others holds the father's and the proband's lines, which fix the page's size; the mother's
    // entry is the one that may differ.
    const QStringList others = linesOf(1) + linesOf(3);
    const QStringList anna = linesOf(2);
    const QString death = PersonEntryLine(&P(2), 3, gBirthPrefix, gDeathPrefix, false);
    std::set<double> sizes;
    std::set<double> annaSizes;
    const PdfTextOp* deathOp = nullptr;
    int found = 0;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
        QStringList lines;
        for (const PdfTextLine& line : op->Lines)
            lines << line.Text;
        // Wrapped lines are joined back with spaces, so that an op can be matched to the whole
        // entry line it sets.
        const QString text = lines.join(u' ');
        if (others.contains(text)) {
            sizes.insert(op->Size);
        } else if (anna.contains(text)) {
            annaSizes.insert(op->Size);
            if (text == death)
                deathOp = op;
        } else {
            continue;
        }
        ++found;
    }
    ASSERT_EQ(found, 8) << "Piotr's, Jan's and Anna's lines but Piotr's death";
    ASSERT_NE(deathOp, nullptr);
    ASSERT_EQ(sizes.size(), 1u) << "one size for the page";
    ASSERT_EQ(annaSizes.size(), 1u) << "one size for Anna's entry";
    const double size = *sizes.begin();
    const double font = draw.PersonListTextFont.Size;
    // The least page size is four fifths of the font size, rounded up: a 10-point font gives 8,
    // and an 11-point font gives ceil(8.8) = 9.
    const double least = std::ceil(0.8 * font);
    switch (c.page) {
    case PageSize::Font: EXPECT_EQ(size, font); break;
    case PageSize::BelowTheFont:
        EXPECT_LT(size, font);
        EXPECT_GT(size, least);
        break;
    case PageSize::Least: EXPECT_EQ(size, least); break;
    }
    if (c.lines > 0) {
        EXPECT_EQ(deathOp->Lines.size(), size_t(c.lines));
    }
    // Her entry's single size must lie below the page's size exactly when smaller is set;
    // otherwise the two sizes must be equal.
    EXPECT_EQ(*annaSizes.begin() < size, c.smaller);
    if (!c.smaller) {
        EXPECT_EQ(*annaSizes.begin(), size);
    }
    // A trailing U+2026 ellipsis on any line of her death entry would mean the text was cut rather
    // than wrapped or shrunk.
    for (const PdfTextLine& line : deathOp->Lines)
        EXPECT_FALSE(line.Text.endsWith(QChar(0x2026))) << "nothing cut";
}

// The place grows from row to row. First it is short enough for the font size. Then it is longer,
// so the page shrinks but stays above the least size. Then it is longer still, so it wraps onto
// two lines at the least size. Last, it is too long for its row even when wrapped, so only her
// entry drops below the page's size.
INSTANTIATE_TEST_SUITE_P(
    Places, PersonsListPageSize,
    ::testing::Values(PageSizeCase{"ShortLines", "Mszana Dolna", PageSize::Font, 1, false},
                      PageSizeCase{"OneLineShrinksThePage", "Mszana Dolna, powiat limanowski, Małopolska",
                                   PageSize::BelowTheFont, 1, false},
                      PageSizeCase{"TooLongWrapsAtTheLeastSize",
                                   "Mszana Dolna, powiat limanowski, województwo małopolskie", PageSize::Least, 2,
                                   false},
                      PageSizeCase{"TooLongForItsRowIsSetSmallerWhole",
                                   "Mszana Dolna, powiat limanowski, województwo małopolskie, Rzeczpospolita Polska, "
                                   "parafia św. Michała Archanioła, cmentarz komunalny przy ulicy Kolejowej",
                                   PageSize::Least, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonsListTest, EntryLinesMarriageAndDivorce)
{
    // Fixed signs keep the expected texts independent of the program's settings; the fixture
    // restores the old signs afterwards.
    gBirthPrefix = QStringLiteral("*");
    gDeathPrefix = QStringLiteral("+");
    // Copies of persons 1 and 3 with LinkingUnion set choose which family the marriage and divorce
    // lines read: family 10 for person 1 and family 11 for person 3.
    VX_Osoba jan = P(1);
    jan.LinkingUnion = 10;
    VX_Osoba piotr = P(3);
    piotr.LinkingUnion = 11;
    project->PageDanePokazInfoORozwodach = true;

    EXPECT_EQ(S(PersonEntryLine(&jan, 1, gBirthPrefix, gDeathPrefix, false)), "Jan Kowalski");
    EXPECT_TRUE(PersonEntryLine(&jan, 2, gBirthPrefix, gDeathPrefix, false).startsWith(QStringLiteral("* ")));
    EXPECT_TRUE(PersonEntryLine(&jan, 3, gBirthPrefix, gDeathPrefix, false).contains(QString::fromUtf8("Poznań")));
    EXPECT_EQ(PersonEntryLine(&jan, 4, gBirthPrefix, gDeathPrefix, false), QString());
    EXPECT_EQ(PersonEntryLine(&jan, 1, gBirthPrefix, gDeathPrefix, true), QString()) << "an empty book";
    EXPECT_EQ(PersonEntryLine(nullptr, 1, gBirthPrefix, gDeathPrefix, false), QString());

    EXPECT_TRUE(MarriageLine(base, &jan).startsWith(QString::fromUtf8("∞ "))) << S(MarriageLine(base, &jan));
    EXPECT_TRUE(MarriageLine(base, &jan).endsWith(QString::fromUtf8("Poznań")));
    EXPECT_EQ(DivorceLine(*project, base, &jan), QString()) << "a union that did not end";
    EXPECT_TRUE(DivorceLine(*project, base, &piotr).startsWith(QString::fromUtf8("ø 1960"))) << S(DivorceLine(*project, base, &piotr));
    // The family edits below build on one another. Clearing family 11's end date turns the divorce
    // into "ø ?", and clearing family 10's marriage date leaves "∞ ?" before the place.
    base.FindFamily(11)->EndDate = VXData();
    EXPECT_EQ(DivorceLine(*project, base, &piotr), QString::fromUtf8("ø ?")) << "an end known without date, as a death";
    base.FindFamily(10)->MarriageDate = VXData();
    EXPECT_EQ(MarriageLine(base, &jan), QString::fromUtf8("∞ ? Poznań")) << "a place without its date";
    // With the divorce option off, no divorce line is written even for a union that ended.
    project->PageDanePokazInfoORozwodach = false;
    EXPECT_EQ(DivorceLine(*project, base, &piotr), QString());
}

// An entry says what the person's chart frame says: a place without its date, "N.N."
// for a name the data does not give, "?" for the date of a death known only as a fact; a place
// of the tree without a person stays a blank form.
TEST_F(PersonsListTest, EntryLinesSayWhatTheChartFrameSays)
{
    gBirthPrefix = QStringLiteral("*");
    gDeathPrefix = QStringLiteral("+");
    // Person 20 has names and both places, 21 has no names, and 22 has only a surname. The entries
    // must therefore show "N.N." wherever the chart frame does.
    VX_Osoba& mary = AddPerson(20, QStringLiteral("Mary"), QStringLiteral("Ehislach"), 0, true);
    mary.BirthPlace = QStringLiteral("Aberdeen");
    mary.DeathPlace = QStringLiteral("Kirkwall");
    AddPerson(21, QString(), QString(), 1);
    AddPerson(22, QString(), QStringLiteral("Mowatt"), 0);
    struct Entry {
        int id;
        const char* name;
        const char* birth;
        const char* death;
    };
    for (const Entry& e : {Entry{20, "Mary Ehislach", "* ? Aberdeen", "+ ? Kirkwall"}, Entry{21, "N.N.", "*", ""},
                           Entry{22, "N.N. Mowatt", "*", ""}, Entry{1, "Jan Kowalski", nullptr, nullptr}}) {
        VX_Osoba person = P(e.id);
        person.AncestorNumber = 5;
        const QString name = PersonEntryLine(&person, 1, gBirthPrefix, gDeathPrefix, false);
        const QString birth = PersonEntryLine(&person, 2, gBirthPrefix, gDeathPrefix, false);
        const QString death = PersonEntryLine(&person, 3, gBirthPrefix, gDeathPrefix, false);
        EXPECT_EQ(S(name), e.name);
        if (e.birth) {
            EXPECT_EQ(S(birth), e.birth);
            EXPECT_EQ(S(death), e.death);
        }
        // The chart description is split on CRLF. QStringList::value returns an empty string past
        // the end, so a death line missing from the chart matches an empty entry line.
        QStringList chart = ChartDescriptionText(Book(), person).split(QStringLiteral("\r\n"));
        EXPECT_EQ(chart.value(0), birth) << e.name;
        EXPECT_EQ(chart.value(1), death) << e.name;
        EXPECT_EQ(person.FormatName(100), QStringLiteral("5. ") + name);
    }
    // A node with a number and a generation but no person data is a blank form, so all three of
    // its lines are empty.
    VX_Osoba blank;
    blank.AncestorNumber = 6;
    blank.Generation = 3;
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(PersonEntryLine(&blank, line, gBirthPrefix, gDeathPrefix, false), QString()) << line;
}

TEST_F(PersonsListTest, PlacesWithoutDatesAreWrittenOnTheRows)
{
    gBirthPrefix = QStringLiteral("*");
    gDeathPrefix = QStringLiteral("+");
    PlaceFullTree(2);
    VX_Osoba& wife = *tree.PersonAt(2);
    // The birth date is cleared but both places are set, so each row must keep its place behind a
    // "?" date.
    wife.BirthDate = VXData();
    wife.BirthPlace = QStringLiteral("Aberdeen");
    wife.DeathPlace = QStringLiteral("Kirkwall");
    DrawPersonsListBlock(draw, Book(), 2, 2, 3, -1, CoupleBlock, -1);
    QStringList drawn;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(1)) {
        for (const PdfTextLine& line : op->Lines)
            drawn << line.Text;
    }
    EXPECT_TRUE(drawn.contains(QStringLiteral("* ? Aberdeen"))) << S(drawn.join(u'|'));
    EXPECT_TRUE(drawn.contains(QStringLiteral("+ ? Kirkwall"))) << S(drawn.join(u'|'));
}

} // namespace
