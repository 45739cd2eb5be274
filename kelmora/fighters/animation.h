#pragma once
// Stand-in for the degree trigonometry that comes with the geometry helpers.
#include <cmath>

inline float CosDeg(float degrees) {
    return static_cast<float>(std::cos(degrees * (3.14159265358979323846 / 180.0)));
}
inline float SinDeg(float degrees) {
    return static_cast<float>(std::sin(degrees * (3.14159265358979323846 / 180.0)));
}
