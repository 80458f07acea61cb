#pragma once

#include "platform/pdf/PdfPageStore.h"

#include <QImage>

// Renders one page on white (an opaque RGB32 image) at a resolution in dots per inch, by the
// same replay that writes the PDF. A null image for a resolution not positive or a result above 16384 pixels a side.
QImage RenderPdfPage(const PdfPage& page, double dpi);
