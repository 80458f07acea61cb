#include "platform/pdf/LargeImage.h"

#include <QPixelFormat>

#include <cstdlib>
#include <system_error>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr qsizetype kLargePage = qsizetype(2) << 20;

#ifdef Q_OS_LINUX
struct LargeBlock {
    void* Memory = nullptr;
    std::thread Preparing;
};

void Release(void* info)
{
    auto* block = static_cast<LargeBlock*>(info);
    if (block->Preparing.joinable())
        block->Preparing.join();
    std::free(block->Memory);
    delete block;
}

// Faults the pages in without writing them, so the caller's writes keep their place; a
// system without it leaves the memory to the caller's first touch.
void MakeReady(void* memory, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    madvise(memory, bytes, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(memory);
    Q_UNUSED(bytes);
#endif
}
#endif

} // namespace

QImage NewLargeImage(const QSize& size, QImage::Format format, bool readyAhead)
{
#ifdef Q_OS_LINUX
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return QImage(size, format);
    const qsizetype bits = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = (qsizetype(size.width()) * bits + 31) / 32 * 4;
    // overflow-safe: a picture above what QImage takes is left to QImage to refuse
    if (bits == 0 || bytesPerLine > (qsizetype(1) << 31) / qMax(1, size.height()))
        return QImage(size, format);
    const qsizetype bytes = bytesPerLine * size.height();
    if (bytes < 2 * kLargePage)
        return QImage(size, format);
    const qsizetype rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    auto* block = new (std::nothrow) LargeBlock;
    if (!block)
        return QImage(size, format);
    block->Memory = std::aligned_alloc(size_t(kLargePage), size_t(rounded));
    if (!block->Memory) {
        delete block;
        return QImage(size, format);
    }
    // only advice: without large pages the memory is as any other
    madvise(block->Memory, size_t(rounded), MADV_HUGEPAGE);
    if (readyAhead) {
        try {
            block->Preparing = std::thread(MakeReady, block->Memory, size_t(rounded));
        } catch (const std::system_error&) {
            // no thread to be had: the caller's writes fault the memory in
        }
    }
    QImage image(static_cast<uchar*>(block->Memory), size.width(), size.height(), bytesPerLine, format,
                 Release, block);
    if (image.isNull())
        Release(block);
    return image;
#else
    Q_UNUSED(readyAhead);
    return QImage(size, format);
#endif
}
