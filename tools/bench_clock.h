#pragma once
// The benchmarks' and the soak's stopwatch: CPU time of the calling thread in milliseconds, so
// the other programs on a shared machine do not count toward a measured frame.
#include <time.h>

inline double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
