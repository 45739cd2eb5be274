#pragma once
// The output of the tools that run for long: each line goes out as it is made, into a pipe too
// (`tools/bench_ai | tee log`), where the C library would hold it back until the program ends.
#include <cstdio>

inline void PrintEachLineAsMade() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}
