#include "trundell/frame_loop.h"

#include <vector>

#include "trundell/characters.h"
#include "trundell/levels.h"
#include "trundell/physics_bodies.h"
#include "trundell/terrain.h"
#include "trundell_fixture.h"

using namespace trundell;

namespace {

class TrundellFrameLoop : public TrundellTest {
  protected:
    void SetUp() override {
        TrundellTest::SetUp();
        BuildLevelTable(); // the tutorial alone
    }
    // A level under way: the script past its set-up, a druid standing at (x, y).
    static std::shared_ptr<Characters> InLevel(float x = 1000, float y = 700) {
        Menu = 0;
        LevelState = 1;
        return Characters::Create(x, y, 0, 0, 30, 150, 1);
    }
    static std::vector<DrawRecord> RectsAt(float x, float y) {
        std::vector<DrawRecord> out;
        for (const auto& r : RecordedOfKind(DrawKind::Rect))
            if (r.x == x && r.y == y) out.push_back(r);
        return out;
    }
};

TEST_F(TrundellFrameLoop, LimiterPadsAFrameToTwelveMilliseconds) {
    struct Case {
        int work; // milliseconds since the end of the previous sleep
        int sleep;
    };
    const Case cases[] = {{0, 12}, {1, 11}, {5, 7}, {12, 0}, {13, 0}, {20, 0}, {500, 0}};
    for (const Case& c : cases) {
        LoopDelay = clock.now;
        clock.Advance(c.work);
        const int before = clock.now;
        LimitFrame();
        EXPECT_EQ(std::max(WaitingTime, 0), c.sleep) << c.work;
        EXPECT_EQ(clock.now - before, c.sleep) << c.work;
        EXPECT_EQ(LoopDelay, clock.now) << c.work;
    }
    // 12.5 less 13 truncates to 0; longer frames give negative times and sleep nothing.
    LoopDelay = clock.now - 13;
    LimitFrame();
    EXPECT_EQ(WaitingTime, 0);
    LoopDelay = clock.now - 20;
    LimitFrame();
    EXPECT_EQ(WaitingTime, -7);
    // The first frame (LoopDelay 0) does not sleep.
    LoopDelay = 0;
    const int before = clock.now;
    LimitFrame();
    EXPECT_EQ(clock.now, before);
}

TEST_F(TrundellFrameLoop, FramesAreCountedOverWholeSeconds) {
    Menu = 1;
    DrawTrundellFrame();
    EXPECT_EQ(FPS, 0) << "the first second shows 0";
    EXPECT_EQ(ElapsedLoops, 1);
    ClearRecorded();
    // Frames of 12 milliseconds: 84 fit in the first whole second.
    for (int i = 0; i < 100; i++) DrawTrundellFrame();
    EXPECT_EQ(FPS, 84);
    bool drawn = false;
    for (const auto& t : RecordedOfKind(DrawKind::Text))
        drawn = drawn || (t.text == "FPS: " + std::to_string(FPS) && t.x == 10 && t.y == 10);
    EXPECT_TRUE(drawn);
}

TEST_F(TrundellFrameLoop, CameraLeadsTheDruidTowardThePointerWithinTheMap) {
    struct Case {
        float bx, by; // the druid's body
        int mx, my;   // pointer
        float cx, cy; // camera once it has caught up
    };
    // The druid at (1000, 700) sits at (640, 634) on screen with the camera at (360, 66).
    const Case cases[] = {
        {1000, 700, 640, 634, 360, 66},  // pointer on the druid
        {1000, 700, 940, 634, 460, 66},  // a third of 300
        {1000, 700, 1240, 634, 460, 66}, // at most 100
        {1000, 700, 640, 934, 360, 166}, // below him
        {1000, 700, 580, 634, 340, 66},  // 60 to the left: 20
        {100, 700, 640, 634, 0, 66},     // clamped at the left edge
        {7900, 700, 640, 634, 6720, 66}, // and at the right
        {1000, -6000, 640, 634, 360, -5000}, {1000, 9000, 640, 634, 360, 8366}, // no lower limit
    };
    for (const Case& c : cases) {
        CharacterList.Clear();
        auto druid = InLevel(c.bx, c.by);
        InjectMouseMove(c.mx, c.my);
        CameraX = CameraY = 0;
        FPSfactor = 15; // a smoothing of 15 closes the whole gap in one frame
        FollowDruid();
        ClampCamera();
        EXPECT_NEAR(CameraX, c.cx, 0.001) << c.bx << "," << c.by << " " << c.mx << "," << c.my;
        EXPECT_NEAR(CameraY, c.cy, 0.001) << c.bx << "," << c.by << " " << c.mx << "," << c.my;
    }
    // At the frame factor 1 the camera moves a fifteenth of the way.
    CharacterList.Clear();
    InLevel(1000, 700);
    InjectMouseMove(640, 634);
    CameraX = 0;
    CameraY = 66;
    FPSfactor = 1;
    FollowDruid();
    EXPECT_NEAR(CameraX, 24, 0.001);
}

TEST_F(TrundellFrameLoop, MagicBarOfTheFirstLivingDruidOnly) {
    auto druid = InLevel();
    druid->Mana = 40;
    FPSfactor = 1;
    FollowDruid();
    ASSERT_EQ(RectsAt(28, 28).size(), 1u);
    EXPECT_EQ(RectsAt(28, 28)[0].w, 204);
    EXPECT_EQ(RectsAt(28, 28)[0].state.r, 10);
    ASSERT_EQ(RectsAt(30, 30).size(), 1u);
    EXPECT_EQ(RectsAt(30, 30)[0].w, 80);
    EXPECT_EQ(RectsAt(30, 30)[0].h, 10);
    EXPECT_EQ(RectsAt(30, 30)[0].state.b, 255);

    // Dead, or without a druid at all: the camera stays and no bar is drawn.
    druid->Anim = ANIM_DEAD;
    auto enemy = Characters::Create(3000, 700, 1, AI_MELEE, 30, 50, 0);
    ClearRecorded();
    CameraX = 123;
    CameraY = 45;
    FollowDruid();
    EXPECT_EQ(CameraX, 123);
    EXPECT_EQ(CameraY, 45);
    EXPECT_TRUE(RecordedOfKind(DrawKind::Rect).empty());
    // A second druid behind the dead one is followed.
    auto second = Characters::Create(2000, 700, 0, 0, 30, 150, 1);
    InjectMouseMove(640, 634);
    FPSfactor = 15;
    FollowDruid();
    EXPECT_NEAR(CameraX, 1360, 0.001);
}

TEST_F(TrundellFrameLoop, APopupFreezesTheWorldFromTheNextFrame) {
    InLevel();
    DrawTrundellFrame();
    EXPECT_EQ(FPSfactor, 1);
    Press(KEY_ESCAPE);
    DrawTrundellFrame();
    EXPECT_EQ(FPSfactor, 1) << "the frame that opens the popup still runs";
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "PAUSED");
    // Press "Continue" (y 377) in one frame and release it in the next.
    InjectMouseMove(640, 387);
    InjectMouseButton(MOUSE_LEFT, true);
    DrawTrundellFrame();
    EXPECT_EQ(FPSfactor, 0);
    InjectMouseButton(MOUSE_LEFT, false);
    DrawTrundellFrame();
    EXPECT_EQ(FPSfactor, 0) << "the frame that answers it is still frozen";
    EXPECT_TRUE(PopUpList.Empty());
    EXPECT_EQ(MouseUp1, 0) << "the answer used the release";
    DrawTrundellFrame();
    EXPECT_EQ(FPSfactor, 1);
    EXPECT_EQ(Menu, 0);
}

TEST_F(TrundellFrameLoop, EscapeReplacesEveryPopupByAFreshPause) {
    InLevel();
    OpenPopup("Press R to create boulders.", {"OK"}, POPUP_TEXT);
    OpenPopup("Level failed", {"Main Menu"}, POPUP_FAILED);
    ClearRecordedPlays();
    Press(KEY_ESCAPE);
    DrawTrundellFrame();
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "PAUSED");
    EXPECT_EQ(PopUpList.First()->id, POPUP_PAUSE);
    Press(KEY_ESCAPE);
    DrawTrundellFrame();
    EXPECT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(RecordedPlays().size(), 2u) << "each fresh pause dings";
    // In the menu Esc does nothing.
    PopUpList.Clear();
    Menu = 1;
    Press(KEY_ESCAPE);
    DrawTrundellFrame();
    EXPECT_TRUE(PopUpList.Empty());
    // The press is not read there, so the first frame of the next level pauses it at once.
    Menu = 0;
    DrawTrundellFrame();
    ASSERT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "PAUSED");
}

TEST_F(TrundellFrameLoop, GroundLineToolMakesSegmentsAtTheTruncatedWorldPoints) {
    InLevel();
    CameraX = 100.7f;
    CameraY = -50.2f;
    InjectMouseMove(200, 300);
    Press(KEY_1);
    UseGroundLineTool();
    EXPECT_EQ(MakingLineX, 300);
    EXPECT_EQ(MakingLineY, 249);
    // The rubber band from the start point to the pointer.
    InjectMouseMove(400, 310);
    ClearRecorded();
    UseGroundLineTool();
    const auto lines = RecordedOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].x, 300 - 100.7f, 0.001);
    EXPECT_EQ(lines[0].x2, 400);
    EXPECT_TRUE(GroundList.Empty());
    Press(KEY_2);
    UseGroundLineTool();
    ASSERT_EQ(GroundList.Count(), 1);
    const auto& body = *GroundList.First()->CollisionObject;
    EXPECT_EQ(body.shape, LINE);
    EXPECT_EQ(body.x, 300);
    EXPECT_EQ(body.y, 249);
    EXPECT_EQ(body.x2, 500);
    EXPECT_EQ(body.y2, 259);
    EXPECT_FLOAT_EQ(body.bounce, 0.8f);
    EXPECT_EQ(GroundList.First()->Groundtype, 0);
    EXPECT_EQ(MakingLineX, 0);

    // A 2 pressed with no line started waits: the next 1 ends at once.
    Press(KEY_2);
    UseGroundLineTool();
    EXPECT_EQ(GroundList.Count(), 1);
    Press(KEY_1);
    UseGroundLineTool();
    EXPECT_EQ(GroundList.Count(), 2);
    EXPECT_EQ(MakingLineX, 0);

    // A start point whose x truncates to 0 starts no line.
    CameraX = -200.5f;
    InjectMouseMove(200, 300);
    Press(KEY_1);
    UseGroundLineTool();
    EXPECT_EQ(MakingLineX, 0);
}

TEST_F(TrundellFrameLoop, CloudsDriftAndWrap) {
    struct Case {
        int clock;
        std::vector<int> x;
    };
    const std::vector<int> rows = {0, 300, 600, 450, 750, 1050, 900, 1200, 1500, 1350};
    const Case cases[] = {
        {48000, {-640, 160, 960, 1760, 0, 800, 1600, -160, 640, 1440}},
        {48010, {-639, 161, 961, 1761, 1, 801, 1601, -159, 641, 1441}},
        {48009, {-640, 160, 960, 1760, 0, 800, 1600, -160, 640, 1440}},
        // One pixel per 10 milliseconds, wrapping over 2560.
        {73600, {-640, 160, 960, 1760, 0, 800, 1600, -160, 640, 1440}},
    };
    for (const Case& c : cases) {
        clock.now = c.clock;
        ClearRecorded();
        DrawClouds();
        const auto images = RecordedOfKind(DrawKind::Image);
        ASSERT_EQ(images.size(), 10u);
        for (int i = 0; i < 10; i++) {
            EXPECT_EQ(images[i].x, c.x[i]) << c.clock << " cloud " << i;
            EXPECT_EQ(images[i].y, rows[i]) << c.clock << " cloud " << i;
            EXPECT_TRUE(images[i].image == CloudIMG[i % 2]);
        }
    }
}

TEST_F(TrundellFrameLoop, GroundLineViewTogglesWithF) {
    Menu = 1;
    Ground::Create(10, 900, 200, 880, 0.5f);
    DrawTrundellFrame();
    EXPECT_EQ(RecordedOfKind(DrawKind::Line).size(), 1u) << "drawn in the menu too";
    Press(KEY_F);
    DrawTrundellFrame();
    EXPECT_EQ(ShowFrame, 0);
    ClearRecorded();
    DrawTrundellFrame();
    EXPECT_TRUE(RecordedOfKind(DrawKind::Line).empty());
    Press(KEY_F);
    DrawTrundellFrame();
    EXPECT_EQ(ShowFrame, 1);
    // In a level the lines are white after the magic bar's blue.
    InLevel();
    ClearRecorded();
    DrawTrundellFrame();
    // The druid's arm is two lines; the ground line comes after the world.
    const auto lines = RecordedOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].x, 10 - CameraX);
    EXPECT_EQ(lines[2].state.r, 255);
    EXPECT_EQ(lines[2].state.g, 255);
    EXPECT_EQ(lines[2].state.b, 255);
}

TEST_F(TrundellFrameLoop, FrameOrderInALevel) {
    InLevel();
    InjectMouseMove(300, 200);
    clock.now = 48000;
    DrawTrundellFrame();
    const auto& all = Recorded();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].kind, DrawKind::Cls);
    // The frame count first, the cursor last, centred on the pointer.
    EXPECT_EQ(all[1].kind, DrawKind::Text);
    EXPECT_EQ(all[1].text, "FPS: 0");
    const auto& cursor = all.back();
    EXPECT_EQ(cursor.kind, DrawKind::Image);
    EXPECT_TRUE(cursor.image == CursorIMG);
    EXPECT_EQ(cursor.x, 284);
    EXPECT_EQ(cursor.y, 184);
    EXPECT_EQ(cursor.state.r, 255);
    // Clouds before the druid's sprites, the magic bar after them.
    int firstCloud = -1, firstSprite = -1, bar = -1;
    for (int i = 0; i < static_cast<int>(all.size()); i++) {
        if (all[i].kind == DrawKind::Image && all[i].image == CloudIMG[0] && firstCloud < 0)
            firstCloud = i;
        if (all[i].kind == DrawKind::Image && all[i].image == CharacterIMG[0][RIGHTHAND][0] &&
            firstSprite < 0)
            firstSprite = i;
        if (all[i].kind == DrawKind::Rect && all[i].x == 28) bar = i;
    }
    EXPECT_GE(firstCloud, 0);
    EXPECT_LT(firstCloud, firstSprite);
    EXPECT_LT(firstSprite, bar);
}

} // namespace
