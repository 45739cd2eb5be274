#pragma once
// The druid and an enemy facing him on open ground, the enemy's actions and decisions called
// directly, frame by frame, at frame factor 1.
#include <memory>

#include "trundell/characters.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell_fixture.h"

class EnemiesTest : public TrundellTest {
  protected:
    void SetUp() override {
        TrundellTest::SetUp();
        using namespace trundell;
        BladeHit1SFX = MakeTestSound("SFX\\bladehit1.ogg");
        BladeHit2SFX = MakeTestSound("SFX\\bladehit2.ogg");
        FPSfactor = 1;
        druid = trundell::Characters::Create(1000, 700, 0, 0, 30, 150, 1);
    }
    // An enemy of the kind at (x, y) that fights the druid, as a wave brings it.
    std::shared_ptr<trundell::Characters> Enemy(float x, float y, int ai) {
        auto e =
            trundell::Characters::Create(x, y, 1, ai, 30, ai == trundell::AI_THROWER ? 100 : 50, 0);
        e->Enemy = druid;
        e->HasWeapon = 1;
        e->WeaponLength = ai == trundell::AI_RANGED ? 0 : 65;
        return e;
    }
    // A character standing at (x, y): position and main body together.
    static void Place(trundell::Characters& c, float x, float y) {
        c.x = x;
        c.y = y;
        if (c.CollisionObject) {
            c.CollisionObject->x = x;
            c.CollisionObject->y = y;
        }
    }
    // A resting boulder of radius r at (x, y).
    static std::shared_ptr<trundell::Rocks> Boulder(float x, float y, float r = 40) {
        return trundell::Rocks::Create(int(x), int(y), r, 0.7f, r / 90, 1);
    }

    std::shared_ptr<trundell::Characters> druid;
};
