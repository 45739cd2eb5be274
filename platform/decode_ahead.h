#pragma once
// Files decoded ahead on worker threads, for loads on the main thread that take the results in
// their own order: the machinery that ImagePrefetch and SoundPrefetch share.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The cores this process may run on (taskset narrows them).
int UsableCores();

struct PrefetchCounts {
    int listed = 0;
    int taken = 0;     // loads served from the list
    int notListed = 0; // loads of files the list lacked: decoded on the main thread
};

// The workers run at a lower priority than the main thread.
inline constexpr int WORKER_NICENESS = 10;

template <typename T> struct DecodeAhead {
    using Decode = T (*)(const std::string&);
    struct Entry {
        std::string path;
        T value{};
        bool done = false;
        bool taken = false;
    };
    Decode decode;
    std::vector<Entry> entries; // fixed once the workers start
    std::mutex mutex;
    std::condition_variable decoded;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    int taken = 0, notListed = 0;

    // The listed files (a file loaded n times listed n times) decode in list order on up to
    // the given number of workers. A worker holds the state, so one still decoding at exit (a
    // fatal error stops the program from the main thread) never sees it freed.
    static std::shared_ptr<DecodeAhead> Start(Decode decode, const std::vector<std::string>& paths,
                                              int workers) {
        auto s = std::make_shared<DecodeAhead>();
        s->decode = decode;
        for (const std::string& p : paths) s->entries.push_back(Entry{p, T{}});
        const int n = std::min(workers, static_cast<int>(paths.size()));
        for (int i = 0; i < n; i++) s->workers.emplace_back([s] { s->Work(); });
        return s;
    }

    // Takes the next file in list order until none is left.
    void Work() {
        // The main thread opens the window meanwhile, the longest step and one no worker can
        // take: on two cores three threads slowed it by a third. A worker the main thread waits
        // for still runs, since the waiting thread gives up its core. (On Linux the nice value
        // of a thread id is that thread's own.)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WORKER_NICENESS);
        while (!stop) {
            const size_t i = next++;
            if (i >= entries.size()) return;
            T value = decode(entries[i].path);
            std::lock_guard lock(mutex);
            entries[i].value = std::move(value);
            entries[i].done = true;
            decoded.notify_all();
        }
    }

    // Waits for the workers; whatever no load took is dropped with the state.
    void Finish() {
        stop = true;
        for (std::thread& t : workers) t.join();
    }

    PrefetchCounts Tally() {
        std::lock_guard lock(mutex);
        return PrefetchCounts{static_cast<int>(entries.size()), taken, notListed};
    }

    // The result for the first untaken entry of the path, once decoded; false when the list
    // holds none.
    bool Take(const std::string& path, T& out) {
        std::unique_lock lock(mutex);
        for (auto& e : entries) {
            if (e.taken || e.path != path) continue;
            e.taken = true;
            ++taken;
            decoded.wait(lock, [&] { return e.done; });
            out = std::move(e.value);
            return true;
        }
        ++notListed;
        return false;
    }
};

// While one lives, the loads of its kind take what its workers decode; its end waits for them
// and drops whatever no load took. One lives at a time per kind, on the main thread.
template <typename T> class DecodeAheadScope {
  public:
    DecodeAheadScope(typename DecodeAhead<T>::Decode decode, const std::vector<std::string>& paths,
                     int workers)
        : state_(DecodeAhead<T>::Start(decode, paths, workers)) {
        live_ = state_.get();
    }
    ~DecodeAheadScope() {
        if (live_ == state_.get()) live_ = nullptr;
        state_->Finish();
        lastTally_ = state_->Tally();
    }
    DecodeAheadScope(const DecodeAheadScope&) = delete;
    DecodeAheadScope& operator=(const DecodeAheadScope&) = delete;

    using Counts = PrefetchCounts;
    // What the loads made of the list so far.
    Counts Tally() const { return state_->Tally(); }
    // The tally of the one that ended last (tests).
    static Counts LastTally() { return lastTally_; }
    // For the loads: the result for the path when the live one lists it (and takes the entry);
    // false when none lives or it does not list the path.
    static bool Take(const std::string& path, T& out) { return live_ && live_->Take(path, out); }

  private:
    std::shared_ptr<DecodeAhead<T>> state_; // shared with the workers
    static inline DecodeAhead<T>* live_ = nullptr;
    static inline Counts lastTally_;
};
