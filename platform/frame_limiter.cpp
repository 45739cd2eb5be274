/*
 * Paces frames to a target rate and detects presents that return too fast to be waiting for the
 * display's refresh. Wait keeps a deadline that moves on by one period per call, and SyncMissing
 * times the gap between successive presents. Restart clears both records, so the next call of each
 * starts afresh.
 */
#include "platform/internal/frame_limiter.h"

#include <cstdlib>
#include <cstring>
#include <thread>

void FrameLimiter::Wait(int hertz) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (hertz > 0 ? hertz : 60)));
    const Clock::time_point now = Clock::now();
    // On the first call, or when more than a whole period late, the deadline restarts from now;
    // this avoids a burst of unslept catch-up frames.
    if (next_ == Clock::time_point{} || now > next_ + period) {
        next_ = now + period;
        return;
    }
    if (now < next_) std::this_thread::sleep_until(next_);
    next_ += period;
}

bool FrameLimiter::SyncMissing(int refreshHz) {
    constexpr int RUN = 30;
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - lastPresent_).count();
    const bool first = lastPresent_ == Clock::time_point{};
    lastPresent_ = now;
    if (first) return false;
    const double period = 1.0 / (refreshHz > 0 ? refreshHz : 60);
    // A present under half the period extends the run; any slower one resets it. At 60 Hz, 30
    // presents in a row each under about 8.3 ms report true.
    fastPresents_ = seconds < period / 2 ? fastPresents_ + 1 : 0;
    return fastPresents_ >= RUN;
}

void FrameLimiter::Restart() {
    *this = FrameLimiter{};
}

bool FrameLimitDisabled() {
    const char* v = std::getenv("FRAME_LIMIT");
    return v && std::strcmp(v, "0") == 0;
}
