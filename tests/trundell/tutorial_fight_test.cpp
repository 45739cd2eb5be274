// The tutorial's fight, played by a scripted druid on the game's own data, without a window: the
// numbers the players' page gives for fighting goblins. The druid learns the lessons (his boulder
// is conjured beyond the restoration stone, out of the goblins' way), reaches the stone, and then
// waits, as heavy as in a numbered level, on the level hilltop left of it for the two goblins
// that "Time for some enemies!" sends from the map's left edge. Time is the fake clock's, which
// only the frame limiter moves (12 ms a frame). What each fight measured is printed.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "scripted_druid.h"
#include "shipped_game_fixture.h"
#include "trundell/frame_loop.h"
#include "trundell/menu.h"

using namespace trundell;

namespace {

constexpr float HILLTOP = 2935; // level ground from about 2700 to 3000

class TutorialFight : public ShippedGameTest {
  protected:
    // A new game, the same in every fight (the menu seeds the random generator from the clock):
    // the tutorial from the menu up to the goblins' coming, then the druid of the given mass
    // walks to standX and stands.
    void Begin(float standX = HILLTOP, float mass = 200) {
        TearDown();
        clock = FakeClock{};
        SetUp();
        MenuTab = 1;
        InjectMouseMove(370, 180); // "Level #1", the tutorial
        InjectMouseButton(MOUSE_LEFT, true);
        Frame();
        InjectMouseButton(MOUSE_LEFT, false);
        ASSERT_EQ(Level, 0);
        for (int frames = 0; LevelState < 10 || !PopUpList.Empty(); frames++) {
            ASSERT_LT(frames, 20000) << "the tutorial stopped in state " << LevelState;
            LearnTheLessons();
            Frame();
        }
        InjectMouseButton(MOUSE_LEFT, false);
        buttonDown_ = false;
        ReleaseKeys();
        druid = FindPlayer();
        druid->CollisionObject->mass = mass; // the tutorial's own is drawn from 180 to 220
        goblins.clear();
        for (auto c : CharacterList.Each())
            if (!c->PlayerControlled) goblins.push_back(c);
        ASSERT_EQ(goblins.size(), 2u);
        WalkTo(standX);
        ASSERT_NEAR(druid->x, standX, 20);
    }

    void Frame() {
        TrundellFrame();
        ClearRecorded();
    }
    static void ReleaseKeys() {
        for (int key : {KEY_A, KEY_D, KEY_S, KEY_W}) InjectKey(key, false);
    }
    // The pointer on a world point; the next frame's controls read it there.
    static void AimAt(float x, float y) { InjectMouseMove(int(x - CameraX), int(y - CameraY)); }
    void Button(bool down) {
        InjectMouseButton(MOUSE_LEFT, down);
        buttonDown_ = down;
    }
    void WalkTo(float x) {
        for (int frames = 0; std::fabs(druid->x - x) > 3 && frames < 3000; frames++) {
            InjectKey(KEY_A, druid->x > x);
            InjectKey(KEY_D, druid->x < x);
            Frame();
        }
        ReleaseKeys();
        for (int i = 0; i < 20; i++) Frame();
    }
    std::shared_ptr<Characters> NearestGoblin() const {
        std::shared_ptr<Characters> best;
        for (const auto& g : goblins)
            if (g->Anim != ANIM_DEAD &&
                (!best || std::fabs(g->x - druid->x) < std::fabs(best->x - druid->x)))
                best = g;
        return best;
    }
    float Gap() const {
        const auto g = NearestGoblin();
        return g ? Distance(druid->x, druid->y, g->x, g->y) : 1e9f;
    }
    // Game frames for `ms` milliseconds of the clock, with `each` before each frame.
    template <class Each> void ForMs(int ms, Each each) {
        const int start = clock.now;
        while (clock.now - start < ms) {
            each();
            Frame();
        }
    }
    void WaitForAGoblinWithin(float gap) {
        for (int frames = 0; Gap() > gap; frames++) {
            ASSERT_LT(frames, 4000) << "no goblin came within " << gap;
            Frame();
        }
    }
    // The fireball in flight, if any.
    static std::shared_ptr<Rocks> Fireball() {
        for (auto r : RockList.Each())
            if (r->image == 4) return r;
        return nullptr;
    }

    std::shared_ptr<Characters> druid;
    std::vector<std::shared_ptr<Characters>> goblins;
    bool buttonDown_ = false;

  private:
    // What a player does in the lessons: each text answered with OK; off the box he starts on;
    // to the right beyond the stone, where the boulder he is asked for can lie out of the
    // goblins' way; then to the stone.
    void LearnTheLessons() {
        ReleaseKeys();
        if (!PopUpList.Empty()) {
            const auto [x, y] = ScriptedDruid::AnswerPoint(1);
            InjectMouseMove(x, y);
            Button(!buttonDown_);
            return;
        }
        if (buttonDown_) Button(false);
        const auto d = FindPlayer();
        if (!d) return;
        const float goal = LevelState <= 3 ? 4300 : 3450;
        if (d->y < 520 && d->x < 1010)
            InjectKey(KEY_A, true);
        else if (std::fabs(d->x - goal) > 20)
            InjectKey(d->x < goal ? KEY_D : KEY_A, true);
        else if (LevelState == 3) {
            AimAt(d->x + 150, d->y - 100);
            Press(KEY_R);
        }
    }
};

// The hilltop is level, and the goblins come from the left with no boulder on their way.
TEST_F(TutorialFight, TheFightIsOnLevelGroundWithNoBoulderInTheWay) {
    Begin();
    for (float x = HILLTOP - 280; x <= HILLTOP + 50; x += 10)
        EXPECT_NEAR(TerrainTop(x), TerrainTop(HILLTOP), 30) << x;
    for (auto r : RockList.Each()) EXPECT_GT(r->x, HILLTOP + 400) << "a rock on the goblins' way";
    for (const auto& g : goblins) EXPECT_LT(g->x, HILLTOP - 1500);
}

// A goblin follows the druid wherever he goes, about as fast as he walks: walking off gains
// nothing uphill and little on level ground; only downhill does he get away.
TEST_F(TutorialFight, WalkingOffGetsAwayOnlyDownhill) {
    struct Case {
        const char* ground;
        float standX, gainAtLeast, gainAtMost; // in one second
    } cases[] = {{"uphill", 2100, -30, 30},
                 {"level", HILLTOP - 280, 20, 100},
                 {"downhill", HILLTOP + 50, 150, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        Begin(c.standX);
        WaitForAGoblinWithin(200);
        const auto goblin = NearestGoblin();
        const float gap = Gap(), druidX = druid->x, goblinX = goblin->x;
        ForMs(1000, [] { InjectKey(KEY_D, true); });
        std::cout << "walking off " << c.ground << " for 1 s: druid " << druid->x - druidX
                  << " px, goblin " << goblin->x - goblinX << "; gap " << gap << " -> " << Gap()
                  << "\n";
        EXPECT_GE(goblin->x - goblinX, 180) << "it follows at about 200 pixels a second";
        EXPECT_LE(goblin->x - goblinX, 240);
        EXPECT_GE(Gap() - gap, c.gainAtLeast);
        EXPECT_LE(Gap() - gap, c.gainAtMost);
        EXPECT_EQ(druid->Health, 150);
    }
}

// W pushes the druid up harder than his weight pulls him down, so he rises ever faster while it
// is held and cannot hover; let go, he coasts up a moment and falls back, unhurt. How fast depends
// on his weight: 200 in a numbered level, 180 to 220 in the tutorial.
TEST_F(TutorialFight, LevitationLiftsOnlyWhileWIsHeld) {
    struct Case {
        float mass;
        int holdMs;
        float riseAtLeast, riseAtMost; // when W is let go
    } cases[] = {{180, 500, 110, 130}, {200, 500, 80, 95},   {220, 500, 55, 70},
                 {180, 800, 310, 340}, {200, 800, 220, 240}, {220, 800, 150, 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mass " + std::to_string(int(c.mass)) + ", W held " +
                     std::to_string(c.holdMs) + " ms");
        Begin(HILLTOP, c.mass);
        const float ground = druid->y;
        float top = ground;
        ForMs(c.holdMs, [] { InjectKey(KEY_W, true); });
        const float rise = ground - druid->y;
        InjectKey(KEY_W, false);
        const int letGo = clock.now;
        for (int frames = 0; !druid->CollisionObject->OnGround && frames < 200; frames++) {
            Frame();
            top = std::min(top, druid->y);
        }
        const int landed = clock.now - letGo;
        ForMs(500, [] {}); // a bounce
        std::cout << "W " << c.holdMs << " ms, mass " << c.mass << ": up " << rise
                  << " px when let go, at most " << ground - top << ", down again after " << landed
                  << " ms\n";
        EXPECT_GE(rise, c.riseAtLeast);
        EXPECT_LE(rise, c.riseAtMost);
        EXPECT_LE(ground - top, rise * 1.7f) << "he coasts up only a little";
        EXPECT_LE(landed, 1100) << "he falls back within about a second";
        EXPECT_NEAR(druid->y, ground, 2);
        EXPECT_EQ(druid->Health, 150);
    }
}

// A structure stands about 560 pixels over the ground: held W takes the druid over it in one to
// one and a half seconds.
TEST_F(TutorialFight, WLiftsOverAStructureInASecondOrSo) {
    for (float mass : {180.0f, 200.0f, 220.0f}) {
        SCOPED_TRACE("mass " + std::to_string(int(mass)));
        Begin(HILLTOP, mass);
        const float ground = druid->y;
        const int pressed = clock.now;
        InjectKey(KEY_W, true);
        for (int frames = 0; ground - druid->y < 560 && frames < 1000; frames++) Frame();
        const int ms = clock.now - pressed;
        std::cout << "W, mass " << mass << ": 560 px up after " << ms << " ms\n";
        EXPECT_GE(ms, 900);
        EXPECT_LE(ms, 1600);
    }
}

// One fireball at the nearest goblin, let go when it is `gap` pixels away, aimed at its body or at
// the ground under it: what it took from the goblin and from the druid.
TEST_F(TutorialFight, AFireballAtTheBodyFromAfarHurtsOnlyTheGoblin) {
    struct Case {
        float gap;
        bool atTheFeet;
        float goblinLeast, goblinMost, druidLeast, druidMost;
    } cases[] = {
        {140, false, 12, 25, 5, 20}, {160, false, 12, 25, 1, 10}, {180, false, 12, 50, 0, 0},
        {220, false, 12, 25, 0, 0},  {260, false, 12, 50, 0, 0},  {180, true, 0, 3, 15, 31},
        {260, true, 0, 3, 15, 31},
    };
    for (const auto& c : cases) {
        const std::string aim = c.atTheFeet ? " at its feet" : " at its body";
        SCOPED_TRACE(std::to_string(int(c.gap)) + " px" + aim);
        Begin();
        WaitForAGoblinWithin(c.gap + 150);
        Button(true); // charging while it comes
        const auto goblin = NearestGoblin();
        auto aimAtIt = [&] { AimAt(goblin->x, c.atTheFeet ? TerrainTop(goblin->x) : goblin->y); };
        while (Gap() > c.gap) {
            aimAtIt();
            Frame();
        }
        ASSERT_GE(druid->AnimState, 50) << "charged";
        const float goblinHealth = goblin->Health, druidHealth = druid->Health;
        aimAtIt();
        Button(false);
        Frame();
        ASSERT_TRUE(Fireball());
        for (int frames = 0; Fireball(); frames++) {
            ASSERT_LT(frames, 60) << "the fireball did not burst";
            Frame();
        }
        for (int i = 0; i < 10; i++) Frame(); // the throw's landing
        const float goblinLoss = goblinHealth - goblin->Health;
        const float druidLoss = druidHealth - druid->Health;
        std::cout << "fireball" << aim << " from " << c.gap << " px: goblin -" << goblinLoss
                  << ", druid -" << druidLoss << "\n";
        EXPECT_GE(goblinLoss, c.goblinLeast);
        EXPECT_LE(goblinLoss, c.goblinMost);
        EXPECT_GE(druidLoss, c.druidLeast);
        EXPECT_LE(druidLoss, c.druidMost);
    }
}

// The whole fight as the players' page advises it: charge while the goblins come, walk off to
// more than 180 pixels, let go at a goblin's body. Each goblin falls to two to four fireballs
// (one burst may hurt both), and no burst reaches the druid.
TEST_F(TutorialFight, TwoToFourFireballsKillAGoblin) {
    Begin();
    std::vector<int> hitBy(goblins.size(), 0);
    std::vector<int> lastHitBy(goblins.size(), 0);
    int thrown = 0;
    Button(true);
    for (int frames = 0; NearestGoblin(); frames++) {
        ASSERT_LT(frames, 6000) << "the goblins still live";
        const auto target = NearestGoblin();
        ReleaseKeys();
        AimAt(target->x, target->y);
        if (Gap() < 180) InjectKey(KEY_D, true); // away from it
        if (!buttonDown_)
            Button(true);
        else if (druid->AnimState >= 50 && Gap() >= 180 && Gap() <= 260) {
            Button(false);
            thrown++;
        }
        std::vector<float> health;
        for (const auto& g : goblins) health.push_back(g->Health);
        Frame();
        for (size_t i = 0; i < goblins.size(); i++)
            if (health[i] > 0 && goblins[i]->Health < health[i] && lastHitBy[i] != thrown) {
                hitBy[i]++;
                lastHitBy[i] = thrown;
            }
    }
    std::cout << "fight: " << thrown << " fireballs; the goblins fell to " << hitBy[0] << " and "
              << hitBy[1] << "; the druid lost " << 150 - druid->Health << "\n";
    for (int n : hitBy) {
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 4);
    }
    EXPECT_EQ(druid->Health, 150);
}

// Half a charge, the least that throws, is reached 51 frames after the press, and the fireball
// leaves in the frame the button goes up.
TEST_F(TutorialFight, HalfAChargeTakesAboutTwoThirdsOfASecond) {
    Begin();
    AimAt(druid->x + 300, druid->y - 300); // into the sky
    Button(true);
    const int pressed = clock.now;
    int frames = 0;
    for (; !Fireball() && frames < 200; frames++) {
        if (druid->AnimState >= 50) Button(false);
        Frame();
    }
    const int ms = clock.now - pressed;
    std::cout << "half a charge: the fireball leaves " << frames << " frames, " << ms
              << " ms after the press\n";
    EXPECT_EQ(frames, 52);
    EXPECT_GE(ms, 600);
    EXPECT_LE(ms, 670);
}

} // namespace
