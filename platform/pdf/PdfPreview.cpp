/*
 * Turns a page size in points and a resolution into an RGB32 image filled with white, then paints
 * the page's operations on it through ReplayOps, scaled from points to pixels. BlankPageImage
 * makes the white image that RenderPdfPage can take ready-made.
 */
#include "platform/pdf/PdfPreview.h"

#include "platform/pdf/LargeImage.h"
#include "platform/pdf/PdfReplay.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double kMaxSide = 16384.0;

QSize PagePixels(const QSizeF& page, double dpi)
{
    if (!(dpi > 0.0) || page.isEmpty())
        return {};
    const double scale = dpi / 72.0;
    // The small subtraction keeps a product that is whole but for rounding from gaining a pixel:
    // 612 points at 150 dpi gives 1275 pixels, not 1276.
    const double width = std::ceil(page.width() * scale - 1e-9);
    const double height = std::ceil(page.height() * scale - 1e-9);
    // Written negated so that a NaN size also gives a null image.
    if (!(width >= 1.0 && height >= 1.0 && width <= kMaxSide && height <= kMaxSide))
        return {};
    return QSize(int(width), int(height));
}

} // namespace

QImage BlankPageImage(const QSizeF& page, double dpi)
{
    const QSize pixels = PagePixels(page, dpi);
    if (pixels.isEmpty())
        return {};
    // opaque: the page is painted on white
    QImage image = NewLargeImage(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // 72 logical dots per inch: a font's point size is one unit of the page, as in the PDF
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    return image;
}

QImage RenderPdfPage(const PdfPage& page, double dpi, QImage blank)
{
    const QSize pixels = PagePixels(page.Size, dpi);
    if (pixels.isEmpty())
        return {};
    QImage image = blank.size() == pixels && blank.format() == QImage::Format_RGB32
        ? std::move(blank)
        : BlankPageImage(page.Size, dpi);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    painter.scale(dpi / 72.0, dpi / 72.0);
    // A page whose operations were lost renders as plain white.
    if (page.Content)
        ReplayOps(painter, *page.Content, PdfPhotographs::Pixels);
    painter.end();
    return image;
}
