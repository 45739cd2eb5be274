#pragma once
// Number conventions shared by both games.
#include <cmath>
#include <cstdint>
#include <limits>

// Byte fields and variables keep the low 8 bits of what is stored.
using Byte = uint8_t;
inline Byte ToByte(int64_t v) {
    return static_cast<Byte>(v & 0xff);
}

// Float to int: truncates toward zero. NaN gives 0; values beyond the 32-bit range give the
// nearest end of it (C++ leaves both undefined, and several game formulas can produce them).
inline int32_t FloatToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Integer division and remainder truncate toward zero (as C++ does); division by zero, which
// would trap, gives 0.
inline int32_t IntDiv(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return static_cast<int32_t>(-static_cast<int64_t>(a));
    return a / b;
}
inline int32_t IntMod(int32_t a, int32_t b) {
    if (b == 0 || b == -1) return 0;
    return a % b;
}

// Floating remainder with the dividend's sign.
inline float FMod(float a, float b) {
    return std::fmod(a, b);
}
inline double FMod(double a, double b) {
    return std::fmod(a, b);
}
