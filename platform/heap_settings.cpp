/*
 * Keeps up to 8 MiB of freed memory at the heap's top instead of returning it, and serves blocks
 * of 1 MiB or more by separate mappings.
 */
#include "platform/internal/heap_settings.h"

#include <malloc.h>

namespace {
constexpr int FREE_TOP_KEPT = 8 << 20;
constexpr int LARGEST_HEAP_BLOCK = 1 << 20;
} // namespace

void KeepHeapForFrames() {
    mallopt(M_TRIM_THRESHOLD, FREE_TOP_KEPT);
    mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK);
}
