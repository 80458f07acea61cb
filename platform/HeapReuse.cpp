#include "platform/HeapReuse.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// The largest the C library's sliding thresholds reach on 64-bit systems.
constexpr int kKeptBlock = 32 << 20;
constexpr int kKeptTop = 2 * kKeptBlock;
// Where they start.
constexpr int kStartingThreshold = 128 << 10;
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
    malloc_trim(0);
#endif
}
