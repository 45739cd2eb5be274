#pragma once
// Deterministic random numbers and noise for the asset generator: fixed seeds, so every run
// writes the same bytes.
#include <cstdint>

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint32_t Next();
    // Uniform in [0, 1).
    float Unit();
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    // Uniform integer in [a, b], both ends included.
    int Int(int a, int b);

  private:
    uint64_t state_;
};

// A value in [0, 1) fixed by the lattice point and the seed.
float Hash2(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1]; repeats every periodX / periodY lattice cells (0: no repeat).
float ValueNoise(float x, float y, int periodX, int periodY, uint32_t seed);
// Sum of octaves of value noise, about [0, 1]. Each octave doubles the frequency and the period,
// so a pattern with period p at octave 0 stays seamless at every octave.
float Fbm(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);
