#include "renderer/BoxText.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/RichText.h"

#include <cmath>

namespace {

constexpr double kSmallestFittedSize = 6.0;

} // namespace

void FitRichTextInBox(GF_WachlarzDraw& draw, int fontId, double startSize, const QString& text,
                      double x, double y, double width, double height, double margin)
{
    const double m = std::isfinite(margin) ? qMax(0.0, margin) : 0.0;
    const double left = x + m;
    const double top = y + m;
    const double innerWidth = width - 2.0 * m;
    const double innerHeight = height - 2.0 * m;
    if (!(innerWidth > 0.0) || !(innerHeight > 0.0) || !std::isfinite(left) || !std::isfinite(top))
        return;

    double size = draw.BoxTextFixedSize > 0.0 ? draw.BoxTextFixedSize : startSize;
    if (!std::isfinite(size) || size < kMinTextSize)
        size = kSmallestFittedSize;
    RichTextResult layout = DrawRichText(draw, false, text, false, left, top, size, innerWidth, top);
    while ((layout.TooWide || layout.Height > innerHeight) && size > kSmallestFittedSize) {
        size -= 1.0;
        layout = DrawRichText(draw, false, text, false, left, top, size, innerWidth, top);
    }
    const int maxSize = draw.Projekt ? draw.Projekt->MaxFontSize : 0;
    if (maxSize > 0 && size > maxSize)
        size = maxSize;
    const int drawnSize = ClampTextSize(int(size));
    draw.BoxTextSmallestSize = qMin(draw.BoxTextSmallestSize, double(drawnSize));

    // centred with the line height of the size drawn at, which a cap may have lowered
    const QStringList lines = draw.RichTextLines;
    const double lineHeight = draw.LineHeight(fontId, drawnSize);
    double lineTop = top + (innerHeight - lines.size() * lineHeight) * 0.5;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        draw.DrawAlignedText(fontId, line, 1, left, lineTop, QString(), drawnSize, innerWidth,
                             innerHeight, false, pdfopt::TextBoxTopFitted, true);
        lineTop += lineHeight;
    }
}
