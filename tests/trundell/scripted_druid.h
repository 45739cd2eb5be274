#pragma once
// A player for whole levels: before each frame it answers the open popup the way a player
// would (the tutorial's texts with OK, the end popups with "Main Menu") and plays the druid
// with injected mouse and keys: it charges fireballs at the nearest living enemy and lets them
// go once charged, walks toward an enemy off the screen and away from one at hand, rises to shoot
// over a hill, raises the force field against arrows and boulders, conjures the boulder the
// tutorial asks for and walks to the restoration stone when the tutorial sends him there.
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/popups.h"
#include "common/program_globals.h"
#include "platform/input.h"
#include "trundell/characters.h"
#include "trundell/globals.h"
#include "trundell/level_script.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"

class ScriptedDruid {
  public:
    // Injects this frame's input; the next frame's snapshot sees it.
    void Act() {
        using namespace trundell;
        ReleaseKeys();
        if (!PopUpList.Empty()) {
            AnswerPopup();
            return;
        }
        auto druid = FindPlayer();
        if (!druid || druid->Anim == ANIM_DEAD || !druid->CollisionObject) return;
        if (LevelState == 3 && Level == 0) Tap(KEY_R); // the tutorial asks for a boulder
        if (LevelState == 8 && Level == 0) WalkToStone(*druid);
        if (Incoming(*druid)) InjectKey(KEY_S, true);
        auto target = NearestEnemy(*druid);
        if (!target) {
            if (leftDown_) Left(false);
            return;
        }
        const float sx = target->x - CameraX, sy = target->y - CameraY;
        InjectMouseMove(std::clamp(int(sx), 0, ScreenWidth - 1),
                        std::clamp(int(sy), 0, ScreenHeight - 1));
        const bool onScreen = sx > 0 && sx < ScreenWidth && sy > 0 && sy < ScreenHeight;
        const float d = std::hypot(target->x - druid->x, target->y - druid->y);
        // Off the screen: go and find it. Close by: step back out of the sword's reach.
        const bool left = target->x < druid->x;
        if (!onScreen && !Bumping(*druid)) InjectKey(left ? KEY_A : KEY_D, true);
        if (d < 160) InjectKey(left ? KEY_D : KEY_A, true);
        if (!leftDown_ && onScreen) Left(true);
        // Let go once charged, unless its blast would reach the druid himself: the target is
        // too close, or the fireball would start against the ground (then rise first).
        const bool clear = LaunchClear(*druid, target->x, target->y);
        if (!clear && d >= 160 && !UnderAStone(*druid)) InjectKey(KEY_W, true);
        if (leftDown_ && druid->AnimState >= 55 && d > 120 && clear) Left(false);
    }

    // The screen point of answer (1 to 5) of the first listed popup.
    static std::pair<int, int> AnswerPoint(int answer) {
        const auto p = PopUpList.First();
        const int n = p->AnswerCount();
        return {p->x + p->width / 2, p->y + p->height - (n - answer + 2) * 25 + 10};
    }

  private:
    // The first answer: pressed over its button in one frame, released in the next.
    void AnswerPopup() {
        const auto [x, y] = AnswerPoint(1);
        InjectMouseMove(x, y);
        Left(!leftDown_);
    }
    void Left(bool down) {
        InjectMouseButton(MOUSE_LEFT, down);
        leftDown_ = down;
    }
    void Tap(int key) {
        InjectKey(key, true);
        InjectKey(key, false);
    }
    void ReleaseKeys() {
        for (int key : {KEY_A, KEY_D, KEY_S, KEY_W}) InjectKey(key, false);
    }
    // Pressing against the stone's hovering boulder hurts: he stops walking into it.
    static bool Bumping(const trundell::Characters& druid) {
        for (auto s : trundell::StandList.Each()) {
            if (!s->rock || !s->rock->CollisionObject) continue;
            const auto& b = *s->rock->CollisionObject;
            if (std::hypot(b.x - druid.x, b.y - druid.y) < b.size + 60) return true;
        }
        return false;
    }
    // Rising there would press him against the stone's hovering boulder.
    static bool UnderAStone(const trundell::Characters& druid) {
        for (auto s : trundell::StandList.Each())
            if (std::fabs(float(s->x) - druid.x) < 300) return true;
        return false;
    }
    // Whether a fireball aimed at (tx, ty) starts clear of the ground.
    static bool LaunchClear(const trundell::Characters& druid, float tx, float ty) {
        using namespace trundell;
        const auto& body = *druid.CollisionObject;
        const float a = std::atan2(ty - body.y, tx - body.x);
        const float px = body.x + std::cos(a) * 40, py = body.y + std::sin(a) * 40;
        for (auto g : GroundList.Each()) {
            const auto& l = *g->CollisionObject;
            if (CircleToLineSegIsect(px, py, 30, l.x, l.y, l.x2, l.y2)[0] != 0) return false;
        }
        return true;
    }
    // An arrow or a boulder flying at the druid: not his own fireballs.
    static bool Incoming(const trundell::Characters& druid) {
        using namespace trundell;
        for (auto r : RockList.Each()) {
            const auto& b = r->CollisionObject;
            if (!b || r->image == 4 || r->ControllingCharacter) continue;
            const float dx = druid.x - b->x, dy = druid.y - b->y;
            const float d = std::hypot(dx, dy);
            if (d < 250 && (b->xspeed * dx + b->yspeed * dy) > 3 * d) return true;
        }
        return false;
    }
    static void WalkToStone(const trundell::Characters& druid) {
        using namespace trundell;
        if (StandList.Empty()) return;
        const auto stone = StandList.First();
        InjectKey(float(stone->x) < druid.x ? KEY_A : KEY_D, true);
    }
    static std::shared_ptr<trundell::Characters> NearestEnemy(const trundell::Characters& druid) {
        using namespace trundell;
        std::shared_ptr<Characters> best;
        for (auto c : CharacterList.Each()) {
            if (c->PlayerControlled || c->Anim == ANIM_DEAD) continue;
            if (!best || std::fabs(c->x - druid.x) < std::fabs(best->x - druid.x)) best = c;
        }
        return best;
    }

    bool leftDown_ = false;
};
