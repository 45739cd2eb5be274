/*
 * Seeded pseudo-random numbers and lattice value noise. Rng steps a 64-bit state. Hash2 turns a
 * lattice point and seed into a fixed value in [0, 1). ValueNoise blends the four values around a
 * point with a smoothstep weight, and Fbm sums octaves of it.
 */
#include "tools/asset_kit/noise.h"

#include <cmath>

uint32_t Rng::Next() {
    // splitmix64: small, fast and well mixed.
    state_ += 0x9e3779b97f4a7c15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Rng::Unit() {
    // The top 24 bits fit a float mantissa exactly, so dividing by 2^24 gives a value in [0, 1)
    // that never rounds up to 1.
    return static_cast<float>(Next() >> 8) / 16777216.0f;
}

int Rng::Int(int a, int b) {
    // The width of the range is b - a + 1; for example Int(3, 5) gives 3 plus Next() % 3.
    return a + static_cast<int>(Next() % static_cast<uint32_t>(b - a + 1));
}

float Hash2(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

static int Wrap(int v, int period) {
    if (period <= 0) return v;
    int m = v % period;
    // C++ % keeps the sign of v, so Wrap(-1, 4) first gives -1, which is then moved to 3.
    return m < 0 ? m + period : m;
}

static float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float ValueNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    float a = Hash2(x0, y0, seed), b = Hash2(x1, y0, seed);
    float c = Hash2(x0, y1, seed), d = Hash2(x1, y1, seed);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Each octave hashes with its own seed, offset by 101 per octave, so the layers are not
        // copies of one another.
        sum += weight * ValueNoise(x, y, periodX, periodY, seed + static_cast<uint32_t>(o) * 101u);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
        weight *= 0.5f;
    }
    // Dividing by the sum of the weights keeps the result in the range of one octave; three
    // octaves sum to 0.5 + 0.25 + 0.125 = 0.875.
    return sum / total;
}
