#pragma once
// Time: a millisecond clock, a sleep, and the local date and time as text.
#include <cstdint>
#include <string>

// The clock behind Millisecs and Delay; tests install a FakeClock.
struct Clock {
    virtual ~Clock() = default;
    virtual int32_t Millisecs() = 0;
    virtual void Delay(int32_t ms) = 0;
};

// Milliseconds, monotonic. A run starts somewhere from 1,000,000 to 1,999,999 (it differs from
// run to run, since the games seed their random generator from it): large enough for formulas
// that expect an uptime, small enough that a 32-bit float holds it exactly for hours.
int32_t Millisecs();
// Sleeps; nothing for zero or a negative number.
void Delay(int32_t ms);

// Installs a clock (nullptr: the real one again). The caller keeps it alive.
void SetClock(Clock* clock);

// A clock that moves only when told; Delay advances it.
struct FakeClock : Clock {
    int32_t now = 1000000;
    int32_t Millisecs() override { return now; }
    void Delay(int32_t ms) override {
        if (ms > 0) now += ms;
    }
    void Advance(int32_t ms) { now += ms; }
};

// Local date "%d %b %Y" (e.g. "05 Mar 2026") and time "%H:%M:%S", English month names.
std::string CurrentDate();
std::string CurrentTime();
// Both from one reading of the wall clock, so they never straddle a second.
struct DateAndTime {
    std::string Date, Time;
};
DateAndTime CurrentDateAndTime();
