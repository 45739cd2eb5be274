#pragma once
// Frame pacing for Flip: a sleep-based limiter at the window's hertz, and the check that tells
// whether presenting at vertical sync really waits for the display.
#include <chrono>

class FrameLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until 1 / hertz seconds have passed since the previous frame's end. A frame that
    // ran late starts the count anew instead of making the next ones short.
    void Wait(int hertz);
    // Notes a present made at vertical sync; after a run of presents much faster than the
    // display's refresh (refreshHz, or hertz when unknown) it reports the sync as missing.
    bool SyncMissing(int refreshHz);
    // Forgets the pacing history (after a change of mode).
    void Restart();

  private:
    Clock::time_point next_{};
    Clock::time_point lastPresent_{};
    int fastPresents_ = 0;
};

// True when the environment asks for no frame limit at all (tests and benchmarks):
// FRAME_LIMIT=0.
bool FrameLimitDisabled();

// Whether Flip(1) has found the window's vertical sync missing and paces with the sleep
// limiter instead: what the tests wait for, since how soon it is found depends on the load.
bool VerticalSyncFoundMissing();
