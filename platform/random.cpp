/*
 * One global Park-Miller state serves every draw: Step advances and counts it, RndUnit combines
 * two steps, and Rnd and Rand scale that unit value.
 */
#include "platform/random.h"

#include <utility>

static constexpr int32_t START_STATE = 4660;
static int32_t state = START_STATE;
static uint64_t steps = 0;

static int32_t Step() {
    state = static_cast<int32_t>((static_cast<int64_t>(state) * 48271) % 2147483647);
    ++steps;
    return state;
}

void SeedRnd(int32_t seed) {
    state = seed & 0x7fffffff;
    // Both values are 0 modulo 2147483647, which would hold the generator at 0 forever.
    if (state == 0 || state == 0x7fffffff) state = START_STATE;
}

double RndUnit() {
    // Clearing hi's low two bits keeps hi + lo / 2^27 below 2^29, so the result stays under 1.
    const double hi = Step() & 0x1ffffffc;
    const double lo = Step() & 0x1ffffff8;
    return (hi + lo / 134217728.0) / 536870912.0;
}

double Rnd(double a, double b) {
    if (b < a) std::swap(a, b);
    return a + RndUnit() * (b - a);
}

int32_t Rand(int32_t a, int32_t b) {
    if (b < a) std::swap(a, b);
    const double span = static_cast<double>(b) - a + 1.0;
    return static_cast<int32_t>(a + static_cast<int64_t>(RndUnit() * span));
}

int32_t RndState() {
    return state;
}
uint64_t RndSteps() {
    return steps;
}
void ResetRnd() {
    state = START_STATE;
    steps = 0;
}
