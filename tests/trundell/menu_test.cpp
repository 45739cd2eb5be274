/*
 * Tests the title menu driven through DrawMenu, one call per frame, by reading back what each
 * frame drew and played. It covers the boulder's fall, its landing bang and dust, the level list
 * and which entries are open, the three bottom buttons, the black background and NullEverything's
 * teardown of the world lists. The fixture's helpers filter the recorded draws by kind and image,
 * so a test clears the record before the frame it inspects. Mouse sets the pointer state, and the
 * next DrawMenu acts on it, which is where presses and releases take effect.
 */
#include "trundell/menu.h"

#include <string>
#include <vector>

#include "trundell/characters.h"
#include "trundell/levels.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"
#include "trundell_fixture.h"

using namespace trundell;

namespace {

class TrundellMenu : public TrundellTest {
  protected:
    // Every test starts on the menu (Menu 1) at a frame factor of 1, with its own YesSymbol image
    // so the ticks beside passed levels can be counted by that image.
    void SetUp() override {
        TrundellTest::SetUp();
        YesSymbol = CreateImage(20, 20);
        FPSfactor = 1;
        Menu = 1;
    }
    // A table of `count` levels after the tutorial, with these passed flags.
    static void MakeLevels(int count, const std::vector<Byte>& passed = {}) {
        // Templates go in from the highest number down, so the ascending "Level #" order the tests
        // expect comes from BuildLevelTable, not from insertion order. The flags are copied after
        // the table is built, with index 0 being the tutorial.
        for (int n = count; n >= 1; n--) {
            auto r = std::make_shared<LevelTemplates>();
            r->number = n;
            LevelTemplateList.AddLast(r);
        }
        BuildLevelTable();
        for (size_t i = 0; i < passed.size(); i++) LevelPassed[i] = passed[i];
    }
    // Where the boulder was drawn in the last menu frame.
    static DrawRecord Boulder() {
        DrawRecord last;
        // Keeps the last MenuBoulder draw, so if several frames are recorded it reports the
        // newest; a frame without one gives a default-constructed record.
        for (const auto& r : RecordedOfKind(DrawKind::Image))
            if (r.image == MenuBoulder) last = r;
        return last;
    }
    static int Explosions() {
        int n = 0;
        // ClearRecorded leaves plays in place, which the landing test's final count relies on, so
        // this counts every bang since the test began.
        for (const auto& p : RecordedPlays()) n += p.path == "SFX\\explosion.ogg";
        return n;
    }
    // The corner of entry i of the level list.
    static std::pair<int, int> Entry(int i) { return {310 + i / 11 * 180, 170 + i % 11 * 40}; }
    // The "Level #" labels drawn in the last frame, with their colours (0 black, 100 grey).
    static std::vector<std::pair<std::string, int>> Labels() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& t : RecordedOfKind(DrawKind::Text))
            if (t.text.rfind("Level #", 0) == 0) out.push_back({t.text, t.state.r});
        return out;
    }
    static int Ticks() {
        int n = 0;
        // One YesSymbol image is drawn per passed level, whether that level is open or not.
        for (const auto& r : RecordedOfKind(DrawKind::Image)) n += r.image == YesSymbol;
        return n;
    }
    // The left button released over a menu button (i = -1, 0, 1).
    static void ClickButton(int i) {
        // The buttons sit 400 pixels apart on y 827, at x 240, 640 and 1040 for -1, 0 and 1. The
        // pointer is moved away afterwards so a later frame starts with it off every button.
        Mouse(640 + i * 400, 827, 0, 1, 0);
        DrawMenu();
        Mouse(0, 0);
    }
};

TEST_F(TrundellMenu, TheBoulderLandsInThe55thFrameWithOneBangAndTwentyOneDustClouds) {
    // The fall follows y = -1000 + frame^2 / 2. Frame 44 gives -32 and frame 54 gives 458, while
    // frame 55 would give 512.5, past the resting height of 480, so frame 55 is the landing.
    for (int frame = 1; frame <= 54; frame++) {
        ClearRecorded();
        DrawMenu();
        EXPECT_EQ(Boulder().x, 640) << frame;
        EXPECT_EQ(Boulder().y, int(-1000 + float(frame) * float(frame) / 2)) << frame;
    }
    EXPECT_EQ(Explosions(), 0);
    EXPECT_TRUE(ParticleList.Empty());
    // Frame 55 makes one bang and 21 dust particles, and the boulder is within the 9-pixel shake
    // of its rest point.
    DrawMenu();
    EXPECT_EQ(Explosions(), 1);
    ASSERT_EQ(ParticleList.Count(), 21);
    EXPECT_NEAR(Boulder().y, 480, 9);
    for (auto p : ParticleList.Each()) {
        EXPECT_EQ(p->image, 6);
        EXPECT_EQ(p->R, 140);
        EXPECT_EQ(p->G, 135);
        EXPECT_EQ(p->B, 125);
        EXPECT_FLOAT_EQ(p->Achange, -0.005f);
        EXPECT_FLOAT_EQ(p->SizeChange, 0.04f);
        // Flying upward, turning with its side.
        const auto& body = *p->CollisionObject;
        EXPECT_LE(body.yspeed, 0);
        EXPECT_GE(body.rotation, -6);
        EXPECT_LE(body.rotation, 6);
        if (body.rotation > 0) {
            EXPECT_GT(body.xspeed, 0);
        }
        if (body.rotation < 0) {
            EXPECT_LT(body.xspeed, 0);
        }
    }
    // The shake fades out; the boulder then rests in the middle, with no second bang.
    int largest = 0;
    // Frames are 13 clock units apart; the shake must stay within 9 pixels, be nonzero at some
    // point and be gone after frame 120.
    for (int frame = 56; frame <= 130; frame++) {
        clock.Advance(13);
        ClearRecorded();
        DrawMenu();
        const int off =
            std::max(std::abs(int(Boulder().x) - 640), std::abs(int(Boulder().y) - 480));
        EXPECT_LE(off, 9) << frame;
        largest = std::max(largest, off);
        if (frame > 120) {
            EXPECT_EQ(off, 0) << frame;
        }
    }
    EXPECT_GT(largest, 0);
    EXPECT_EQ(Explosions(), 1);
}

TEST_F(TrundellMenu, AfterALongStayTheBoulderStaysAtRest) {
    // Past 2^31 pixels the height saturates instead of wrapping round above the screen.
    for (const float stay : {65000.0f, 65536.0f, 70000.0f, 1e7f}) {
        // MenuState sets how long the menu has been shown, so each value jumps straight to that
        // moment without replaying the fall or its bang.
        MenuState = stay;
        ClearRecorded();
        DrawMenu();
        EXPECT_EQ(Boulder().x, 640) << stay;
        EXPECT_EQ(Boulder().y, 480) << stay;
    }
    EXPECT_EQ(Explosions(), 0);
}

TEST_F(TrundellMenu, TheLevelListAgainstThePassedFlags) {
    struct Case {
        std::vector<Byte> passed; // tutorial, level 1, level 2, level 3
        std::vector<int> open;    // colour of each label: 0 open, 100 closed
        int ticks;
    };
    // Entry 0, the tutorial, is always open; entry i+1 opens when entry i is passed, so {1,1,0,0}
    // opens the tutorial and levels 1 and 2. The tick count always equals the number of passed
    // flags.
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 100, 100, 100}, 0},
        {{1, 0, 0, 0}, {0, 0, 100, 100}, 1},
        {{1, 1, 0, 0}, {0, 0, 0, 100}, 2},
        {{0, 0, 1, 0}, {0, 100, 100, 0}, 1}, // a passed level ticked even while closed
        {{1, 1, 1, 1}, {0, 0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        // MakeLevels appends to the template list, so each case starts from reset globals and
        // blank images and sets the frame factor and YesSymbol again.
        ResetTrundellGlobals();
        MakeBlankImages();
        FPSfactor = 1;
        YesSymbol = CreateImage(20, 20);
        MakeLevels(3, c.passed);
        MenuTab = 1;
        // A MenuState of 200 puts the menu well past the boulder's fall.
        MenuState = 200;
        ClearRecorded();
        DrawMenu();
        const auto labels = Labels();
        ASSERT_EQ(labels.size(), 4u);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(labels[i].first, "Level #" + std::to_string(i + 1));
            EXPECT_EQ(labels[i].second, c.open[i]) << "level " << i;
        }
        EXPECT_EQ(Ticks(), c.ticks);
        // A press on each entry: the open ones start, the closed ones do nothing.
        for (int i = 0; i < 4; i++) {
            // Menu and Level are reset before each press, so a started level shows up as Menu 0
            // with Level set to that entry's index.
            Menu = 1;
            Level = -1;
            // Entry(i) puts 11 entries in a column, 40 pixels apart, with columns 180 apart, so
            // entry 11 sits at (490, 170). The press lands 60 right and 10 down inside the entry.
            const auto [x, y] = Entry(i);
            Mouse(x + 60, y + 10, 1, 0, 1);
            DrawMenu();
            EXPECT_EQ(Menu, c.open[i] == 0 ? 0 : 1) << "level " << i;
            EXPECT_EQ(Level, c.open[i] == 0 ? i : -1) << "level " << i;
        }
    }
}

TEST_F(TrundellMenu, ElevenEntriesToAColumn) {
    MakeLevels(12);
    MenuTab = 1;
    MenuState = 200;
    DrawMenu();
    std::vector<std::pair<float, float>> boxes;
    for (const auto& r : RecordedOfKind(DrawKind::Rect))
        if (r.w == 20 && r.h == 20) boxes.push_back({r.x, r.y});
    // Twelve levels plus the tutorial give 13 boxes, and the box at index 11 starts the second
    // column.
    ASSERT_EQ(boxes.size(), 13u);
    EXPECT_EQ(boxes[0], (std::pair<float, float>{310, 170}));
    EXPECT_EQ(boxes[10], (std::pair<float, float>{310, 570}));
    EXPECT_EQ(boxes[11], (std::pair<float, float>{490, 170}));
    EXPECT_EQ(boxes[12], (std::pair<float, float>{490, 210}));
}

TEST_F(TrundellMenu, ButtonsOpenAndCloseTheirTabsAndExitEnds) {
    MakeLevels(1);
    MenuState = 200;
    struct Step {
        int button;
        int tab;
    };
    // Button -1 toggles tab 1; button 0 switches from tab 1 to tab 2 and closes tab 2 when pressed
    // again.
    const Step steps[] = {{-1, 1}, {-1, 0}, {-1, 1}, {0, 2}, {0, 0}};
    for (const Step& s : steps) {
        ClickButton(s.button);
        EXPECT_EQ(MenuTab, s.tab) << s.button;
    }
    // Hovering and pressing without a release click nothing.
    Mouse(640 - 400, 827, 1, 0, 1);
    DrawMenu();
    EXPECT_EQ(MenuTab, 0);
    EXPECT_EQ(ended, 0);
    ClickButton(1);
    EXPECT_EQ(ended, 1);
}

TEST_F(TrundellMenu, ChoosingALevelRemovesTheDust) {
    MakeLevels(1);
    MenuTab = 1;
    // The 56 frames include the landing in frame 55, which leaves the 21 dust particles.
    for (int i = 0; i < 56; i++) DrawMenu();
    ASSERT_EQ(ParticleList.Count(), 21);
    const auto [x, y] = Entry(0);
    Mouse(x, y, 1, 0, 1);
    DrawMenu();
    EXPECT_EQ(Menu, 0);
    EXPECT_EQ(Level, 0);
    EXPECT_TRUE(ParticleList.Empty());
}

TEST_F(TrundellMenu, TheMenuBackgroundIsBlack) {
    SetClsColor(130, 180, 255);
    DrawMenu();
    // DrawMenu replaces the sky colour set above, so the Cls that follows records black.
    Cls();
    const auto cls = RecordedOfKind(DrawKind::Cls).back().state;
    EXPECT_EQ(cls.clsR + cls.clsG + cls.clsB, 0);
}

TEST_F(TrundellMenu, TeardownEmptiesEveryList) {
    Level = 2;
    MenuTab = 1;
    LevelState = 4;
    LevelTimer = 300;
    Characters::Create(1000, 300, 0, 0, 30, 150, 1);
    Characters::Create(100, 300, 1, AI_MELEE, 30, 50, 0);
    Rocks::Create(500, 300, 40, 0.7f, 0.5f, 1);
    Stand::Create(3000, 600);
    Ground::Create(0, 900, 500, 900, 0.5f);
    Particles::Create(400, 400, 6, 1, 0, 20);
    CollisionObjects::Create(10, 10, CIRCLE, 5, 5, 0.5f);
    // Empties every world list and resets LevelState and LevelTimer, but leaves Level and MenuTab
    // as they were.
    NullEverything();
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_TRUE(RockList.Empty());
    EXPECT_TRUE(StandList.Empty());
    EXPECT_TRUE(GroundList.Empty());
    EXPECT_TRUE(ParticleList.Empty());
    EXPECT_TRUE(CollisionObjectList.Empty());
    EXPECT_EQ(LevelState, 0);
    EXPECT_EQ(LevelTimer, 0);
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(MenuTab, 1);
    // On an empty world it only resets the script.
    LevelState = 66;
    NullEverything();
    EXPECT_EQ(LevelState, 0);
}

} // namespace
