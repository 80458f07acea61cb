// The generation table of the statistics section: cell texts, possible ancestors, page breaks.
#include "StatisticsFixture.h"

#include "foundation/LangManager.h"
#include "platform/PdfTestTools.h"
#include "renderer/PageFrame.h"
#include "renderer/PageSetup.h"
#include "renderer/StatisticsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

using renderertest::StatisticsFixture;

TEST(StatisticsTable, PercentAndPossibleTexts)
{
    struct Case {
        qint64 found;
        qint64 possible;
        const char* text;
    };
    const Case cases[] = {
        {7, 7, "100"}, {6, 7, "85"}, {29, 100, "29"}, {57, 100, "57"}, {0, 5, "0"}, {1, 200, "<1"},
        {0, 0, "-"}, {3, std::numeric_limits<qint64>::max(), "<1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(c.found, c.possible), QString::fromLatin1(c.text)) << c.found << " of " << c.possible;
    EXPECT_EQ(PossibleCountText(999999999), QStringLiteral("999999999"));
    EXPECT_EQ(PossibleCountText(1000000000), QStringLiteral(">10^9"));
}

TEST(StatisticsTable, StepHeightKeepsTheLastRowWithTheTotals)
{
    const double r = 10;
    EXPECT_EQ(StatStepHeight(0, 3, r), r);
    EXPECT_EQ(StatStepHeight(2, 3, r), 2 * r);
    EXPECT_EQ(StatStepHeight(3, 3, r), r);
    EXPECT_EQ(StatStepHeight(4, 3, r), 0.0);
    EXPECT_EQ(StatStepHeight(0, 1, r), 2 * r) << "the proband's row is the last row";
}

TEST_F(StatisticsFixture, CellTextsOfAGeneration)
{
    tree.EarliestBirthYear = {0, 1900, 0, 1950, 1900};
    tree.LatestDeathYear = {0, 1980, 0, 9999, 1850};
    tree.LifeSpanCount = {0, 12, 0, 0, 0};
    tree.LifeSpanSum = {0, 67 * 12 + 5, 0, 0, 0};
    tree.ShortestLifeSpan = {0, 20, 0, 0, 0};
    tree.LongestLifeSpan = {0, 95, 0, 0, 0};
    struct Case {
        int generation;
        int kind;
        int variant;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, 1, "1900"}, {2, 1, 1, "-"},      {1, 2, 2, "1980"}, {3, 2, 2, ">2026"},  {2, 2, 2, "-"},
        {1, 10, 0, "80"},  {3, 10, 0, ">76"},   {2, 10, 0, "-"},   {4, 10, 0, "-"},     {1, 3, 1, "20"},
        {1, 3, 2, "95"},   {1, 3, 3, "67 (12)"}, {3, 3, 3, "-"},   {3, 3, 1, "-"},      {9, 1, 1, "-"},
        {-1, 3, 3, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatCellText(tree, c.generation, c.kind, c.variant, 2026), QString::fromLatin1(c.text))
            << "generation " << c.generation << " kind " << c.kind << "," << c.variant;
}

TEST_F(StatisticsFixture, YearsBeforeTheEraWithTheirEra)
{
    tree.EarliestBirthYear = {0, -1770, -10};
    tree.LatestDeathYear = {0, -1700, 20};
    EXPECT_EQ(StatCellText(tree, 1, 1, 1, 2026), QString::fromUtf8("1770\u00a0p.n.e."));
    EXPECT_EQ(StatCellText(tree, 1, 2, 2, 2026), QString::fromUtf8("1700\u00a0p.n.e."));
    EXPECT_EQ(StatCellText(tree, 1, 10, 0, 2026), QStringLiteral("70"));
    EXPECT_EQ(StatCellText(tree, 2, 10, 0, 2026), QStringLiteral("29")) << "no year 0 between 10 BC and AD 20";
    const testsupport::ScopedLanguage english(QStringLiteral("EN"));
    EXPECT_EQ(StatCellText(tree, 1, 1, 1, 2026), QString::fromUtf8("1770\u00a0BC"));
}

TEST_F(StatisticsFixture, PossibleAncestorsWithCollapse)
{
    FullTree(3);
    Add(4, 1);
    Add(4, 0);
    tree.PersonAt(tree.PersonCount() - 1)->RepeatMark = 1;   // a place of generation IV repeats
    tree.PersonAt(tree.PersonCount() - 1)->Id = -1;
    Add(5, 1);
    tree.ComputePersonStatistics();
    const std::vector<qint64> possible = PossibleAncestorsByGeneration(tree);
    EXPECT_EQ(possible, (std::vector<qint64>{0, 1, 2, 4, 7, 14}));
}

TEST_F(StatisticsFixture, PossibleAncestorsSaturateInDeepTrees)
{
    for (int g = 1; g <= 80; ++g)
        Add(g);
    tree.ComputePersonStatistics();
    const std::vector<qint64> possible = PossibleAncestorsByGeneration(tree);
    ASSERT_EQ(possible.size(), 81u);
    EXPECT_EQ(possible[30], qint64(1) << 29);
    EXPECT_EQ(possible[31], qint64(1) << 30);
    EXPECT_EQ(possible[63], qint64(1) << 62);
    EXPECT_EQ(possible[64], std::numeric_limits<qint64>::max());
    EXPECT_EQ(possible[80], std::numeric_limits<qint64>::max());
    EXPECT_EQ(PossibleCountText(possible[31]), QStringLiteral(">10^9"));
    EXPECT_EQ(PercentText(1, possible[80]), QStringLiteral("<1"));
}

TEST_F(StatisticsFixture, RepeatsInDeepGenerationsBringTheCountDown)
{
    for (int g = 1; g <= 70; ++g)
        Add(g);
    // a repeat at generation 2 takes half of every generation above it
    VX_Osoba& repeat = Add(2, 0);
    repeat.RepeatMark = 1;
    repeat.Id = -1;
    tree.ComputePersonStatistics();
    const std::vector<qint64> possible = PossibleAncestorsByGeneration(tree);
    EXPECT_EQ(possible[2], 1);
    EXPECT_EQ(possible[63], qint64(1) << 61);
    EXPECT_EQ(possible[64], qint64(1) << 62);
    EXPECT_EQ(possible[65], std::numeric_limits<qint64>::max());
}

TEST_F(StatisticsFixture, LastGenerationRowMovesWithTheTotals)
{
    const int generations = 5;
    FullTree(generations);
    tree.ComputePersonStatistics();
    const StatSection s = Section();
    const double r = s.RowHeight;
    const double bottom = PageFrame(draw).Bottom();
    // the last generation row alone would fit; with the totals row it does not
    const double top = bottom - generations * r - r / 2;
    DrawStatTable(draw, tree, s, top, 100);

    ASSERT_EQ(Doc().PageCount(), 2);
    EXPECT_TRUE(HasText(1, QStringLiteral("IV")));
    EXPECT_FALSE(HasText(1, QStringLiteral("V")));
    EXPECT_TRUE(HasText(2, QStringLiteral("V")));
    EXPECT_TRUE(HasText(2, LangText("STAT_RAZEM") + u':'));
    EXPECT_TRUE(HasText(2, LangText("STAT_TAB_POKOLENIE"))) << "the header is repeated";
    // the repeated header stands at the given page top, the rows below it
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(2)) {
        if (!op->Lines.empty() && op->Lines.front().Text == QStringLiteral("V")) {
            EXPECT_NEAR(op->Lines.front().Baseline.y(), 100 + r + r / 2, r / 2);
        }
    }
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(1))
        EXPECT_LE(op->Path.boundingRect().bottom(), bottom + 1);
}

TEST_F(StatisticsFixture, AveragesStayOnOneLineInOneSizeOnASmallPage)
{
    project->Szerokosc = 14.8;
    project->Wysokosc = 21.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    // a long life in the first generation, short ones further on: "81 (1)" and "8 (1)"
    for (int g = 1; g <= 6; ++g)
        Add(g, 1, 1800 + 10 * g, g == 1 ? 1891 : 1818 + 10 * g);
    tree.ComputePersonStatistics();
    DrawStatTable(draw, tree, Section(), 200, 100);
    static const QRegularExpression average(QStringLiteral("^\\d+ \\(\\d+\\)$"));
    std::vector<double> sizes;
    for (int page = 1; page <= Doc().PageCount(); ++page) {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            if (op->Lines.empty() || !op->Lines.front().Text.contains(u'('))
                continue;
            EXPECT_EQ(op->Lines.size(), 1u) << "not wrapped: " << qPrintable(op->Lines.front().Text);
            EXPECT_TRUE(average.match(op->Lines.front().Text).hasMatch()) << qPrintable(op->Lines.front().Text);
            sizes.push_back(op->Size);
        }
    }
    ASSERT_EQ(sizes.size(), 6u);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), 6) << "one size for the column";
}

TEST_F(StatisticsFixture, BodyInOneSizeAndCaptionsInOneSizeALevelOnASmallPage)
{
    project->Szerokosc = 14.8;
    project->Wysokosc = 21.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    // a living person in the first generation (">2026" beside a four-digit birth year), long
    // and short lives further on, and a generation of 16 possible ancestors
    Add(1, 1, 1950);
    for (int g = 2; g <= 5; ++g)
        Add(g, g % 2, 1800 + 10 * g, g == 2 ? 1891 : 1818 + 10 * g);
    tree.ComputePersonStatistics();
    const StatSection s = Section();
    const double tableTop = 200;
    DrawStatTable(draw, tree, s, tableTop, 100);
    ASSERT_EQ(Doc().PageCount(), 1);

    const QString razem = LangText("STAT_RAZEM") + u':';
    std::set<double> body;
    std::map<QString, double> captions;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(1)) {
        if (op->Lines.empty())
            continue;
        QStringList lines;
        for (const PdfTextLine& line : op->Lines)
            lines << line.Text;
        const QString text = lines.join(u' ');
        if (op->Lines.front().Baseline.y() > tableTop) {
            EXPECT_EQ(op->Lines.size(), 1u) << "a body cell on one line: " << qPrintable(text);
            if (text != razem)
                body.insert(op->Size);
        } else {
            captions[text] = op->Size;
        }
    }
    EXPECT_EQ(body.size(), 1u) << "one size for the whole body";
    ASSERT_EQ(captions.size(), 13u);
    std::set<double> groupSizes;
    std::set<double> columnSizes;
    for (int i = 0; i <= 12; ++i) {
        const bool group = i == 0 || i == 1 || i == 5 || i == 9;
        const auto at = captions.find(s.Captions.at(i));
        ASSERT_NE(at, captions.end()) << qPrintable(s.Captions.at(i));
        (group ? groupSizes : columnSizes).insert(at->second);
    }
    EXPECT_EQ(groupSizes.size(), 1u) << "one size for the group captions";
    EXPECT_EQ(columnSizes.size(), 1u) << "one size for the column captions";
    EXPECT_LE(*columnSizes.begin(), *groupSizes.begin());
}

TEST_F(StatisticsFixture, NumbersOfDeepGenerationsShrinkInTheirCellsAndNeverWrap)
{
    // one ancestor a generation, 31 deep: generation XXVIII may hold 134217728 persons
    for (int g = 1; g <= 31; ++g)
        Add(g, 1, 2000 - 25 * g, 2060 - 25 * g);
    tree.ComputePersonStatistics();
    const StatSection s = Section();
    DrawStatTable(draw, tree, s, 200, 100);
    bool found = false;
    for (int page = 1; page <= Doc().PageCount(); ++page) {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            QString all;
            for (const PdfTextLine& line : op->Lines)
                all += line.Text;
            if (all == u"134217728") {
                found = true;
                EXPECT_EQ(op->Lines.size(), 1u) << "on one line";
                // within its column: no rule of the table crosses it
                const double from = op->Transform.map(op->Lines.front().Baseline).x();
                const double to = from + op->Lines.front().Width;
                for (const PdfPathOp* rule : OpsOf<PdfPathOp>(page)) {
                    const QRectF box = rule->Path.boundingRect();
                    if (box.width() < 0.5 && box.height() > 0.0)
                        EXPECT_FALSE(from < box.left() - 0.5 && box.left() + 0.5 < to) << box.left();
                }
            }
        }
    }
    EXPECT_TRUE(found);
    // the last line of the table keeps off the footer line (the page's furniture, its first
    // saved-state group, left aside)
    const double footer = draw.PageHeight - draw.CmToUnits(project->PageMarginBottom);
    const std::vector<PdfOp>& ops = Doc().PageOps(Doc().PageCount())->Ops;
    int depth = 0;
    bool content = false;
    for (const PdfOp& op : ops) {
        if (std::holds_alternative<PdfSaveOp>(op))
            ++depth;
        else if (std::holds_alternative<PdfRestoreOp>(op) && --depth == 0)
            content = true;
        else if (const auto* path = std::get_if<PdfPathOp>(&op); path && content) {
            EXPECT_LT(path->Path.boundingRect().bottom(), footer - 1.0);
        }
    }
    EXPECT_TRUE(content);
}

TEST_F(StatisticsFixture, DescendantsBookCountsBySex)
{
    UseEdition("fenwarden");
    SetUpA4Page();
    const int counts[] = {1, 3, 7, 12};
    for (int g = 1; g <= 4; ++g) {
        for (int i = 0; i < counts[g - 1]; ++i)
            Add(g, i % 3);   // women, men and sex not given in turn
    }
    tree.ComputePersonStatistics();
    DrawStatTable(draw, tree, Section(), 200, 100);
    const std::vector<QString> texts = TextsOn(1);
    const auto after = [&](const QString& label) {
        const auto at = std::find(texts.begin(), texts.end(), label);
        return at == texts.end() || texts.end() - at < 4 ? QStringList() : QStringList{at[1], at[2], at[3]};
    };
    EXPECT_EQ(after(QStringLiteral("IV")), (QStringList{QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("8")}));
    EXPECT_EQ(after(LangText("STAT_RAZEM") + u':'),
              (QStringList{QStringLiteral("23"), QStringLiteral("9"), QStringLiteral("14")}));
    EXPECT_TRUE(HasText(1, LangText("STAT_TAB_LICZBA_POTOMKOW_M")));
}

TEST_F(StatisticsFixture, TablePageReadsBackAndChartPagesFollow)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    FullTree(3);
    const char* names[][3] = {{"Jan Paweł", "Nowak", "Kraków"}, {"Adam", "Nowak", "Lwów"},
                              {"Maria", "Kowalska", "Kraków"}, {"Józef", "Nowak", "Tarnów"},
                              {"Anna Maria", "Wiśniewska", "Lwów"}, {"", "", ""},
                              {"Zofia", "Kowalska", "Kraków"}};
    for (int i = 0; i < tree.PersonCount(); ++i) {
        VX_Osoba& person = *tree.PersonAt(i);
        person.GivenNames = QString::fromUtf8(names[i][0]);
        person.Surname = QString::fromUtf8(names[i][1]);
        person.BirthPlace = QString::fromUtf8(names[i][2]);
        person.BirthDate.ParseText(QString::number(1990 - 28 * person.Generation - i));
        if (person.Generation > 1) {
            person.DeathDate.ParseText(QString::number(2060 - 28 * person.Generation - 3 * i));
            person.Deceased = 1;
        }
    }
    tree.PersonAt(5)->Id = -1;   // a blank parent in generation III
    DrawStatistics(draw, tree);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/statistics-table.pdf");
    ASSERT_TRUE(Doc().Save(file)) << qPrintable(Doc().LastError());

    const auto text = pdftest::Run(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-l"), QStringLiteral("1"), file,
                                    QStringLiteral("-")});
    ASSERT_EQ(text.ExitCode, 0) << qPrintable(text.Errors);
    const QString& out = text.Output;
    EXPECT_TRUE(out.contains(project->PageStatystykaTitle)) << qPrintable(out);
    for (const char* row : {R"(\n\s*I\s+1\s+1\s+100\s+1962\s+>\d{4}\s+>\d+\s+-\s+-\s+-\s)",
                            R"(\n\s*II\s+2\s+2\s+100\s+1932\s+2001\s+69\s+66\s+68\s+67 \(2\))", R"(\n\s*III\s+4\s+3\s+75\s)",
                            R"(Razem:\s+7\s+6\s+85\s)"})
        EXPECT_TRUE(out.contains(QRegularExpression(QString::fromLatin1(row)))) << row << "\n" << qPrintable(out);
    for (const char* caption : {"Pokolenie", "wszystkich", "wpisanych", "Rozpiętość pokolenia", "Długość życia"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(caption))) << caption;
}

} // namespace
