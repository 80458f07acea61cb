/*
 * Sets text at the largest size that fits a box and shares table widths among columns. FitText
 * lowers the size a point at a time, checks the widest word with WidestWord and the wrapped line
 * count against the box height, and at the floor size may cut the last line with CutWithEllipsis.
 * DrawFitted then places the lines inside a box. The document's selected font and size are state
 * shared between these functions: FitText leaves them at the size it found, and CutWithEllipsis
 * measures in whatever is selected, so it must run after a font selection.
 */
#include "renderer/TextFit.h"

#include "platform/pdf/PdfOptions.h"
#include "renderer/Gfwachlarzdraw.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

const QChar kEllipsis(0x2026);

// The tolerance is relative to the width, with a minimum of 1e-6: a width of 200 accepts up to
// 200.0002. This keeps rounding in the measurement from rejecting a text that fits exactly.
bool FitsWidth(double measured, double width)
{
    return measured <= width + 1e-6 * std::max(1.0, width);
}

} // namespace

QString CutWithEllipsis(GF_WachlarzDraw& draw, QString line, double width)
{
    PdfDocument& doc = *draw.Document;
    line = line.trimmed();
    // Chops one character at a time from the end, measuring with the ellipsis attached, so the
    // result together with its ellipsis fits. An empty or fully chopped line ends the loop.
    while (!line.isEmpty() && !FitsWidth(doc.TextWidth(line + kEllipsis), width))
        line.chop(1);
    // Trimming again keeps a blank left by the chop from standing before the ellipsis.
    return line.trimmed() + kEllipsis;
}

double WidestWord(GF_WachlarzDraw& draw, int fontId, const QString& text, int size)
{
    // Splits on the no-break space as well as on whitespace, so words joined by a no-break space
    // are measured one by one. The pattern is static and is compiled once.
    static const QRegularExpression kBlanks(QStringLiteral("[\\s\\x{00A0}]+"));
    double widest = 0.0;
    for (const QString& word : text.split(kBlanks, Qt::SkipEmptyParts))
        widest = std::max(widest, draw.TextWidth(fontId, word, size));
    return widest;
}

FittedText FitText(GF_WachlarzDraw& draw, int fontId, const QString& text, int size, double width, const FitRule& rule)
{
    PdfDocument& doc = *draw.Document;
    FittedText fitted;
    // The floor never exceeds the starting size: a size of 6 under a rule floor of 8 gives a floor
    // of 6.
    const int floor = ClampTextSize(std::min(rule.Floor, size));
    for (int s = ClampTextSize(size);; --s) {
        const bool wordsFit = FitsWidth(WidestWord(draw, fontId, text, s), width);
        doc.SelectFont(fontId);
        doc.SetTextSize(s);
        fitted.Size = s;
        fitted.LineHeight = doc.LineHeight();
        // A width of zero or less gives no lines at all.
        fitted.Lines = width > 0.0 ? doc.WrappedLines(width, text) : QStringList();
        // Lines the box height holds, at least one. For example, a height of 30 at a line height
        // of 12 gives floor(2.5) = 2. The 1e-6 keeps an exact multiple such as 3 * lineHeight from
        // flooring to 2. A height of 0 allows any number of lines.
        const qsizetype room = rule.Height > 0.0 && fitted.LineHeight > 0.0
            ? std::max<qsizetype>(1, qsizetype(std::floor((rule.Height + 1e-6) / fitted.LineHeight)))
            : std::numeric_limits<qsizetype>::max();
        if ((wordsFit && fitted.Lines.size() <= room) || s <= floor) {
            // The cut works in the font and size selected above, so the ellipsis is measured at
            // the size found.
            if (rule.Cut && fitted.Lines.size() > room) {
                const QString last = fitted.Lines.at(room - 1);
                fitted.Lines = fitted.Lines.mid(0, room);
                fitted.Lines.last() = CutWithEllipsis(draw, last, width);
            }
            return fitted;
        }
    }
}

double DrawFitted(GF_WachlarzDraw& draw, int fontId, const FittedText& fitted, int alignment, double x, double y,
                  double width, double boxHeight, int vertical)
{
    if (fitted.Lines.isEmpty())
        return 0.0;
    PdfDocument& doc = *draw.Document;
    doc.SelectFont(fontId);
    doc.SetTextSize(fitted.Size);
    doc.SetTextAlign(alignment);
    const double height = fitted.Height();
    const double spare = std::max(0.0, boxHeight - height);
    const double top = vertical == 1 ? spare / 2.0 : (vertical == 2 ? spare : 0.0);
    draw.DrawTextBox(x, y + top, width, height, fitted.Text(), pdfopt::TextBoxTop);
    return height;
}

std::vector<double> FitColumns(double total, const std::vector<double>& natural, const std::vector<double>& least,
                               int stretch)
{
    const size_t n = natural.size();
    std::vector<double> widths(n);
    std::vector<double> floor(n);
    for (size_t k = 0; k < n; ++k) {
        // A column with no least entry gets a floor of 0, and a negative least also counts as 0.
        floor[k] = std::max(0.0, k < least.size() ? least[k] : 0.0);
        widths[k] = std::max(natural[k], floor[k]);
    }
    const auto sum = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    double excess = sum(widths) - total;
    if (excess <= 0.0)
        return widths;
    if (stretch >= 0 && size_t(stretch) < n) {
        // Total 100, natural {60, 50}, least {20, 30}, stretch 0: the excess is 10, column 0 gives
        // 10 and the result is {50, 50}.
        const double give = std::min(excess, widths[stretch] - floor[stretch]);
        widths[stretch] -= give;
        excess -= give;
    }
    if (excess <= 0.0)
        return widths;
    double spare = 0.0;
    for (size_t k = 0; k < n; ++k)
        spare += widths[k] - floor[k];
    if (spare >= excess) {
        // Excess 20 over spare 40 gives a share of 0.5, so each column loses half of what it has
        // above its least.
        const double share = excess / spare;
        for (size_t k = 0; k < n; ++k)
            widths[k] -= (widths[k] - floor[k]) * share;
        return widths;
    }
    const double least_total = sum(floor);
    for (size_t k = 0; k < n; ++k)
        widths[k] = least_total > 0.0 ? floor[k] * total / least_total : total / n;
    return widths;
}
