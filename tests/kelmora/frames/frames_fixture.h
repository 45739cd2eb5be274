#pragma once
// Kelmora on real GL frames (offscreen): the window is opened once per test program, pictures
// go to TEST_OUTPUT_DIR/kelmora_frames/.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "kelmora/game/reset.h"
#include "platform/clock.h"
#include "platform/image.h"
#include "test_folders.h"

using Rgb = std::array<int, 3>;

class TTeams;

// Keeps a staged scene of fighters a running match: each side gets a living fighter in its last
// fighting slot that no list holds (nothing draws it, and neither side counts as wiped out, so
// no result panel shows).
void KeepSidesStanding(TTeams& ours, TTeams& theirs);
// The same, and the turn clock held far off so the acting fighter keeps the turn. Call before
// each frame.
void HoldMatchOpen(TTeams& ours, TTeams& theirs);

// Opens the 1280 x 800 window on first use (no frame limit) and clears the drawing state.
void OpenFramesWindow();
// The back-buffer pixel at (x, y).
Rgb ScreenPixel(int x, int y);
// An image's own pixel (after masking) as RGBA.
std::array<int, 4> ImagePixel(const Image& image, int x, int y);
// Writes the back buffer as TEST_OUTPUT_DIR/kelmora_frames/name.png.
void SaveScreen(const std::string& name);
// The folder for this program's pictures and fixture files.
std::filesystem::path FramesOutputDir();

// Runs each test inside the generated data tree (GAMES_DIR/kelmora) with the window open, on a
// Kelmora reset before and after, and on a fake clock: what a frame shows (the frame factor, the
// title art's motion, the random seed of the start-up) then comes out the same every run.
class KelmoraDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetKelmora();
        ASSERT_TRUE(std::filesystem::exists(GameData("kelmora") / "map" / "back.txt"))
            << "the data tree is missing: build the target kelmora_data";
        inData_.emplace(GameData("kelmora"));
        OpenFramesWindow();
        SetClock(&clock_);
    }
    void TearDown() override {
        SetClock(nullptr);
        ResetKelmora();
        inData_.reset();
    }
    FakeClock clock_;

  private:
    std::optional<WorkingFolder> inData_;
};

// A match in the generated data tree: Kelmora started with the menu closed, no fighters, roster
// members or acting fighter, and the input cleared; emptied again afterwards.
class KelmoraMatchTest : public KelmoraDataTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// One frame of the real loop 16 ms on: drawn and presented.
void PlayFrame(FakeClock& clock);
// A press and a release of the left button at (x, y), one frame each.
void ClickAndPlay(FakeClock& clock, int x, int y);
// "New Campaign" chosen on the title as a player chooses it: the team screen opens.
void ClickNewCampaign(FakeClock& clock);
// Esc on the team screen, then the pause popup's "Save/load": the save page opens.
void OpenSavePage(FakeClock& clock);
// The frame at clock `at` from the same state each time: the second of two, since a frame is
// cleared to the sky colour of the one before and the title art's back layers are drawn in the
// state it left. `stage` puts the state back before each of the two, given its clock.
Pixmap SettledFrame(FakeClock& clock, int32_t at, const std::function<void(int32_t now)>& stage);

// Kelmora started at its title, as a player meets it; the drawing switches that tests turn off
// (pixel shortcuts, skipped hidden draws) are on again afterwards.
class KelmoraStartedTest : public KelmoraDataTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    void Frame() { PlayFrame(clock_); }
    void Click(int x, int y) { ClickAndPlay(clock_, x, y); }
};

#define EXPECT_RGB_NEAR(actual, expected, tol)                                                     \
    do {                                                                                           \
        const Rgb a_ = (actual), e_ = (expected);                                                  \
        for (int c_ = 0; c_ < 3; ++c_)                                                             \
            EXPECT_NEAR(a_[c_], e_[c_], tol) << "channel " << c_ << " of " << #actual;             \
    } while (0)
