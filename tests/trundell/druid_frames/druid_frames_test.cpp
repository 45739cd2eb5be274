// The druid's powers on real GL frames (offscreen), run through the game's own level frame on
// the tutorial's terrain, checked by what happened and by pixel facts, and written as pictures
// to TEST_OUTPUT_DIR/trundell_druid_frames/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/program_globals.h"
#include "game_data.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound_recording.h"
#include "test_folders.h"
#include "trundell/characters.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/ground_surface.h"
#include "trundell/menu.h"
#include "trundell/physics_bodies.h"
#include "trundell/rocks.h"
#include "trundell/startup.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"

using namespace trundell;

namespace {

std::filesystem::path OutputDir() {
    auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "trundell_druid_frames";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Rgb {
    int r, g, b;
};

Rgb ScreenPixel(Pixmap& p, int x, int y) {
    const uint32_t argb = ReadPixel(p, x, y);
    return {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255),
            static_cast<int>(argb & 255)};
}

const Rgb SKY{120, 170, 230};

class DruidFrames : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ThrowOnFatal();
        setenv("FRAME_LIMIT", "0", 1);
        SetClock(&clock);
        UseRecordingSound();
        WorkingFolder inData(GameDataOf("trundell"));
        TrundellStartup();
    }
    static void TearDownTestSuite() { SetClock(nullptr); }

    // The tutorial's terrain under a light sky, the druid standing at x, the level running; every
    // test's frames start at the same time of a fake clock, so the clouds, the frame counter and
    // the frame limit's waits, and with them the pictures, are the same every run.
    void SetUp() override {
        clock.now = LoopDelay = START;
        FPS = ElapsedLoops = CheckFPS = 0;
        NullEverything();
        ResetInput();
        SeedRnd(633);
        GenerateMap(MapWidth, HillHeight);
        SetClsColor(SKY.r, SKY.g, SKY.b);
        Menu = 0;
        LevelState = 1; // the script has placed everything
        ShowFrame = 0;
        held_.clear();
    }

    static std::shared_ptr<Characters> Place(float x, int image, int health, int player) {
        auto c = Characters::Create(x, GroundTop(x) - 32, image, 0, 30, health, player);
        if (player) c->CollisionObject->mass = 200;
        return c;
    }

    // The camera where it would have settled on the druid.
    static void LookAt(const Characters& druid) {
        CameraX = druid.x - 640;
        CameraY = druid.y - 960 * 0.66f;
    }

    // Holds a key or button through the next frames (input is re-applied every frame).
    void Hold(int key) { held_.push_back(key); }
    void Release(int key) {
        held_.erase(std::remove(held_.begin(), held_.end(), key), held_.end());
        if (key == -MOUSE_LEFT || key == -MOUSE_RIGHT)
            InjectMouseButton(-key, false);
        else
            InjectKey(key, false);
    }

    // The pointer on a world point as the camera stands now.
    static void PointAt(float wx, float wy) {
        InjectMouseMove(static_cast<int>(wx - CameraX), static_cast<int>(wy - CameraY));
    }

    // One whole game frame but its presentation.
    void Frame() {
        for (int key : held_) {
            if (key < 0)
                InjectMouseButton(-key, true);
            else
                InjectKey(key, true);
        }
        DrawTrundellFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            Flip(0);
        }
    }

    // Writes the frame drawn last (before it is presented) and gives its pixels.
    static Pixmap Save(const std::string& name) {
        Pixmap p = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        EXPECT_TRUE(SavePixmapPNG(p, (OutputDir() / (name + ".png")).string()));
        return p;
    }

    // How many pixels of a screen box satisfy a test.
    template <class Test> static int Count(Pixmap& p, int x0, int y0, int x1, int y1, Test test) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, GraphicsHeight()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, GraphicsWidth()); ++x)
                n += test(ScreenPixel(p, x, y)) ? 1 : 0;
        return n;
    }
    static bool IsSky(Rgb c) {
        return std::abs(c.r - SKY.r) < 6 && std::abs(c.g - SKY.g) < 6 && std::abs(c.b - SKY.b) < 6;
    }

    static constexpr int32_t START = 1000000;
    static inline FakeClock clock;
    std::vector<int> held_;
};

TEST_F(DruidFrames, Levitating) {
    auto druid = Place(1500, 0, 150, 1);
    LookAt(*druid);
    Frames(20);
    const float standing = druid->y;
    Hold(KEY_W);
    Frames(45);
    Frame();
    EXPECT_LT(druid->y, standing - 40) << "he rises";
    EXPECT_EQ(druid->HeadImage, 4);
    Pixmap p = Save("druid_levitating");
    Flip(0);
    const int sx = static_cast<int>(druid->x - CameraX), sy = static_cast<int>(druid->y - CameraY);
    // His figure is drawn where he is; under his feet, smoke and then open sky down to the ground.
    EXPECT_GT(Count(p, sx - 20, sy - 30, sx + 20, sy + 20, [](Rgb c) { return !IsSky(c); }), 300);
    EXPECT_GT(Count(p, sx - 40, sy + 30, sx + 40, sy + 60, [](Rgb c) { return !IsSky(c); }), 20)
        << "smoke below him";
    EXPECT_GT(Count(p, sx - 60, sy + 70, sx + 60, static_cast<int>(standing - CameraY) + 10,
                    [](Rgb c) { return IsSky(c); }),
              100);
}

TEST_F(DruidFrames, ConjuringABoulder) {
    auto druid = Place(1500, 0, 150, 1);
    LookAt(*druid);
    Frames(20);
    PointAt(druid->x + 200, druid->y - 200);
    InjectKey(KEY_R, true);
    InjectKey(KEY_R, false);
    Frames(1);
    Frame();                        // with the sparkles of the conjuring
    ASSERT_EQ(RockList.Count(), 2); // and the restoration stone's
    auto boulder = RockList.Last();
    EXPECT_NEAR(druid->Mana, 75, 0.5);
    Pixmap p = Save("druid_conjuring");
    Flip(0);
    const int bx = static_cast<int>(boulder->x - CameraX),
              by = static_cast<int>(boulder->y - CameraY);
    const int r = static_cast<int>(boulder->CollisionObject->size * 0.7f);
    // A grey stone fills the middle of its circle.
    EXPECT_GT(Count(p, bx - r, by - r, bx + r, by + r,
                    [](Rgb c) { return std::abs(c.r - c.b) < 40 && c.r < 200 && c.r > 40; }),
              r * r * 2);
}

TEST_F(DruidFrames, SteeringABoulderIntoAGoblin) {
    auto druid = Place(1500, 0, 150, 1);
    auto goblin = Place(1800, 1, 50, 0);
    LookAt(*druid);
    Frames(20);
    const float goblinStart = goblin->x;
    PointAt(druid->x + 60, druid->y - 160);
    InjectKey(KEY_R, true);
    InjectKey(KEY_R, false);
    Frames(2);
    auto boulder = RockList.Last();
    PointAt(boulder->x, boulder->y); // the click takes it
    Hold(-MOUSE_RIGHT);
    Frames(1);
    float closest = 1e9f;
    int frames = 0;
    for (; frames < 200; ++frames) {
        PointAt(goblin->x + 40, goblin->y);
        Frame();
        closest = std::min(closest, Distance(boulder->x, boulder->y, goblin->x, goblin->y));
        if (std::fabs(goblin->x - goblinStart) > 30) break;
        Flip(0);
    }
    EXPECT_EQ(boulder->ControllingCharacter, druid);
    EXPECT_LT(closest, 30 + boulder->CollisionObject->size + 2) << "the boulder reached him";
    EXPECT_GT(std::fabs(goblin->x - goblinStart), 30) << "and pushed him away";
    EXPECT_EQ(druid->Anim, 1);
    Pixmap p = Save("druid_steering_into_goblin");
    Flip(0);
    const int dx = static_cast<int>(druid->x - CameraX), dy = static_cast<int>(druid->y - CameraY);
    EXPECT_GT(Count(p, dx - 20, dy - 30, dx + 20, dy + 20, [](Rgb c) { return !IsSky(c); }), 300);
}

TEST_F(DruidFrames, FireballBlast) {
    auto druid = Place(1500, 0, 150, 1);
    auto goblin = Place(1850, 1, 50, 0);
    LookAt(*druid);
    Frames(20);
    Hold(-MOUSE_LEFT);
    for (int i = 0; i < 60; ++i) {
        PointAt(goblin->x, goblin->y);
        Frame();
        Flip(0);
    }
    EXPECT_EQ(druid->AnimState, 59);
    Release(-MOUSE_LEFT);
    Frames(1);
    ASSERT_EQ(RockList.Count(), 2); // and the restoration stone's
    EXPECT_EQ(RockList.Last()->image, 4);
    int flight = 0;
    while (RockList.Count() > 1 && flight < 60) {
        Frames(1);
        ++flight;
    }
    EXPECT_EQ(RockList.Count(), 1) << "it exploded";
    EXPECT_LT(goblin->Health, 50);
    Frames(1); // the puffs start white and burn to orange
    Frame();
    Pixmap p = Save("druid_fireball_blast");
    Flip(0);
    const int gx = static_cast<int>(goblin->x - CameraX),
              gy = static_cast<int>(goblin->y - CameraY);
    // Bright warm puffs of the blast, still pale as they begin to burn toward orange.
    EXPECT_GT(Count(p, gx - 150, gy - 150, gx + 150, gy + 150,
                    [](Rgb c) { return c.r > 200 && c.r > c.b + 30; }),
              300);
}

TEST_F(DruidFrames, ForceField) {
    auto druid = Place(1500, 0, 150, 1);
    LookAt(*druid);
    Frames(20);
    auto left = Rocks::Create(static_cast<int>(druid->x - 110), static_cast<int>(druid->y - 60), 45,
                              0.7f, 0.5f, 1);
    auto right = Rocks::Create(static_cast<int>(druid->x + 110), static_cast<int>(druid->y - 60),
                               45, 0.7f, 0.5f, 1);
    Hold(KEY_S);
    Frames(14);
    Frame();
    EXPECT_GT(Distance(left->x, left->y, druid->x, druid->y), 150);
    EXPECT_GT(Distance(right->x, right->y, druid->x, druid->y), 150);
    EXPECT_EQ(druid->HeadImage, 3);
    Pixmap p = Save("druid_force_field");
    Flip(0);
    const int sx = static_cast<int>(druid->x - CameraX), sy = static_cast<int>(druid->y - CameraY);
    // A pale glow all around him.
    EXPECT_GT(Count(p, sx - 80, sy - 80, sx + 80, sy + 80,
                    [](Rgb c) { return c.r > 170 && c.g > 170 && c.b > 240; }),
              1000);
}

TEST_F(DruidFrames, RestorationStoneFeedsTheDruid) {
    auto stone = StandList.First();
    ASSERT_NE(stone, nullptr);
    auto druid = Place(static_cast<float>(stone->x + 90), 0, 150, 1);
    druid->Mana = 30;
    LookAt(*druid);
    Frames(40);
    Frame();
    EXPECT_GT(druid->Mana, 40);
    EXPECT_LT(stone->Mana, 95);
    Pixmap p = Save("druid_fed_by_stone");
    Flip(0);
    const int hx = stone->x - static_cast<int>(CameraX);
    const int hy = stone->y - 100 - static_cast<int>(CameraY);
    // White-blue sparks over the stone, its pool bar above them, his magic bar in the corner.
    EXPECT_GT(Count(p, hx - 80, hy - 80, hx + 80, hy + 80,
                    [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 230; }),
              300);
    const Rgb pool = ScreenPixel(p, hx - 90, stone->y - 190 - static_cast<int>(CameraY));
    EXPECT_EQ(pool.r, 150);
    EXPECT_EQ(pool.b, 255);
    const Rgb magic = ScreenPixel(p, 35, 35);
    EXPECT_EQ(magic.b, 255);
    EXPECT_EQ(magic.r, 100);
}

} // namespace
