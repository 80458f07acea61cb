// The ancestor chart pages: the grid computed from the page, the three-column fallback, the
// repeat boxes, the arrows between pages, and refusing a page too small for its frames.
#include "NarrativeFixture.h"

#include "renderer/BookTexts.h"
#include "renderer/ChartFrame.h"
#include "renderer/ChartNumbers.h"
#include "renderer/ChartPage.h"

#include <QFile>
#include <QRectF>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using renderertest::NarrativeFixture;

constexpr int kManFill = RgbColour(10, 20, 30);
constexpr int kWomanFill = RgbColour(40, 50, 60);
constexpr int kManBorder = RgbColour(70, 80, 90);
constexpr int kWomanBorder = RgbColour(100, 110, 120);

int Rgb(const QColor& c)
{
    return RgbColour(c.red(), c.green(), c.blue());
}

class ChartPageTest : public NarrativeFixture {
protected:
    ChartPageTest()
    {
        SetUpA4Page();
        project->PageMarginTop = 1.5;
        project->PageMarginBottom = 1.5;
        project->PageMarginLeft = 1.5;
        project->PageMarginRight = 1.5;
        draw.CachedLeftMargin = -1.0;
        draw.CachedRightMargin = -1.0;
        project->PageSchematGraficznyZdjecia = 1;
        project->PageSchematGraficznyZdjeciaPokazAvatarPlci = false;
        project->PageSchematGraficznyKoloryShowShadowK = false;
        project->PageSchematGraficznyKoloryShowShadowM = false;
        project->PageSchematGraficznyKolory[0] = kWomanFill;
        project->PageSchematGraficznyKolory[5] = kManFill;
        project->PageSchematGraficznyKolory[1] = kWomanBorder;
        project->PageSchematGraficznyKolory[6] = kManBorder;
    }

    // A node with the number; its generation follows from the number.
    void Place(qint64 number, int repeatOf = 0)
    {
        VX_Osoba node;
        node.Id = int(number) + 100;
        node.AncestorNumber = number;
        node.Sex = number == 1 ? 1 : int(1 - number % 2);
        int generation = 0;
        for (qint64 n = number; n > 0; n /= 2)
            ++generation;
        node.Generation = generation;
        node.NameLine = QStringLiteral("Osoba %1").arg(number);
        node.DescriptionText = QStringLiteral("* 1900\n+ 1970");
        if (repeatOf) {
            node.RepeatMark = 1;
            node.FirstOccurrence = repeatOf;
        }
        tree.AddNode(node);
    }

    void PlaceAll(std::initializer_list<qint64> numbers, int chartType)
    {
        for (const qint64 n : numbers)
            Place(n);
        Paginate(chartType);
    }

    void Paginate(int chartType)
    {
        tree.SetPageGenerations(chartType, false);
        tree.ClearPages();
        tree.BuildPages();
    }

    bool DrawPage(int index, int pagesBefore = 0, QString* message = nullptr)
    {
        draw.Document->SelectPage(1);
        return ChartPages(Book()).DrawChartPage(draw, index, pagesBefore, false, message);
    }

    // The outlines in a frame's border colour (frames and photographs' frames), by height.
    std::vector<QRectF> Boxes(double minHeight, double maxHeight) const
    {
        std::vector<QRectF> found;
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(1)) {
            if (!op->Stroke || (Rgb(op->Stroke->Color) != kManBorder && Rgb(op->Stroke->Color) != kWomanBorder))
                continue;
            const QRectF r = op->Path.boundingRect();
            if (r.height() >= minHeight && r.height() <= maxHeight)
                found.push_back(r);
        }
        return found;
    }
    // The frames: filled in a frame colour.
    std::vector<QRectF> Frames(double heightCm) const
    {
        const double h = draw.CmToUnits(heightCm);
        std::vector<QRectF> found;
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(1)) {
            const QRectF r = op->Path.boundingRect();
            if (op->Fill && (Rgb(op->Fill->Color) == kManFill || Rgb(op->Fill->Color) == kWomanFill)
                && std::abs(r.height() - h) < 0.5)
                found.push_back(r);
        }
        return found;
    }

    // The text runs drawn, with their top-left corner.
    struct Text {
        QString text;
        QPointF at;
    };
    std::vector<Text> Texts() const
    {
        std::vector<Text> found;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(1)) {
            QString all;
            for (const PdfTextLine& line : op->Lines)
                all += (all.isEmpty() ? QString() : QStringLiteral("\n")) + line.Text;
            found.push_back({all, op->Transform.map(op->Lines.empty() ? QPointF() : op->Lines.front().Baseline)});
        }
        return found;
    }
    const Text* FindText(const QString& text) const
    {
        m_texts = Texts();
        const auto it = std::find_if(m_texts.begin(), m_texts.end(), [&](const Text& t) { return t.text == text; });
        return it == m_texts.end() ? nullptr : &*it;
    }

    double Cm(double points) const { return draw.UnitsToCm(points); }

private:
    mutable std::vector<Text> m_texts;
};

TEST_F(ChartPageTest, A4GridOfThreeGenerationsKeepsTheFiguresOfTheLayout)
{
    project->PageSchematGraficznyZdjeciaPokazAvatarPlci = true;
    PlaceAll({1, 2, 3, 4, 5, 6, 7}, 0);
    ASSERT_TRUE(DrawPage(0));

    // Columns from the right: four rows, two rows, the root; frames 3 cm high.
    std::vector<QRectF> frames = Frames(3.0);
    ASSERT_EQ(frames.size(), 7u);
    std::sort(frames.begin(), frames.end(), [](const QRectF& a, const QRectF& b) {
        return a.left() != b.left() ? a.left() > b.left() : a.top() < b.top();
    });
    const double top = std::trunc(draw.CmToUnits(1.5 + 2.0));
    const QRectF& root = frames[6];
    const std::vector<QRectF> photos = Boxes(draw.CmToUnits(1.0), draw.CmToUnits(2.9));

    struct Figure {
        const char* what;
        double measured;   // cm
        double expected;   // cm
    };
    const Figure figures[] = {
        {"chart height", 2.0 * Cm(root.top() - top) + 3.0, 23.4},
        {"row pitch of the four-row column", Cm(frames[2].top() - frames[1].top()), 5.85},
        {"frame margin in its row", Cm(frames[0].top() - top), 1.425},
        {"root's frame margin", Cm(root.top() - top), (23.4 - 3.0) / 2.0},
        {"photograph height", photos.empty() ? 0.0 : Cm(photos.front().height()), 2.25},
        {"column width", Cm(frames[0].width()), (18.0 - 0.6 + 1.0) / 3.0},
        {"right edge of the top column", Cm(frames[0].right()), 19.5},
        {"left edge of the root", Cm(root.left()), 1.5},
    };
    for (const Figure& f : figures)
        EXPECT_NEAR(f.measured, f.expected, 0.04) << f.what;
    EXPECT_EQ(photos.size(), 14u) << "a mat and an outline over each of the seven frames";
}

TEST_F(ChartPageTest, MirroredPageStandsTheRootAtTheRight)
{
    PlaceAll({1, 2, 3, 4, 5, 6, 7}, 0);
    ASSERT_TRUE(ChartPages(Book()).DrawChartPage(draw, 0, 0, true, nullptr));
    const std::vector<QRectF> frames = Frames(3.0);
    ASSERT_EQ(frames.size(), 7u);
    const auto rightmost = std::max_element(frames.begin(), frames.end(),
                                            [](const QRectF& a, const QRectF& b) { return a.right() < b.right(); });
    const auto leftmost = std::min_element(frames.begin(), frames.end(),
                                           [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    EXPECT_NEAR(rightmost->right(), draw.PageWidth - draw.CmToUnits(1.5), 1.0) << "the root";
    EXPECT_NEAR(rightmost->height(), draw.CmToUnits(3.0), 0.5);
    EXPECT_NEAR(leftmost->left(), draw.CmToUnits(1.5), 1.0) << "the top column";
    EXPECT_GT(std::count_if(frames.begin(), frames.end(),
                            [&](const QRectF& r) { return std::abs(r.left() - leftmost->left()) < 0.5; }),
              3);
}

TEST_F(ChartPageTest, FourGenerationsWithAnEmptyTopRowTakeThreeColumns)
{
    PlaceAll({1, 2, 3, 4, 5, 6, 7}, 1);
    ASSERT_EQ(tree.FirstPageGenerations(), 4);
    ASSERT_TRUE(DrawPage(0));

    std::vector<QRectF> frames = Frames(3.0);
    ASSERT_EQ(frames.size(), 7u);
    const double c = (draw.CmToUnits(18.0) - draw.CmToUnits(0.6) + draw.CmToUnits(0.7)) / 3.0;
    const double topColumn = std::trunc(draw.PageWidth - draw.CmToUnits(1.5) - c);
    const int inTopColumn = int(std::count_if(frames.begin(), frames.end(), [&](const QRectF& r) {
        return std::abs(r.left() - topColumn) < 0.5 && std::abs(r.width() - c) < 0.5;
    }));
    EXPECT_EQ(inTopColumn, 4);
}

TEST_F(ChartPageTest, EightRowColumnStandsRightOfTheGreatGrandparents)
{
    PlaceAll({1, 2, 3, 4, 5, 6, 7, 8, 9}, 1);
    ASSERT_TRUE(DrawPage(0));
    const std::vector<QRectF> eight = Frames(2.5);
    ASSERT_EQ(eight.size(), 2u);
    const double c = (draw.CmToUnits(18.0) - 2.0 * draw.CmToUnits(0.6)) / 4.0;
    EXPECT_NEAR(eight[0].width(), c + draw.CmToUnits(0.7), 0.5);
    EXPECT_NEAR(eight[0].left(), std::trunc(draw.PageWidth - draw.CmToUnits(1.5) - eight[0].width()), 0.5);
    EXPECT_NEAR(eight[1].top() - eight[0].top(), (draw.PageHeight - draw.CmToUnits(3.5 + 2.8)) / 8.0, 1.0);
}

TEST_F(ChartPageTest, RepeatedAncestorShowsItsFirstNumberAndPages)
{
    EXPECT_EQ(RepeatBoxText(5, QStringLiteral("str. 3, 7")), QStringLiteral("5\nstr. 3, 7"));

    for (const qint64 n : {1, 2, 3, 4, 5, 6})
        Place(n);
    Place(7, 4);
    Paginate(0);
    ASSERT_TRUE(DrawPage(0, 10));
    EXPECT_NE(FindText(QStringLiteral("4\n") + LangText("LABEL_STRONA_SKROT") + QStringLiteral(" 11")), nullptr);
    EXPECT_EQ(Frames(3.0).size(), 6u);
}

TEST_F(ChartPageTest, ContinuationPagesGetArrowsAndTheirRootsALinkBack)
{
    // Number 4's father 8 starts a continuation page rooted at 4 (first page, then page 2).
    PlaceAll({1, 2, 3, 4, 5, 6, 7, 8, 9}, 0);
    ASSERT_EQ(tree.PageCount(), 2);
    const double mm = draw.MmToUnits(1.0);

    ASSERT_TRUE(DrawPage(0, 10));
    const Text* forward = FindText(QStringLiteral("12"));
    ASSERT_NE(forward, nullptr);
    const std::vector<QRectF> frames = Frames(3.0);
    const auto four = std::min_element(frames.begin(), frames.end(), [](const QRectF& a, const QRectF& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() > b.left();
    });
    EXPECT_GT(forward->at.x(), four->right()) << "beside the frame";
    EXPECT_LT(forward->at.x(), draw.PageWidth - draw.CmToUnits(1.5) - 3 * mm) << "inside the right margin";
    EXPECT_GT(forward->at.y(), four->top() + 8 * mm);
    EXPECT_EQ(FindText(QStringLiteral("11")), nullptr) << "the first page has no link back";

    draw.Document->AddPage();
    ASSERT_TRUE(ChartPages(Book()).DrawChartPage(draw, 1, 10, false, nullptr));
    draw.Document->SelectPage(2);
    const PdfOpList* ops = draw.Document->PageOps(2);
    ASSERT_NE(ops, nullptr);
    bool back = false;
    for (const PdfOp& op : ops->Ops) {
        if (const PdfTextOp* text = std::get_if<PdfTextOp>(&op)) {
            if (!text->Lines.empty() && text->Lines.front().Text == QStringLiteral("11")) {
                const QPointF at = text->Transform.map(text->Lines.front().Baseline);
                back = at.x() < draw.CmToUnits(1.5) + 11 * mm && at.y() > draw.PageHeight / 2.0;
            }
        }
    }
    EXPECT_TRUE(back) << "page 1 printed as 11 under the root's frame";
}

TEST_F(ChartPageTest, DeepPagesKeepSixtyFourBitNumbers)
{
    const qint64 root = qint64(1) << 60;
    for (const qint64 n : {qint64(1), qint64(2), qint64(3), root, root * 2, root * 4, root * 4 + 1})
        Place(n);
    QJ_Page page;
    QJ_Tree::PageInit(page, root, root * 4, root * 4 + 3);
    tree.SetPageGenerations(0, false);
    tree.ClearPages();
    tree.AddPage(page);
    ASSERT_TRUE(DrawPage(0));
    EXPECT_NE(FindText(QStringLiteral("Osoba %1").arg(root * 4 + 1)), nullptr);
    EXPECT_EQ(Frames(3.0).size(), 4u);
}

TEST_F(ChartPageTest, TallPagePhotographsStayBelowTheHeader)
{
    project->Wysokosc = 60.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    PlaceAll({1, 2, 3, 4, 5, 6, 7}, 0);
    ASSERT_TRUE(DrawPage(0));
    const double headerBottom = draw.CmToUnits(1.5 + 1.0);
    const std::vector<QRectF> boxes = Boxes(1.0, 10000.0);
    ASSERT_FALSE(boxes.empty());
    for (const QRectF& r : boxes) {
        EXPECT_GE(r.top(), headerBottom - 1.0);
        EXPECT_LE(r.bottom(), draw.PageHeight - draw.CmToUnits(1.5));
    }
}

TEST_F(ChartPageTest, PageTooSmallIsRefusedWithAMessage)
{
    project->Szerokosc = 10.5;
    project->Wysokosc = 14.8;
    project->PageMarginTop = 3.0;
    project->PageMarginBottom = 3.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    PlaceAll({1, 2, 3, 4, 5, 6, 7}, 0);
    QString message;
    EXPECT_FALSE(DrawPage(0, 0, &message));
    EXPECT_TRUE(message.contains(u'3')) << qPrintable(message);
    EXPECT_TRUE(OpsOf<PdfPathOp>(1).empty()) << "nothing drawn";
}

TEST_F(ChartPageTest, ParentTheDataDoesNotNameStaysAnEmptyBox)
{
    project->PageSchematGraficznyZdjeciaPokazAvatarPlci = true;
    PlaceAll({1, 2, 3, 4, 5, 6, 7}, 0);
    VX_Osoba& blank = *tree.PersonAt(2);
    blank.Id = -1;
    ASSERT_TRUE(DrawPage(0));
    EXPECT_EQ(Frames(3.0).size(), 7u) << "its place keeps the box and the fork to its child";
    EXPECT_EQ(FindText(QStringLiteral("Osoba 3")), nullptr);
    EXPECT_EQ(OpsOf<PdfImageOp>(1).size(), 6u) << "no avatar over nobody";
}

TEST_F(ChartPageTest, PlacesWithoutDatesStandBesideTheirSigns)
{
    PlaceAll({1, 2, 3}, 0);
    VX_Osoba& root = *tree.PersonAt(0);
    root.BirthPlace = QString::fromUtf8("Kraków");
    root.Deceased = 1;
    root.DeathPlace = QStringLiteral("Bochnia");
    root.DescriptionText = ChartDescriptionText(Book(), root);
    ASSERT_TRUE(DrawPage(0));
    const auto texts = Texts();
    // the sign in its column and the rest of its line on one baseline
    for (const auto& [sign, place] : {std::pair{"*", "? Kraków"}, std::pair{"+", "? Bochnia"}}) {
        const auto line = std::find_if(texts.begin(), texts.end(),
                                       [&](const Text& t) { return t.text.trimmed() == QString::fromUtf8(place); });
        ASSERT_NE(line, texts.end()) << place;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Text& t) {
            return t.text == QLatin1String(sign) && std::abs(t.at.y() - line->at.y()) < 0.5;
        })) << sign << " on the line of " << place;
    }
}

TEST_F(ChartPageTest, WithoutPhotographOrAvatarNoPhotoFrameIsDrawn)
{
    project->PageSchematGraficznyZdjeciaPokazAvatarPlci = true;
    gProgramFolder = QStringLiteral("/nonexistent");
    PlaceAll({1, 2, 3, 4, 5, 6, 7}, 0);
    tree.PersonAt(0)->Sex = 2;
    tree.PersonAt(0)->DefaultPhoto = 12345;
    ASSERT_TRUE(DrawPage(0));
    EXPECT_TRUE(OpsOf<PdfImageOp>(1).empty());
    EXPECT_TRUE(Boxes(draw.CmToUnits(1.0), draw.CmToUnits(2.9)).empty()) << "no empty oval";
}

TEST_F(ChartPageTest, PhotographThatCannotBeDecodedGivesWayToTheAvatarAndAMissingOneIsListed)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    const QString missing = folder.filePath(QStringLiteral("gone.jpg"));
    base.AddPhoto(1, broken);
    base.AddPhoto(2, missing);
    project->PageSchematGraficznyZdjeciaPokazAvatarPlci = true;
    PlaceAll({1, 2, 3}, 0);
    tree.PersonAt(1)->DefaultPhoto = 1;
    tree.PersonAt(2)->DefaultPhoto = 2;
    ASSERT_TRUE(DrawPage(0));
    EXPECT_EQ(OpsOf<PdfImageOp>(1).size(), 3u) << "an avatar over each of the three frames";
    EXPECT_EQ(draw.MissingPhotos, QStringList{missing});
}

TEST(ChartGenerationCaptionTest, CaptionsAndTheirCharacters)
{
    testsupport::ScopedLanguage language;
    EXPECT_EQ(ChartGenerationCaption(0), QString());
    EXPECT_EQ(ChartGenerationCaption(2), u'(' + LangText("LABEL_RODZICE") + QStringLiteral(")\nII ")
                                              + LangText("LABEL_POKOLENIE").toUpper());
    EXPECT_EQ(ChartGenerationCaption(6), QStringLiteral("\nVI ") + LangText("LABEL_POKOLENIE").toUpper());
    const QString all = ChartGenerationCaption(kAllCaptionCharacters);
    for (int g = 1; g <= 39; ++g) {
        for (const QChar c : ChartGenerationCaption(g)) {
            if (c != u'\n' && c != u' ') {
                EXPECT_TRUE(all.contains(c)) << g << " " << int(c.unicode());
            }
        }
    }
}

} // namespace
