#pragma once
// The program's one random generator: Park-Miller minimal standard (multiplier 48271).
#include <cstdint>

void SeedRnd(int32_t seed);
// Uniform float in [0, 1): two generator steps.
double RndUnit();
// Float draw between the bounds, in either order: a + v * (b - a) with a the smaller.
double Rnd(double a = 1.0, double b = 0.0);
// Integer draw between the bounds, in either order, both ends included.
int32_t Rand(int32_t a, int32_t b = 1);

// For tests: the generator's state and how many steps it has taken since the last reset.
int32_t RndState();
uint64_t RndSteps();
void ResetRnd(); // state 4660, step count 0
