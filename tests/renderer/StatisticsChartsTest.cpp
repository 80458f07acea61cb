// The charts of the statistics section: the frequency charts built from the book tree, the
// sex pie and bars, and the pages of frequency charts.
#include "StatisticsFixture.h"

#include "foundation/LangManager.h"
#include "foundation/Rotate.h"
#include "foundation/Utilfunction.h"
#include "renderer/PageFrame.h"
#include "renderer/StatisticsCharts.h"
#include "renderer/StatisticsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineF>

#include <cmath>
#include <map>

namespace {

using renderertest::StatisticsFixture;

class StatisticsChartsTest : public StatisticsFixture {
protected:
    VX_Osoba& Named(int id, const char* given, const char* surname, const char* maiden = "",
                    const char* place = "")
    {
        VX_Osoba& p = Add(2, 1, 0, 0, id);
        p.GivenNames = QString::fromUtf8(given);
        p.Surname = QString::fromUtf8(surname);
        p.MaidenName = QString::fromUtf8(maiden);
        p.BirthPlace = QString::fromUtf8(place);
        return p;
    }

    static QStringList Items(const KR_StatWykres& chart)
    {
        QStringList items;
        for (int i = 0; i < chart.ItemCount(); ++i)
            items << chart.ItemAt(i)->Label + u'=' + chart.ItemAt(i)->CountText();
        return items;
    }

    // The filled shapes of a page whose gradient starts in the colour, in drawing order.
    std::vector<const PdfPathOp*> FilledIn(int page, int colour) const
    {
        const ColorRecord c(colour);
        std::vector<const PdfPathOp*> found;
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(page)) {
            if (op->Fill && op->Fill->Shader && op->Fill->Shader->StartColor == QColor(c.Red, c.Green, c.Blue))
                found.push_back(op);
        }
        return found;
    }

    // The charts' 0.1 mm grey rules of a page that run across (not the verticals), in order.
    std::vector<double> Rules(int page) const
    {
        std::vector<double> ys;
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(page)) {
            const QRectF box = op->Path.boundingRect();
            if (op->Stroke && std::abs(op->Stroke->Width - draw.MmToUnits(0.1)) < 0.01 && box.height() < 0.01 &&
                box.width() > 1)
                ys.push_back(box.top());
        }
        return ys;
    }

    // A chart with items of the counts, labelled L1, L2, ...
    KR_StatWykres Chart(const QString& title, std::initializer_list<int> counts)
    {
        KR_StatWykres chart;
        chart.Init(title, false);
        int label = 0;
        for (int count : counts) {
            ++label;
            for (int i = 0; i < count; ++i)
                chart.Add(QStringLiteral("L%1").arg(label), 1);
        }
        SortChartItems(chart);
        return chart;
    }
};

TEST_F(StatisticsChartsTest, ChartsCountDistinctPersonsWithFoldingAndNameSplit)
{
    Named(1, "Jan Paweł Maria", "Nowak", "", "Kraków");
    Named(2, "  Anna", "Kowalski", "", "Kraków");
    Named(3, "Anna", "Kowalska");
    Named(4, "Ewa", "Kowalska", "Nowak", "Lwów");
    Named(1, "Jan Paweł Maria", "Nowak", "", "Kraków");   // the same person met again
    Named(5, "Jan", "Nowak").Id = -1;                     // a placeholder
    BuildStatCharts(*project, tree);

    ASSERT_EQ(tree.ChartCount(), 3);
    EXPECT_EQ(tree.ChartAt(0)->Title, project->PageStatystykaTitleWykresNazwiska);
    EXPECT_EQ(Items(*tree.ChartAt(0)), (QStringList{QStringLiteral("Kowalski=2"), QStringLiteral("Nowak=2")}));
    EXPECT_EQ(tree.ChartAt(0)->SurnameHeading(tree.ChartAt(0)->ItemAt(0)->Label), QStringLiteral("Kowalski/ska"));
    EXPECT_EQ(Items(*tree.ChartAt(1)), (QStringList{QStringLiteral("Anna=2"), QStringLiteral("Ewa=1"),
                                                   QStringLiteral("Jan=1"), QString::fromUtf8("Paweł Maria=1")}));
    EXPECT_EQ(Items(*tree.ChartAt(2)), (QStringList{QString::fromUtf8("Kraków=2"), QString::fromUtf8("Lwów=1")}));
    EXPECT_EQ(tree.ChartAt(3), nullptr);

    const QString charset = StatCharset(tree);
    for (const QString& part : {tree.ChartAt(1)->AllText(), QString::fromUtf8("Lwów"), QStringLiteral("/ska")})
        EXPECT_TRUE(charset.contains(part)) << qPrintable(part);

    project->ShowStat4 = false;
    BuildStatCharts(*project, tree);
    ASSERT_EQ(tree.ChartCount(), 2);
    EXPECT_EQ(tree.ChartAt(1)->Title, project->PageStatystykaTitleWykresMscurodzenia);
}

TEST(StatisticsCharts, PieAnglesAndColourFallback)
{
    EXPECT_EQ(PieWomenAngle(2, 3), 144);
    EXPECT_EQ(PieWomenAngle(1, 2), 120);
    EXPECT_EQ(PieWomenAngle(5, 0), 360);
    EXPECT_EQ(PieWomenAngle(0, 0), 0);
    GF_WachlarzProjekt project;
    project.TreeColors = {RgbColour(1, 2, 3)};
    EXPECT_EQ(ChartColour(project, 0), RgbColour(1, 2, 3));
    EXPECT_EQ(ChartColour(project, 1), RgbColour(128, 128, 128));
    EXPECT_EQ(ChartColour(project, -1), RgbColour(128, 128, 128));
}

TEST(StatisticsCharts, LayoutByChartsPerPageFitsThePage)
{
    struct Case {
        int choice;
        int rows;
        double height;
        int breakEvery;
    };
    const Case cases[] = {{0, 20, 900, 1}, {1, 10, 450, 2}, {2, 5, 300, 0}, {7, 10, 300, 0}};
    for (const Case& c : cases) {
        const FrequencyLayout layout = FrequencyLayoutFor(c.choice, 900, 880, 25);
        EXPECT_EQ(layout.Rows, c.rows) << c.choice;
        EXPECT_DOUBLE_EQ(layout.ChartHeight, c.height) << c.choice;
        EXPECT_EQ(layout.BreakEvery, c.breakEvery) << c.choice;
    }
    EXPECT_EQ(FrequencyLayoutFor(0, 400, 380, 25).Rows, 12) << "a short page shows fewer rows";
    EXPECT_EQ(FrequencyLayoutFor(0, 40, 20, 25).Rows, 1);
}

TEST_F(StatisticsChartsTest, PieSectorsOfThreeMenAndTwoWomen)
{
    Add(1, 1);
    Add(2, 1);
    Add(2, 0);
    Add(3, 1);
    Add(3, 0);
    tree.ComputePersonStatistics();
    project->ShowStat2 = false;
    DrawSexPage(draw, tree, Section());
    ASSERT_EQ(Doc().PageCount(), 2);

    const auto men = FilledIn(2, project->PageStatystykaWykresColorM);
    const auto women = FilledIn(2, project->PageStatystykaWykresColorK);
    ASSERT_FALSE(men.empty());
    ASSERT_FALSE(women.empty());
    // a sector's path: the centre, then the arc from its start angle
    const auto startOf = [](const PdfPathOp* op) {
        return QLineF(QPointF(op->Path.elementAt(0)), QPointF(op->Path.elementAt(1)));
    };
    const QLineF menStart = startOf(men.front());
    const QLineF womenStart = startOf(women.front());
    EXPECT_NEAR(menStart.length(), draw.MmToUnits(30), 0.01);
    EXPECT_NEAR(womenStart.length(), draw.MmToUnits(25), 0.01);
    EXPECT_NEAR(menStart.angle(), 144, 0.01);
    EXPECT_NEAR(womenStart.angle(), 0, 0.01);
    const QPointF end = women.front()->Path.elementAt(women.front()->Path.elementCount() - 1);
    const QPointF centre = womenStart.p1();
    bool reaches144 = false;
    for (int i = 0; i < women.front()->Path.elementCount(); ++i) {
        const QLineF ray(centre, QPointF(women.front()->Path.elementAt(i)));
        reaches144 = reaches144 || (std::abs(ray.angle() - 144) < 0.01 && std::abs(ray.length() - womenStart.length()) < 0.01);
    }
    EXPECT_TRUE(reaches144) << end.x() << "," << end.y();
    EXPECT_TRUE(HasText(2, QStringLiteral("3")));
    EXPECT_TRUE(HasText(2, QStringLiteral("2")));
    EXPECT_TRUE(HasText(2, QStringLiteral("5")));
}

TEST_F(StatisticsChartsTest, BarHeightsStandOnTheBaseline)
{
    Add(1, 0);                           // generation I: one woman, no men
    Add(2, 1);
    Add(2, 1);
    Add(2, 0);
    tree.ComputePersonStatistics();
    DrawSexPage(draw, tree, Section());
    const double mm = draw.MmToUnits(1);
    // on the page's content, above the footer reserve: the pie in its upper half, the bars below
    const PageFrame frame(draw);
    const double baseline = frame.Bottom() - 20 * mm;
    const double maxHeight = baseline - (frame.Top() + frame.Bottom()) / 2 - 20 * mm;
    const double k = maxHeight / 3;

    const auto women = FilledIn(2, project->PageStatystykaWykresColorK);
    const auto men = FilledIn(2, project->PageStatystykaWykresColorM);
    ASSERT_EQ(women.size(), 3u) << "the pie sector and two bars";
    ASSERT_EQ(men.size(), 2u) << "the pie sector and one bar";
    const QRectF alone = women[1]->Path.boundingRect();
    EXPECT_NEAR(alone.height(), k, 0.01);
    EXPECT_NEAR(alone.bottom(), baseline - 1 * mm, 0.01);
    const QRectF woman = women[2]->Path.boundingRect();
    const QRectF twoMen = men[1]->Path.boundingRect();
    EXPECT_NEAR(woman.height(), k, 0.01);
    EXPECT_NEAR(twoMen.height(), 2 * k, 0.01);
    EXPECT_NEAR(twoMen.top() - woman.bottom(), 1 * mm, 0.01);
    EXPECT_NEAR(twoMen.bottom(), baseline - 1 * mm, 0.01);
    EXPECT_TRUE(HasText(2, QStringLiteral("I")));
    EXPECT_TRUE(HasText(2, QStringLiteral("II")));
}

TEST_F(StatisticsChartsTest, TwoPersonGenerationsStandEquallyHighBesideALargeOne)
{
    Add(1, 1);
    Add(2, 1);
    Add(2, 0);
    Add(3, 1);
    Add(3, 1);
    for (int i = 0; i < 40; ++i)
        Add(4, i % 2);
    tree.ComputePersonStatistics();
    project->ShowStat1 = false;
    DrawSexPage(draw, tree, Section());
    const double mm = draw.MmToUnits(1);

    // The height of each generation's bar, parts added up.
    std::map<int, double> heights;
    std::vector<QRectF> bars;
    for (int colour : {project->PageStatystykaWykresColorK, project->PageStatystykaWykresColorM}) {
        for (const PdfPathOp* op : FilledIn(2, colour))
            bars.push_back(op->Path.boundingRect());
    }
    for (const QRectF& bar : bars)
        heights[int(bar.center().x())] += bar.height();
    ASSERT_EQ(heights.size(), 4u);
    std::vector<double> byGeneration;
    for (const auto& [x, height] : heights)
        byGeneration.push_back(height);
    EXPECT_NEAR(byGeneration[1], 2 * byGeneration[0], 0.01);
    EXPECT_NEAR(byGeneration[2], byGeneration[1], 0.01) << "two persons are two persons";
    EXPECT_NEAR(byGeneration[3], 20 * byGeneration[1], 0.01);

    // Every text stays clear of every bar but its own count, which fits in it or is left out.
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
        for (const PdfTextLine& line : op->Lines) {
            const QRectF text(line.Baseline.x(), line.Baseline.y() - 0.75 * op->Size, line.Width, 0.95 * op->Size);
            int inside = 0;
            for (const QRectF& bar : bars) {
                if (bar.contains(text.center()))
                    ++inside;
                else
                    EXPECT_FALSE(bar.adjusted(0, 0.5 * mm, 0, 0).intersects(text.adjusted(0, 0.5, 0, -0.5)))
                        << qPrintable(line.Text) << " touches a bar";
            }
            EXPECT_LE(inside, 1);
        }
    }
}

TEST_F(StatisticsChartsTest, LabelsOfManyGenerationsAlternateAndShrink)
{
    struct Case {
        int generations;
        bool alternate;
        bool small;
    };
    for (const Case c : {Case{15, false, false}, Case{16, true, false}, Case{21, true, true}}) {
        draw.BeginDocument(*project);
        SetUpA4Page();
        tree.Reset();
        for (int g = 1; g <= c.generations; ++g)
            Add(g, g % 2);
        tree.ComputePersonStatistics();
        const StatSection s = Section();
        DrawSexPage(draw, tree, s);
        const auto label = [&](int n) -> const PdfTextOp* {
            for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
                if (!op->Lines.empty() && op->Lines.front().Text == GenerationLabel(n, true))
                    return op;
            }
            return nullptr;
        };
        ASSERT_TRUE(label(1) && label(2)) << c.generations;
        EXPECT_NEAR(label(2)->Lines.front().Baseline.y() - label(1)->Lines.front().Baseline.y(),
                    c.alternate ? s.RowFont.Size : 0.0, 0.01) << c.generations;
        EXPECT_EQ(label(1)->Size, c.small ? 8 : s.RowFont.Size) << c.generations;
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
    QDir().mkpath(folder);
    EXPECT_TRUE(Doc().Save(folder + QStringLiteral("/statistics-generations.pdf")));
}

TEST_F(StatisticsChartsTest, LabelsOfTooManyGenerationsToReadSkipSomeAndNeverTouch)
{
    for (int g = 1; g <= 79; ++g)
        Add(g, g % 2);
    tree.ComputePersonStatistics();
    DrawSexPage(draw, tree, Section());
    std::vector<QRectF> labels;
    for (int n = 1; n <= 79; ++n) {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
            if (op->Lines.size() == 1 && op->Lines.front().Text == GenerationLabel(n, true)) {
                const PdfTextLine& line = op->Lines.front();
                labels.push_back(op->Transform.mapRect(QRectF(line.Baseline.x(), line.Baseline.y() - 1, line.Width, 1)));
                EXPECT_GE(op->Size, kShrinkFloorSize) << n;
            }
        }
    }
    ASSERT_GE(labels.size(), 5u);
    EXPECT_LT(labels.size(), 79u) << "some generations go without a label";
    for (size_t i = 1; i < labels.size(); ++i) {
        if (std::abs(labels[i].top() - labels[i - 1].top()) < 0.01)
            EXPECT_GT(labels[i].left(), labels[i - 1].right()) << "labels " << i - 1 << " and " << i << " touch";
    }
}

TEST_F(StatisticsChartsTest, NobodyToCountDrawsEmptyCharts)
{
    Add(1, 1).Id = -1;
    Add(2, 0).Id = -1;
    tree.ComputePersonStatistics();
    DrawSexPage(draw, tree, Section());
    EXPECT_TRUE(FilledIn(2, project->PageStatystykaWykresColorM).empty());
    EXPECT_TRUE(FilledIn(2, project->PageStatystykaWykresColorK).empty());
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(2)) {
        const QRectF box = op->Path.boundingRect();
        EXPECT_TRUE(std::isfinite(box.top()) && std::isfinite(box.bottom()) && std::isfinite(box.left()));
    }
    EXPECT_TRUE(HasText(2, QStringLiteral("0")));
    // The bars' generations are named even when nobody stands in them.
    EXPECT_TRUE(HasText(2, QStringLiteral("I")));
    EXPECT_TRUE(HasText(2, QStringLiteral("II")));
}

TEST_F(StatisticsChartsTest, SummaryRowColoursAndTotals)
{
    tree.StatCharts.push_back(Chart(QStringLiteral("Names"), {5, 3, 3, 2, 1, 1, 1}));
    project->PageStatystykaStatNumPerPage = 2;   // five rows
    DrawFrequencyCharts(draw, tree, Section());
    ASSERT_EQ(Doc().PageCount(), 2);
    EXPECT_TRUE(HasText(2, QStringLiteral("Names")));
    EXPECT_TRUE(HasText(2, QStringLiteral("L5")));
    EXPECT_FALSE(HasText(2, QStringLiteral("L6")));
    EXPECT_TRUE(HasText(2, QString::fromUtf8("Pozostałe wiersze [2]")));
    EXPECT_TRUE(HasText(2, LangText("STAT_RAZEM")));
    EXPECT_TRUE(HasText(2, QStringLiteral("16")));

    std::vector<QColor> bars;
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(2)) {
        if (op->Fill && op->Fill->Shader && op->Stroke)
            bars.push_back(op->Stroke->Color);
    }
    const auto colour = [&](int entry) {
        const ColorRecord c(project->TreeColors[entry]);
        return QColor(c.Red, c.Green, c.Blue);
    };
    EXPECT_EQ(bars, (std::vector<QColor>{colour(0), colour(1), colour(1), colour(3), colour(4)}))
        << "no bar on the summary row; equal counts share a colour";
}

TEST_F(StatisticsChartsTest, ChartsPerPageByTheChoice)
{
    struct Case {
        int choice;
        int pages;
    };
    for (const Case c : {Case{2, 1}, Case{1, 2}, Case{0, 3}}) {
        draw.BeginDocument(*project);
        SetUpA4Page();
        tree.StatCharts = {Chart(QStringLiteral("A"), {2, 1}), Chart(QStringLiteral("B"), {1}),
                           Chart(QStringLiteral("C"), {})};
        project->PageStatystykaStatNumPerPage = c.choice;
        DrawFrequencyCharts(draw, tree, Section());
        EXPECT_EQ(Doc().PageCount() - 1, c.pages) << c.choice;
        EXPECT_TRUE(HasText(Doc().PageCount(), QStringLiteral("C"))) << "an empty chart still shows its title";
    }
}

TEST_F(StatisticsChartsTest, LongChartsOnASmallPageNeitherOverlapNorPassTheFooterReserve)
{
    project->Szerokosc = 14.8;
    project->Wysokosc = 15.0;
    project->PageMarginTop = 2.0;
    project->PageMarginBottom = 2.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    const double bottom = PageFrame(draw).Bottom();
    for (int choice : {0, 1, 2}) {
        draw.BeginDocument(*project);
        ASSERT_TRUE(SetupPage(draw, 1.0));
        tree.StatCharts.clear();
        for (const char* title : {"A", "B", "C", "D"})
            tree.StatCharts.push_back(Chart(QString::fromLatin1(title), {9, 8, 7, 6, 5, 4, 3, 2, 2, 1, 1, 1, 1, 1}));
        project->PageStatystykaStatNumPerPage = choice;
        DrawFrequencyCharts(draw, tree, Section());
        for (int page = 2; page <= Doc().PageCount(); ++page) {
            const std::vector<double> rules = Rules(page);
            ASSERT_FALSE(rules.empty()) << "choice " << choice << " page " << page;
            for (size_t i = 0; i < rules.size(); ++i) {
                EXPECT_LE(rules[i], bottom + 0.01) << "choice " << choice << " page " << page;
                if (i > 0) {
                    EXPECT_GE(rules[i], rules[i - 1] - 0.01) << "charts overlap: choice " << choice << " page " << page;
                }
            }
        }
    }
}

} // namespace
