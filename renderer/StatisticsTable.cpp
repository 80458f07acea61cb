#include "renderer/StatisticsTable.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Unitdatatext.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "renderer/PageFrame.h"
#include "renderer/Statistics.h"
#include "renderer/TextFit.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace {

constexpr int kBlack = 0;
constexpr double kGreyWidthMm = 0.3;
constexpr double kBlackWidthMm = 0.5;
constexpr qint64 kThousandMillion = 1000000000;
constexpr qint64 kMaxCount = std::numeric_limits<qint64>::max();

qint64 SaturatingAdd(qint64 a, qint64 b)
{
    return a > kMaxCount - b ? kMaxCount : a + b;
}

// 2^(n-1) less repeats[m] * 2^(n-m) for every m <= n, never below 0; held at the maximum.
qint64 CollapsedPowers(const std::vector<qint64>& repeats, int n)
{
    if (n <= 63) {
        __int128 value = static_cast<__int128>(1) << (n - 1);
        for (int m = 1; m <= n; ++m)
            value -= static_cast<__int128>(repeats[m]) << (n - m);
        if (value <= 0)
            return 0;
        return value >= kMaxCount ? kMaxCount : static_cast<qint64>(value);
    }
    // beyond 63 generations the places do not fit in 64 bits: the share the repeats take
    // of the generation decides whether anything is left
    long double share = 0.0L;
    for (int m = 1; m <= n; ++m)
        share += std::ldexp(static_cast<long double>(repeats[m]), 1 - m);
    const long double value = std::ldexp(1.0L - share, n - 1);
    if (!(value > 0.0L))
        return 0;
    return value >= static_cast<long double>(kMaxCount) ? kMaxCount : static_cast<qint64>(value);
}

// Columns of the table: 0 is 20 mm wide, 1 to 9 share the rest of the text width. The rows
// are read across, so the body is set in one size: the largest, up to the row font's, at
// which every cell stands on one line in its column, a column taking from the others the
// room its cells need. The captions take one size a level (group captions, column captions),
// wrapped in their boxes.
struct TableColumns {
    double Left = 0.0;
    double Right = 0.0;
    std::vector<double> Widths;
    int BodySize = 0;
    int GroupCaptionSize = 0;
    int ColumnCaptionSize = 0;

    double X(int k) const
    {
        double x = Left;
        for (int i = 0; i < k; ++i)
            x += Widths[size_t(i)];
        return x;
    }
    double Width(int k) const { return Widths[size_t(k)]; }
    // The span of columns k to k + count - 1.
    double Span(int k, int count) const { return X(k + count) - X(k); }
};

// Room left and right of a cell's text.
constexpr double kCellPaddingMm = 1.0;
// Sizes of the captions: the group captions (and the first column's), the column captions.
constexpr int kGroupCaptionSize = 10;
constexpr int kColumnCaptionSize = 7;

// The rows of the body: the generation rows in the row font, the totals in the header font.
struct TableBody {
    std::vector<QStringList> Rows;
    QStringList Totals; // columns 1 to 3
};

// The narrowest width in which the caption, wrapped between its words, has lines enough
// for the height at the size; its widest word when no width gives so few lines.
double CaptionLeastWidth(GF_WachlarzDraw& draw, const FontSlot& font, const QString& text, int size, double height)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const double widest = WidestWord(draw, font.Id, text, size);
    std::vector<double> candidates;
    for (qsizetype from = 0; from < words.size(); ++from) {
        for (qsizetype to = from + 1; to <= words.size(); ++to) {
            const double width = draw.TextWidth(font.Id, words.mid(from, to - from).join(u' '), size);
            if (width >= widest)
                candidates.push_back(width);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    for (const double width : candidates) {
        const FittedText fitted = FitText(draw, font.Id, text, size, width + 1e-3, FitRule{size, 0.0, false});
        if (fitted.Height() <= height + 1e-6)
            return width + 1e-3;
    }
    return widest;
}

// Width each column's caption needs at the size, padding included: the first column's in the
// whole header height, the others below their group caption.
std::vector<double> CaptionWidths(GF_WachlarzDraw& draw, const StatSection& s, int size)
{
    const double padding = 2 * draw.MmToUnits(kCellPaddingMm);
    std::vector<double> least(10, 0.0);
    least[0] = CaptionLeastWidth(draw, s.HeaderFont, s.Captions.value(0), size, s.RowHeight) + padding;
    for (int group = 0; group < 3; ++group) {
        for (int column = 0; column < 3; ++column)
            least[size_t(1 + 3 * group + column)] =
                CaptionLeastWidth(draw, s.HeaderFont, s.Captions.value(2 + 4 * group + column), size,
                                  s.RowHeight / 2)
                + padding;
    }
    return least;
}

// Width each column needs for its cells at the size, padding included, and for the least it is
// given besides.
std::vector<double> BodyWidths(GF_WachlarzDraw& draw, const StatSection& s, const TableBody& body, int size,
                               std::vector<double> least)
{
    const double padding = 2 * draw.MmToUnits(kCellPaddingMm);
    const auto need = [&](const FontSlot& font, int k, const QString& text) {
        least[size_t(k)] = std::max(least[size_t(k)], draw.TextWidth(font.Id, text, size) + padding);
    };
    for (const QStringList& cells : body.Rows) {
        for (int k = 0; k < cells.size() && k < 10; ++k)
            need(s.RowFont, k, cells[k]);
    }
    for (int k = 0; k < body.Totals.size(); ++k)
        need(s.HeaderFont, k + 1, body.Totals[k]);
    return least;
}

// Whether the text stands in the box at the size, wrapped between its words.
bool CaptionFits(GF_WachlarzDraw& draw, const FontSlot& font, const QString& text, int size, double width,
                 double height)
{
    const FittedText fitted = FitText(draw, font.Id, text, size, width, FitRule{size, 0.0, false});
    return WidestWord(draw, font.Id, text, size) <= width + 1e-6 && fitted.Height() <= height + 1e-6;
}

// The largest size from the given one down to the floor at which every caption fits its box.
int CaptionSize(GF_WachlarzDraw& draw, const FontSlot& font, int from,
                const std::vector<std::tuple<QString, double, double>>& captions)
{
    int size = from;
    const auto fits = [&](int at) {
        return std::all_of(captions.begin(), captions.end(), [&](const auto& caption) {
            const auto& [text, width, height] = caption;
            return CaptionFits(draw, font, text, at, width, height);
        });
    };
    while (size > kShrinkFloorSize && !fits(size))
        --size;
    return size;
}

TableColumns Columns(GF_WachlarzDraw& draw, const PageFrame& frame, const StatSection& s, const TableBody& body)
{
    TableColumns c;
    c.Left = frame.Left();
    c.Right = frame.Right();
    const double total = c.Right - c.Left;
    const double first = draw.MmToUnits(20.0);
    std::vector<double> natural(10, (total - first) / 9.0);
    natural[0] = first;
    const int floor = std::min(kShrinkFloorSize, s.RowFont.Size);
    const auto fits = [total](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) <= total + 1e-6;
    };
    // the column captions first, as large as leaves room for the body at its floor; then the
    // body as large as the captions leave room for
    int captionSize = std::min(kColumnCaptionSize, s.RowFont.Size);
    std::vector<double> captions = CaptionWidths(draw, s, captionSize);
    while (captionSize > kShrinkFloorSize && !fits(BodyWidths(draw, s, body, floor, captions)))
        captions = CaptionWidths(draw, s, --captionSize);
    c.BodySize = s.RowFont.Size;
    std::vector<double> least = BodyWidths(draw, s, body, c.BodySize, captions);
    while (c.BodySize > floor && !fits(least))
        least = BodyWidths(draw, s, body, --c.BodySize, captions);
    c.Widths = FitColumns(total, natural, least);

    const double r = s.RowHeight;
    const double padding = 2 * draw.MmToUnits(kCellPaddingMm);
    std::vector<std::tuple<QString, double, double>> groups{{s.Captions.value(0), c.Width(0) - padding, r}};
    std::vector<std::tuple<QString, double, double>> columns;
    for (int group = 0; group < 3; ++group) {
        const int k = 1 + 3 * group;
        const int caption = 1 + 4 * group;
        groups.emplace_back(s.Captions.value(caption), c.Span(k, 3) - padding, r / 2);
        for (int column = 0; column < 3; ++column)
            columns.emplace_back(s.Captions.value(caption + 1 + column), c.Width(k + column) - padding, r / 2);
    }
    c.GroupCaptionSize = CaptionSize(draw, s.HeaderFont, kGroupCaptionSize, groups);
    c.ColumnCaptionSize =
        CaptionSize(draw, s.HeaderFont, std::min({captionSize, c.BodySize, c.GroupCaptionSize}), columns);
    return c;
}

// A place on its page for the table's steps; the column boundaries follow the page's margins.
void Align(TableColumns& c, const PageFrame& frame)
{
    c.Left = frame.Left();
    c.Right = frame.Right();
}

void GreyLine(GF_WachlarzDraw& draw, double x1, double y1, double x2, double y2)
{
    draw.DrawStyledLine(x1, y1, x2, y2, kStatGrey, kGreyWidthMm, false, 0.0);
}

// A caption cell of the table.
void Cell(GF_WachlarzDraw& draw, const StatSection& s, const FontSlot& font, int size, const QString& text,
          int alignment, double x, double y, double width, double height, int vertical = 1, double padding = 0.0)
{
    s.Cell(draw, font, size, text, alignment, x, y, width, height, vertical, padding);
}

void DrawHeader(GF_WachlarzDraw& draw, const StatSection& s, const TableColumns& c, double top)
{
    const double r = s.RowHeight;
    const double pad = draw.MmToUnits(kCellPaddingMm);
    draw.SetTextColor(draw.Projekt->PageStatystykaTableHeaderFontColor);
    Cell(draw, s, s.HeaderFont, c.GroupCaptionSize, s.Captions.value(0), 1, c.X(0), top - r, c.Width(0), r, 1, pad);
    for (int group = 0; group < 3; ++group) {
        const int k = 1 + 3 * group;
        const int caption = 1 + 4 * group;
        const double span = c.Span(k, 3);
        Cell(draw, s, s.HeaderFont, c.GroupCaptionSize, s.Captions.value(caption), 1, c.X(k), top - r, span, r / 2, 0,
             pad);
        GreyLine(draw, c.X(k), top - r / 2, c.X(k) + span, top - r / 2);
        for (int column = 0; column < 3; ++column)
            Cell(draw, s, s.HeaderFont, c.ColumnCaptionSize, s.Captions.value(caption + 1 + column), 1,
                 c.X(k + column), top - r / 2, c.Width(k + column), r / 2, 1, pad);
    }
}

// The inner column boundaries; the group boundaries run through the whole header. Closing,
// only columns 0 to 3 of the totals row are ruled.
void DrawVerticals(GF_WachlarzDraw& draw, const TableColumns& c, double top, double r, double y,
                   bool closing)
{
    for (int k = 1; k <= 9; ++k) {
        const double from = (k == 1 || k == 4 || k == 7) ? top - r : top - r / 2;
        const double to = closing && k >= 5 ? y - r : y;
        GreyLine(draw, c.X(k), from, c.X(k), to);
    }
}

// A cell of a row on one line in the body's size, cut should it still not fit.
void RowCell(GF_WachlarzDraw& draw, const StatSection& s, const FontSlot& font, const TableColumns& c, int k,
             const QString& text, double y)
{
    const double padding = draw.MmToUnits(kCellPaddingMm);
    const double inner = std::max(1.0, c.Width(k) - 2 * padding);
    const int size = c.BodySize;
    const FittedText fitted = FitText(draw, font.Id, text, size, inner, FitRule{size, draw.LineHeight(font.Id, size), true});
    DrawFitted(draw, font.Id, fitted, 1, c.X(k) + padding, y, inner, s.RowHeight, 1);
}

void DrawCells(GF_WachlarzDraw& draw, const StatSection& s, const TableColumns& c, double y,
               const QStringList& cells)
{
    for (int k = 0; k < cells.size(); ++k)
        RowCell(draw, s, s.RowFont, c, k, cells[k], y);
}

} // namespace

int CurrentYear()
{
    return QDate::currentDate().year();
}

QString StatCellText(const QJ_Tree& tree, int generation, int kind, int variant, int currentYear)
{
    const auto dashOr = [](bool known, qint64 value) {
        return known ? QString::number(value) : QStringLiteral("-");
    };
    const auto yearOr = [](int year) { return year != 0 ? WrittenYear(year) : QStringLiteral("-"); };
    const int birth = StatValueAt(tree.EarliestBirthYear, generation);
    const int death = StatValueAt(tree.LatestDeathYear, generation);
    const int spans = StatValueAt(tree.LifeSpanCount, generation);
    if (kind == 1 && variant == 1)
        return yearOr(birth);
    if (kind == 2 && variant == 2)
        return death == 9999 ? QStringLiteral(">") + QString::number(currentYear) : yearOr(death);
    if (kind == 10 && variant == 0) {
        if (birth == 0 || death == 0)
            return QStringLiteral("-");
        const bool living = death == 9999;
        const int span = AstronomicalYear(living ? currentYear : death) - AstronomicalYear(birth);
        // contradictory data (a death before the earliest birth) gives no span
        if (span < 0)
            return QStringLiteral("-");
        return (living ? QStringLiteral(">") : QString()) + QString::number(span);
    }
    if (kind == 3 && variant == 1)
        return dashOr(spans > 0, StatValueAt(tree.ShortestLifeSpan, generation));
    if (kind == 3 && variant == 2)
        return dashOr(spans > 0, StatValueAt(tree.LongestLifeSpan, generation));
    if (kind == 3 && variant == 3) {
        if (spans <= 0)
            return QStringLiteral("-");
        const int average = StatValueAt(tree.LifeSpanSum, generation) / spans;
        return QStringLiteral("%1 (%2)").arg(average).arg(spans);
    }
    return QString();
}

std::vector<qint64> PossibleAncestorsByGeneration(const QJ_Tree& tree)
{
    const int highest = std::max(tree.HighestGeneration, 0);
    std::vector<qint64> repeats(static_cast<size_t>(highest) + 1, 0);
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba* person = tree.PersonAt(i);
        if (person->RepeatMark != 0 && person->Generation >= 1 && person->Generation <= highest)
            ++repeats[static_cast<size_t>(person->Generation)];
    }
    std::vector<qint64> possible(repeats.size(), 0);
    for (int n = 1; n <= highest; ++n) {
        const qint64 found = StatValueAt(tree.PersonsPerGeneration, n);
        possible[static_cast<size_t>(n)] = std::max(CollapsedPowers(repeats, n), found);
    }
    return possible;
}

QString PossibleCountText(qint64 possible)
{
    return possible >= kThousandMillion ? QStringLiteral(">10^9") : QString::number(possible);
}

QString PercentText(qint64 found, qint64 possible)
{
    if (possible <= 0)
        return QStringLiteral("-");
    // whole per cents of the exact quotient: 29 of 100 is 29, as a floating-point
    // quotient truncated would not give
    const __int128 hundredths = static_cast<__int128>(found) * 100;
    if (found > 0 && hundredths < possible)
        return QStringLiteral("<1");
    const __int128 percent = hundredths / possible;
    return QString::number(percent >= kMaxCount ? kMaxCount : static_cast<qint64>(percent));
}

QStringList StatCaptions()
{
    const bool xf = IsEditionXF();
    return {
        LangText("STAT_TAB_POKOLENIE"),
        xf ? LangText("STAT_TAB_LICZBA_POTOMKOW") : LangText("STAT_TAB_LICZBA_PRZODKOW"),
        xf ? LangText("STAT_TAB_LICZBA_POTOMKOW_ALL") : LangText("STAT_TAB_ALL"),
        xf ? LangText("STAT_TAB_LICZBA_POTOMKOW_K") : LangText("STAT_TAB_WPISANYCH"),
        xf ? LangText("STAT_TAB_LICZBA_POTOMKOW_M") : LangText("STAT_TAB_PROC"),
        LangText("STAT_TAB_ROZPIETOSC"),
        LangText("STAT_TAB_MIN_DATA_UR"),
        LangText("STAT_TAB_MIN_DATA_ZG"),
        LangText("STAT_TAB_LICZBA_LAT"),
        LangText("STAT_TAB_DLUGOSC_ZYCIA"),
        LangText("STAT_TAB_NAJMNIEJSZA"),
        LangText("STAT_TAB_NAJWIEKSZA"),
        LangText("STAT_TAB_SREDNIA"),
        LangText("STAT_TAB_LICZBA_POTOMKOW_M"),
        LangText("STAT_TAB_LICZBA_POTOMKOW_K"),
        LangText("STAT_LAST_ROW_RANGE"),
    };
}

double StatStepHeight(int step, int highest, double rowHeight)
{
    if (step == highest + 1)
        return 0.0;
    // the last generation row never ends a page without the totals row
    return step == highest - 1 ? 2 * rowHeight : rowHeight;
}

double DrawStatTable(GF_WachlarzDraw& draw, const QJ_Tree& tree, const StatSection& s,
                     double tableTop, double pageTop)
{
    const GF_WachlarzProjekt& p = *draw.Projekt;
    const bool xf = IsEditionXF();
    const int highest = std::max(tree.HighestGeneration, 0);
    const double r = s.RowHeight;
    const std::vector<qint64> possible = PossibleAncestorsByGeneration(tree);

    // every row's cells first: the columns are fitted to what they hold
    TableBody body;
    std::vector<QStringList>& rows = body.Rows;
    qint64 sums[3] = {0, 0, 0};
    for (int n = 1; n <= highest; ++n) {
        const qint64 persons = StatValueAt(tree.PersonsPerGeneration, n);
        QStringList cells{GenerationLabel(n, true)};
        if (xf) {
            const qint64 women = StatValueAt(tree.WomenPerGeneration, n);
            const qint64 men = StatValueAt(tree.MenPerGeneration, n);
            cells << QString::number(persons) << QString::number(women) << QString::number(men);
            sums[0] += persons;
            sums[1] += women;
            sums[2] += men;
        } else {
            const qint64 possibleHere = possible[static_cast<size_t>(n)];
            cells << PossibleCountText(possibleHere) << QString::number(persons)
                  << PercentText(persons, possibleHere);
            sums[0] = SaturatingAdd(sums[0], possibleHere);
            sums[1] += persons;
        }
        cells << StatCellText(tree, n, 1, 1) << StatCellText(tree, n, 2, 2)
              << StatCellText(tree, n, 10, 0) << StatCellText(tree, n, 3, 1)
              << StatCellText(tree, n, 3, 2) << StatCellText(tree, n, 3, 3);
        rows.push_back(cells);
    }
    body.Totals = xf
        ? QStringList{QString::number(sums[0]), QString::number(sums[1]), QString::number(sums[2])}
        : QStringList{PossibleCountText(sums[0]), QString::number(sums[1]), PercentText(sums[1], sums[0])};
    const QStringList& totals = body.Totals;

    PageFrame frame(draw);
    frame.SetContinuation(pageTop);
    TableColumns c = Columns(draw, frame, s, body);
    // the header stands above the table's top; a title that leaves no room for the header and
    // the first row sends the table on
    frame.Y = tableTop;
    if (frame.Place(StatStepHeight(0, highest, r))) {
        Align(c, frame);
        frame.Y += r;
    }
    double top = frame.Y;
    DrawHeader(draw, s, c, top);
    for (int g = 0; g <= highest + 1; ++g) {
        bool boundary = g == 0 || g >= highest;
        const bool closing = g == highest + 1;
        const double needed = closing ? 0.0 : StatStepHeight(g, highest, r);
        const bool pageEnds = frame.Breaks(needed);
        if (pageEnds)
            GreyLine(draw, c.Left, frame.Y, c.Right, frame.Y);
        if (pageEnds || closing)
            DrawVerticals(draw, c, top, r, frame.Y, closing);
        if (!closing && frame.Place(needed)) {
            Align(c, frame);
            frame.Y += r;
            top = frame.Y;
            boundary = true;
            DrawHeader(draw, s, c, top);
        }
        const double y = frame.Y;
        if (boundary)
            draw.DrawStyledLine(c.Left, y, closing ? c.X(4) : c.Right, y, kBlack, kBlackWidthMm, false, 0.0);
        else
            GreyLine(draw, c.Left, y, c.Right, y);

        if (g < highest) {
            draw.SetTextColor(p.PageStatystykaTableRowFontColor);
            DrawCells(draw, s, c, y, rows[size_t(g)]);
        } else if (g == highest) {
            draw.SetTextColor(p.PageStatystykaTableHeaderFontColor);
            Cell(draw, s, s.HeaderFont, c.BodySize + 1, LangText("STAT_RAZEM") + QLatin1Char(':'), 2, c.X(0), y,
                 c.Width(0) - draw.MmToUnits(1.0), r);
            for (int k = 1; k <= 3; ++k)
                RowCell(draw, s, s.HeaderFont, c, k, totals[k - 1], y);
        }
        frame.Y += r;
    }
    return frame.Y;
}
