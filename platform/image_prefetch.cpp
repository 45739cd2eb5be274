#include "platform/image_prefetch.h"

#include <sched.h>

#include <algorithm>

int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& paths)
    : DecodeAheadScope(DecodeImageFile, paths, UsableCores()) {}

bool TakePrefetchedImage(const std::string& path, Pixmap& out) {
    return ImagePrefetch::Take(path, out);
}
