#pragma once
// A Trundell level for the druid, his enemies, rocks and stones without a window: the world
// fixture plus every sound these play, blank images for every sprite, no input held and the
// pointer at the screen's top-left corner.
#include <memory>

#include "common/program_globals.h"
#include "platform/input.h"
#include "platform/sound_recording.h"
#include "trundell/characters.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "world_bodies_fixture.h"

class TrundellCharactersTest : public TrundellWorldTest {
  protected:
    void SetUp() override {
        TrundellWorldTest::SetUp();
        ResetInput();
        using namespace trundell;
        BreakRockSFX = MakeTestSound("breakrock");
        ExplosionSFX = MakeTestSound("explosion");
        FireballSFX = MakeTestSound("fireball");
        SwooshSFX = MakeTestSound("swoosh");
        for (int i = 0; i < 3; ++i) DeathSFX[i] = MakeTestSound("death" + std::to_string(i + 1));
        for (auto& set : CharacterIMG)
            for (auto& part : set)
                for (auto& image : part) image = CreateImage(8, 8);
        for (auto& weapon : WeaponIMG)
            for (auto& image : weapon) image = CreateImage(8, 8);
    }
    void TearDown() override {
        ResetInput();
        TrundellWorldTest::TearDown();
    }

    // The druid as the level places him (mass 200), hovering: his body feels no gravity.
    static std::shared_ptr<trundell::Characters> FloatingDruid(float x, float y) {
        auto druid = trundell::Characters::Create(x, y, 0, 0, 30, 150, 1);
        druid->CollisionObject->mass = 200;
        druid->CollisionObject->Gravity = 0;
        return druid;
    }

    // A level line of ground under everything, from x 0 to 8000.
    static std::shared_ptr<trundell::CollisionObjects> Floor(float y, float bounce = 0.5f) {
        auto line = trundell::CollisionObjects::Create(0, y, trundell::LINE, 1, 1, bounce);
        line->x2 = 8000;
        line->y2 = y;
        return line;
    }

    // How often a sound has been played so far.
    static int Plays(const std::string& name) {
        int n = 0;
        for (const auto& p : PlayedSounds()) n += p == name;
        return n;
    }
};
