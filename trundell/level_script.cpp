/*
 * Runs one frame of the current level as a state machine over the shared LevelState and
 * LevelTimer. UpdateLevel finds the player and then steps either the tutorial's switch of timed
 * texts and checks (level 0) or the numbered level's waves, where odd states spawn a wave from the
 * level's record and even states wait for it. CheckEnd then turns a dead player into state 66 and
 * shows the failed popup for 66 or the completed popup for 77. State 0 builds the terrain from a
 * seed before any other state runs. Each state that leaves on time resets LevelTimer to 0.
 */
#include "trundell/level_script.h"

#include <algorithm>
#include <string>

#include "common/program_globals.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "trundell/characters.h"
#include "trundell/levels.h"
#include "trundell/physics_bodies.h"
#include "trundell/popups.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"

namespace trundell {

std::shared_ptr<Characters> FindPlayer() {
    for (auto c : CharacterList.Each())
        if (c->PlayerControlled) return c;
    return nullptr;
}

bool AnyLivingEnemy() {
    for (auto c : CharacterList.Each())
        if (!c->PlayerControlled && c->Anim != ANIM_DEAD) return true;
    return false;
}

namespace {

// One counting step: the timer stands still while a popup freezes the world.
void CountStep() {
    // Adds FPSfactor once per call and converts back through FloatToInt; every limit below is
    // compared in these units.
    LevelTimer = FloatToInt(static_cast<float>(LevelTimer) + FPSfactor);
}

void Say(const std::string& text) {
    OpenPopup(text, {"OK"}, POPUP_TEXT);
}

void ManaUp(Characters* player) {
    // Only raises Mana, never lowers it: 20 becomes 50, 80 stays 80.
    if (player) player->Mana = std::max(player->Mana, 50.0f);
}

std::shared_ptr<Characters> PlaceDruid() {
    return Characters::Create(1000, 300, 0, 0, 30, 150, 1);
}

bool NearAStone(const Characters& player) {
    for (auto s : StandList.Each())
        if (Distance(player.x, player.y, static_cast<float>(s->x), static_cast<float>(s->y)) < 200)
            return true;
    return false;
}

std::shared_ptr<Characters> Goblin(float x, float y, int ai, int health,
                                   const std::shared_ptr<Characters>& player) {
    auto g = Characters::Create(x, y, 1, ai, 30, health, 0);
    // Every goblin targets the player passed in, which is null before a druid exists.
    g->Enemy = player;
    g->HasWeapon = 1;
    return g;
}

// A timed tutorial state: count, and past the limit show the text and go on.
void TimedText(int limit, const std::string& text, Characters* player) {
    CountStep();
    // The limit must be exceeded, not just reached, so the text shows on the first step past it.
    if (LevelTimer <= limit) return;
    Say(text);
    LevelTimer = 0;
    ManaUp(player);
    // The increment chains the timed cases: 1 goes to 2 and 2 to 3, which waits for R, and 4
    // through 6 step one after another.
    LevelState++;
}

void TutorialEnemies(const std::shared_ptr<Characters>& player) {
    for (float x : {30.0f, 80.0f}) {
        auto g = Goblin(x, 200, AI_MELEE, 50, player);
        g->WeaponLength = 65;
        g->AItype = AI_MELEE;
        g->image = 1;
    }
}

void RunTutorial(const std::shared_ptr<Characters>& player) {
    Characters* p = player.get();
    switch (LevelState) {
    case 0:
        Say("Welcome to the tutorial level of Trundell.");
        PlaceDruid();
        // A fixed seed makes the tutorial's terrain the same on every run.
        SeedRnd(633);
        GenerateMap(MapWidth, HillHeight);
        LevelState = 1;
        break;
    case 1:
        TimedText(300, "Use A and D -keys to move around. You can also levitate using the W-key.",
                  p);
        break;
    case 2:
        TimedText(500, "Press R to create boulders.", p);
        break;
    case 3:
        if (KeyHitR) LevelState = 4;
        break;
    case 4:
        TimedText(900,
                  "Place the cursor next to the boulder and move it around by holding down the "
                  "second mouse button.",
                  p);
        break;
    case 5:
        TimedText(500,
                  "You can generate a force field that protects you from boulders, arrows and "
                  "other projectiles by holding the S-key.",
                  p);
        break;
    case 6:
        TimedText(500, "Use the first mouse button to shoot balls of fire.", p);
        break;
    case 7:
        CountStep();
        if (LevelTimer <= 500) break;
        Say("The blue bar in the upper left corner shows the amount of Magic Points you have "
            "left. Once you run out of Magic Points, you can't use any of your magical powers.");
        // Both texts open in the same frame, one after the other.
        Say("Magic Points slowly regenerate, but when you need a fast recharge, you should look "
            "for a Restoration Stone. Restoration Stone is a big, glowing boulder that restores "
            "your Magic Points.");
        LevelTimer = 0;
        LevelState = 8;
        break;
    case 8:
        // Stays in state 8 while there is no player.
        if (p && NearAStone(*p)) LevelState = 9;
        break;
    case 9:
        CountStep();
        if (LevelTimer <= 500) break;
        Say("Okay, now you've learned the controls. Time for some enemies! Kill them by shooting "
            "them with fire balls or throwing boulders on them.");
        LevelTimer = 0;
        TutorialEnemies(player);
        LevelState = 10;
        break;
    case 10:
        if (AnyLivingEnemy()) break;
        LevelTimer = 0;
        LevelState = 11;
        break;
    case 11:
        CountStep();
        // State 77 is left for CheckEnd, which shows the completed popup.
        if (LevelTimer > 300) LevelState = 77;
        break;
    default:
        break;
    }
}

void SetUpWaveLevel(const LevelTemplates& record, std::shared_ptr<Characters>& player) {
    player = PlaceDruid();
    player->CollisionObject->mass = 200;
    SeedRnd(record.Seed);
    GenerateMap(MapWidth, HillHeight);
    SetClsColor(record.skyR, record.skyG, record.skyB);
    LevelState = 1;
}

// The i-th of c members comes on the left while i <= c div 2; y is drawn before x.
void SpawnKind(int count, int ai, const std::shared_ptr<Characters>& player) {
    for (int i = 1; i <= count; i++) {
        const float y = static_cast<float>(Rand(200, 300));
        // For count 5, count / 2 is 2, so i = 1 and 2 come on the left and i = 3 to 5 on the
        // right; a count below 1 spawns nothing.
        const float x =
            static_cast<float>(i <= count / 2 ? Rand(40, 100) : MapWidth - Rand(40, 100));
        if (ai == AI_MELEE) {
            auto g = Goblin(x, y, ai, 50, player);
            g->WeaponLength = 65;
            g->image = 1;
        } else if (ai == AI_RANGED) {
            auto g = Goblin(x, y, ai, 50, player);
            g->image = 1;
            g->WeaponImage = 1;
        } else {
            // The troll's body; its head keeps the goblin's image set.
            auto t = Goblin(x, y, ai, 100, player);
            t->WeaponLength = 65;
            t->image = 2;
        }
    }
}

void SpawnWave(const LevelTemplates& record, const std::shared_ptr<Characters>& player) {
    // The odd state indexes the record: state 1 spawns Melee[1], Ranged[1] and Thrower[1], then
    // moves to waiting state 2.
    const int s = LevelState;
    SpawnKind(record.Melee[s], AI_MELEE, player);
    SpawnKind(record.Ranged[s], AI_RANGED, player);
    SpawnKind(record.Thrower[s], AI_THROWER, player);
    LevelState = s + 1;
}

// The timer and a clear field may both advance the state in one frame.
void WaitForWave(const LevelTemplates& record) {
    CountStep();
    const bool enemies = AnyLivingEnemy();
    const int timer = record.Timer[LevelState];
    // A Timer of 0 never fires. With Timer[2] = 600 and enemies still alive, state 2 moves to 3
    // once the timer passes 600, and 3 spawns the next wave.
    if (timer > 0 && LevelTimer > timer) {
        LevelState++;
        LevelTimer = 0;
    }
    if (enemies) return;
    // FinalLevel is compared after any timer step, so a cleared field wins only in the state
    // reached by that point.
    if (record.FinalLevel == LevelState) {
        LevelState = 77;
    } else {
        LevelState++;
        LevelTimer = 0;
    }
}

void RunWaves(std::shared_ptr<Characters>& player) {
    // States from 10 upward, including 66 and 77, do nothing here, so the record's arrays are
    // never read at index 10 or above.
    if (LevelState >= 10) return;
    // UpdateLevel has already checked LevelExists, so the entry for a numbered level is non-null.
    const LevelTemplates& record = *Levels[Level];
    if (LevelState == 0)
        SetUpWaveLevel(record, player);
    else if (LevelState % 2 == 1)
        SpawnWave(record, player);
    else
        WaitForWave(record);
}

void CheckEnd(const std::shared_ptr<Characters>& player, int stateBefore) {
    // A dead player overrides a 77 reached in the same frame.
    if (player && player->Anim == ANIM_DEAD) LevelState = 66;
    if (LevelState == 66) {
        OpenPopup("Level failed", {"Main Menu"}, POPUP_FAILED);
    } else if (LevelState == 77) {
        // The popup may outlive the level (behind the pause, into the menu): it credits this
        // level, not whichever one is chosen next.
        if (stateBefore != 77) CompletedLevel = Level;
        OpenPopup("Level completed!", {"Main Menu"}, POPUP_COMPLETED);
    }
}

} // namespace

void UpdateLevel() {
    // A level number without a record has nothing to play; the menu does not offer it.
    if (!LevelExists(Level)) return;
    auto player = FindPlayer();
    // Taken before the step, so CheckEnd records CompletedLevel only in the frame that first
    // enters 77.
    const int stateBefore = LevelState;
    if (Level == 0)
        RunTutorial(player);
    else
        RunWaves(player);
    CheckEnd(player, stateBefore);
}

} // namespace trundell
