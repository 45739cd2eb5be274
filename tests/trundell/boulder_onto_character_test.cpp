// A boulder conjured onto the druid or onto a goblin on the tutorial's terrain, by the player's
// R with the pointer on them: nobody is pushed under the ground, where he would stay for good,
// unseen, and the goblin still comes to the druid.
#include <cmath>
#include <memory>
#include <string>

#include "scripted_druid.h"
#include "shipped_game_fixture.h"
#include "trundell/characters.h"
#include "trundell/frame_loop.h"
#include "trundell/menu.h"
#include "trundell/terrain.h"

using namespace trundell;

namespace {

class BoulderOntoCharacter : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Menu = 0;
        Level = 0;
    }
    // One frame of the game; an open popup is answered with OK, as a player would: the button
    // pressed in one frame and released in the next.
    void Frame() {
        if (leftDown_) {
            leftDown_ = false;
            InjectMouseButton(MOUSE_LEFT, false);
        } else if (!PopUpList.Empty()) {
            const auto [x, y] = ScriptedDruid::AnswerPoint(1);
            InjectMouseMove(x, y);
            leftDown_ = true;
            InjectMouseButton(MOUSE_LEFT, true);
        }
        TrundellFrame();
        ClearRecorded();
    }
    // The tutorial built, its welcome answered, the druid standing on the hillside at x.
    std::shared_ptr<Characters> DruidStandingAt(float x) {
        Frame();
        auto druid = FindPlayer();
        druid->CollisionObject->x = x;
        druid->CollisionObject->y = TerrainTop(x) - 40;
        for (int i = 0; i < 100; i++) Frame();
        return druid;
    }
    // The pointer at (dx, dy) from the character's centre, and R.
    static void ConjureOnto(const Characters& c, int dx, int dy) {
        InjectMouseMove(static_cast<int>(c.x - CameraX) + dx, static_cast<int>(c.y - CameraY) + dy);
        Press(KEY_R);
    }
    static bool UnderTheGround(const Characters& c) { return c.y > TerrainTop(c.x); }

    bool leftDown_ = false;
};

TEST_F(BoulderOntoCharacter, TheDruidStaysOnTheGround) {
    struct Case {
        float x;
        int dx, dy;
    };
    // Most on the slope left of the start, where the push goes down the hill.
    const Case cases[] = {{449, -20, -40}, {449, 0, -60},  {449, 14, -40}, {449, 20, -40},
                          {449, 0, -20},   {1000, 0, -40}, {2000, 14, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        NullEverything();
        auto druid = DruidStandingAt(c.x);
        ConjureOnto(*druid, c.dx, c.dy);
        int under = 0;
        for (int i = 0; i < 300; i++) {
            Frame();
            under += UnderTheGround(*druid);
        }
        EXPECT_EQ(under, 0);
        EXPECT_LT(druid->y, TerrainTop(druid->x));
        EXPECT_GT(druid->y, TerrainTop(druid->x) - 100) << "standing on the ground";
    }
}

TEST_F(BoulderOntoCharacter, AGoblinStaysOnTheGroundAndComesToTheDruid) {
    struct Case {
        float druidX, goblinGap;
        int dy;
    };
    const Case cases[] = {{450, 150, -40}, {450, 250, 0},    {700, 150, -60},
                          {700, 350, -20}, {1000, 150, -40}, {1000, 250, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.druidX) + " " + std::to_string(c.goblinGap) + " " +
                     std::to_string(c.dy));
        NullEverything();
        auto druid = DruidStandingAt(c.druidX);
        // The tutorial's enemies come from the map's left edge.
        LevelState = 9;
        LevelTimer = 501;
        Frame();
        ASSERT_EQ(CharacterList.Count(), 3);
        const auto goblin = CharacterList.Last();
        int frames = 0;
        while (goblin->x < druid->x - c.goblinGap && frames++ < 3000) Frame();
        ConjureOnto(*goblin, 0, c.dy);
        int under = 0, reached = 0;
        for (int i = 0; i < 1000 && !reached; i++) {
            druid->Health = 150; // standing still, he is not the one tested
            Frame();
            under += UnderTheGround(*goblin);
            if (std::hypot(goblin->x - druid->x, goblin->y - druid->y) < 100) reached = i + 1;
        }
        EXPECT_EQ(under, 0);
        EXPECT_GT(reached, 0) << "the goblin comes to the druid";
    }
}

} // namespace
