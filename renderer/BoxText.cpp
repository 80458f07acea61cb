/*
 * Fits marked-up text into a rectangle and draws it line by line. FitRichTextInBox lays the text
 * out without drawing, at falling sizes, until it fits. It then reads the laid-out lines from
 * draw.RichTextLines and draws each non-blank one separately. Over-long lines are shortened with
 * ElideToWidth. The renderer's rich-text fonts are switched to the single face for the run and
 * restored on every exit by a scope guard.
 */
#include "renderer/BoxText.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/RichText.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallestFittedSize = 6;
const QString kEllipsis(QChar(0x2026));
// A line measured word by word may come out a hair wider measured whole.
constexpr double kWidthTolerance = 0.5;

int StartSize(double size)
{
    if (!std::isfinite(size))
        return kSmallestFittedSize;
    return int(std::clamp(std::floor(size), double(kSmallestFittedSize), double(kMaxTextSize)));
}

} // namespace

QString ElideToWidth(GF_WachlarzDraw& draw, int fontId, int size, const QString& text, double width)
{
    if (draw.TextWidth(fontId, text, size) <= width + kWidthTolerance)
        return text;
    QString cut = text;
    // One code unit is removed at a time until the rest plus the ellipsis fits. If even the
    // ellipsis alone does not fit, the loop ends with an empty text.
    while (!cut.isEmpty() && draw.TextWidth(fontId, cut + kEllipsis, size) > width + kWidthTolerance) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isLowSurrogate())
            cut.chop(1);
    }
    // Trailing blanks are trimmed so the ellipsis sits against the last word.
    return cut.trimmed() + kEllipsis;
}

void FitRichTextInBox(GF_WachlarzDraw& draw, int fontId, double startSize, const QString& text,
                      double x, double y, double width, double height, double margin)
{
    // A non-finite or negative margin counts as none.
    const double m = std::isfinite(margin) ? qMax(0.0, margin) : 0.0;
    const double left = x + m;
    const double top = y + m;
    const double innerWidth = width - 2.0 * m;
    const double innerHeight = height - 2.0 * m;
    if (!(innerWidth > 0.0) || !(innerHeight > 0.0) || !std::isfinite(left) || !std::isfinite(top))
        return;

    // Laid out in the face the lines are drawn in, bold and italic marks included.
    const RichTextFonts fonts = draw.RichText;
    // The guard restores the caller's rich-text fonts on every return.
    const auto restoreFonts = qScopeGuard([&] { draw.RichText = fonts; });
    draw.RichText.Regular = fontId;
    draw.RichText.Bold = fontId;
    draw.RichText.Italic = -1;
    draw.RichText.BoldItalic = -1;
    // The false flags make the layout run without drawing, so the sizes can be tried freely.
    const auto layOut = [&](int size) {
        return DrawRichText(draw, false, text, false, left, top, size, innerWidth, top);
    };

    int size = StartSize(draw.BoxTextFixedSize > 0.0 ? draw.BoxTextFixedSize : startSize);
    RichTextResult layout = layOut(size);
    // Shrinks one point at a time until nothing is too wide and the block fits the inner height,
    // or until 6 points is reached.
    while ((layout.TooWide || layout.Height > innerHeight) && size > kSmallestFittedSize)
        layout = layOut(--size);
    const int maxSize = draw.Projekt ? draw.Projekt->MaxFontSize : 0;
    const int cap = std::max(maxSize, kSmallestFittedSize);
    // A size above the project's maximum is lowered to it, but never below 6. The text is laid out
    // again so that draw.RichTextLines matches the size finally drawn.
    if (maxSize > 0 && size > cap) {
        size = cap;
        layOut(size);
    }

    const QStringList lines = draw.RichTextLines;
    QStringList shown;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            shown.append(line);
    }
    const double lineHeight = draw.LineHeight(fontId, size);
    // Counts whole lines that fit, allowing for rounding, and never fewer than one. For example, a
    // height of 30 with a line height of 12 gives 2.
    const int room = std::max(1, int(std::floor((innerHeight + 1e-6) / lineHeight)));
    const bool cut = shown.size() > room;
    if (cut)
        shown.resize(room);
    // Centred; a block higher than the box starts at its top.
    double lineTop = top + qMax(0.0, (innerHeight - lines.size() * lineHeight) * 0.5);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool last = i == shown.size() - 1;
        // When lines were dropped, the ellipsis is added to the last shown line before eliding. If
        // the result is too wide, the line is shortened and the ellipsis kept.
        const QString line = ElideToWidth(draw, fontId, size, cut && last ? shown[i] + kEllipsis : shown[i],
                                          innerWidth);
        draw.DrawAlignedText(fontId, line, 1, left, lineTop, QString(), size, innerWidth, innerHeight,
                             false, pdfopt::TextBoxTopNoWrap, false);
        lineTop += lineHeight;
    }
}
