/*
 * Plays the explosion sound placed against the screen centre, shakes the camera by how near the
 * blast lies to that centre, and releases a burst of smoke particles whose count grows with the
 * power.
 */
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/hits.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/particles.h"
#include "platform/random.h"

namespace {

float RndF(double a, double b) {
    return static_cast<float>(Rnd(a, b));
}

void MakeSmoke(int x, int y) {
    const float a = static_cast<float>(FloatToInt(Rnd(0, 360)));
    const float xspeed = CosDeg(a) * RndF(1, 2);
    const float yspeed = SinDeg(a) * RndF(1, 2);
    auto p = TParticles::Create(static_cast<float>(x), static_cast<float>(y), xspeed, yspeed, 2, 0);
    p->size = RndF(0.5, 0.8);
    p->SizeChange = 0.02f;
    p->GravityEffect = -0.07f;
    p->LifeTime = 300;
    p->Rchange = -19;
    p->Gchange = -35;
    p->Bchange = -75;
    p->Achange = -0.03f;
    p->rotation = RndF(-10, 10);
}

} // namespace

int TParticles::Explode(int x, int y, float power) {
    const int cx = ScreenWidth / 2, cy = ScreenHeight / 2;
    const float sx = x - CameraX, sy = y - CameraY;
    PlaySound2(ExplosionSFX, cx, cy, FloatToInt(sx), FloatToInt(sy), 1);
    // The shake falls linearly to zero at 1000 pixels from the centre: a blast at the centre with
    // power 60 gives 1000 / 600 * 60 = 100.
    CameraShake = std::max(0.0f, (1000 - Distance(cx, cy, sx, sy)) / 600 * power);
    // Power 0 gives 16 + 1 = 17 particles, and power 100 gives 36 + 1 = 37; from power 120 up the
    // count stays at 41.
    const int smoke = FloatToInt(std::min(16 + power / 5, 40.0f)) + 1;
    for (int i = 0; i < smoke; i++) MakeSmoke(x, y);
    return 0;
}
