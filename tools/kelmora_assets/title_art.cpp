// The title screen art: a dusk sky (menu0), the far arena skyline (menu1), the foreground
// towers with the game's name (menu2), four light layers aligned with menu2 that flicker on,
// and the ship that crosses the screen with its engine at the picture's centre.
#include "tools/asset_kit/canvas.h"
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/kelmora_assets/art.h"
#include "tools/kelmora_assets/palette.h"

#include <cmath>
#include <vector>

using namespace palette;

namespace {

constexpr int kScreenW = 1280, kScreenH = 800;
// The middle and front layers are 20 and 100 pixels wider than the screen.
constexpr int kMiddleW = 1300, kFrontW = 1380;

// Letters as polylines on a 10 x 14 grid.
using Strokes = std::vector<std::vector<float>>;

// Only the letters of KELMORA have shapes. Any other character falls through to the default and is
// drawn as A.
const Strokes& Glyph(char ch) {
    static const Strokes K = {{0, 0, 0, 14}, {10, 0, 1, 7.5f}, {3.5f, 6, 10, 14}};
    static const Strokes E = {{10, 0, 0, 0, 0, 14, 10, 14}, {0, 7, 7, 7}};
    static const Strokes L = {{0, 0, 0, 14, 10, 14}};
    static const Strokes M = {{0, 14, 0, 0, 5, 7, 10, 0, 10, 14}};
    static const Strokes O = {{2, 0, 8, 0, 10, 2, 10, 12, 8, 14, 2, 14, 0, 12, 0, 2, 2, 0}};
    static const Strokes R = {{0, 14, 0, 0, 8, 0, 10, 2, 10, 5, 8, 7, 0, 7}, {4, 7, 10, 14}};
    static const Strokes A = {{0, 14, 0, 4, 4, 0, 6, 0, 10, 4, 10, 14}, {0, 8, 10, 8}};
    switch (ch) {
    case 'K':
        return K;
    case 'E':
        return E;
    case 'L':
        return L;
    case 'M':
        return M;
    case 'O':
        return O;
    case 'R':
        return R;
    default:
        return A;
    }
}

// Strokes of a word; each stroke a capsule chain.
std::vector<Shape> WordStrokes(const std::string& word, float x, float y, float scale, float r) {
    std::vector<Shape> strokes;
    for (size_t i = 0; i < word.size(); ++i)
        for (const auto& line : Glyph(word[i]))
            for (size_t k = 0; k + 3 < line.size(); k += 2)
                strokes.push_back(
                    Capsule(x + (line[k] + 13.0f * i) * scale, y + line[k + 1] * scale,
                            x + (line[k + 2] + 13.0f * i) * scale, y + line[k + 3] * scale, r));
    return strokes;
}

// At scale 6.5 the name spans x = 420 to 992 ((6 × 13 + 10) × 6.5 = 572) and y = 70 to 161.
// Foreground and Lights share these values so the lit name sits exactly on the drawn one.
const float kLogoX = 420, kLogoY = 70, kLogoScale = 6.5f;

Canvas Sky() {
    Canvas c(kScreenW, kScreenH);
    c.PaintAll([](float x, float y) {
        float t = y / kScreenH;
        Rgba top = Hex(0x071427), mid = Hex(0x1b3552), dusk = Hex(0xc8602c), low = Hex(0x3d1d1f);
        // Three bands: top to mid over the upper half, mid to dusk from 0.5 to 0.78, and dusk to
        // low below that. At y = 600, t = 0.75 gives a factor of 0.25/0.28 ≈ 0.89 toward dusk.
        Rgba col = t < 0.5f    ? Mix(top, mid, t / 0.5f)
                   : t < 0.78f ? Mix(mid, dusk, (t - 0.5f) / 0.28f)
                               : Mix(dusk, low, (t - 0.78f) / 0.22f);
        float neb = Fbm(x / 220, y / 140, 0, 0, 5, 901u);
        float neb2 = Fbm(x / 90, y / 90, 0, 0, 4, 902u);
        // Nebula tints appear only where the noise exceeds its threshold. They are capped at 0.45
        // and 0.3 and scaled by (1 − t), so they fade toward the horizon.
        col = Mix(col, Hex(0x6a3a8c), std::clamp((neb - 0.55f) * 1.6f, 0.0f, 0.45f) * (1 - t));
        col = Mix(col, Hex(0x2b7a8c), std::clamp((neb2 - 0.6f) * 1.5f, 0.0f, 0.3f) * (1 - t));
        float star = Hash2(static_cast<int>(x), static_cast<int>(y), 903u);
        // Stars appear only where the hash exceeds 0.9985 in the upper 60% of the sky. Their
        // brightness ramps with how far above that threshold the hash lies.
        if (star > 0.9985f && t < 0.6f) col = Mix(col, Hex(0xeaf4ff), (star - 0.9985f) / 0.0015f);
        col.r = std::max(col.r, 0.04f);
        col.g = std::max(col.g, 0.04f);
        col.b = std::max(col.b, 0.05f);
        col.a = 1;
        return col;
    });
    // A ringed planet high on the right, lit from the low sun.
    float px = 1000, py = 190, pr = 135;
    c.Fill(Circle(px, py, pr), [&](float x, float y) {
        float band = Fbm((y - py) / 9, x / 200, 0, 0, 3, 904u);
        Rgba base = Mix(Hex(0x2d5d73), Hex(0x7a4f86), band);
        // Light grows toward the lower left: x weighs −0.3 and y weighs +0.8 per planet radius,
        // plus 0.4, clamped to 0.15 to 1.1.
        float light = std::clamp(((x - px) * -0.3f + (y - py) * 0.8f) / pr + 0.4f, 0.15f, 1.1f);
        return Shade(base, light);
    });
    // The ring is the band between two ellipses, centred 10 pixels below the planet.
    Shape ring = Subtract(Ellipse(px, py + 10, pr * 1.9f, pr * 0.35f),
                          Ellipse(px, py + 10, pr * 1.55f, pr * 0.25f));
    // The part of the planet disc above py + 10 is removed from the ring, so the far half of the
    // ring passes behind the planet while the near half crosses in front.
    c.Fill(Subtract(ring, Intersect(Circle(px, py, pr), Rect(0, 0, 2000, py + 10))),
           Hex(0xd8c6a0, 0.55f));
    return c;
}

// Window lights on a tower face: a grid of small lit cells.
void Windows(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed, Rgba light,
             float share) {
    for (float y = y0; y < y1; y += 9)
        for (float x = x0; x < x1; x += 7)
            if (Hash2(static_cast<int>(x), static_cast<int>(y), seed) < share)
                c.Fill(Rect(x, y, x + 3, y + 4), light);
}

Canvas FarSkyline() {
    Canvas c(kMiddleW, kScreenH);
    Rng rng(905u);
    Rgba far = Hex(0x233049);
    // The great arena bowl.
    c.Fill(Ellipse(860, 640, 380, 90), WithAlpha(Shade(far, 1.15f), 1));
    c.Fill(Rect(480, 640, 1240, 800), far);
    for (int k = 0; k < 3; ++k) {
        // Three thin ring bands about 4 pixels wide at the sides. Each is 14 pixels lower and
        // smaller than the one before, with alpha falling from 0.65 to 0.35.
        Shape ring = Subtract(Ellipse(860, 600.0f + 14 * k, 400.0f - 20 * k, 70.0f - 6 * k),
                              Ellipse(860, 600.0f + 14 * k, 396.0f - 20 * k, 67.0f - 6 * k));
        c.Fill(ring, Hex(0x8fe9ff, 0.65f - 0.15f * k));
    }
    // Buildings go left to right with widths of 40 to 110 and tops from 520 to 690. Each is drawn
    // 4 pixels narrower than its step, which leaves a gap. Between x = 470 and 1250 the tops are
    // held at 660 or lower, so the arena bowl stays in view. Each building gets its own window
    // seed from the generator.
    for (float x = 0; x < kMiddleW;) {
        float w = rng.Range(40, 110), top = rng.Range(520, 690);
        if (x > 470 && x < 1250) top = std::max(top, 660.0f);
        c.Fill(Rect(x, top, x + w - 4, kScreenH), far);
        Windows(c, x + 3, top + 6, x + w - 8, kScreenH, rng.Next(), Hex(0xffc070, 0.9f), 0.12f);
        x += w;
    }
    // Haze toward the ground.
    for (int y = 600; y < kScreenH; ++y)
        for (int x = 0; x < kMiddleW; ++x)
            if (c.Get(x, y).a > 0) c.Blend(x, y, Hex(0x6b3a3a, 0.35f * (y - 600) / 200.0f));
    return c;
}

Canvas Foreground() {
    Canvas c(kFrontW, kScreenH);
    Rgba dark = Hex(0x121821), mid = Hex(0x1d2633);
    // Left command tower behind the menu.
    c.Fill(Polygon({0, 250, 380, 250, 470, 330, 500, 800, 0, 800}), dark);
    // A lit band 8 pixels thick that follows the top and slanted edges of the tower.
    c.Fill(Polygon({0, 250, 380, 250, 470, 330, 462, 336, 376, 258, 0, 258}), Hex(0x33465c));
    for (float y = 300; y < 800; y += 60) c.Fill(Rect(0, y, 480, y + 2), mid);
    for (float x = 40; x < 480; x += 110) c.Fill(Rect(x, 258, x + 2, 800), mid);
    // Right pylon.
    c.Fill(Polygon({1250, 0, 1380, 0, 1380, 800, 1200, 800, 1230, 300}), dark);
    c.Fill(Polygon({1250, 0, 1258, 0, 1238, 300, 1208, 800, 1200, 800, 1230, 300}), Hex(0x33465c));
    for (float y = 80; y < 800; y += 120) c.Fill(Rect(1240, y, 1380, y + 3), mid);
    // Deck along the bottom with a railing.
    c.Fill(Rect(0, 735, kFrontW, 800), Hex(0x0f141b));
    c.Fill(Rect(0, 735, kFrontW, 739), Hex(0x4b6078));
    c.Fill(Rect(0, 700, kFrontW, 703), Hex(0x3a4b5e));
    for (float x = 10; x < kFrontW; x += 60) c.Fill(Rect(x, 700, x + 4, 735), Hex(0x2a3646));
    // The name, in steel with a dark edge.
    for (const Shape& s : WordStrokes("KELMORA", kLogoX, kLogoY, kLogoScale, 6.5f))
        c.Fill(Grow(s, 3), Hex(0x0a0e14));
    for (const Shape& s : WordStrokes("KELMORA", kLogoX, kLogoY, kLogoScale, 6.5f))
        c.Fill(s, [](float, float y) { return Mix(Hex(0xe8f4ff), Hex(0x7f95ad), (y - 70) / 95); });
    return c;
}

// Each light layer is the same size as Foreground, so they align pixel for pixel. k = 0 to 2 draw
// fixed light sets, and any other k lights the name.
Canvas Lights(int k) {
    Canvas c(kFrontW, kScreenH);
    switch (k) {
    case 0: // warm windows in the command tower
        for (float y = 282; y < 700; y += 30)
            for (float x = 24; x < 440; x += 46)
                if (Hash2(static_cast<int>(x), static_cast<int>(y), 911u) < 0.35f) {
                    // Windows sit on a grid inside the tower, from x = 24 to 440 and y = 282 to
                    // 700. A cell is lit only where its hash is below 0.35.
                    c.Glow(x + 8, y + 4, 18, Hex(0xffb24a, 0.7f), 0.6f);
                    c.Fill(Rect(x, y, x + 16, y + 7), Hex(0xffd590));
                }
        break;
    case 1: // red beacons on the pylon
        // Beacons at y = 60, 180 and so on up to 780, each 20 pixels above one of the pylon's
        // stripes in Foreground.
        for (float y = 60; y < 800; y += 120) {
            c.Glow(1262, y, 30, Hex(0xff3b30), 1.0f);
            c.Fill(Circle(1262, y, 4), Hex(0xffd0c8));
        }
        break;
    case 2: // neon strip along the railing
        for (int x = 0; x < kFrontW; ++x)
            for (int y = 690; y < 712; ++y) {
                // The weight is 1 − |y − 701.5| / 10.5, giving 0.95 on the two middle rows and 0
                // at y = 691 and 712 (negatives are clamped at 0), then scaled by 0.8. The solid
                // strip covers the same rows 700 to 702 as the railing in Foreground.
                float d = std::abs(y - 701.5f) / 10.5f;
                c.AddLight(x, y, kNeon, std::max(0.0f, 1 - d) * 0.8f);
            }
        c.Fill(Rect(0, 700, kFrontW, 703), kNeonSoft);
        break;
    default: // the name lights up
        // Three passes: a wide faint halo (grown by 9), a tighter, brighter one (grown by 3), then
        // a thin core of radius 2 instead of the 6.5 used for the steel letters.
        for (const Shape& s : WordStrokes("KELMORA", kLogoX, kLogoY, kLogoScale, 6.5f))
            c.Fill(Grow(s, 9), Hex(0x45e6ff, 0.18f));
        for (const Shape& s : WordStrokes("KELMORA", kLogoX, kLogoY, kLogoScale, 6.5f))
            c.Fill(Grow(s, 3), Hex(0x45e6ff, 0.55f));
        for (const Shape& s : WordStrokes("KELMORA", kLogoX, kLogoY, kLogoScale, 2.0f))
            c.Fill(s, Hex(0xe6fdff));
        break;
    }
    return c;
}

Canvas Ship() {
    // Drawn at half scale; the nose points left and the engine nozzle sits at the centre, where
    // the exhaust trail starts.
    const int w = 360, h = 140;
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    Rgba hull = Hex(0x8a98a8), hullDark = Hex(0x3d4858);
    // P shifts a list of offsets by the canvas centre, so the ship's shapes are written in
    // ship-relative coordinates.
    auto P = [&](std::vector<float> xy) {
        for (size_t i = 0; i < xy.size(); i += 2) {
            xy[i] += cx;
            xy[i + 1] += cy;
        }
        return Polygon(xy);
    };
    // The hull polygon is filled first grown by 2 in a dark colour, then again at its own size,
    // which leaves a 2-pixel outline.
    c.Fill(Grow(P({-165, 4, -90, -18, -20, -24, 2, -14, 2, 14, -20, 22, -100, 16}), 2),
           Hex(0x0a0e14));
    c.Fill(P({-165, 4, -90, -18, -20, -24, 2, -14, 2, 14, -20, 22, -100, 16}),
           [&](float, float y) { return Mix(hull, hullDark, (y - cy + 24) / 46); });
    c.Fill(P({-70, -20, -10, -40, 0, -40, -20, -18}), hullDark);             // upper fin
    c.Fill(P({-80, 14, -20, 36, -8, 36, -30, 16}), hullDark);                // lower fin
    c.Fill(P({-130, -2, -95, -13, -70, -13, -80, -2}), Hex(0x45e6ff, 0.9f)); // canopy
    c.Fill(Rect(-100 + cx, -2 + cy, -10 + cx, 1 + cy), kAmber);
    c.Fill(RoundRect(cx - 14, cy - 12, cx + 2, cy + 12, 3), Hex(0x2a3140));
    c.Glow(cx, cy, 16, Hex(0x9ff3ff), 1.0f);
    c.Fill(Circle(cx - 20, cy - 26, 2.5f), kRed);
    c.Fill(Circle(cx - 22, cy + 24, 2.5f), kGreen);
    return c;
}

} // namespace

void MakeTitleArt(const std::string& root) {
    // The sky alone is written as a JPEG at quality 90. The other layers are PNGs, so the
    // transparent areas outside their painted shapes are kept.
    WriteJpeg(root + "/GFX/menu0.jpg", Sky(), 90);
    WritePng(root + "/GFX/menu1.png", FarSkyline());
    WritePng(root + "/GFX/menu2.png", Foreground());
    for (int k = 0; k < 4; ++k)
        WritePng(root + "/GFX/menulight" + std::to_string(k) + ".png", Lights(k));
    WritePng(root + "/GFX/menuship.png", Ship());
}
