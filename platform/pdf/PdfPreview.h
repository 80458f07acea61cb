#pragma once

#include "platform/pdf/PdfPageStore.h"

#include <QImage>
#include <QSizeF>

// A white picture for a page of that size (points) rendered at a resolution in dots per inch:
// made ahead, while other work is under way, it spares the rendering the first touch of fresh
// memory, slow on some systems. A null image for a resolution not positive or a result above
// 16384 pixels a side.
QImage BlankPageImage(const QSizeF& page, double dpi);

// Renders one page on white (an opaque RGB32 image) at a resolution in dots per inch, by the
// same replay that writes the PDF, on the blank picture given when it is one of BlankPageImage
// for this page and resolution. A null image for a resolution not positive or a result above
// 16384 pixels a side.
QImage RenderPdfPage(const PdfPage& page, double dpi, QImage blank = QImage());
