#include "platform/pdf/PdfPreview.h"

#include "platform/pdf/LargeImage.h"
#include "platform/pdf/PdfReplay.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double kMaxSide = 16384.0;

} // namespace

QImage RenderPdfPage(const PdfPage& page, double dpi)
{
    if (!(dpi > 0.0) || page.Size.isEmpty())
        return {};
    const double scale = dpi / 72.0;
    const double width = std::ceil(page.Size.width() * scale - 1e-9);
    const double height = std::ceil(page.Size.height() * scale - 1e-9);
    if (!(width >= 1.0 && height >= 1.0 && width <= kMaxSide && height <= kMaxSide))
        return {};
    // opaque: the page is painted on white
    QImage image = NewLargeImage(QSize(int(width), int(height)), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // 72 logical dots per inch: a font's point size is one unit of the page, as in the PDF
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    if (page.Content)
        ReplayOps(painter, *page.Content, PdfPhotographs::Pixels);
    painter.end();
    return image;
}
