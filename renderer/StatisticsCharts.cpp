/*
 * Builds and draws the statistics charts. BuildStatCharts fills the tree's StatCharts from its
 * distinct persons. DrawSexPage opens a page for the sex pie and the bars by generation.
 * DrawFrequencyCharts lays the charts out page by page with FrequencyLayoutFor, and
 * DrawFrequencyChart draws each one as rows of label, count and bar closed by a totals row. Every
 * filled shape first sets its own named horizontal gradient from its colour to white, and text
 * goes through the StatSection's Cell and Text with the fonts and row height it carries.
 */
#include "renderer/StatisticsCharts.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/Rotate.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "renderer/PageFrame.h"
#include "renderer/PdfStateGuard.h"
#include "renderer/Statistics.h"
#include "renderer/TextFit.h"

#include <QSet>

#include <cmath>
#include <vector>

namespace {

// Every gradient fades from a shape's colour to this white.
constexpr int kWhite = RgbColour(255, 255, 255);
constexpr int kFallbackChartColour = kStatGrey;

// Leading and trailing blanks and control characters removed.
QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Code points up to 0x20 count as blanks, so tabs and line breaks at either end go too; a text
    // of blanks only gives an empty string.
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

void AddLabel(KR_StatWykres& chart, const QString& label)
{
    // A label of blanks only is not added; any other label goes in trimmed with a count of 1, so "
    // Anna " is added as "Anna".
    const QString trimmed = TrimBlanks(label);
    if (!trimmed.isEmpty())
        chart.Add(trimmed, 1);
}

// A horizontal two-colour gradient from x1 to x2 (corners rounded down to whole points) that
// fills the shapes drawn after it.
void FillGradientBox(GF_WachlarzDraw& draw, int colour1, int colour2, double x1, double y1,
                     double x2, const QString& name)
{
    const ColorRecord a(colour1);
    const ColorRecord b(colour2);
    // Both ends of the axis share one y, so the gradient runs left to right; the channels are
    // scaled from 0–255 to 0–1.
    const double y = std::floor(y1);
    draw.Document->NewAxialShader(name, std::floor(x1), y, a.Red / 255.0, a.Green / 255.0,
                                  a.Blue / 255.0, std::floor(x2), y, b.Red / 255.0,
                                  b.Green / 255.0, b.Blue / 255.0, 1);
    draw.Document->SetFillShader(name);
}

int SumOverGenerations(const QList<int>& list, int highest)
{
    int sum = 0;
    // Generation 0 is left out and the sum stops at the list's end: for {5, 2, 3, 4} with highest
    // 2 it is 2 + 3 = 5.
    for (int g = 1; g <= highest && g < list.size(); ++g)
        sum += list[g];
    return sum;
}

// The page's text area, down to the footer reserve.
struct PageArea {
    double Top = 0.0;
    double Bottom = 0.0;
    double Left = 0.0;
    double Right = 0.0;    // x of the right margin
    double Usable() const { return Bottom - Top; }
    double Width() const { return Right - Left; }
    // the pie keeps to the upper half, the bars below it to the lower
    double Middle() const { return (Top + Bottom) / 2; }
};

PageArea Area(const PageFrame& frame)
{
    const QRectF box = frame.Box();
    return PageArea{box.top(), frame.Bottom(), box.left(), box.right()};
}

void DrawSexPie(GF_WachlarzDraw& draw, const StatSection& s, const PageArea& area, int women,
                int men)
{
    const GF_WachlarzProjekt& p = *draw.Projekt;
    PdfDocument& doc = *draw.Document;
    const double mm = draw.MmToUnits(1.0);
    double rM = 25 * mm;
    double rW = 25 * mm;
    // The larger group gets a 30 mm radius and the other 25 mm; equal counts, zero included, leave
    // both at 25 mm.
    if (men > women)
        rM = 30 * mm;
    else if (women > men)
        rW = 30 * mm;
    const double r = s.RowHeight;
    const double h14 = draw.LineHeight(s.HeaderFont.Id, 14);
    // the labels beside the pie span four radii, the total stands above it below the title,
    // the bars' title waits under it: on a small page the pie shrinks until they do
    const double titleBottom = area.Top + 15 * mm + r;
    double cy = area.Top + area.Usable() / 4 + 10 * mm;
    double scale = 1.0;
    // The scale falls by 0.05 from 1 until the labels fit the width and the pie's lowest point
    // stays 5 mm above the middle; if none fits, the scale the loop ends on is used, at most 0.3.
    for (; scale > 0.3; scale -= 0.05) {
        const double radius = std::max(rM, rW) * scale;
        // The centre is never higher than a quarter of the usable height plus 10 mm, and goes
        // lower when the title, the total's 14-point line, 15 mm and the men's radius need more
        // room.
        cy = std::max(area.Top + area.Usable() / 4 + 10 * mm, titleBottom + h14 + 15 * mm + rM * scale);
        if (4 * rM * scale <= area.Width() && cy + radius <= area.Middle() - 5 * mm)
            break;
    }
    rM *= scale;
    rW *= scale;
    // The gradient box spans 60 mm at the chosen scale, centred on the pie.
    const double half = 30 * mm * scale;
    const double cx = area.Left + area.Width() / 2;
    // Women take the sector from 0 to this angle and men the rest: 1 woman and 3 men give 90
    // degrees.
    const int angle = PieWomenAngle(women, men);

    draw.SetTextColor(p.PageStatystykaTableHeaderFontColor);
    s.Cell(draw, s.HeaderFont, s.HeaderFont.Size, p.PageStatystykaTitleWykresPlecKolo, 1, area.Left,
           area.Top + 15 * mm, area.Width(), r, 0);
    // With nobody counted no sector is drawn, but the three labels still are, each showing 0.
    if (women + men > 0) {
        const auto sector = [&](int colour, const char* gradient, double radius, double from, double to) {
            // Each sector is drawn twice: first with a 2 mm outline in the project's line colour
            // over its gradient, then outlined again at a sixth of that width in its own colour.
            doc.SetLineWidth(2 * mm);
            draw.SetLineColor(p.PageStatystykaWykresColorLinia);
            FillGradientBox(draw, colour, kWhite, cx - half, cy - half, cx + half, QString::fromLatin1(gradient));
            doc.DrawPie(cx, cy, radius, from, to, 1, 3);
            doc.SetLineWidth(2 * mm / 6);
            draw.SetLineColor(colour);
            doc.DrawPie(cx, cy, radius, from, to, 1, 0);
        };
        sector(p.PageStatystykaWykresColorM, "grad_stat_men", rM, angle, 360);
        sector(p.PageStatystykaWykresColorK, "grad_stat_kob", rW, 0, angle);
    }

    const auto label = [&](double x, double y, int lineColour, int caption, int count) {
        // A label is a line one men's radius long in the sector's colour, with the caption at 7
        // points below it and the count at 14 points on a line above it.
        draw.DrawStyledLine(x, y, x + rM, y, lineColour, 0.8, false, 0.0);
        draw.SetTextColor(p.PageStatystykaTableRowFontColor);
        s.Cell(draw, s.RowFont, 7, s.Captions.value(caption), 1, x, y, rM, r / 2);
        s.Cell(draw, s.RowFont, 14, QString::number(count), 1, x, y - h14, rM, h14);
    };
    // Men take caption 13 left of the pie and women caption 14 right of it; the total, with
    // caption 1, is centred over the pie 15 mm higher.
    label(cx - 2 * rM, cy - rM, p.PageStatystykaWykresColorM, 13, men);
    label(cx + rM, cy - rM, p.PageStatystykaWykresColorK, 14, women);
    label(cx - rM / 2, cy - rM - 15 * mm, kStatGrey, 1, women + men);
}

// The largest size from the given one down to the shrink floor at which the text fits the
// box on one line; 0 when it fits at none, so that the label is left out.
int FittingSize(GF_WachlarzDraw& draw, const FontSlot& font, int size, const QString& text, double width,
                double height)
{
    for (int s = size; s >= kShrinkFloorSize; --s) {
        if (draw.LineHeight(font.Id, s) <= height && draw.TextWidth(font.Id, text, s) <= width)
            return s;
    }
    return 0;
}

// Every how many bars a generation label stands: 1 while every label fits the room its bar
// gives it at the floor size, otherwise as many bars as the widest label needs.
int LabelStep(GF_WachlarzDraw& draw, const FontSlot& font, int count, double room, double slot)
{
    double widest = 0.0;
    for (int n = 1; n <= count; ++n)
        widest = std::max(widest, draw.TextWidth(font.Id, GenerationLabel(n, true), kShrinkFloorSize));
    // The extra 1 mm keeps neighbouring labels apart.
    widest += draw.MmToUnits(1.0);
    if (widest <= room || slot <= 0.0)
        return 1;
    // A widest label of 30 points over 12-point slots gives ceil(2.5) = 3, so a label every third
    // bar.
    return std::max(2, int(std::ceil(widest / slot)));
}

void DrawGenerationBars(GF_WachlarzDraw& draw, const QJ_Tree& tree, const StatSection& s,
                        const PageArea& area, bool withPie)
{
    const GF_WachlarzProjekt& p = *draw.Projekt;
    PdfDocument& doc = *draw.Document;
    const double mm = draw.MmToUnits(1.0);
    const double r = s.RowHeight;
    const int count = std::max(tree.HighestGeneration, 0);
    // Up to 10 generations the bars keep 10 mm off each end, and up to 15 the chart is inset 10 mm
    // from the margins.
    const double gap = count > 10 ? 0.0 : 10 * mm;
    const double inset = count > 15 ? 0.0 : 10 * mm;
    const double x0 = area.Left + inset;
    const double x1 = area.Right - inset;
    const double w = x1 - x0;
    // With the pie above, the baseline sits 20 mm over the bottom and the bars rise at most to 20
    // mm below the middle; without it, the baseline is the middle and the bars rise at most to 40
    // mm below the top.
    const double baseline = withPie ? area.Bottom - 20 * mm : area.Middle();
    const double maxHeight = withPie ? baseline - area.Middle() - 20 * mm : baseline - area.Top - 40 * mm;

    draw.SetTextColor(p.PageStatystykaTableRowFontColor);
    draw.DrawStyledLine(x0, baseline, x1, baseline, kStatGrey, 0.1, false, 0.0);
    int fullest = 0;
    // The scale is set by the largest persons count of generations 1 to count.
    for (int n = 1; n <= count; ++n)
        fullest = std::max(fullest, StatValueAt(tree.PersonsPerGeneration, n));
    if (count > 0) {
        const double q = (w - 2 * gap) / count;
        // A slot wider than 19.6 mm keeps a 14 mm bar with 2.8 mm on each side; a narrower slot
        // gives 60% to the bar and 20% to each side, so 10 generations over 100 mm make 10 mm
        // slots with 6 mm bars.
        const bool wide = q > 1.4 * 14 * mm;
        const double b = wide ? 14 * mm : 0.6 * q;
        const double d = wide ? 2.8 * mm : 0.2 * q;
        const double slot = b + 2 * d;
        // Heights in proportion to the counts, so that two generations compare truly.
        const double k = fullest > 0 ? maxHeight / fullest : 0.0;
        // Over 15 generations the labels share rooms on alternate lines, and over 20 they are set
        // at 8 points.
        const bool alternate = count > 15;
        const int labelSize = count > 20 ? 8 : s.RowFont.Size;
        const int labelStep = LabelStep(draw, s.RowFont, count, alternate ? 2 * slot : slot, slot);
        // The row of slots is centred: wide slots leave spare width, which is split between both
        // ends.
        double bx = x0 + gap + (w - (2 * gap + count * slot)) / 2;
        // A count that does not fit its slot is written smaller, or left out.
        const auto label = [&](int size, const QString& text, double top, double height, double width) {
            const int fitted = FittingSize(draw, s.RowFont, size, text, width, height);
            if (fitted > 0)
                s.Text(draw, s.RowFont, fitted, text, 1, bx + slot / 2 - width / 2, top, width, height, 3);
        };
        for (int n = 1; n <= count; ++n) {
            const int i = n - 1;
            const int total = StatValueAt(tree.PersonsPerGeneration, n);
            const int men = StatValueAt(tree.MenPerGeneration, n);
            const int women = StatValueAt(tree.WomenPerGeneration, n);
            const double hF = women * k;
            const double hM = men * k;
            // Parts are 1 mm apart when both are drawn, and the lower part always ends 1 mm above
            // the baseline.
            const double stack = hF + hM + (women == 0 || men == 0 ? 1 * mm : 2 * mm);
            doc.SetLineWidth(0.3 * mm);
            draw.SetTextColor(p.PageStatystykaTableRowFontColor);
            const auto part = [&](int colour, const QString& gradient, double top, double height, int number) {
                draw.SetLineColor(colour);
                // The name carries the generation's index, so each bar part gets its own gradient.
                FillGradientBox(draw, colour, kWhite, bx, top, bx + slot, gradient + QString::number(i));
                // The box is b wide and inset d from both sides of the slot; its count is written
                // inside, shrunk to the part's height or left out.
                doc.DrawBox(bx + d, top, b, height, 2);
                label(s.RowFont.Size, QString::number(number), top, height, slot);
            };
            // Women are stacked on top and men below them.
            if (hF > 0)
                part(p.PageStatystykaWykresColorK, QStringLiteral("grad_stat_kob_wykr"), baseline - stack, hF, women);
            if (hM > 0)
                part(p.PageStatystykaWykresColorM, QStringLiteral("grad_stat_men_wykr"),
                     baseline - stack + hF + (hF > 0 ? 1 * mm : 0.0), hM, men);
            // Alternating, each even generation's label drops by the row font's size, unless a
            // step over 1 already spaces the labels.
            const double offset = alternate && labelStep == 1 && n % 2 == 0 ? s.RowFont.Size : 0.0;
            // the labels of two neighbouring bars share their room on alternate lines; where
            // even that is too little, a label stands every few bars with their room
            const double reach = labelStep > 1 ? labelStep * slot / 2 : (alternate ? slot : slot / 2);
            const double labelLeft = std::max(area.Left, bx + slot / 2 - reach);
            const double labelRight = std::min(area.Right, bx + slot / 2 + reach);
            // With a step of 3, only generations 1, 4, 7 and so on are labelled.
            if ((n - 1) % labelStep == 0)
                s.Cell(draw, s.RowFont, labelSize, GenerationLabel(n, true), 1, labelLeft, baseline + offset,
                       labelRight - labelLeft, r);
            // The total stands on its own line, clear of the bar and the count in it.
            const double line = draw.LineHeight(s.RowFont.Id, s.RowFont.Size);
            if (total > 0)
                label(s.RowFont.Size, QString::number(total), baseline - stack - mm - line, line, slot);
            bx += slot;
        }
    }
    draw.SetTextColor(p.PageStatystykaTableHeaderFontColor);
    // The bars' title stands 25 mm above their highest reach.
    s.Cell(draw, s.HeaderFont, s.HeaderFont.Size, p.PageStatystykaTitleWykresPlecTabela, 1, area.Left,
           baseline - maxHeight - 25 * mm, area.Width(), r, 0);
}

// Rows a chart shows besides its totals row: the items, or N and one summary row.
int ShownRows(const KR_StatWykres& chart, int rows)
{
    // With 10 rows, 15 items show 11 (10 and a summary), 11 items show all 11, and 12 items show
    // 11.
    return chart.ItemCount() > rows + 1 ? rows + 1 : chart.ItemCount();
}

// Draws one frequency chart with its title at y; the y of its last line.
double DrawFrequencyChart(GF_WachlarzDraw& draw, const KR_StatWykres& chart, int index,
                          const StatSection& s, const PageArea& area, double y, int rows)
{
    const GF_WachlarzProjekt& p = *draw.Projekt;
    const double mm = draw.MmToUnits(1.0);
    const double x0 = area.Left + 10 * mm;
    const double x1 = area.Right - 10 * mm;
    const double w = x1 - x0;
    const double r = 9 * mm;
    const double countWidth = 14 * mm;
    // Labels take half the width less 7 mm, counts 14 mm, and the bars the rest from xb.
    const double a = w / 2 - 7 * mm;
    const double barArea = w - a - countWidth;
    const double xb = x0 + a + countWidth;
    const auto grey = [&](double from, double to, double at) {
        draw.DrawStyledLine(from, at, to, at, kStatGrey, 0.1, false, 0.0);
    };
    const auto rowTexts = [&](const QString& label, const QString& count, double top) {
        draw.SetTextColor(p.PageStatystykaTableRowFontColor);
        s.Cell(draw, s.RowFont, s.RowFont.Size, label, 2, x0, top, a - 3 * mm, r);
        s.Cell(draw, s.RowFont, s.RowFont.Size, count, 1, x0 + a, top, countWidth, r);
    };

    draw.SetTextColor(p.PageStatystykaTableHeaderFontColor);
    s.Cell(draw, s.HeaderFont, s.HeaderFont.Size, chart.Title, 1, area.Left, y, area.Width(), 1.2 * r, 0);
    const double y1 = y + 1.2 * r;
    double yr = y1;
    int colour = ChartColour(p, 0);
    int shown = 0;
    bool summary = false;
    QString previousCount;
    for (int j = 0; j < chart.ItemCount() && !summary; ++j) {
        const KR_StatWykresItem& item = *chart.ItemAt(j);
        // A summary replaces the remaining items only from index rows on and only when at least
        // two remain, so a single last item is shown as itself; the loop ends after a summary.
        summary = j >= rows && chart.ItemCount() - j >= 2;
        QString label = chart.SurnameHeading(item.Label);
        QString count = item.CountText();
        if (summary) {
            // A total of 50 with 42 shown gives a summary of 8.
            const int rest = chart.Total - shown;
            // Without a language manager the summary's label stays empty.
            label = gLangManager ? gLangManager->Format(QStringLiteral("STAT_LAST_ROW_RANGE"), rest) : QString();
            count = QString::number(rest);
        } else {
            shown += item.Count;
        }
        // Runs of equal counts keep the colour of the run's first row, so counts 5, 5, 3 take
        // colours 0, 0 and 2; a summary takes its own.
        if (summary || count != previousCount)
            colour = ChartColour(p, j);
        previousCount = count;
        grey(x0, x1, yr);
        rowTexts(label, count, yr);
        draw.SetLineColor(colour);
        FillGradientBox(draw, colour, kWhite, xb, yr, xb + barArea,
                        QStringLiteral("grad_stat_stat_wykr%1%2").arg(index).arg(j));
        // A bar is its count's share of the largest, times 90% of the bar area: 6 of 12 fills 45%.
        // A summary row draws no bar.
        if (!summary && chart.LargestCount > 0)
            draw.Document->DrawBox(xb + 3 * mm, yr + 0.2 * r,
                                   barArea * 0.9 * item.Count / chart.LargestCount, 0.6 * r, 2);
        yr += r;
    }
    // Under a summary the rule stops where the bars begin, as it does under the totals row.
    grey(x0, summary ? x1 - barArea : x1, yr);
    rowTexts(LangText("STAT_RAZEM"), QString::number(chart.Total), yr);
    yr += r;
    grey(x0, x1 - barArea, yr);
    // The column rules run from below the title to the totals row's bottom.
    draw.DrawStyledLine(x0 + a, y1, x0 + a, yr, kStatGrey, 0.1, false, 0.0);
    draw.DrawStyledLine(x0 + a + countWidth, y1, x0 + a + countWidth, yr, kStatGrey, 0.1, false, 0.0);
    return yr;
}

} // namespace

void BuildStatCharts(const GF_WachlarzProjekt& project, QJ_Tree& tree)
{
    // The charts are rebuilt from scratch on each call.
    tree.StatCharts.clear();
    std::vector<const VX_Osoba*> persons;
    QSet<int> seen;
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba* person = tree.PersonAt(i);
        // Persons with id -1 are skipped, and a repeated id counts once, the first person with it
        // kept.
        if (person->Id == -1 || seen.contains(person->Id))
            continue;
        seen.insert(person->Id);
        persons.push_back(person);
    }
    // One chart object serves all three charts: Init starts each one, and finish sorts it and
    // pushes it into the tree.
    KR_StatWykres chart;
    const auto finish = [&] {
        SortChartItems(chart);
        tree.StatCharts.push_back(chart);
    };
    if (project.ShowStat3) {
        chart.Init(project.PageStatystykaTitleWykresNazwiska, true);
        for (const VX_Osoba* person : persons)
            AddLabel(chart, TrimBlanks(person->MaidenName).isEmpty() ? person->Surname : person->MaidenName);
        finish();
    }
    if (project.ShowStat4) {
        chart.Init(project.PageStatystykaTitleWykresImiona, false);
        for (const VX_Osoba* person : persons) {
            // the first name alone, the further names together as one label
            const QString names = TrimBlanks(person->GivenNames);
            const qsizetype blank = names.indexOf(QLatin1Char(' '));
            if (blank < 0) {
                AddLabel(chart, names);
            } else {
                // left keeps the trailing space and mid starts at the space, and AddLabel trims
                // both: "Anna Maria Zofia" gives "Anna" and "Maria Zofia".
                AddLabel(chart, names.left(blank + 1));
                AddLabel(chart, names.mid(blank, 200));
            }
        }
        finish();
    }
    if (project.ShowStat5) {
        chart.Init(project.PageStatystykaTitleWykresMscurodzenia, false);
        for (const VX_Osoba* person : persons)
            AddLabel(chart, person->BirthPlace);
        finish();
    }
}

QString StatCharset(const QJ_Tree& tree)
{
    QString text;
    for (const KR_StatWykres& chart : tree.StatCharts)
        text += chart.AllText();
    return text + QStringLiteral("skidzkickiSKIDZKICKI/skadzkackaSKADZKACKA");
}

int ChartColour(const GF_WachlarzProjekt& project, int index)
{
    // Negative indices and those past the project's colours fall back to grey.
    return index >= 0 && index < project.TreeColors.size() ? project.TreeColors[index] : kFallbackChartColour;
}

int PieWomenAngle(int women, int men)
{
    // Taken in 64 bits so the product cannot overflow; the division truncates, so 1 woman and 6
    // men give 51 degrees.
    const qint64 total = static_cast<qint64>(women) + men;
    return total > 0 ? static_cast<int>(static_cast<qint64>(women) * 360 / total) : 0;
}

FrequencyLayout FrequencyLayoutFor(int numPerPage, double usable, double room, double rowHeight)
{
    FrequencyLayout layout;
    // 0: twenty rows, each chart on its own page; 1: ten rows, two charts a page; 2: five rows,
    // three a page; any other value: ten rows, three a page.
    switch (numPerPage) {
    case 0:
        layout = {20, usable, 1};
        break;
    case 1:
        layout = {10, usable / 2, 2};
        break;
    case 2:
        layout = {5, usable / 3, 0};
        break;
    default:
        layout = {10, usable / 3, 0};
        break;
    }
    // a chart of all its rows, its summary and totals rows and its title always fits a page
    if (rowHeight > 0.0) {
        // The 3.2 rows are the title's 1.2, the summary and the totals: a room of 200 with rows 9
        // high gives floor(22.2 − 3.2) = 19, capping 20 rows at 19 and never going below 1.
        const int fitting = static_cast<int>(std::floor(room / rowHeight - 3.2));
        layout.Rows = std::max(1, std::min(layout.Rows, fitting));
    }
    return layout;
}

void DrawSexPage(GF_WachlarzDraw& draw, const QJ_Tree& tree, const StatSection& section)
{
    const GF_WachlarzProjekt& p = *draw.Projekt;
    // With neither chart asked for, no page is opened.
    if (!p.ShowStat1 && !p.ShowStat2)
        return;
    PageFrame frame(draw);
    frame.BeginPage();
    PdfStateGuard keepState(draw);
    const PageArea area = Area(frame);
    const int highest = std::max(tree.HighestGeneration, 0);
    // The pie counts the women and men of generations 1 to the highest.
    if (p.ShowStat1)
        DrawSexPie(draw, section, area, SumOverGenerations(tree.WomenPerGeneration, highest),
                   SumOverGenerations(tree.MenPerGeneration, highest));
    if (p.ShowStat2)
        DrawGenerationBars(draw, tree, section, area, p.ShowStat1);
}

void DrawFrequencyCharts(GF_WachlarzDraw& draw, const QJ_Tree& tree, const StatSection& section)
{
    const GF_WachlarzProjekt& p = *draw.Projekt;
    if (!p.ShowStat3 && !p.ShowStat4 && !p.ShowStat5)
        return;
    const double mm = draw.MmToUnits(1.0);
    // Rows are 9 mm high, as DrawFrequencyChart draws them.
    const double r = 9 * mm;
    PageFrame frame(draw);
    frame.BeginPage();
    PageArea area = Area(frame);
    const double firstY = area.Top + 15 * mm;
    const FrequencyLayout layout =
        FrequencyLayoutFor(p.PageStatystykaStatNumPerPage, area.Usable(), area.Bottom - firstY, r);
    double y = firstY;
    for (int c = 0; c < tree.ChartCount(); ++c) {
        const KR_StatWykres& chart = *tree.ChartAt(c);
        // A chart's height is its shown rows, the totals row and 1.2 rows for the title.
        const double height = (ShownRows(chart, layout.Rows) + 2.2) * r;
        const bool asked = c > 0 && layout.BreakEvery > 0 && c % layout.BreakEvery == 0;
        // A new page starts where the layout asks or where the chart would pass the bottom; a
        // chart already at the top of a page is drawn there even when too tall.
        if (asked || (y > firstY && y + height > area.Bottom)) {
            frame.BeginPage();
            area = Area(frame);
            y = firstY;
        }
        PdfStateGuard keepState(draw);
        const double end = DrawFrequencyChart(draw, chart, c, section, area, y, layout.Rows);
        // the next chart starts a chart height further down, and never over this one
        y = std::max(y + layout.ChartHeight - 10 * mm, end);
    }
}
