#pragma once
// The soak's own random numbers (splitmix64), apart from the games' generator: a seed gives the
// same input on every run, and the state fits in one number that a restarted game carries on.
#include <cstdint>

struct SoakRandom {
    uint64_t state = 0;

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From lo to hi, both included.
    int Between(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // True with the given chance (0 to 1).
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }
};
