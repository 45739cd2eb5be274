// Trundell's real start-up on the generated data, on real GL frames (offscreen): the menu, the
// first frames of level 1, the pause popup and a sheet of every loaded image, checked
// by pixel facts and written as pictures to TEST_OUTPUT_DIR/trundell_frames/.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/popups.h"
#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/image_prefetch.h"
#include "platform/input.h"
#include "platform/sound_prefetch.h"
#include "trundell/characters.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell/menu.h"
#include "trundell/screen_pixels.h"
#include "trundell/startup.h"

using namespace trundell;

namespace {

using namespace trundell_frames;

void SaveScreen(const std::string& name) {
    trundell_frames::SaveScreen("trundell_frames", name);
}

// The pixels of a screen rectangle that are not the given colour.
int PixelsOtherThan(int x, int y, int w, int h, const Rgb& colour) {
    return PixelsWhere(x, y, w, h, [&](const Rgb& c) { return c != colour; });
}

class StartupFrames : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        StartTrundellOnItsData(clock, inData);
        // The progress file of whoever played from this folder plays no part here.
        LevelPassed.assign(LevelPassed.size(), 0);
    }
    static void TearDownTestSuite() {
        inData.reset();
        SetClock(nullptr);
    }
    // The tests share one start-up and run in any order: a level an earlier test started is
    // left as the pause popup's "Main Menu" leaves it.
    void SetUp() override {
        if (Menu == 1) return;
        PopUpList.Clear();
        NullEverything();
        Menu = 1;
    }
    static inline FakeClock clock;
    static inline std::optional<WorkingFolder> inData;
};

TEST_F(StartupFrames, EveryStartupImageAndSoundWasDecodedAheadAndTaken) {
    const ImagePrefetch::Counts ahead = ImagePrefetch::LastTally();
    EXPECT_GT(ahead.listed, 40);
    EXPECT_EQ(ahead.taken, ahead.listed);
    EXPECT_EQ(ahead.notListed, 0);
    const PrefetchCounts sounds = SoundPrefetch::LastTally();
    EXPECT_EQ(sounds.listed, 14);
    EXPECT_EQ(sounds.taken, sounds.listed);
    EXPECT_EQ(sounds.notListed, 0);
}

TEST_F(StartupFrames, MenuFrame) {
    ASSERT_EQ(Menu, 1);
    InjectMouseMove(700, 830); // over "Survival Mode"
    // Past the intro: the boulder has landed and the screen has stopped shaking.
    for (int i = 0; i < 130; i++) TrundellFrame();
    DrawTrundellFrame();
    SaveScreen("menu");
    // A black screen with the boulder in the middle and the parchment bar at the bottom.
    EXPECT_TRUE(Dark(ScreenPixel(100, 300)));
    EXPECT_FALSE(Dark(ScreenPixel(640, 480)));
    EXPECT_FALSE(Dark(ScreenPixel(600, 860)));
    // Black caption pixels on the buttons.
    EXPECT_GT(PixelsOtherThan(150, 815, 180, 25, ScreenPixel(145, 812)), 20);
}

TEST_F(StartupFrames, LevelFrameAndPausePopup) {
    Menu = 0;
    Level = 1;
    LevelState = 0;
    InjectMouseMove(900, 500);
    for (int i = 0; i < 40; i++) TrundellFrame();
    DrawTrundellFrame();
    SaveScreen("level");
    ASSERT_FALSE(CharacterList.Empty());
    // The sky where nothing is drawn, the druid's figure around his place on screen.
    const auto druid = CharacterList.First();
    const int sx = int(druid->x - CameraX), sy = int(druid->y - CameraY);
    EXPECT_GT(PixelsOtherThan(sx - 30, sy - 40, 60, 70, ScreenPixel(sx - 80, sy - 80)), 200);
    // The magic bar.
    EXPECT_EQ(ScreenPixel(100, 35), (Rgb{100, 100, 255}));

    InjectKey(KEY_ESCAPE, true);
    InjectKey(KEY_ESCAPE, false);
    TrundellFrame();
    DrawTrundellFrame();
    SaveScreen("pause");
    ASSERT_EQ(PopUpList.Count(), 1);
    const auto p = PopUpList.First();
    EXPECT_EQ(p->y, 287);
    // Parchment inside the box, dark caption text, the frame outside its corners.
    EXPECT_FALSE(Dark(ScreenPixel(p->x + 10, p->y + 60)));
    EXPECT_GT(PixelsOtherThan(p->x + 150, p->y + 30, 90, 14, ScreenPixel(p->x + 140, p->y + 50)),
              20);
    EXPECT_NE(ScreenPixel(p->x - 10, p->y + 100), ScreenPixel(p->x - 80, p->y + 100));
    EXPECT_EQ(FPSfactor, 0);
}

// What the player is told of his progress file, over the menu: a file the start-up could not
// read, a link to another data folder's file, a file that turned into a link elsewhere during
// the run, a lock file in the way. The long paths are broken into rows that each fit inside the
// parchment, and the text ends above the popup's button.
TEST_F(StartupFrames, ProgressPopups) {
    namespace fs = std::filesystem;
    const fs::path elsewhere =
        fs::absolute("../another home of the player/.local/share/trundell/save.txt");
    auto passALevel = [] { MarkLevelPassed(1); };
    const struct {
        const char* picture;
        std::function<void()> make;
        std::function<void()> show;
    } cases[] = {
        {"unreadable_progress",
         [] { std::ofstream("save.txt", std::ios::binary) << "not a progress file"; },
         LoadTrundell},
        {"progress_linked_elsewhere", [&] { fs::create_symlink(elsewhere, "save.txt"); },
         LoadTrundell},
        {"progress_turned_into_a_link", [&] { fs::create_symlink(elsewhere, "save.txt"); },
         passALevel},
        {"progress_lock_in_the_way", [] { ASSERT_EQ(::mkfifo(".save.txt.lock", 0644), 0); },
         passALevel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        for (const char* entry : {"save.txt", "save.txt.unreadable", ".save.txt.lock"})
            fs::remove(entry);
        c.make();
        c.show();
        ASSERT_EQ(PopUpList.Count(), 1);
        for (int i = 0; i < 130; i++) TrundellFrame();
        DrawTrundellFrame();
        SaveScreen(c.picture);
        const auto p = PopUpList.First();
        // Parchment in the box, and dark text on every row of the note, none of it past the
        // box's right margin, nor down to its button.
        EXPECT_FALSE(Dark(ScreenPixel(p->x + 10, p->y + 60)));
        const Rgb parchment = ScreenPixel(p->x + 8, p->y + 8);
        const int rows = RowText(p->txt, 0, 0, p->width - 60, 600, 1, 0) + 1;
        EXPECT_GE(rows, 3);
        for (int row = 0; row < rows; row++)
            EXPECT_GT(
                PixelsOtherThan(p->x + 30, p->y + 30 + row * 17, p->width - 60, 12, parchment), 10)
                << "row " << row;
        EXPECT_LE(30 + rows * TextHeight(p->txt), p->height - 50) << rows << " rows";
        PopUpList.Clear();
    }
    for (const char* entry : {"save.txt", "save.txt.unreadable", ".save.txt.lock"})
        fs::remove(entry);
    LevelPassed.assign(LevelPassed.size(), 0);
}

// Every image start-up loaded, each on a cell of a sheet with its name; the sprites of each
// body drawn at their size in both facings, and then four times larger.
TEST_F(StartupFrames, SheetOfEveryImage) {
    SetClsColor(90, 90, 90);
    Cls();
    struct Entry {
        const Image* image;
        std::string name;
    };
    std::vector<Entry> entries = {{&StandIMG, "stand"},
                                  {&CursorIMG, "cursor"},
                                  {&PergamentTexture, "parch"},
                                  {&MenuIMG, "menuimg"},
                                  {&CloudIMG[0], "cloud0"},
                                  {&MapObjectIMG[0], "wall1"},
                                  {&YesSymbol, "yes"},
                                  {&MenuBoulder, "menuboulder"},
                                  {&GroundTexture, "ground"},
                                  {&GrassTexture, "grass"},
                                  {&UpButton, "up"},
                                  {&DownButton, "down"},
                                  {&GlowButton, "glow"}};
    const char* objects[] = {"", "boulder", "brkn", "blood", "fireball", "arrow", "smoke", "magic"};
    for (int i = 1; i <= 7; i++) entries.push_back({&ObjectIMG[i], objects[i]});
    for (int w = 0; w < 2; w++)
        for (int f = 0; f < 2; f++)
            entries.push_back({&WeaponIMG[w][f], std::string(w ? "bow" : "sword") + char('0' + f)});
    const char* sets[] = {"druid", "goblin", "troll", "shout", "angry"};
    for (int s = 0; s < 5; s++)
        for (int part = 0; part < 7; part++)
            for (int f = 0; f < 2; f++)
                if (CharacterIMG[s][part][f])
                    entries.push_back({&CharacterIMG[s][part][f],
                                       std::string(sets[s]) + char('0' + part) + char('0' + f)});
    // Cells of 80 x 80, each image scaled down to fit, its top-left in the cell's corner.
    const int cell = 80, columns = 16;
    SetBlend(ALPHABLEND);
    for (size_t i = 0; i < entries.size(); i++) {
        const Image& image = *entries[i].image;
        ASSERT_TRUE(image) << entries[i].name;
        const int cx = int(i % columns) * cell, cy = int(i / columns) * cell;
        const float scale = std::min(
            1.0f, float(cell - 14) / float(std::max(ImageWidth(image), ImageHeight(image))));
        SetColor(70, 70, 70);
        DrawRect(float(cx + 1), float(cy + 1), float(cell - 2), float(cell - 2));
        SetColor(255, 255, 255);
        DrawImageRect(image, float(cx + 2), float(cy + 2), float(ImageWidth(image)) * scale,
                      float(ImageHeight(image)) * scale);
        DrawText(entries[i].name, float(cx + 2), float(cy + cell - 14));
    }
    // The three bodies standing at rest, right and left, at their size and three times larger.
    const int rows = int((entries.size() + columns - 1) / columns);
    const float baseY = float(rows * cell + 60);
    // Where each part hangs on a standing figure facing right.
    const int rest[7][2] = {{12, -5}, {0, 0}, {-4, 13}, {-7, 16}, {0, -5}, {17, -20}, {8, 0}};
    for (int s = 0; s < 3; s++)
        for (int f = 0; f < 2; f++)
            for (const float scale : {1.0f, 3.0f}) {
                const float x = 110 + float(s * 2 + f) * 210;
                const float y = baseY + (scale > 1 ? 160 : 0);
                const int sign = f == DIR_LEFT ? -1 : 1;
                SetScale(scale, scale);
                for (int k = 0; k < 7; k++)
                    DrawImage(CharacterIMG[s][k][f], x + float(rest[k][0] * sign) * scale,
                              y + float(rest[k][1]) * scale);
                SetScale(1, 1);
            }
    SaveScreen("images");
    EXPECT_FALSE(Dark(ScreenPixel(cell / 2, cell / 2)));
}

} // namespace
