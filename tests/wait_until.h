#pragma once
// Waiting in a test for an event (a sound ended, a child process gone): done() is asked again
// and again until it holds. The bound only ends a test whose event never comes, a hang: it lies
// far beyond any wait on a busy machine, so no test passes or fails on how long a wait lasts.
#include <chrono>
#include <functional>
#include <thread>

inline constexpr std::chrono::seconds HUNG_TEST_BOUND{120};

// False when the bound passed first.
inline bool WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + HUNG_TEST_BOUND;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
