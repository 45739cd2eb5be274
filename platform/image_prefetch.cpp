#include "platform/image_prefetch.h"

#include <sched.h>

#include <algorithm>

namespace {

DecodeAhead<Pixmap>* live = nullptr; // the main thread's current prefetch
ImagePrefetch::Counts lastTally;

} // namespace

int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& paths)
    : state_(DecodeAhead<Pixmap>::Start(DecodeImageFile, paths, UsableCores())) {
    live = state_.get();
}

ImagePrefetch::~ImagePrefetch() {
    if (live == state_.get()) live = nullptr;
    state_->Finish();
    lastTally = Tally();
}

ImagePrefetch::Counts ImagePrefetch::LastTally() {
    return lastTally;
}

ImagePrefetch::Counts ImagePrefetch::Tally() const {
    return state_->Tally();
}

bool TakePrefetchedImage(const std::string& path, Pixmap& out) {
    return live && live->Take(path, out);
}
