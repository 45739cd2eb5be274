/*
 * Angle conversions run in double and return float; the wrapping helpers shrink huge angles with
 * fmod before stepping by 360.
 */
#include "common/geometry.h"

#include <cmath>
#include <cstdint>

#include "common/program_globals.h"

static constexpr double DEGREES_PER_RADIAN = 180.0 / 3.14159265358979323846;

// Beyond this size adding or subtracting 360 crawls, and near 2^33 it stops changing the float
// at all: such angles are reduced with fmod first. Smaller ones keep the step-by-step loops,
// whose rounding the games' results depend on.
static constexpr float LARGE_ANGLE = 67108864.0f; // 2^26

// std::fmod keeps the sign, so -1e8 reduces to -280, which the callers' loops then lift to 80.
static float ReduceLargeAngle(float angle) {
    if (std::fabs(angle) > LARGE_ANGLE) return std::fmod(angle, 360.0f);
    return angle;
}

float CosDeg(float degrees) {
    return static_cast<float>(std::cos(degrees / DEGREES_PER_RADIAN));
}

float SinDeg(float degrees) {
    return static_cast<float>(std::sin(degrees / DEGREES_PER_RADIAN));
}

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

float GetAngle(float x1, float y1, float x2, float y2) {
    const double dy = y2 - y1, dx = x2 - x1;
    return static_cast<float>(std::atan2(dy, dx) * DEGREES_PER_RADIAN);
}

float WrapAngle(float angle) {
    // An infinity is unchanged by every step of 360 and would never leave the loops; NaN is turned
    // into 0 here too.
    if (!std::isfinite(angle)) return 0;
    angle = ReduceLargeAngle(angle);
    while (angle < 0) angle += 360;
    while (angle >= 360) angle -= 360;
    return angle;
}

float GetAngleDiff(float ang1, float ang2) {
    float diff = ang2 - ang1;
    if (!std::isfinite(diff)) return 0;
    diff = ReduceLargeAngle(diff);
    while (diff > 180) diff -= 360;
    while (diff < -180) diff += 360;
    return diff;
}

float CurveValue(float number, float old, float smooth) {
    // For example number 10, old 0, smooth 5 and FPSfactor 1 give 2; when FPSfactor exceeds smooth
    // the step overshoots, and the clamp below returns number.
    const float step = old + (number - old) * (1 / smooth * FPSfactor);
    if (number < old) return step > number ? step : number;
    return step < number ? step : number;
}

static float Cross(float px, float py, float qx, float qy) {
    return px * qy - py * qx;
}

int LineSegIsect(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    const float abx = bx - ax, aby = by - ay;
    // A product of exactly zero, such as an end lying on the other line, counts as no crossing; a
    // NaN also fails the test.
    if (!(Cross(abx, aby, cx - ax, cy - ay) * Cross(abx, aby, dx - ax, dy - ay) < 0)) return 0;
    const float cdx = dx - cx, cdy = dy - cy;
    return Cross(cdx, cdy, ax - cx, ay - cy) * Cross(cdx, cdy, bx - cx, by - cy) < 0 ? 1 : 0;
}

// For example RGB(255, 128, 0) gives 16744448; sums past 2^31 - 1 come out negative.
int RGB(int r, int g, int b) {
    const uint32_t v = static_cast<uint32_t>(r) * 65536u + static_cast<uint32_t>(g) * 256u +
                       static_cast<uint32_t>(b);
    return static_cast<int>(v);
}
