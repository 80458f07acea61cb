#pragma once

#include <QImage>
#include <QSize>

// A new image of many pixels (a page preview, a decoded background) in memory that the system
// may back with large pages: fresh memory is otherwise faulted in 4 KiB at a time when first
// written, which for a poster preview of 16 MB can take longer than drawing it (on a virtual
// machine above all). Small images are plain QImages. The pixels are not initialised; a null
// image when memory runs out.
QImage NewLargeImage(const QSize& size, QImage::Format format);
