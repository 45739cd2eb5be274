#include "trundell/stones.h"

#include <algorithm>

#include "common/geometry.h"
#include "common/positional_sound.h"
#include "common/program_globals.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "trundell/characters.h"
#include "trundell/druid.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"

namespace trundell {

int Stand::Create(int x, int y) {
    auto stone = std::make_shared<Stand>();
    StandList.AddLast(stone);
    stone->x = x;
    stone->y = y;
    stone->Mana = 100;
    stone->rock = Rocks::Create(x, y - 200, 60, 1, 1, 7);
    return 0;
}

// A constant pull toward the hover point 100 pixels over the base, a brake that takes half of
// its speed a frame, and a slow idle spin; it never wears.
void Stand::HoldBoulder(CollisionObjects& b) const {
    const float f = FPSfactor;
    const float hx = static_cast<float>(x), hy = static_cast<float>(y - 100);
    b.AddForce(3000 * f, GetAngle(b.x, b.y, hx, hy));
    b.AddForce(Distance(0, 0, b.xspeed, b.yspeed) * 300 * f, GetAngle(b.xspeed, b.yspeed, 0, 0));
    b.rotation = CurveValue(1, b.rotation, 50);
    rock->health = 1;
}

void Stand::Draw() const {
    const float sx = static_cast<float>(x) - CameraX, sy = static_cast<float>(y) - CameraY;
    DrawImage(StandIMG, sx, sy);
    SetColor(100, 100, 0);
    DrawRect(sx - 102, sy - 202, 204, 24);
    SetColor(150, 150, 255);
    DrawRect(sx - 100, sy - 200, Mana * 2, 20);
}

std::shared_ptr<Characters> Stand::DruidInReach() const {
    for (auto c : CharacterList.Each()) {
        if (!c->PlayerControlled || c->Anim == ANIM_DEAD) continue;
        if (Distance(c->x, c->y, static_cast<float>(x), static_cast<float>(y - 100)) >= 200)
            continue;
        if (c->Mana < 99) return c;
    }
    return nullptr;
}

void Stand::Serve(Characters& druid, CollisionObjects* boulder) {
    const float f = FPSfactor;
    if (!chn || !ChannelPlaying(chn))
        chn = PlaySound2(SwooshSFX, ScreenWidth / 2, ScreenHeight / 2,
                         FloatToInt(static_cast<float>(x) - CameraX),
                         FloatToInt(static_cast<float>(y - 100) - CameraY), 1);
    MagicGlow(x, y - 100, static_cast<float>(Rnd(2, 2.5)), 130, 15, 0.1f);
    Mana = std::max(Mana - f / 3, 0.0f);
    druid.Mana = std::min(druid.Mana + f / 3, 100.0f);
    if (boulder) boulder->rotation = CurveValue(10, boulder->rotation, 5);
}

void Stand::Update() {
    // The boulder can lose its body while the stone stands: the druid may steer it off the map,
    // a troll may carry it away.
    CollisionObjects* boulder = rock ? rock->CollisionObject.get() : nullptr;
    if (boulder) HoldBoulder(*boulder);
    Mana = std::min(Mana + FPSfactor / 20, 100.0f);
    Draw();
    if (Mana <= 1) return;
    if (auto druid = DruidInReach()) Serve(*druid, boulder);
}

void Stand::Remove() {
    StandList.Remove(this);
    if (rock) rock->Remove();
}

} // namespace trundell
