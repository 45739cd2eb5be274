/*
 * Provides the millisecond clock, the sleep and the local date and time as text. Millisecs and
 * Delay pass through to the installed Clock. By default that is a steady clock offset by a start
 * value fixed for the run, and SetClock swaps it. The date and time are formatted under the C
 * locale, so month names stay English whatever the user's locale.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <locale.h>
#include <thread>

namespace {
// The games seed their random generator from this clock at start-up, so each run must start
// at a different value: 1,000,000 plus the wall clock's milliseconds modulo 1,000,000.
int32_t StartValue() {
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Wall milliseconds ending in 1234567 give 1,000,000 + 234,567 = 1,234,567.
    return static_cast<int32_t>(1000000 + wall.count() % 1000000);
}

struct RealClock : Clock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // base is computed once, when realClock is constructed at static initialisation.
    int32_t base = StartValue();
    int32_t Millisecs() override {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        // The steady clock keeps Millisecs from moving when the wall clock is changed.
        return static_cast<int32_t>(base + ms.count());
    }
    void Delay(int32_t ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};
RealClock realClock;
Clock* clock_ = &realClock;

std::string Format(std::time_t t, const char* format) {
    // The C locale is created once and reused by every later call.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    // strftime_l returns 0 when the result does not fit in 64 bytes, and then the string is empty.
    const size_t n = strftime_l(buf, sizeof buf, format, &local, cLocale);
    return std::string(buf, n);
}

std::string FormatNow(const char* format) {
    return Format(std::time(nullptr), format);
}
} // namespace

int32_t Millisecs() {
    return clock_->Millisecs();
}
void Delay(int32_t ms) {
    clock_->Delay(ms);
}
void SetClock(Clock* clock) {
    // Passing nullptr installs the real clock again.
    clock_ = clock ? clock : &realClock;
}

std::string CurrentDate() {
    return FormatNow("%d %b %Y");
}
std::string CurrentTime() {
    return FormatNow("%H:%M:%S");
}
DateAndTime CurrentDateAndTime() {
    // One reading feeds both strings, so the date and the time agree.
    const std::time_t t = std::time(nullptr);
    return {Format(t, "%d %b %Y"), Format(t, "%H:%M:%S")};
}
