#pragma once
// A screen without a window for the toolkit's tests: the recording drawing backend at Kelmora's
// window size, the built-in font, plain skin images, a clean mouse snapshot and no popups.
#include "common/popups.h"
#include "common/program_globals.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/recording.h"

#include <gtest/gtest.h>

#include <vector>

class RecordingScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProgramGlobals();
        ResetPopupRules();
        ResetInput();
        UseRecordingBackend(1280, 800);
        ScreenWidth = 1280;
        ScreenHeight = 800;
        UpButton = CreateImage(64, 64);
        GlowButton = CreateImage(64, 64);
        DownButton = CreateImage(64, 64);
        MenuFrame = CreateImage(18, 18);
        MenuBack = CreateImage(32, 32);
        for (auto& digit : LCDletters) digit = CreateImage(10, 20);
    }
    void TearDown() override {
        StopRecording();
        ResetProgramGlobals();
        ResetPopupRules();
        ResetInput();
    }

    // The pointer at (x, y) and the left button as the frame's snapshot would have it.
    static void Mouse(int x, int y, int down = 0, int up = 0, int hit = 0) {
        InjectMouseMove(x, y);
        MouseDown1 = down;
        MouseUp1 = up;
        MouseHit1 = hit;
    }
};

inline std::vector<DrawRecord> Texts() {
    return RecordedOfKind(DrawKind::Text);
}
inline std::vector<DrawRecord> Tiles() {
    return RecordedOfKind(DrawKind::TileImage);
}
