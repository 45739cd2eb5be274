#include "kelmora/campaign/title_art.h"

#include <algorithm>

#include "common/covers.h"
#include "common/geometry.h"
#include "common/pixel_finding.h"
#include "common/program_globals.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/world/assets.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace {

// How far along its 1000-pixel path each ship starts.
constexpr int ShipOffsets[4] = {0, 100, 500, 800};

// A smoke puff behind the ship at (x, y), fading toward a dark violet.
void MakeExhaust(int x, int y) {
    // Locals keep the order of the random draws.
    float xspeed = static_cast<float>(Rnd(0.4, 0.6));
    float yspeed = static_cast<float>(Rnd(-0.1, 0.15));
    auto p = TParticles::Create(static_cast<float>(x), static_cast<float>(y), xspeed, yspeed, 2, 0);
    p->Rchange = -7;
    p->Gchange = -8;
    p->Bchange = -4;
    p->Achange = -0.05f;
    p->A = static_cast<float>(Rnd(0.8, 1));
    p->GravityEffect = 0;
    p->size = static_cast<float>(Rnd(0.05, 0.08));
}

void DrawShips(float sway) {
    SetScale(0.5f, 0.5f);
    for (int k = 0; k < 4; k++) {
        const int offset = ShipOffsets[k];
        float phase = FMod(static_cast<float>(Millisecs()) / 200 + offset, 1000.0f);
        int x = static_cast<int>(1400 - phase + sway * 0.5f);
        int y = static_cast<int>(400 + phase / 10 + offset / 10.0f);
        DrawImage(MenuShip1, static_cast<float>(x), static_cast<float>(y));
        if (x > 100 && x < ScreenWidth + 50) MakeExhaust(x, y);
    }
    SetScale(1, 1);
}

} // namespace

float MenuSway() {
    float degrees = FMod(static_cast<float>(Millisecs()) / 800, 360.0f);
    return (SinDeg(degrees) + 1) * -50;
}

void UpdateMenuLight(int k, float sway) {
    int& timer = MenuLightTimer[k];
    if (timer > 0) {
        float flicker = static_cast<float>(Rnd(-0.1, 0.1));
        SetAlpha(std::min(static_cast<float>(timer) / 180 + flicker, 1.0f));
        DrawImage(MenuLight[k], sway, 0);
        timer = static_cast<int>(static_cast<float>(timer) - FPSfactor);
    } else if (Rand(1, 800) == 1) {
        timer = 200;
    }
    SetAlpha(1);
}

namespace {

// The runs of the layers' texels that the covers use: the middle and front layers' opaque ones
// and the front layer's clear ones.
PixelFinding<BandSpans> middleOpaque, frontOpaque, frontClear;

const BandSpans& RunsOf(PixelFinding<BandSpans>& runs, const Image& image, uint8_t alpha) {
    return runs.Of(image, [alpha](const Image& i) { return AlphaRuns(i, alpha); });
}

} // namespace

void DrawTitleArt() {
    const float sway = MenuSway();
    const float nearSway = sway * 0.2f;
    // The front layer is drawn after the particles, which leave alpha blending at full alpha,
    // unscaled and unturned: where its texels are opaque nothing under it shows, and where they
    // are clear it adds nothing.
    const bool front = HiddenDrawsSkipped() && HandleAtCorner(Menu2);
    BandSpans underFront, clearOfFront;
    if (front) AddCover(RunsOf(frontOpaque, Menu2, 255), sway, underFront);
    BandSpans underBoth = underFront;
    // The back and middle layers are drawn in the state the last frame left.
    if (StateCovers(Menu1)) AddCover(RunsOf(middleOpaque, Menu1, 255), nearSway, underBoth);
    DrawImageOutside(Menu0, 0, 0, underBoth);
    DrawImageOutside(Menu1, nearSway, 0, underFront);
    TParticles::UpdateAll();
    DrawShips(sway);
    if (front && StateSeesThrough(Menu2))
        AddCover(RunsOf(frontClear, Menu2, 0), sway, clearOfFront);
    DrawImageOutside(Menu2, sway, 0, clearOfFront);
    for (int k = 0; k < 4; k++) UpdateMenuLight(k, sway);
}

void ResetTitleArt() {
    middleOpaque.Forget();
    frontOpaque.Forget();
    frontClear.Forget();
}
