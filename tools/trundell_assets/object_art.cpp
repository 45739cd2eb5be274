// Rocks, particles, the restoration stone and the weapons. Every one of them is drawn with its
// handle at the centre, so each has an even width and height.
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/asset_kit/shared_art.h"
#include "tools/trundell_assets/art.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = Hex(0x1c140e);

// A round boulder of radius r centred in a square of side n: lumpy edge, lit from the upper
// left, with darker pits.
Canvas Boulder(int n, float r, Rgba stone, uint32_t seed) {
    Canvas c(n, n);
    float m = n / 2.0f;
    c.PaintAll([=](float x, float y) {
        float dx = x - m, dy = y - m;
        float d = std::hypot(dx, dy);
        float a = std::atan2(dy, dx);
        float edge = r * (0.975f + 0.025f * ValueNoise(a * 3 + 10, 0.5f, 0, 0, seed));
        float cover = std::clamp(edge - d + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) return Rgba{};
        float lx = dx / r, ly = dy / r;
        float nz = std::sqrt(std::max(0.0f, 1 - lx * lx - ly * ly));
        float light = 0.35f + 0.75f * std::max(0.0f, -0.45f * lx - 0.55f * ly + 0.7f * nz);
        float grain = Fbm(x / (r / 3), y / (r / 3), 0, 0, 4, seed + 1);
        float pits = Fbm(x / (r / 6), y / (r / 6), 0, 0, 3, seed + 2);
        light *= 0.75f + 0.5f * grain;
        if (pits > 0.68f) light *= 0.7f;
        Rgba col = Shade(stone, light);
        if (d > edge - r * 0.04f) col = Shade(col, 0.6f); // dark rim
        return WithAlpha(col, cover);
    });
    return c;
}

// Cracks over a boulder of the same size; transparent elsewhere.
Canvas Cracks(int n, float r, uint32_t seed) {
    Canvas c(n, n);
    Rng rng(seed);
    float m = n / 2.0f;
    for (int k = 0; k < 7; ++k) {
        float a = k * 2 * kPi / 7 + rng.Range(-0.3f, 0.3f);
        float x = m + std::cos(a) * r * rng.Range(0.05f, 0.25f);
        float y = m + std::sin(a) * r * rng.Range(0.05f, 0.25f);
        float width = r * 0.05f;
        for (int s = 0; s < 6; ++s) {
            a += rng.Range(-0.6f, 0.6f);
            float len = r * rng.Range(0.12f, 0.2f);
            float nx = x + std::cos(a) * len, ny = y + std::sin(a) * len;
            if (std::hypot(nx - m, ny - m) > r * 0.92f) break;
            c.Fill(TaperedCapsule(x, y, nx, ny, width, width * 0.75f), Hex(0x140e0a));
            x = nx;
            y = ny;
            width *= 0.75f;
        }
    }
    return c;
}

// A ball of fire flying toward +x: a bright core ahead and a tapering tail of flame behind.
Canvas Fireball() {
    const int n = 200;
    Canvas c(n, n);
    c.PaintAll([](float x, float y) {
        const float cx = 128, cy = 100, r = 46;
        float flicker = Fbm(x / 12, y / 12, 0, 0, 4, 43u) - 0.5f;
        float core = 1.0f - std::hypot(x - cx, y - cy) / (r + 14 * flicker);
        float tail = 0;
        float back = cx - x;
        if (back > 0 && back < 124) {
            float along = back / 124;
            float width = r * std::pow(1 - along, 0.8f) * (1 + 0.5f * flicker);
            float wave = 6 * std::sin(back / 11 + 1.5f) * along;
            tail = (1 - std::abs(y - cy - wave) / std::max(width, 1.0f)) * (1 - along) * 0.9f;
        }
        float heat = std::clamp(std::max(core, tail), 0.0f, 1.0f);
        if (heat <= 0) return Rgba{};
        Rgba col = heat > 0.6f   ? Mix(Hex(0xffd040), Hex(0xfffbe0), (heat - 0.6f) / 0.4f)
                   : heat > 0.3f ? Mix(Hex(0xff7010), Hex(0xffd040), (heat - 0.3f) / 0.3f)
                                 : Mix(Hex(0xa01800), Hex(0xff7010), heat / 0.3f);
        return WithAlpha(col, std::clamp(heat * 3.0f, 0.0f, 1.0f));
    });
    return c;
}

Canvas Arrow() {
    Canvas c(40, 8);
    c.Fill(Capsule(4, 4, 33, 4, 0.8f), Hex(0x8a6238));                                   // shaft
    Lined(c, Polygon({31, 1.2f, 39, 4, 31, 6.8f, 32.5f, 4}), Hex(0xa8b0b8), kInk, 0.6f); // head
    for (float y : {1.5f, 6.5f})
        c.Fill(Polygon({2, 4, 9, 4, 7, y, 0.5f, y}), Hex(0xd8d0c0)); // fletching
    return c;
}

// The magic boulder over a restoration stone: a rune-carved stone glowing blue.
Canvas MagicBoulder() {
    Canvas c = Boulder(120, 56, Hex(0x6a78a0), 44u);
    Canvas glow(120, 120);
    glow.Glow(60, 60, 60, Hex(0x80b0ff), 0.5f);
    glow.Draw(c, 0, 0);
    Rgba rune = Hex(0xa8e0ff);
    for (int k = 0; k < 5; ++k) {
        float a = k * 2 * kPi / 5 - kPi / 2, x = 60 + std::cos(a) * 30, y = 60 + std::sin(a) * 30;
        glow.Glow(x, y, 9, Hex(0x60a8ff), 0.8f);
        glow.Fill(Capsule(x - 3, y - 5, x + 3, y + 5, 1.3f), rune);
        glow.Fill(Capsule(x + 3, y - 5, x - 1, y, 1.1f), rune);
    }
    glow.Fill(Subtract(Circle(60, 60, 13), Circle(60, 60, 9)), rune);
    return glow;
}

// The base of a restoration stone: a carved standing pedestal whose top cup lies under the
// hovering boulder; its foot reaches below the ground line, which covers it.
Canvas Stand() {
    Canvas c(140, 200);
    Rgba stone = Hex(0x8a8a84);
    Lined(c, RoundRect(40, 84, 100, 196, 6), Lit(stone, {40, 84, 100, 196}, 0.35f, 45), kInk);
    Lined(c, RoundRect(24, 74, 116, 92, 5), Lit(Shade(stone, 1.1f), {24, 74, 116, 92}),
          kInk); // cup, just under the boulder's lowest point (row 60)
    Lined(c, Polygon({30, 76, 110, 76, 100, 66, 40, 66}),
          Lit(Shade(stone, 0.9f), {30, 66, 110, 76}), kInk);
    Lined(c, RoundRect(30, 176, 110, 200, 4), Lit(Shade(stone, 0.9f), {30, 176, 110, 200}),
          kInk); // foot
    for (int k = 0; k < 3; ++k) {
        float y = 110 + k * 24;
        c.Glow(70, y, 10, Hex(0x5090ff), 0.8f);
        c.Fill(Capsule(62, y - 6, 78, y + 6, 1.6f), Hex(0xb0e0ff));
        c.Fill(Capsule(62, y + 6, 78, y - 6, 1.6f), Hex(0xb0e0ff));
    }
    for (float y = 104; y < 190; y += 23)
        c.Fill(Capsule(44, y, 52, y + 9, 2.5f), WithAlpha(Hex(0x4e7a34), 0.8f)); // moss
    return c;
}

// Weapons point along +x. The game draws them 15 pixels ahead of the hand along its angle,
// centred, so the grip lies 15 pixels left of the picture's centre.
Canvas Sword() {
    Canvas c(80, 16);
    const float grip = 40 - 15;
    Lined(c, Capsule(grip - 7, 8, grip + 4, 8, 1.8f), Hex(0x4a2e1a), kInk, 1.0f); // hilt
    Lined(c, Circle(grip - 8, 8, 2.4f), Hex(0x8a8070), kInk, 0.8f);               // pommel
    Lined(c, RoundRect(grip + 4, 2, grip + 7, 14, 1), Hex(0x7a7060), kInk, 0.8f); // guard
    Lined(c, Polygon({grip + 7, 5.5f, 73, 6, 78, 8, 73, 10, grip + 7, 10.5f}), Hex(0xa8b0b4), kInk,
          0.8f); // blade
    c.Fill(Polygon({grip + 8, 7.2f, 73, 7.3f, 76, 8, grip + 8, 8}), Hex(0xe0e6ea));
    for (float x : {grip + 20, grip + 34}) c.Fill(Circle(x, 9.3f, 0.9f), Hex(0x6a5040)); // notches
    return c;
}

// A short bow held at its grip; the arc bulges forward (+x), the string runs behind.
Canvas Bow() {
    Canvas c(64, 64);
    const float grip = 32 - 15;
    c.Fill(Capsule(4, 4, 4, 60, 0.5f), Hex(0xe8e0cc)); // string
    float px = 4, py = 4;
    for (int k = 1; k <= 24; ++k) {
        float t = k / 24.0f, y = 4 + 56 * t;
        float x = 4 + (grip + 2 - 4) * std::sin(t * kPi);
        float w = 1.4f + 1.2f * std::sin(t * kPi);
        c.Fill(Grow(Capsule(px, py, x, y, w), 0.8f), kInk);
        px = x;
        py = y;
    }
    px = 4;
    py = 4;
    for (int k = 1; k <= 24; ++k) {
        float t = k / 24.0f, y = 4 + 56 * t;
        float x = 4 + (grip + 2 - 4) * std::sin(t * kPi);
        float w = 1.4f + 1.2f * std::sin(t * kPi);
        c.Fill(Capsule(px, py, x, y, w), Hex(0x8a5a2a));
        px = x;
        py = y;
    }
    Lined(c, RoundRect(grip - 1, 27, grip + 4, 37, 1.5f), Hex(0x4a2e1a), kInk, 0.8f); // grip wrap
    return c;
}

// The menu's falling boulder: a big boulder on pure black (JPEG has no transparency).
Canvas MenuBoulder() {
    Canvas c(256, 256, Hex(0x000000));
    c.Draw(Boulder(256, 118, Hex(0x8c8270), 46u), 0, 0);
    c.Draw(Cracks(256, 118, 47u), 0, 0);
    return c;
}

} // namespace

void MakeObjects(const std::string& root) {
    const std::string gfx = root + "/GFX/";
    WritePng(gfx + "boulder.png", Boulder(180, 90, Hex(0x8c8270), 40u));
    WritePng(gfx + "boulderBRKN.png", Cracks(180, 90, 48u));
    WritePng(gfx + "blood.png", BloodSplat(32, 5, 41u));
    WritePng(gfx + "fireball.png", Fireball());
    WritePng(gfx + "arrow.png", Arrow());
    // White with soft alpha: the game tints it for smoke, dust, flames and sparks.
    WritePng(gfx + "smoke.png", SmokePuff(64, 12, 42u));
    WritePng(gfx + "magicboulder.png", MagicBoulder());
    WritePng(gfx + "stand.png", Stand());
    WritePng(gfx + "sword.png", Sword());
    WritePng(gfx + "bow.png", Bow());
    WriteJpeg(gfx + "MenuBoulder.jpg", MenuBoulder());
}
