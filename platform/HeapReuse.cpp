#include "platform/HeapReuse.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// The largest the C library's sliding thresholds reach on 64-bit systems.
constexpr int kKeptBlock = 32 << 20;
constexpr int kKeptTop = 2 * kKeptBlock;
#endif

} // namespace

void KeepLargeBlocksForReuse()
{
#ifdef __GLIBC__
    static const bool tuned = mallopt(M_MMAP_THRESHOLD, kKeptBlock) != 0 && mallopt(M_TRIM_THRESHOLD, kKeptTop) != 0;
    (void)tuned;
#endif
}
