// The heap keeps large blocks for reuse only while a book's pages are written, and gives them
// back after it: a drawing that holds large pictures must not keep them in the heap.
#include "platform/HeapReuse.h"
#include "platform/pdf/PdfDocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The C library of GNU systems only, and not under the address sanitizer, whose heap is its own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

#include <cstdlib>

namespace {

// True when a block of so many bytes is mapped on its own, and so given back when freed.
bool MappedOnItsOwn(size_t bytes)
{
    const size_t before = mallinfo2().hblks;
    void* block = std::malloc(bytes);
    // the block is used: the compiler may not leave the pair out
    asm volatile("" : : "r"(block) : "memory");
    const bool mapped = mallinfo2().hblks > before;
    std::free(block);
    return mapped;
}

constexpr size_t kLargeBlock = 4 << 20;

TEST(HeapReuseTest, LargeBlocksAreKeptWhileABookIsWrittenAndGivenBackAfterIt)
{
    {
        LargeBlocksKeptForReuse kept;
        EXPECT_FALSE(MappedOnItsOwn(kLargeBlock));
    }
    EXPECT_TRUE(MappedOnItsOwn(kLargeBlock));

    for (const int pages : {1, 3}) {
        PdfDocument doc;
        for (int page = 2; page <= pages; ++page)
            doc.AddPage();
        doc.DrawBox(10, 10, 100, 100, 0);
        QTemporaryDir dir;
        ASSERT_TRUE(doc.Save(dir.filePath(QStringLiteral("book.pdf")))) << qPrintable(doc.LastError());
        EXPECT_TRUE(MappedOnItsOwn(kLargeBlock)) << pages << " pages";
    }
}

} // namespace
#endif
