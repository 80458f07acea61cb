#include "platform/HeapReuse.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// Above the writer's buffers, below the largest threshold the C library accepts (32 MB).
constexpr int kKeptBlock = 24 << 20;
constexpr int kKeptTop = 64 << 20;
// The C library's own starting values.
constexpr int kUsualThreshold = 128 << 10;
#endif

} // namespace

HeapKeptForReuse::HeapKeptForReuse()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kKeptBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
#endif
}

HeapKeptForReuse::~HeapKeptForReuse()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kUsualThreshold);
    mallopt(M_TRIM_THRESHOLD, kUsualThreshold);
#endif
}
