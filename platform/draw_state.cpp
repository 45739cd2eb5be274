/*
 * Keeps one drawing state and the active backend as file-level globals, which the free functions
 * below read and change. Rotation and scale are folded into the 2x2 matrix m00..m11 whenever
 * either changes, so State() always hands out a matrix that matches them. ResetDrawState replaces
 * the whole state with defaults, then sets size, rate and a full-screen viewport. Colours are
 * clamped to 0..255 and alpha to 0..1.
 */
#include "platform/internal/draw_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics.h"

namespace {
DrawState state;
DrawBackend* backend = nullptr;

// Column 0 carries scaleX and column 1 carries scaleY. For example, at 90 degrees with scale (2,
// 1), c is about 0 and s is 1, giving m00 0, m01 -1, m10 2 and m11 0.
void UpdateMatrix() {
    const double radians = state.rotation * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    // y grows downward, so this turns clockwise on the screen.
    state.m00 = c * state.scaleX;
    state.m01 = -s * state.scaleY;
    state.m10 = s * state.scaleX;
    state.m11 = c * state.scaleY;
}
} // namespace

DrawState& State() {
    return state;
}

DrawBackend* ActiveBackend() {
    return backend;
}

void SetActiveBackend(DrawBackend* b) {
    backend = b;
}

void ResetDrawState(int width, int height, int hertz) {
    state = DrawState{};
    state.width = width;
    state.height = height;
    // A rate of zero or below falls back to 60.
    state.hertz = hertz > 0 ? hertz : 60;
    state.viewport = {0, 0, width, height};
    UpdateMatrix();
}

int GraphicsWidth() {
    return state.width;
}
int GraphicsHeight() {
    return state.height;
}

void SetClsColor(int r, int g, int b) {
    state.clsR = std::clamp(r, 0, 255);
    state.clsG = std::clamp(g, 0, 255);
    state.clsB = std::clamp(b, 0, 255);
}

void SetColor(int r, int g, int b) {
    state.r = std::clamp(r, 0, 255);
    state.g = std::clamp(g, 0, 255);
    state.b = std::clamp(b, 0, 255);
}
void GetColor(int& r, int& g, int& b) {
    r = state.r;
    g = state.g;
    b = state.b;
}

void SetAlpha(float alpha) {
    // NaN counts as 0: a faded-out value should not light anything.
    state.alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}
float GetAlpha() {
    return state.alpha;
}

void SetBlend(int mode) {
    // A mode outside MASKBLEND..SHADEBLEND leaves the current blend unchanged.
    if (mode >= MASKBLEND && mode <= SHADEBLEND) state.blend = static_cast<BlendMode>(mode);
}
BlendMode GetBlend() {
    return state.blend;
}

void SetRotation(float degrees) {
    state.rotation = degrees;
    UpdateMatrix();
}
float GetRotation() {
    return state.rotation;
}

void SetScale(float sx, float sy) {
    state.scaleX = sx;
    state.scaleY = sy;
    UpdateMatrix();
}
void GetScale(float& sx, float& sy) {
    sx = state.scaleX;
    sy = state.scaleY;
}

void SetViewport(int x, int y, int width, int height) {
    state.viewport = {x, y, width, height};
}
void GetViewport(int& x, int& y, int& width, int& height) {
    x = state.viewport.x;
    y = state.viewport.y;
    width = state.viewport.width;
    height = state.viewport.height;
}
