// Memory for pixel buffers (platform/image.h).
#include <sys/mman.h>

#include <cstdlib>
#include <new>

#include "platform/image.h"

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

} // namespace

void* AllocatePixelBytes(std::size_t bytes) {
    if (bytes < HUGE_PAGE) return ::operator new(bytes);
    void* p = nullptr;
    if (posix_memalign(&p, HUGE_PAGE, bytes) != 0) throw std::bad_alloc();
    // Only the whole huge pages: the tail keeps small pages, so no memory is spent beyond the
    // buffer. Where the kernel has no huge pages this does nothing.
    madvise(p, bytes / HUGE_PAGE * HUGE_PAGE, MADV_HUGEPAGE);
    return p;
}

void FreePixelBytes(void* p, std::size_t bytes) {
    if (bytes < HUGE_PAGE) {
        ::operator delete(p);
    } else {
        std::free(p);
    }
}
