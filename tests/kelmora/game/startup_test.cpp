/*
 * Checks LoadKelmora against the generated data tree. Every start-up image, sound, font and map
 * part must load, and the camera, blend mode, clock and menu must end in their start state. A
 * missing sound device must be reported once on stderr, and each missing file must stop the
 * start-up with a FatalError naming it. The fixture holds an optional WorkingFolder that WorkIn
 * sets, so the loader runs from a chosen data folder.
 */
#include "kelmora/game/startup.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kelmora/campaign/fonts.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/recording_fixture.h"
#include "platform/internal/sound_openal.h"
#include "platform/sound.h"
#include "test_folders.h"
#include "tools/game_folder.h"

namespace {

class StartupTest : public RecordingTest {
  protected:
    void TearDown() override {
        // The working folder is let go before the base fixture's own teardown runs.
        inFolder_.reset();
        RecordingTest::TearDown();
    }
    // emplace ends any WorkingFolder already held before making the new one.
    void WorkIn(const std::filesystem::path& dir) { inFolder_.emplace(dir); }
    std::optional<WorkingFolder> inFolder_;
};

TEST_F(StartupTest, LoadsEveryStartupFileOfTheGeneratedTree) {
    // Needs the tree built by the kelmora_data target; the message says so when it is absent.
    ASSERT_TRUE(std::filesystem::exists(GameData("kelmora") / "map"))
        << "build the target kelmora_data";
    WorkIn(GameData("kelmora"));
    // With the assets reset and MenuOpen and CameraY set to 0 first, each later expectation can
    // pass only through what LoadKelmora did.
    ResetAssets();
    MenuOpen = 0;
    CameraY = 0;
    LoadKelmora();
    for (const Image* image : {&FogIMG,
                               &SunIMG,
                               &BackGroundImages[0],
                               &BackGroundImages[1],
                               &BackGroundImages[2],
                               &Menu0,
                               &Menu1,
                               &Menu2,
                               &MenuShip1,
                               &MenuLight[0],
                               &MenuLight[3],
                               &UpButton,
                               &DownButton,
                               &GlowButton,
                               &MenuBack,
                               &MenuFrame,
                               &LCDletters[0],
                               &LCDletters[9],
                               &ParticleImages[0],
                               &ParticleImages[4],
                               &MiniMapIMG,
                               &TileImages[1],
                               &AmbientLightIMG[19][19],
                               &OverlayIMG[19][19]})
        EXPECT_TRUE(*image);
    // Particle images stop at index 4 and bullet hit sounds at index 2; the next index is expected
    // to stay empty.
    EXPECT_FALSE(ParticleImages[5]);
    for (const Sound* sound : {&BulletHitSFX[0], &BulletHitSFX[2], &MoanSFX[0], &MoanSFX[3],
                               &WalkSFX[1], &BluntSFX[1], &ExplosionSFX})
        EXPECT_TRUE(*sound);
    EXPECT_FALSE(BulletHitSFX[3]);
    EXPECT_TRUE(Font1 != nullptr);
    EXPECT_TRUE(Font2 != nullptr);
    EXPECT_LE(MapWidth, 300);
    EXPECT_LE(MapHeight, 100);
    EXPECT_FALSE(SpawnPointList.Empty());
    EXPECT_FALSE(shadowlineList.Empty());
    // The mini-map's top-left pixel is part of its white border.
    EXPECT_EQ(ReadPixel(MiniMapPIX, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(CameraY, 1200);
    EXPECT_EQ(CameraX, 0);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    EXPECT_EQ(PrevTime, clock.now);
    EXPECT_EQ(MenuOpen, 1);
}

// A player without a sound card reads so as the game starts, not at the first sound of a match.
// The start-up runs in a child process, whose stderr goes to a file.
TEST_F(StartupTest, SaysAtStartThatThereIsNoSoundDevice) {
    ASSERT_TRUE(std::filesystem::exists(GameData("kelmora") / "map"))
        << "build the target kelmora_data";
    const std::string file = (TestFolder("kelmora_startup_sound") / "stderr.txt").string();
    // A child process keeps the stderr redirection, the closed audio and the environment changes
    // out of the test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDERR_FILENO);
        // Closing audio first makes the start-up open a device anew under the driver setting
        // below.
        CloseAudio();
        // OpenAL with a driver list that no machine has: no device, as without a sound card.
        unsetenv("SDL_AUDIODRIVER");
        setenv("ALSOFT_DRIVERS", "no-such-output", 1);
        WorkIn(GameData("kelmora"));
        ResetAssets();
        LoadKelmora();
        // _exit skips the exit work of the child's copy of the test program. Status 2 means a
        // device opened after all, 0 that none did.
        _exit(OpenALSourceLimit() > 0 ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Where OpenAL opens a device despite the driver list, the message cannot appear, so the test
    // is skipped.
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "a sound device opened";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // All of stderr must be this one line: reported once, at start-up.
    EXPECT_EQ(text.str(), "no sound device: playing silently\n");
}

TEST_F(StartupTest, AMissingFileStopsNamingIt) {
    MapFolder empty("startup_empty");
    try {
        LoadKelmora();
        ADD_FAILURE() << "started without files";
    } catch (const FatalError& e) {
        // Run with the empty folder, the failure is expected to name map\fog.png, written with a
        // backslash as the loader gives it.
        EXPECT_NE(std::string(e.what()).find("map\\fog.png"), std::string::npos) << e.what();
    }
}

TEST_F(StartupTest, EachMissingStartupFileOfTheTreeStopsNamingIt) {
    namespace fs = std::filesystem;
    const fs::path data = GameData("kelmora");
    ASSERT_TRUE(fs::exists(data / "map")) << "build the target kelmora_data";
    const fs::path tree = TestFolder("kelmora_startup_tree");
    // A copy is changed, not the shared generated tree.
    CopyGameFolder(data, tree);
    WorkIn(tree);
    // One file of each part that stops the start-up: kinds, keyframes, the tile set, the light
    // patterns and the spawn points.
    for (const char* name : {"DATA\\characters.ini", "DATA\\anim\\run.txt", "DATA\\anim\\walk.txt",
                             "map\\tileset.png", "map\\overlay.jpg", "map\\spawnpoints.txt"}) {
        std::string path = name;
        // Names are written as the error message gives them, with backslashes; on disk the path
        // uses slashes.
        std::replace(path.begin(), path.end(), '\\', '/');
        fs::rename(path, path + ".away");
        try {
            LoadKelmora();
            ADD_FAILURE() << "started without " << name;
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // Putting the file back leaves the next name the only one missing.
        fs::rename(path + ".away", path);
    }
}

} // namespace
