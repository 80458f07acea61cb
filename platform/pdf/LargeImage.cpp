/*
 * Builds an image whose pixels, on Linux, sit in one block aligned to 2 MiB and rounded up to
 * whole 2 MiB blocks, with the kernel advised to back it with huge pages. QImage receives a
 * cleanup function that frees the block when the image goes. Empty, invalid, oversized or small
 * requests, a failed allocation and other systems get an ordinary QImage.
 */
#include "platform/pdf/LargeImage.h"

#include <QPixelFormat>

#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr qsizetype kLargePage = qsizetype(2) << 20;

} // namespace

QImage NewLargeImage(const QSize& size, QImage::Format format)
{
#ifdef Q_OS_LINUX
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return QImage(size, format);
    const qsizetype bits = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows are padded to whole 32-bit words: 1001 pixels at 24 bits give (24024 + 31) / 32 * 4 =
    // 3004 bytes.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * bits + 31) / 32 * 4;
    // overflow-safe: a picture above what QImage takes is left to QImage to refuse
    if (bits == 0 || bytesPerLine > (qsizetype(1) << 31) / qMax(1, size.height()))
        return QImage(size, format);
    const qsizetype bytes = bytesPerLine * size.height();
    if (bytes < 2 * kLargePage)
        return QImage(size, format);
    // Rounds up to whole large pages: 5 MiB of pixels take a 6 MiB block.
    const qsizetype rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* memory = std::aligned_alloc(size_t(kLargePage), size_t(rounded));
    if (!memory)
        return QImage(size, format);
    // only advice: without large pages the memory is as any other
    madvise(memory, size_t(rounded), MADV_HUGEPAGE);
    return QImage(static_cast<uchar*>(memory), size.width(), size.height(), bytesPerLine, format,
                  [](void* block) { std::free(block); }, memory);
#else
    return QImage(size, format);
#endif
}
