// Draws skip what a layer above hides and what a layer's clear texels leave as it was: the
// title, the team screen and the save page, reached as a player reaches them, are drawn with the
// skipping and without it at several moments of the title art's sway, and a match's map layers
// at several places and times of day, and compared byte for byte, with the pixel shortcuts on
// and off.
#include <cmath>
#include <string>

#include "common/covers.h"
#include "common/popups.h"
#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/roster_slots.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/campaign/title_art.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_drawing.h"
#include "kelmora/world/sky.h"
#include "pixel_difference.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"

namespace {

class HiddenDrawsFrames : public KelmoraStartedTest {
  protected:
    // The screen's frame at this clock from the same state each time, the lights burning at
    // `light`.
    Pixmap Draw(long long at, int light, bool skip) {
        SetHiddenDrawsSkipped(skip);
        return SettledFrame(clock_, at, [&](int32_t now) {
            SeedRnd(11);
            // The pressed fighter's preview figure from its first pose again: it moves on each
            // frame.
            if (ViewingCharacter) {
                SelectMember(ViewingCharacter);
                MovingCharacter.reset(); // pressed and let go: not dragged
            }
            ParticleList.Clear(); // the ships' smoke
            MenuLightTimer.fill(light);
            PrevTime = now - 16; // the same frame factor
        });
    }
    // Compares the screen with and without the skipping at moments across the sway (whole and
    // fractional), with and without the pixel shortcuts; the first is kept as a picture.
    void ExpectTheSameFrames(const std::string& name) {
        // The sway turns once in 288 s: four moments a quarter turn apart (sways of about -33,
        // -97, -67 and -3 pixels, none whole) and two more.
        const long long moments[] = {2000000, 2072000, 2144000, 2216000, 2100123, 2255555};
        for (bool shortcuts : {true, false}) {
            SetPixelShortcuts(shortcuts);
            for (long long at : moments) {
                SCOPED_TRACE(name + " at " + std::to_string(at) +
                             (shortcuts ? "" : " without shortcuts"));
                const int light = at == 2100123 ? 150 : 0;
                const Pixmap whole = Draw(at, light, false);
                const Pixmap skipped = Draw(at, light, true);
                const int differ = DifferentPixels(whole, skipped);
                EXPECT_EQ(differ, 0);
                if (differ || (shortcuts && at == moments[0])) {
                    SavePixmapPNG(skipped,
                                  (FramesOutputDir() / ("hidden_draws_" + name + ".png")).string());
                    SavePixmapPNG(
                        whole,
                        (FramesOutputDir() / ("hidden_draws_whole_" + name + ".png")).string());
                }
            }
        }
        SetPixelShortcuts(true);
    }
};

TEST_F(HiddenDrawsFrames, TheTitleIsTheSameByteForByte) {
    ResetInput();
    InjectMouseMove(5, 5);
    Frame();
    ExpectTheSameFrames("title");
}

// The team screen with a fighter pressed: its preview leaves alpha blending to the next frame's
// back layers, which then cover what is under them.
TEST_F(HiddenDrawsFrames, TheTeamScreenIsTheSameByteForByte) {
    ResetInput();
    Frame();
    ClickNewCampaign(clock_);
    ASSERT_EQ(MenuTab, 1);
    Click(370, 330); // the first roster slot
    InjectMouseMove(640, 780);
    ExpectTheSameFrames("team_screen");
}

// The save page through Esc and the pause popup's "Save/load".
TEST_F(HiddenDrawsFrames, TheSavePageIsTheSameByteForByte) {
    ResetInput();
    Frame();
    ClickNewCampaign(clock_);
    OpenSavePage(clock_);
    ASSERT_EQ(MenuTab, 4);
    InjectMouseMove(640, 780);
    ExpectTheSameFrames("save_page");
}

// The map's layers of a match started with START MATCH, drawn by the game's own calls with the
// camera set: the backgrounds and fog under the back tiles are skipped. (The fighters, drawn over
// the back tiles, move from frame to frame and are left out.)
TEST_F(HiddenDrawsFrames, TheMatchMapIsTheSameByteForByte) {
    ResetInput();
    Frame();
    ClickNewCampaign(clock_);
    Click(1100, 665); // START MATCH
    ASSERT_EQ(MenuOpen, 0);
    for (int i = 0; i < 10; i++) Frame();
    const struct {
        const char* name;
        float x, y, time; // the camera as fractions of the map
        bool whole;       // the camera at whole pixels
    } scenes[] = {
        {"day", 0.5f, 0.5f, 13, true},
        {"dawn", 0.3f, 0.25f, 8, true},
        {"dusk", 0.7f, 0.6f, 21.5f, true},
        {"ground", 0.5f, 0.8f, 7.5f, true},
        {"fractional", 0.4137f, 0.5291f, 20.5f, false},
        {"corner", 0.02f, 0.03f, 13, false},
    };
    for (bool shortcuts : {true, false}) {
        SetPixelShortcuts(shortcuts);
        for (const auto& s : scenes) {
            SCOPED_TRACE(std::string(s.name) + (shortcuts ? "" : " without shortcuts"));
            float cx = s.x * MapWidth * TILE_SIZE, cy = s.y * MapHeight * TILE_SIZE;
            if (s.whole) cx = std::floor(cx), cy = std::floor(cy);
            Pixmap frames[2];
            for (int skip = 0; skip < 2; skip++) {
                SetHiddenDrawsSkipped(skip == 1);
                Time = s.time;
                FogMovement = -100;
                FPSfactor = 1;
                DrawSky();
                Cls();
                DrawSky();
                RenderFog(cx, cy);
                RenderBack(cx, cy);
                RenderOver(cx, cy);
                frames[skip] = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
                Flip(0);
            }
            const int differ = DifferentPixels(frames[0], frames[1]);
            EXPECT_EQ(differ, 0);
            if (differ || (shortcuts && s.whole && std::string(s.name) == "day")) {
                SavePixmapPNG(frames[1], (FramesOutputDir() /
                                          ("hidden_draws_match_" + std::string(s.name) + ".png"))
                                             .string());
                SavePixmapPNG(frames[0], (FramesOutputDir() / ("hidden_draws_whole_match_" +
                                                               std::string(s.name) + ".png"))
                                             .string());
            }
        }
    }
    SetPixelShortcuts(true);
}

} // namespace
