// Generated terrain on real GL frames (offscreen): the map images as a player sees them, checked
// by pixel facts and written as pictures to TEST_OUTPUT_DIR/trundell_terrain_frames/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/program_globals.h"
#include "platform/fatal.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/random.h"
#include "trundell/globals.h"
#include "trundell/ground_surface.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"

using namespace trundell;

namespace {

std::filesystem::path OutputDir() {
    auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "trundell_terrain_frames";
    std::filesystem::create_directories(dir);
    return dir;
}

// The game's own picture from its folder.
Image GameImage(const std::string& file, bool mid = false) {
    Image image = LoadImage(std::string(GAMES_DIR) + "/trundell/GFX/" + file);
    EXPECT_TRUE(image) << file;
    if (image && mid) MidHandleImage(image);
    return image;
}

class TerrainFrames : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ThrowOnFatal();
        setenv("FRAME_LIMIT", "0", 1);
        ResetProgramGlobals();
        ResetTrundellGlobals();
        Graphics(ScreenWidth, ScreenHeight, 0, 60, 0, "Trundell");
        SetBlend(ALPHABLEND);
        GroundTexture = GameImage("groundtexture.png");
        GrassTexture = GameImage("grasstexture.png");
        MapObjectIMG[0] = GameImage("wall1.png");
        StandIMG = GameImage("stand.png", true);
    }

    // A new level's terrain from the seed.
    static void Generate(int seed) {
        for (auto b : CollisionObjectList.Each()) b->Remove();
        for (auto g : GroundList.Each()) g->Remove();
        for (auto s : StandList.Each()) s->Remove();
        SeedRnd(seed);
        GenerateMap(MapWidth, HillHeight);
    }

    // The map images' pixel at a world point, as ARGB.
    static uint32_t MapPixel(int x, int y) {
        const Image& image = MapImages[x / 500][y / 500];
        Pixmap p = LockImage(image, 0, true, false);
        const uint32_t argb = ReadPixel(p, x % 500, y % 500);
        UnlockImage(image, 0);
        return argb;
    }

    static void Save(const std::string& name) {
        Pixmap p = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        EXPECT_TRUE(SavePixmapPNG(p, (OutputDir() / (name + ".png")).string()));
    }
};

const int SEEDS[] = {633, 0, 1207};

// Structures' walls (290 x 600 from their site) as the generator placed them.
bool InsideAWall(const TerrainPlan& plan, int x, int y) {
    for (int s = 0; s < 3; ++s) {
        const auto& site = plan.sites[s];
        if (x >= site.x && x < site.x + 290 && y >= site.y && y < site.y + 600) return true;
    }
    return false;
}

TEST_F(TerrainFrames, GroundIsContinuousUnderACarvedSky) {
    for (int seed : SEEDS) {
        SeedRnd(seed);
        const TerrainPlan plan = PlanTerrain(MapWidth, HillHeight);
        Generate(seed);
        const std::string what = "seed " + std::to_string(seed);
        for (int x = 5; x < 8000; x += 37) {
            const int top = static_cast<int>(GroundTop(static_cast<float>(x)));
            ASSERT_GT(top, 500) << what << " x " << x;
            for (int y : {top + 16, top + 120, 1200, 1499})
                EXPECT_EQ(MapPixel(x, y) >> 24, 255u) << what << " ground at " << x << "," << y;
            for (int y : {top - 40, 300, 20}) {
                if (InsideAWall(plan, x, y)) continue;
                EXPECT_EQ(MapPixel(x, y) >> 24, 0u) << what << " sky at " << x << "," << y;
            }
        }
        // The bottom row is ground texture only.
        for (int x = 0; x < 8500; x += 61)
            for (int y = 1000; y < 1500; y += 47)
                EXPECT_EQ(MapPixel(x, y) >> 24, 255u) << what << " at " << x << "," << y;
        // Every wall shows where its structure stands: the middle of its lower slab.
        for (int s = 0; s < 3; ++s) {
            const auto& site = plan.sites[s];
            EXPECT_EQ(MapPixel(site.x + 145, site.y + 300) >> 24, 255u) << what << " site " << s;
        }
    }
}

// Each level's terrain: the restoration stone's surroundings at full size, as the frame loop
// draws them (the stone, then the terrain over it), and the three whole maps at 15 %.
TEST_F(TerrainFrames, PicturesOfThreeSeeds) {
    struct Level {
        std::vector<std::vector<Image>> images;
        int stoneX, stoneY;
    };
    std::vector<Level> levels;
    SetClsColor(100, 100, 255);
    for (int seed : SEEDS) {
        Generate(seed);
        const auto& stone = *StandList.First();
        levels.push_back({MapImages, stone.x, stone.y});
        CameraX = std::clamp(stone.x - 640.0f, 0.0f, 6720.0f);
        CameraY = stone.y - 600.0f;
        Cls();
        SetColor(255, 255, 255);
        DrawImage(StandIMG, stone.x - CameraX, stone.y - CameraY);
        DrawMap();
        // The stone stands where the ground is: its foot is within the slope of one column of
        // the ground under it.
        const float foot = stone.y + ImageHeight(StandIMG) / 2.0f;
        EXPECT_NEAR(foot, GroundTop(static_cast<float>(stone.x)), 60) << "seed " << seed;
        Save("stone_seed_" + std::to_string(seed));
        Flip(0);
    }

    Cls();
    SetScale(0.15f, 0.15f);
    for (size_t row = 0; row < levels.size(); ++row) {
        const float top = 20.0f + row * 300;
        for (int cx = 0; cx <= 16; ++cx)
            for (int cy = 0; cy <= 2; ++cy)
                DrawImage(levels[row].images[cx][cy], 2 + cx * 75.0f, top + cy * 75.0f);
        DrawImage(StandIMG, 2 + levels[row].stoneX * 0.15f, top + levels[row].stoneY * 0.15f);
    }
    SetScale(1, 1);
    Save("terrain_three_seeds");
    Flip(0);
}

// The drawing layer's pixel shortcuts change no pixel of the terrain: each seed's stone and
// ground, at a whole-pixel and a fractional camera, drawn with and without them.
TEST_F(TerrainFrames, PixelShortcutsChangeNoPixel) {
    SetClsColor(100, 100, 255);
    auto draw = [](bool shortcuts) {
        SetPixelShortcuts(shortcuts);
        Cls();
        SetColor(255, 255, 255);
        const auto& stone = *StandList.First();
        DrawImage(StandIMG, stone.x - CameraX, stone.y - CameraY);
        DrawMap();
        Pixmap p = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        Flip(0);
        return p;
    };
    for (int seed : SEEDS) {
        Generate(seed);
        const auto& stone = *StandList.First();
        for (float fraction : {0.0f, 0.37f}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " camera +" + std::to_string(fraction));
            CameraX = std::clamp(stone.x - 640.0f, 0.0f, 6720.0f) + fraction;
            CameraY = stone.y - 600.0f + fraction;
            const Pixmap plain = draw(false), quick = draw(true);
            EXPECT_TRUE(plain->pixels == quick->pixels);
        }
    }
    SetPixelShortcuts(true);
}

} // namespace
