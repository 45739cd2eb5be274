/*
 * Keeps every live particle in ParticleList, which Create appends to and Remove takes from. Each
 * frame, UpdateAll runs Update on each particle. Update sets the drawing state, applies the
 * per-frame changes and gravity, and ends faded, shrunk or expired particles. Fly then moves the
 * particle in sub-steps. There a particle with power can strike fighters through CheckCollision
 * and Damage, and any particle stops at the map's edge or a solid layer-0 cell. Survivors are
 * drawn as a tracer, as a flame source or as an image.
 */
#include "kelmora/fighters/particles.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/hits.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"
#include "platform/random.h"

ObjectList<TParticles> ParticleList;

namespace {

float RndF(double a, double b) {
    return static_cast<float>(Rnd(a, b));
}

// Bridges do not stop particles.
bool SolidAt(float x, float y) {
    return TObjects::GetTile(x, y, 0) != 0;
}

} // namespace

// Example: speed 20 at factor 1 gives ceil(20 / 15) = 2 sub-steps; at factor 3 the frame covers 60
// pixels, giving 4. Speed 0 gives 0, and Fly then leaves the particle where it is.
int ParticleSubSteps(float xspeed, float yspeed, float factor) {
    // Counted from the speed, so a fast frame rate flies every shot as the game always has;
    // raised only when a slow frame would stretch a sub-step past 15 pixels and let a bullet
    // jump over a wall cell.
    const float speed = std::sqrt(xspeed * xspeed + yspeed * yspeed);
    return std::max(FloatToInt(std::ceil(speed / 15)), FloatToInt(std::ceil(speed * factor / 15)));
}

std::shared_ptr<TParticles> TParticles::Create(float x, float y, float xspeed, float yspeed,
                                               Byte image, float pwr) {
    auto p = std::make_shared<TParticles>();
    p->x = x;
    p->y = y;
    p->Xspeed = xspeed;
    p->Yspeed = yspeed;
    p->Image = image;
    p->Power = pwr;
    p->GravityEffect = 1;
    p->BlendMode = ALPHABLEND;
    p->R = p->G = p->B = 255;
    p->A = 1;
    p->size = 1;
    p->LifeTime = 10000;
    ParticleList.AddLast(p);
    return p;
}

void TParticles::UpdateAll() {
    // p holds its own shared pointer, so a particle that removes itself in Update lives until that
    // call returns.
    for (auto p : ParticleList.Each()) p->Update();
    // Restores the neutral state so that drawing after the particles is not tinted, scaled or
    // rotated by the last one.
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
}

void TParticles::Remove() {
    ParticleList.Remove(this);
}

void TParticles::Update() {
    // Counted from the speed before this frame's gravity: a particle at rest stays put for
    // one frame even though it already gains speed.
    const int n = ParticleSubSteps(Xspeed, Yspeed, FPSfactor);
    // Kept for the tracer, which runs from here to where the particle ends the frame.
    const float prevX = x, prevY = y;

    // The particle is drawn with its values from before this frame's changes.
    SetColor(FloatToInt(R), FloatToInt(G), FloatToInt(B));
    SetAlpha(A);
    SetScale(size, size);
    SetRotation(angle);
    SetBlend(BlendMode);

    R += Rchange * FPSfactor;
    G += Gchange * FPSfactor;
    B += Bchange * FPSfactor;
    A += Achange * FPSfactor;
    size += SizeChange * FPSfactor;
    angle += rotation * FPSfactor;
    Yspeed += GRAVITY * GravityEffect * FPSfactor;

    // Tested after the changes: an alpha of 0.01 with Achange -0.01 at factor 1 reaches 0 and is
    // removed unmoved and undrawn.
    if (LifeTime <= 0 || size < 0.05f || A <= 0) {
        Remove();
        return;
    }
    // False means the particle was removed on the way, and it is not drawn.
    if (!Fly(n)) return;

    if (Image == BULLETPARTICLE) {
        DrawTracer(prevX, prevY);
    } else if (Image == FIREPARTICLE) {
        // Flames spawn roughly in proportion to FPSfactor, so the trail's density follows time
        // rather than frame count.
        if (Rnd(0, 1) < FPSfactor) MakeFlame();
    } else if (Image < ParticleImages.size()) {
        DrawImage(ParticleImages[Image], x - CameraX, y - CameraY);
    }
}

bool TParticles::Fly(int n) {
    if (n <= 0) return true;
    // Each sub-step covers an equal share of the frame's travel: speed 20, factor 1 and 2
    // sub-steps give 10 pixels each.
    const float dx = Xspeed / n * FPSfactor, dy = Yspeed / n * FPSfactor;
    for (int i = 0; i < n; i++) {
        x += dx;
        if (x < 0 || x > MapWidth * TILE_SIZE) {
            Remove();
            return false;
        }
        y += dy;
        if (y < 0 || y > MapHeight * TILE_SIZE) {
            Remove();
            return false;
        }
        // Fighters are tested before the wall, so a sub-step that both crosses a bone and ends in
        // a wall counts as a hit.
        if (Power > 0 && HitFighters(dx, dy)) {
            Remove();
            return false;
        }
        if (SolidAt(x, y)) {
            // The explosion and dust appear at the last position outside the wall, not inside the
            // cell.
            const float backX = x - dx, backY = y - dy;
            if (Explosion > 0) Explode(FloatToInt(backX), FloatToInt(backY), Explosion);
            if (Power > 0) MakeWallDust(backX, backY);
            Remove();
            return false;
        }
    }
    return true;
}

namespace {

// Arms and the waist take the hit without knocking the fighter down.
bool StunningPart(int part) {
    return part != LEFTUPPERARM && part != LEFTFOREARM && part != RIGHTUPPERARM &&
           part != RIGHTFOREARM && part != WAIST;
}

} // namespace

bool TParticles::MayHit(const TCharacters& c) const {
    // Without a team the particle may hit any fighter, and a fighter without TempCharacter can
    // always be hit; otherwise only fighters of another team can be hit.
    return !Team || !c.TempCharacter || c.TempCharacter->Team != Team;
}

bool TParticles::HitFighters(float dx, float dy) {
    for (auto c : CharacterList.Each()) {
        // A cheap distance check, against 1.2 times the fighter's width, comes before the bone
        // test.
        if (!MayHit(*c) || Distance(c->x, c->y, x, y) >= 1.2f * c->w) continue;
        const Byte part = CheckCollision(*c, x - dx, y - dy, x, y);
        if (part >= NOBONE) continue;
        PlaySound2(BulletHitSFX[Rand(0, 2)], ScreenWidth / 2, ScreenHeight / 2,
                   FloatToInt(x - CameraX), FloatToInt(y - CameraY), 1);
        // Knock-back: Xspeed 20 with Power 25 shifts the bone's point by 10 pixels.
        c->BodyPartX[part] += Xspeed * Power / 50;
        c->BodyPartY[part] += Yspeed * Power / 50;
        // The travel direction of the shot, from which Bleed sprays the blood back toward its
        // source.
        Damage(*c, Power, GetAngle(0, 0, Xspeed, Yspeed));
        if (StunningPart(part)) c->Stun = 60;
        if (Explosion > 0) Explode(FloatToInt(x), FloatToInt(y), Explosion);
        // Only the first fighter found is hit on a sub-step.
        return true;
    }
    return false;
}

void TParticles::MakeWallDust(float px, float py) const {
    const int count = Rand(10, 15) + 1;
    for (int i = 0; i < count; i++) {
        // Dust is slow, grey, fading and growing, has no gravity and has Power 0, so it harms no
        // one.
        const float speed = RndF(0.1, 0.5);
        const float direction = RndF(0, 360);
        auto p = Create(px, py, CosDeg(direction) * speed, SinDeg(direction) * speed, 2, 0);
        p->R = p->G = p->B = RndF(120, 180);
        p->A = RndF(0.5, 0.8);
        p->Achange = -0.01f;
        p->size = RndF(0.08, 0.12);
        p->SizeChange = 0.005f;
        p->rotation = RndF(-8, 8);
        p->GravityEffect = 0;
    }
}

void TParticles::MakeFlame() const {
    const float xspeed = RndF(-0.5, 0.5);
    const float yspeed = RndF(-0.5, 0.5);
    auto p = Create(x, y, xspeed, yspeed, 2, 0);
    // Starting from white, blue is gone after about 5 frame units, green after about 11 and red
    // after about 21, so the flame turns yellow, orange and then red. The alpha, falling 0.04 per
    // unit from 0.8 to 1, ends it after 20 to 25 units.
    p->Rchange = -12;
    p->Gchange = -24;
    p->Bchange = -48;
    p->Achange = -0.04f;
    p->A = RndF(0.8, 1);
    p->GravityEffect = 0;
    p->size = RndF(0.2, 0.4);
}

void TParticles::DrawTracer(float prevX, float prevY) const {
    const float d = Distance(x, y, prevX, prevY);
    const float a = GetAngle(x, y, prevX, prevY);
    const float sx = x - CameraX, sy = y - CameraY;
    // Five pieces of d / 5 each run from the bullet back toward its previous position; with d = 20
    // they are 4 pixels long, and their alpha falls from 1 to 0.2.
    const float stepX = CosDeg(a) * d / 5, stepY = SinDeg(a) * d / 5;
    SetColor(255, 200, 100);
    for (int i = 0; i < 5; i++) {
        SetAlpha(1 - 0.2f * i);
        DrawLine(sx + stepX * i, sy + stepY * i, sx + stepX * (i + 1), sy + stepY * (i + 1));
    }
    SetAlpha(0.2f);
    // A faint line over the whole frame's travel goes under the fading pieces.
    DrawLine(prevX - CameraX, prevY - CameraY, sx, sy);
}
