// The drawing layer's pixel shortcuts change no pixel: the menu and match frames at several
// places and times of day are drawn with them and without them and compared byte for byte.
#include <string>

#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "pixel_difference.h"
#include "platform/clock.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

struct Scene {
    const char* name;
    bool menu;
    float cameraX, cameraY, time; // the camera as fractions of the map
};

class PixelShortcutsTest : public KelmoraStartedTest {
  protected:
    // The scene's frame from the same state and clock (and turn clock) each time.
    Pixmap Draw(const Scene& s, bool shortcuts) {
        SetPixelShortcuts(shortcuts);
        return SettledFrame(clock_, 2000000, [&](int32_t) {
            SeedRnd(7);
            ParticleList.Clear(); // the menu ships' smoke
            MenuLightTimer.fill(0);
            MenuOpen = s.menu ? 1 : 0;
            FogMovement = -100;
            CameraX = s.cameraX * MapWidth * TILE_SIZE;
            CameraY = s.cameraY * MapHeight * TILE_SIZE;
            Time = s.time;
            TurnTimer = 2005000;
        });
    }
    // Opens New Campaign's team screen from the title, as a player's click does.
    void OpenTeamScreen() {
        ResetInput();
        Frame();
        ClickNewCampaign(clock_);
        InjectMouseMove(640, 780);
    }
};

TEST_F(PixelShortcutsTest, FramesAreTheSameByteForByte) {
    // Whole-pixel cameras put the tiles on whole pixels; the last one is fractional.
    const Scene scenes[] = {
        {"menu", true, 0.5f, 0.5f, 13},
        {"sky_night", false, 0.1f, -0.2f, 2},
        {"sunrise", false, 0.3f, 0.25f, 8},
        {"day", false, 0.5f, 0.5f, 13},
        {"sunset", false, 0.7f, 0.6f, 21.5f},
        {"ground_dawn", false, 0.5f, 0.8f, 7.5f},
        {"fractional_dusk", false, 0.4137f, 0.5291f, 20.5f},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        // The camera at whole pixels where the scene asks for them.
        Scene at = s;
        if (std::string(s.name).rfind("fractional", 0) != 0) {
            at.cameraX =
                static_cast<int>(s.cameraX * MapWidth * TILE_SIZE) / float(MapWidth * TILE_SIZE);
            at.cameraY =
                static_cast<int>(s.cameraY * MapHeight * TILE_SIZE) / float(MapHeight * TILE_SIZE);
        }
        const Pixmap plain = Draw(at, false);
        const Pixmap quick = Draw(at, true);
        const int differ = DifferentPixels(plain, quick);
        EXPECT_EQ(differ, 0);
        SavePixmapPNG(quick,
                      (FramesOutputDir() / (std::string("shortcuts_") + s.name + ".png")).string());
        if (differ) {
            SavePixmapPNG(
                plain,
                (FramesOutputDir() / (std::string("shortcuts_off_") + s.name + ".png")).string());
        }
    }
}

} // namespace

namespace {

// The team screen's skinned buttons, frames and panels are hundreds of cells, each through a clip
// of its own: cut to their clips they must show the same pixels as under a scissor each.
TEST_F(PixelShortcutsTest, TheTeamScreenIsTheSameByteForByte) {
    OpenTeamScreen();
    ASSERT_EQ(MenuTab, 1);
    const Scene team{"team_screen", true, 0.5f, 0.5f, 13};
    const Pixmap plain = Draw(team, false);
    const Pixmap quick = Draw(team, true);
    EXPECT_EQ(DifferentPixels(plain, quick), 0);
    SavePixmapPNG(quick, (FramesOutputDir() / "shortcuts_team_screen.png").string());
    ResetInput();
}

} // namespace
