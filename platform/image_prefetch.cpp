#include "platform/image_prefetch.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct ImagePrefetch::State {
    struct Entry {
        std::string path;
        Pixmap pixels;
        bool done = false;
        bool taken = false;
    };
    std::vector<Entry> entries; // fixed once the workers start
    std::mutex mutex;
    std::condition_variable decoded;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    int taken = 0, notListed = 0;

    // Takes the next file in list order until none is left.
    void Work() {
        while (!stop) {
            const size_t i = next++;
            if (i >= entries.size()) return;
            Pixmap p = DecodeImageFile(entries[i].path);
            std::lock_guard lock(mutex);
            entries[i].pixels = std::move(p);
            entries[i].done = true;
            decoded.notify_all();
        }
    }
};

namespace {

ImagePrefetch::State* live = nullptr; // the main thread's current prefetch
ImagePrefetch::Counts lastTally;

// The cores this process may run on (taskset narrows them).
int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& paths)
    : state_(std::make_shared<State>()) {
    for (const std::string& p : paths) state_->entries.push_back(State::Entry{p, nullptr});
    const int workers = std::min(UsableCores(), static_cast<int>(paths.size()));
    // A worker holds the state, so one still decoding at exit (a fatal error stops the
    // program from the main thread) never sees it freed.
    for (int i = 0; i < workers; i++) {
        state_->workers.emplace_back([s = state_] { s->Work(); });
    }
    live = state_.get();
}

ImagePrefetch::~ImagePrefetch() {
    if (live == state_.get()) live = nullptr;
    state_->stop = true;
    for (std::thread& t : state_->workers) t.join();
    lastTally = Tally();
}

ImagePrefetch::Counts ImagePrefetch::LastTally() {
    return lastTally;
}

ImagePrefetch::Counts ImagePrefetch::Tally() const {
    std::lock_guard lock(state_->mutex);
    return Counts{static_cast<int>(state_->entries.size()), state_->taken, state_->notListed};
}

bool TakePrefetchedImage(const std::string& path, Pixmap& out) {
    if (!live) return false;
    ImagePrefetch::State& s = *live;
    std::unique_lock lock(s.mutex);
    for (auto& e : s.entries) {
        if (e.taken || e.path != path) continue;
        e.taken = true;
        ++s.taken;
        s.decoded.wait(lock, [&] { return e.done; });
        out = std::move(e.pixels);
        return true;
    }
    ++s.notListed;
    return false;
}
