#pragma once

#include "platform/pdf/PdfPageStore.h"

#include <QByteArray>
#include <QImage>

// Renders one page on white (an opaque RGB32 image) at a resolution in dots per inch, by the
// same replay that writes the PDF. A null image for a resolution not positive or a result above 16384 pixels a side.
QImage RenderPdfPage(const PdfPage& page, double dpi);

// An image encoded as pdfopt::RenderFormat says (PNG for any other value); empty when the
// image is null or encoding fails.
QByteArray EncodePreview(const QImage& image, int format);
