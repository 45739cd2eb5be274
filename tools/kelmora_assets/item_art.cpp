// Weapons (centred on the grip, barrel or blade along +x) and the particle images.
#include "tools/asset_kit/canvas.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/asset_kit/shared_art.h"
#include "tools/kelmora_assets/art.h"
#include "tools/kelmora_assets/palette.h"

#include <cmath>

using namespace palette;

namespace {

const Rgba kLine = Hex(0x0b0e13);
const Rgba kGun = Hex(0x4a5361);
const Rgba kGunLight = Hex(0x8894a3);

// Fills a shape with a dark one-pixel line round it.
void Lined(Canvas& c, const Shape& s, Rgba col) {
    c.Fill(Grow(s, 1.0f), kLine);
    c.Fill(s, col);
}

// Weapon pictures are drawn with the grip at (0, 0) of a canvas centred on it.
struct WeaponCanvas {
    Canvas c;
    float ox, oy;
    // ox and oy are the canvas centre, so shapes are given relative to the grip; on the 56 by 20
    // rifle canvas ox is 28 and oy is 10, and R(-5, -3.5, 12, 1.5) covers x 23 to 40.
    WeaponCanvas(int w, int h) : c(w, h), ox(w / 2.0f), oy(h / 2.0f) {}
    Shape R(float x0, float y0, float x1, float y1, float r = 0.8f) const {
        return RoundRect(ox + x0, oy + y0, ox + x1, oy + y1, r);
    }
    // The list is taken by value so the shift does not touch the caller's numbers; it holds x, y
    // pairs, and each pair is moved by the centre.
    Shape P(std::vector<float> xy) const {
        for (size_t i = 0; i < xy.size(); i += 2) {
            xy[i] += ox;
            xy[i + 1] += oy;
        }
        return Polygon(xy);
    }
    Shape L(float x0, float y0, float x1, float y1, float r) const {
        return Capsule(ox + x0, oy + y0, ox + x1, oy + y1, r);
    }
};

// Parts are painted back to front, each over the last: stock, receiver, barrel, magazine, grip,
// scope, then the two neon details without outlines on top.
Canvas Rifle() {
    WeaponCanvas w(56, 20);
    Lined(w.c, w.P({-12, -2, -4, -3, -4, 2, -12, 4}), Hex(0x3a3f48)); // stock
    Lined(w.c, w.R(-5, -3.5f, 12, 1.5f), kGun);                       // receiver
    Lined(w.c, w.R(12, -2.5f, 25, -0.5f, 0.5f), kGunLight);           // barrel
    Lined(w.c, w.P({2, 1, 6, 1, 5, 7, 2, 7}), Hex(0x2f343c));         // magazine
    Lined(w.c, w.P({-2, 1, 1, 1, 0, 5, -3, 5}), Hex(0x2f343c));       // grip
    Lined(w.c, w.R(0, -7, 9, -4.5f, 1.2f), Hex(0x2f343c));            // scope
    w.c.Fill(w.R(7.5f, -6.5f, 8.8f, -5, 0.3f), kNeon);
    w.c.Fill(w.R(-3, -2.5f, 10, -1.8f, 0.2f), kNeon);
    return w.c;
}

Canvas Lancer() {
    WeaponCanvas w(64, 22);
    Lined(w.c, w.P({-13, -3, -4, -4, -4, 3, -13, 4}), Hex(0x3d3550));
    Lined(w.c, w.R(-5, -4.5f, 14, 2.5f, 2), Hex(0x5b4f7a));
    Lined(w.c, w.R(14, -2.5f, 29, 0.5f, 1), kGunLight);
    // Starts at 16 and steps by 3.5 while x is below 28, giving four strips at 16, 19.5, 23 and
    // 26.5 along the barrel.
    for (float x = 16; x < 28; x += 3.5f)
        w.c.Fill(w.R(x, -3.5f, x + 1.5f, 1.5f, 0.5f), Hex(0xc08cff));
    Lined(w.c, w.P({-1, 2, 2, 2, 1, 7, -2, 7}), Hex(0x2f343c));
    // The glow sits at the barrel's tip, x 29, and is painted after the body so the light lies
    // over it.
    w.c.Glow(w.ox + 29, w.oy - 1, 4, Hex(0xd8b8ff), 0.9f);
    w.c.Fill(w.R(-2, -3.2f, 12, -2.2f, 0.3f), Hex(0xc08cff));
    return w.c;
}

Canvas Katana() {
    WeaponCanvas w(76, 14);
    Lined(w.c, w.R(-7, -1.6f, 0.5f, 1.6f, 1), Hex(0x2a2230)); // hilt
    // Wraps at x -6, -4 and -2 across the hilt, drawn over the hilt without outlines.
    for (float x = -6; x < 0; x += 2) w.c.Fill(w.L(x, -1.4f, x + 1, 1.4f, 0.35f), Hex(0x8a6a3a));
    Lined(w.c, w.R(0, -3, 1.6f, 3, 0.6f), Hex(0xc9a43a)); // guard
    // The blade runs from the guard's right edge at 1.6 to the point at 33; the lighter polygon
    // after it is the edge highlight.
    Lined(w.c, w.P({1.6f, -1.4f, 28, -1.6f, 33, 0.2f, 28, 1.2f, 1.6f, 1.4f}), Hex(0xcfd8e2));
    w.c.Fill(w.P({2, -1.2f, 28, -1.3f, 31.5f, -0.1f, 2, -0.1f}), Hex(0xf4f8fc));
    return w.c;
}

Canvas MeleeStaff() {
    WeaponCanvas w(80, 12);
    Lined(w.c, w.L(-30, 0, 30, 0, 1.4f), Hex(0x3d4452));
    // The same cap and neon core at both ends, 30 pixels either side of the grip.
    for (float x : {-30.0f, 30.0f}) {
        Lined(w.c, w.R(x - 3, -2.2f, x + 3, 2.2f, 1), kGunLight);
        w.c.Fill(w.R(x - 1.5f, -1, x + 1.5f, 1, 0.5f), kNeon);
    }
    Lined(w.c, w.R(-4, -1.8f, 4, 1.8f, 0.8f), Hex(0x6b4a2a));
    return w.c;
}

Canvas FireStaff() {
    WeaponCanvas w(64, 20);
    Lined(w.c, w.L(-16, 0, 22, 0, 1.3f), Hex(0x4a3526));
    Lined(w.c, w.P({20, -4, 24, -2, 24, 2, 20, 4, 22, 0}), kAmber);
    // The glow is painted before the orb so the orb and its highlight stay bright on top of it.
    w.c.Glow(w.ox + 26, w.oy, 7, Hex(0xff8a30), 1.0f);
    Lined(w.c, Circle(w.ox + 26, w.oy, 3), Hex(0xffd070));
    w.c.Fill(Circle(w.ox + 25.3f, w.oy - 0.8f, 1.2f), Hex(0xfff6d8));
    Lined(w.c, w.R(-3, -1.8f, 3, 1.8f, 0.8f), Hex(0xc9a43a));
    return w.c;
}

Canvas Shell() {
    Canvas c(10, 6);
    c.Fill(RoundRect(1, 1.2f, 9, 4.8f, 1), Hex(0xd9a93a));
    c.Fill(Rect(1, 1.2f, 9, 2.2f), Hex(0xffe08a));
    c.Fill(Rect(7.5f, 1, 9, 5), Hex(0x9c7424));
    return c;
}

Canvas Bullet() {
    Canvas c(16, 6);
    c.Fill(Capsule(3, 3, 13, 3, 1.6f), Hex(0xffc864));
    c.Fill(Capsule(8, 3, 13, 3, 0.8f), Hex(0xfff6d8));
    return c;
}

} // namespace

// Each weapon goes to GFX/<name>.png, drawn on its own canvas size with the grip at the centre.
void MakeWeapons(const std::string& root) {
    WritePng(root + "/GFX/rifle.png", Rifle());
    WritePng(root + "/GFX/lancer.png", Lancer());
    WritePng(root + "/GFX/katana.png", Katana());
    WritePng(root + "/GFX/meleestaff.png", MeleeStaff());
    WritePng(root + "/GFX/firestaff.png", FireStaff());
}

void MakeParticles(const std::string& root) {
    MakeDirs(root + "/GFX/particles");
    WritePng(root + "/GFX/particles/bullet.png", Bullet());
    // The splat and smoke use fixed seeds, so every run writes the same pictures.
    WritePng(root + "/GFX/particles/blood.png", BloodSplat(32, 6, 77u));
    WritePng(root + "/GFX/particles/smoke.png", SmokePuff(128, 24, 88u));
    WritePng(root + "/GFX/particles/shell.png", Shell());
}
