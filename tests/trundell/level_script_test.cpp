/*
 * Tests of the level script, which UpdateLevel runs one frame at a time. They cover the set-up
 * frame that seeds the terrain and places the druid, and the waves and timed waits read from a
 * record's Melee, Ranged, Thrower and Timer slots. They also cover the end check that opens "Level
 * completed!" or "Level failed", how the popup answers credit a completed level, and the
 * tutorial's states in order. Each test starts with blank terrain images and FPSfactor 1. Table
 * tests call NextCase between cases, so no world, popup or recorded play leaks from one case into
 * the next.
 */
#include "trundell/level_script.h"

#include <filesystem>
#include <string>
#include <vector>

#include "trundell/characters.h"
#include "trundell/levels.h"
#include "trundell/physics_bodies.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"
#include "trundell_fixture.h"

using namespace trundell;

namespace {

class LevelScript : public TrundellTest {
  protected:
    // FPSfactor 1 lets the script's timers advance; the tutorial test shows that with 0,
    // LevelTimer stays at 0.
    void SetUp() override {
        TrundellTest::SetUp();
        TerrainImages();
        FPSfactor = 1;
    }
    // What the terrain generator draws with.
    static void TerrainImages() {
        GroundTexture = CreateImage(500, 500);
        GrassTexture = CreateImage(64, 24);
        MapObjectIMG[0] = CreateImage(290, 600);
    }
    // Back to an empty level table and world for the next case of a table.
    static void NextCase() {
        // Globals go first, then the images; TerrainImages comes last, in the same order as SetUp.
        ResetTrundellGlobals();
        MakeBlankImages();
        TerrainImages();
        PopUpList.Clear();
        ClearRecordedPlays();
    }
    // A table of `count` levels with empty records; level n is Levels[n].
    static LevelTemplates& MakeLevels(int count = 1) {
        // Records are appended from `count` down to 1, so the list runs 3, 2, 1 for a count of 3.
        // The return value shows BuildLevelTable indexes them by number, not by list position.
        for (int n = count; n >= 1; n--) {
            auto r = std::make_shared<LevelTemplates>();
            r->number = n;
            LevelTemplateList.AddLast(r);
        }
        BuildLevelTable();
        return *Levels[1];
    }
    // Level 1 under way: the druid placed by hand, the script at its first wave.
    static std::shared_ptr<Characters> InWaveLevel() {
        // LevelState 1 skips the set-up frame, which the first test shows moves state 0 to 1. The
        // druid is therefore made here by hand, and the next UpdateLevel runs the first wave.
        Level = 1;
        LevelState = 1;
        return Characters::Create(1000, 700, 0, 0, 30, 150, 1);
    }
    // Every character that is not player-controlled, in list order, the dead ones included.
    static std::vector<std::shared_ptr<Characters>> Enemies() {
        std::vector<std::shared_ptr<Characters>> out;
        for (auto c : CharacterList.Each())
            if (!c->PlayerControlled) out.push_back(c);
        return out;
    }
    static void KillEnemies() {
        // Only Anim changes, so the killed enemies stay in CharacterList and still count in
        // Enemies().
        for (auto& e : Enemies()) e->Anim = ANIM_DEAD;
    }
    static std::vector<std::string> PopupTexts() {
        std::vector<std::string> out;
        for (auto p : PopUpList.Each()) out.push_back(p->txt);
        return out;
    }
    // Frames of the script until the state leaves `state` (at most `limit`); the frames run.
    static int FramesIn(int state, int limit = 100000) {
        int n = 0;
        while (LevelState == state && n < limit) {
            UpdateLevel();
            n++;
        }
        return n;
    }
};

TEST_F(LevelScript, SetUpPlacesTheHeavyDruidOnTheSeededTerrainUnderTheSky) {
    LevelTemplates& r = MakeLevels();
    r.Seed = 1207;
    r.skyR = 130;
    r.skyG = 180;
    r.skyB = 255;
    Level = 1;
    // State 0 is the set-up frame: one call builds the world and moves on to state 1.
    UpdateLevel();
    EXPECT_EQ(LevelState, 1);
    ASSERT_EQ(CharacterList.Count(), 1);
    const auto druid = CharacterList.First();
    EXPECT_EQ(druid->PlayerControlled, 1);
    EXPECT_EQ(druid->x, 1000);
    EXPECT_EQ(druid->y, 300);
    EXPECT_EQ(druid->Health, 150);
    EXPECT_EQ(druid->CollisionObject->mass, 200);
    // The ground of the seed alone, whatever the generator held before.
    SeedRnd(1207);
    const TerrainPlan plan = PlanTerrain(MapWidth, HillHeight);
    ASSERT_FALSE(GroundList.Empty());
    const auto first = GroundList.First()->CollisionObject;
    EXPECT_EQ(first->x, plan.lines[0].x1);
    EXPECT_EQ(first->y, plan.lines[0].y1);
    EXPECT_EQ(GroundList.Count(), int(plan.lines.size()));
    // Cls records the clear colour, so the last Cls record shows the sky colour the set-up took
    // from the record.
    Cls();
    const auto cls = RecordedOfKind(DrawKind::Cls).back().state;
    EXPECT_EQ((std::vector<int>{cls.clsR, cls.clsG, cls.clsB}), (std::vector<int>{130, 180, 255}));
    EXPECT_TRUE(PopUpList.Empty());
}

// Waves: what each frame of the script does with a record.
TEST_F(LevelScript, WavesAndWaits) {
    struct Step {
        int frames;     // frames of the script to run
        bool killFirst; // kill every enemy before them
        int state;      // the state after them
        int enemies;    // enemies listed, dead or alive
    };
    struct Case {
        std::string what;
        int melee1, timer2, melee3, finalLevel;
        std::vector<Step> steps;
        int timer4 = 0, melee5 = 0;
    };
    // The case "the timer brings the next wave" has melee1 1, timer2 5, melee3 2 and final 4. One
    // frame spawns one enemy and enters state 2, five more frames keep it there, and the next
    // frame moves to 3. One frame later state 4 has spawned two more, making 3. Clearing the field
    // in the final state 4 then wins with 77. In the case "the timer and a clear field in one
    // frame", state 3's wave is never spawned, and the script later stops at 10 without a win.
    const std::vector<Case> cases = {
        {"one wave then a win",
         1,
         0,
         0,
         2,
         {{1, false, 2, 1}, {50, false, 2, 1}, {1, true, 77, 1}}},
        {"the timer brings the next wave while enemies live",
         1,
         5,
         2,
         4,
         {{1, false, 2, 1},
          {5, false, 2, 1},
          {1, false, 3, 1},
          {1, false, 4, 3},
          {1, true, 77, 3}}},
        {"a timer of 0 never ends a wait",
         1,
         0,
         2,
         4,
         {{1, false, 2, 1}, {5000, false, 2, 1}, {1, true, 3, 1}, {1, false, 4, 3}}},
        {"the timer and a clear field in one frame skip the next wave and the win",
         1,
         3,
         2,
         2,
         {{1, false, 2, 1}, {3, false, 2, 1}, {1, true, 4, 1}, {20, false, 10, 1}}},
        {"a final state of 5 is never reached: waves run out at 10",
         1,
         0,
         0,
         5,
         {{1, false, 2, 1}, {1, true, 3, 1}, {20, false, 10, 1}, {100, false, 10, 1}}},
        {"an empty wave passes and the clear field goes on at once",
         0,
         0,
         1,
         4,
         {{1, false, 2, 0}, {1, false, 3, 0}, {1, false, 4, 1}}},
        {"a second timed wait counts from 0 again",
         1,
         5,
         1,
         6,
         {{1, false, 2, 1},
          {6, false, 3, 1},
          {1, false, 4, 2},
          {5, false, 4, 2},
          {1, false, 5, 2},
          {1, false, 6, 3}},
         5,
         1},
    };
    // Each case starts from an empty world and a fresh one-level table.
    for (const Case& c : cases) {
        NextCase();
        LevelTemplates& r = MakeLevels();
        r.Melee[1] = c.melee1;
        r.Timer[2] = c.timer2;
        r.Melee[3] = c.melee3;
        r.Timer[4] = c.timer4;
        r.Melee[5] = c.melee5;
        r.FinalLevel = c.finalLevel;
        InWaveLevel();
        int step = 0;
        for (const Step& s : c.steps) {
            if (s.killFirst) KillEnemies();
            for (int i = 0; i < s.frames; i++) UpdateLevel();
            EXPECT_EQ(LevelState, s.state) << c.what << ", step " << step;
            EXPECT_EQ(int(Enemies().size()), s.enemies) << c.what << ", step " << step;
            step++;
        }
        // Only a won case may leave a popup, and then exactly the completion text.
        const bool won = LevelState == 77;
        EXPECT_EQ(PopupTexts(),
                  won ? std::vector<std::string>{"Level completed!"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(LevelScript, WaveMembersComeOnTheirSidesInKindOrder) {
    LevelTemplates& r = MakeLevels();
    r.Melee[1] = 1;
    r.Ranged[1] = 3;
    r.Thrower[1] = 2;
    const auto druid = InWaveLevel();
    // The same seed is set before the wave and again before the replay below, so both consume the
    // same draw sequence.
    SeedRnd(99);
    UpdateLevel();
    EXPECT_EQ(LevelState, 2);
    // The draws replayed: y, then x, then the mass that creation draws.
    SeedRnd(99);
    struct Expected {
        int ai;
        bool left;
    };
    // Members come in kind order, first the melee one, then the three ranged, then the two
    // throwers. The sides are the ones the script gives under these counts.
    const Expected order[] = {{AI_MELEE, false},  {AI_RANGED, true},  {AI_RANGED, false},
                              {AI_RANGED, false}, {AI_THROWER, true}, {AI_THROWER, false}};
    const auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 6u);
    for (size_t i = 0; i < 6; i++) {
        const Characters& e = *enemies[i];
        const int y = Rand(200, 300);
        const int x = order[i].left ? Rand(40, 100) : MapWidth - Rand(40, 100);
        // The mass draw is thrown away only to keep the replayed sequence aligned with the next
        // enemy's draws.
        Rand(180, 220);
        EXPECT_EQ(e.AItype, order[i].ai) << i;
        EXPECT_EQ(e.x, x) << i;
        EXPECT_EQ(e.y, y) << i;
        // Left-side enemies draw x in 40..100, so at most 100 marks them as left.
        EXPECT_EQ(order[i].left, e.x <= 100) << i;
        EXPECT_EQ(e.Enemy, druid) << i;
        EXPECT_EQ(e.HasWeapon, 1) << i;
        EXPECT_EQ(e.PlayerControlled, 0) << i;
        switch (e.AItype) {
        case AI_MELEE:
            EXPECT_EQ(e.WeaponLength, 65);
            EXPECT_EQ(e.Health, 50);
            EXPECT_EQ(e.image, 1);
            break;
        case AI_RANGED:
            EXPECT_EQ(e.WeaponImage, 1);
            EXPECT_EQ(e.WeaponLength, 0);
            EXPECT_EQ(e.Health, 50);
            break;
        default:
            // The troll's body with the goblin's head.
            EXPECT_EQ(e.image, 2);
            EXPECT_EQ(e.HeadImage, 1);
            EXPECT_EQ(e.WeaponLength, 65);
            EXPECT_EQ(e.Health, 100);
        }
    }
}

TEST_F(LevelScript, TheEndCheck) {
    struct Case {
        std::string what;
        bool druidDead;
        bool fieldClear; // in the final waiting state
        std::string popup;
        int state;
    };
    const Case cases[] = {
        {"won", false, true, "Level completed!", 77},
        {"dead in the frame of the win", true, true, "Level failed", 66},
        {"dead while enemies live", true, false, "Level failed", 66},
        {"still fighting", false, false, "", 2},
    };
    for (const Case& c : cases) {
        NextCase();
        LevelTemplates& r = MakeLevels();
        r.Melee[1] = 1;
        r.FinalLevel = 2;
        auto druid = InWaveLevel();
        UpdateLevel();
        if (c.fieldClear) KillEnemies();
        if (c.druidDead) druid->Anim = ANIM_DEAD;
        // Asked for in every frame, opened once.
        for (int i = 0; i < 30; i++) UpdateLevel();
        EXPECT_EQ(LevelState, c.state) << c.what;
        EXPECT_EQ(PopupTexts(),
                  c.popup.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.popup})
            << c.what;
        EXPECT_EQ(RecordedPlays().size(), c.popup.empty() ? 0u : 1u) << c.what;
    }
}

TEST_F(LevelScript, TheCompletedLevelIsCreditedWhenAnotherIsChosenBeforeTheAnswer) {
    MakeLevels(3);
    LevelTemplates& r = *Levels[1];
    r.FinalLevel = 2;
    InWaveLevel();
    // The record has no waves, so the first frame passes the empty wave into state 2. The second
    // frame finds the field clear in the final state 2.
    UpdateLevel(); // an empty wave
    UpdateLevel(); // the clear field wins
    ASSERT_EQ(PopupTexts(), std::vector<std::string>{"Level completed!"});
    // Esc drops it and pauses; the script asks for it again behind the pause.
    PopUpList.Clear();
    OpenPopup("PAUSED", {"Continue", "Main Menu", "Quit"}, POPUP_PAUSE);
    UpdateLevel();
    // The answer 2 is the pause popup's "Main Menu"; the pause popup itself is then removed by
    // hand.
    AnswerTrundellPopup(POPUP_PAUSE, 2);
    PopUpList.Remove(PopUpList.First());
    ASSERT_EQ(PopupTexts(), std::vector<std::string>{"Level completed!"});
    // Over the menu, level 3 is picked before the popup is answered.
    Level = 3;
    AnswerTrundellPopup(POPUP_COMPLETED, 1);
    // Level 1 is credited even though Level is now 3, and CompletedLevel goes back to -1. For
    // three levels, LevelPassed holds four entries.
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{0, 1, 0, 0}));
    EXPECT_EQ(CompletedLevel, -1);
}

TEST_F(LevelScript, QuittingBeforeConfirmingLosesTheCompletion) {
    MakeLevels(1).FinalLevel = 2;
    InWaveLevel();
    UpdateLevel();
    UpdateLevel();
    ASSERT_EQ(PopupTexts(), std::vector<std::string>{"Level completed!"});
    PopUpList.Clear();
    OpenPopup("PAUSED", {"Continue", "Main Menu", "Quit"}, POPUP_PAUSE);
    // The answer 3 is "Quit": it ends the run, credits nothing and writes no progress file.
    AnswerTrundellPopup(POPUP_PAUSE, 3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(LevelPassed, (std::vector<Byte>{0, 0}));
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
}

TEST_F(LevelScript, LevelWithoutARecordDoesNothing) {
    MakeLevels(1);
    // A table with no records, although LevelAmount claims two levels.
    Levels.assign(4, nullptr);
    LevelAmount = 2;
    Level = 2;
    for (int i = 0; i < 3; i++) UpdateLevel();
    EXPECT_EQ(LevelState, 0);
    EXPECT_TRUE(CharacterList.Empty());
}

class Tutorial : public LevelScript {
  protected:
    void SetUp() override {
        LevelScript::SetUp();
        BuildLevelTable(); // the tutorial alone: Levels[0] is never read
        // Level 0 is the tutorial, which needs no record.
        Level = 0;
    }
};

TEST_F(Tutorial, StatesInOrder) {
    UpdateLevel();
    EXPECT_EQ(LevelState, 1);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"Welcome to the tutorial level of Trundell."});
    ASSERT_EQ(CharacterList.Count(), 1);
    auto druid = CharacterList.First();
    EXPECT_NE(druid->CollisionObject->mass, 200) << "the tutorial druid keeps his mass";
    EXPECT_FALSE(GroundList.Empty());
    // While the text is open the world is frozen and the clock stands.
    FPSfactor = 0;
    for (int i = 0; i < 1000; i++) UpdateLevel();
    EXPECT_EQ(LevelTimer, 0);
    PopUpList.Clear();
    FPSfactor = 1;

    struct Timed {
        int state, limit;
        std::string text;
    };
    // States 1 and 2 each wait `limit` frames, then show their text. Each also raises the druid's
    // Mana from 10 to 50 and starts LevelTimer again from 0.
    const Timed timed[] = {
        {1, 300, "Use A and D -keys to move around. You can also levitate using the W-key."},
        {2, 500, "Press R to create boulders."},
    };
    for (const Timed& t : timed) {
        druid->Mana = 10;
        EXPECT_EQ(FramesIn(t.state), t.limit + 1) << t.state;
        EXPECT_EQ(PopupTexts(), std::vector<std::string>{t.text});
        EXPECT_EQ(druid->Mana, 50);
        EXPECT_EQ(LevelTimer, 0);
        PopUpList.Clear();
    }
    // R, however late; the timer does not count meanwhile.
    EXPECT_EQ(FramesIn(3, 2000), 2000);
    EXPECT_EQ(LevelTimer, 0);
    KeyHitR = 1;
    UpdateLevel();
    KeyHitR = 0;
    EXPECT_EQ(LevelState, 4);
    druid->Mana = 80;
    EXPECT_EQ(FramesIn(4), 901);
    EXPECT_EQ(druid->Mana, 80) << "Mana up never lowers it";
    PopUpList.Clear();
    EXPECT_EQ(FramesIn(5), 501);
    PopUpList.Clear();
    EXPECT_EQ(FramesIn(6), 501);
    EXPECT_EQ(PopupTexts(),
              std::vector<std::string>{"Use the first mouse button to shoot balls of fire."});
    PopUpList.Clear();
    EXPECT_EQ(FramesIn(7), 501);
    // State 7 ends with two popups at once, in this order.
    const auto texts = PopupTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(0, 13), "The blue bar ");
    EXPECT_EQ(texts[1].substr(0, 13), "Magic Points ");
    PopUpList.Clear();

    // The restoration stone within 200 pixels.
    ASSERT_FALSE(StandList.Empty());
    const auto stone = StandList.First();
    // At 250 pixels from the stone the state stays 8 for 50 frames. At 199 pixels it moves to 9 in
    // one frame.
    druid->x = float(stone->x) + 250;
    druid->y = float(stone->y);
    for (int i = 0; i < 50; i++) UpdateLevel();
    EXPECT_EQ(LevelState, 8);
    druid->x = float(stone->x) + 199;
    UpdateLevel();
    EXPECT_EQ(LevelState, 9);

    EXPECT_EQ(FramesIn(9), 501);
    const auto goblins = Enemies();
    ASSERT_EQ(goblins.size(), 2u);
    // The tutorial's two goblins stand at fixed places, x 30 and 80 at y 200, with no random draw.
    const float xs[] = {30, 80};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(goblins[i]->x, xs[i]);
        EXPECT_EQ(goblins[i]->y, 200);
        EXPECT_EQ(goblins[i]->AItype, AI_MELEE);
        EXPECT_EQ(goblins[i]->Enemy, druid);
        EXPECT_EQ(goblins[i]->WeaponLength, 65);
        EXPECT_EQ(goblins[i]->Health, 50);
    }
    PopUpList.Clear();
    // State 10 lasts while any goblin lives, and one dead goblin is not enough to leave it.
    for (int i = 0; i < 100; i++) UpdateLevel();
    EXPECT_EQ(LevelState, 10);
    goblins[0]->Anim = ANIM_DEAD;
    UpdateLevel();
    EXPECT_EQ(LevelState, 10);
    goblins[1]->Anim = ANIM_DEAD;
    UpdateLevel();
    EXPECT_EQ(LevelState, 11);
    // State 11 waits 300 frames and then wins. CompletedLevel 0 is the tutorial's own number.
    EXPECT_EQ(FramesIn(11), 301);
    EXPECT_EQ(LevelState, 77);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"Level completed!"});
    EXPECT_EQ(CompletedLevel, 0);
}

TEST_F(Tutorial, ADeadDruidFailsItInAnyState) {
    UpdateLevel();
    PopUpList.Clear();
    // The state here is 1, right after set-up; the death check fails the level there too.
    CharacterList.First()->Anim = ANIM_DEAD;
    UpdateLevel();
    EXPECT_EQ(LevelState, 66);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"Level failed"});
}

} // namespace
