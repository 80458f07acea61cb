#include "platform/HeapReuse.h"

#ifdef __GLIBC__
#include <malloc.h>

#include <cstdlib>
#endif

namespace {

#ifdef __GLIBC__
// The largest the C library's sliding thresholds reach on 64-bit systems.
constexpr int kKeptBlock = 32 << 20;
constexpr int kKeptTop = 2 * kKeptBlock;
// Where they start.
constexpr int kStartingThreshold = 128 << 10;
// Freeing a block this large makes the C library look at the heap's top and give back what
// lies past the trim threshold; smaller ones it keeps in bins of their own.
constexpr size_t kTopTrimmingBlock = 96 << 10;
#endif

} // namespace

LargeBlocksKeptForReuse::LargeBlocksKeptForReuse()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kKeptBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
#endif
}

LargeBlocksKeptForReuse::~LargeBlocksKeptForReuse()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kStartingThreshold);
    mallopt(M_TRIM_THRESHOLD, kStartingThreshold);
    // the heap's top goes back now; malloc_trim would walk every free block of a book's heap
    // as well, 180 ms with nothing to report
    void* block = std::malloc(kTopTrimmingBlock);
    asm volatile("" : : "r"(block) : "memory"); // kept: the pair must not be left out
    std::free(block);
#endif
}
