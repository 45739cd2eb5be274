/*
 * Each rock pairs a RockList entry with a circle body. Update takes the body's position, draws the
 * rock, adds a trail for image 4 and runs the physics. It then reacts to LastCollisionEnergy: the
 * hit wears the rock by its softness, and an explosive or disappearing rock acts on characters and
 * goes. A worn-out rock breaks into new smaller rocks, and tiny, light or out-of-map rocks are
 * removed.
 */
#include "trundell/rocks.h"

#include <algorithm>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "trundell/characters.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"

namespace trundell {

std::shared_ptr<Rocks> Rocks::Create(int x, int y, float size, float hardness, float ImageSize,
                                     int image) {
    auto rock = std::make_shared<Rocks>();
    RockList.AddLast(rock);
    rock->x = static_cast<float>(x);
    rock->y = static_cast<float>(y);
    rock->image = ToByte(image);
    rock->image2 = ToByte(image + 1);
    rock->ImageSize = ImageSize;
    rock->hardness = hardness;
    rock->health = 1;
    rock->CollisionObject =
        CollisionObjects::Create(rock->x, rock->y, CIRCLE, size, size * 10, 0.8f);
    return rock;
}

void Rocks::Remove() {
    // The level teardown removes every rock and then every stone, which removes its boulder
    // again: the second call finds no body and no listing.
    if (CollisionObject) CollisionObject->Remove();
    CollisionObject.reset();
    RockList.Remove(this);
}

namespace {

void PlayRockSound(const Sound& sound, float x, float y, float volume) {
    PlaySound2(sound, ScreenWidth / 2, ScreenHeight / 2, FloatToInt(x - CameraX),
               FloatToInt(y - CameraY), volume);
}

// A push of a random strength in a random direction; the direction is drawn first.
void PushRandomly(CollisionObjects& body, int least, int most) {
    const int angle = Rand(1, 360);
    body.AddForce(static_cast<float>(Rand(least, most)), static_cast<float>(angle));
}

bool OutsideMap(const CollisionObjects& body) {
    return body.x < 0 || body.x > static_cast<float>(MapWidth) || body.y < -5000 ||
           body.y > static_cast<float>(MapHeight);
}

} // namespace

void Rocks::Draw() const {
    SetColor(255, 255, 255);
    SetRotation(CollisionObject->angle);
    SetScale(ImageSize, ImageSize);
    DrawImage(ObjectIMG[image], x - CameraX, y - CameraY);
    if (health < 0.8f) {
        // The cracks show more as the rock wears.
        SetAlpha(1 - health);
        DrawImage(ObjectIMG[image2], x - CameraX, y - CameraY);
        SetAlpha(1);
    }
}

void Rocks::MakeFireballTrail() const {
    const float f = FPSfactor;
    // A chance of f per frame: at factor 0.5 about every other frame, at 1 or more every frame.
    // The trail's density over time stays even.
    if (Rnd(0, 1) < f) {
        auto smoke = Particles::Create(FloatToInt(x), FloatToInt(y), 6, 0.2f, -0.05f, 200);
        smoke->R = smoke->G = smoke->B = 100;
        smoke->Achange = -0.01f;
        smoke->SizeChange = 0.01f;
        PushRandomly(*smoke->CollisionObject, 5, 10);
        smoke->CollisionObject->rotation = static_cast<float>(Rnd(-5, 5));
    }
    if (Rnd(0, 1) < f) {
        auto flame = Particles::Create(FloatToInt(x), FloatToInt(y), 6, 0.5f, 0.3f, 20);
        PushRandomly(*flame->CollisionObject, 2, 5);
        // The flame starts white. Blue is gone after about 5 frames, green after 11 and red after
        // 21, so it goes through yellow and orange toward red within its 20-frame life.
        flame->Rchange = -12;
        flame->Gchange = -24;
        flame->Bchange = -48;
        flame->CollisionObject->angle = static_cast<float>(Rand(1, 360));
        flame->Achange = -0.04f;
        // Overrides the 0.3 given to Create, so the flame drifts on its push alone.
        flame->CollisionObject->Gravity = 0;
    }
}

void Rocks::Blast() const {
    PlayRockSound(ExplosionSFX, x, y, 1);
    // Radius 50 gives 13, so 14 puffs; from radius 120 up, 21 puffs.
    const int last = FloatToInt(std::min(8 + CollisionObject->size / 10, 20.0f));
    for (int i = 0; i <= last; i++) {
        auto puff = Particles::Create(FloatToInt(x), FloatToInt(y), 6,
                                      static_cast<float>(Rnd(0.6, 1)), 0.3f, 30);
        PushRandomly(*puff->CollisionObject, 40, 80);
        puff->Rchange = -19;
        puff->Gchange = -35;
        puff->Bchange = -75;
        puff->Achange = -0.04f;
        puff->CollisionObject->rotation = static_cast<float>(Rnd(-10, 10));
    }
}

// A blast throws and hurts the characters within reach; a disappearing rock hurts the one it
// touches. Only the druid can be hurt by a rock that ignores enemies (an archer's arrow).
void Rocks::HurtCharacters() const {
    const CollisionObjects& body = *CollisionObject;
    for (auto c : CharacterList.Each()) {
        if (c->Anim == ANIM_DEAD || !c->CollisionObject) continue;
        // Non-player characters are skipped when this rock ignores enemies.
        if (!c->PlayerControlled && body.IgnoreEnemyCollisions != 0) continue;
        CollisionObjects& cb = *c->CollisionObject;
        const float d = Distance(c->x, c->y, x, y);
        // Twice the summed radii. Rock 20 and character 15 give 70; at a distance of 30 the
        // character is pushed away with force 2000 and loses 20 health.
        const int reach = FloatToInt((body.size + cb.size) * 2);
        if (Explosive && d < static_cast<float>(reach)) {
            cb.AddForce((static_cast<float>(reach) - d) * 50, GetAngle(x, y, c->x, c->y));
            c->Health -= (static_cast<float>(reach) - d) / 2;
        }
        // The same reach as the blast, but here a distance of exactly 70 still counts.
        if (Disappear && d / 2 <= body.size + cb.size) c->Health -= static_cast<float>(Damage);
    }
}

void Rocks::Impact() {
    // Energy 50 at hardness 0.6 takes 50 / 100 * 0.4 = 0.2 health.
    health -= CollisionObject->LastCollisionEnergy / 100 * (1 - hardness);
}

void Rocks::Break() {
    const float size = CollisionObject->size;
    PlayRockSound(BreakRockSFX, x, y, std::min(size / 100, 0.6f));
    // A rock of radius 15 or less breaks into nothing.
    if (size <= 15) return;
    // Radius 60 divided by 10 to 15 gives 4 to 6 fragments.
    const int n = FloatToInt(size / static_cast<float>(Rand(10, 15)));
    for (int i = 0; i < n; i++) {
        // Each fragment is 1.5 to 1.8 times an even share, capped at 0.6 of the radius. Radius 60
        // with 4 fragments gives 22.5 to 27. Fragments start down and to the right of the centre,
        // by 1 up to the radius.
        const float s =
            std::min(size / static_cast<float>(n) * static_cast<float>(Rnd(1.5, 1.8)), size * 0.6f);
        const int dy = Rand(1, FloatToInt(size));
        const int dx = Rand(1, FloatToInt(size));
        auto fragment =
            Create(FloatToInt(x + static_cast<float>(dx)), FloatToInt(y + static_cast<float>(dy)),
                   s, hardness, BoulderImageSize(s), 1);
        const int a = Rand(1, 360);
        CollisionObjects& fb = *fragment->CollisionObject;
        fb.xspeed = CosDeg(static_cast<float>(a)) * static_cast<float>(Rand(8, 9));
        fb.yspeed = SinDeg(static_cast<float>(a)) * static_cast<float>(Rand(8, 9));
    }
}

void Rocks::Update() {
    // A removed rock has no body and does nothing more.
    if (!CollisionObject) return;
    CollisionObjects& body = *CollisionObject;
    x = body.x;
    y = body.y;
    // Turns the rock to face its direction of travel.
    if (SpeedAngle) body.angle = GetAngle(0, 0, body.xspeed, body.yspeed);
    Draw();
    if (image == 4) MakeFireballTrail();
    // Resets the drawing state that Draw and the trail leave behind.
    SetScale(1, 1);
    SetRotation(0);
    SetColor(255, 255, 255);
    body.Update();

    // Any impact above 0.2 wears the rock. An explosive or disappearing rock ends at its first
    // such impact, whatever its health.
    if (body.LastCollisionEnergy > 0.2f) {
        Impact();
        if (Explosive || Disappear) {
            if (Explosive) Blast();
            HurtCharacters();
            Remove();
            return;
        }
    }
    if (health <= 0) {
        Break();
        Remove();
        return;
    }
    // Radius or mass below 5 is removed without a sound or any fragments.
    if (body.size < 5 || body.mass < 5 || OutsideMap(body)) Remove();
}

} // namespace trundell
