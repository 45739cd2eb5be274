#pragma once
// Trundell started for real on GL frames (offscreen), pixel facts of its frames, and the
// pictures of them that the frame tests write under the test output folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/program_globals.h"
#include "game_data.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "test_folders.h"
#include "trundell/globals.h"
#include "trundell/startup.h"

namespace trundell_frames {

using Rgb = std::array<int, 3>;

inline Rgb ToRgb(uint32_t argb) {
    return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
}

// The back buffer's pixel.
inline Rgb ScreenPixel(int x, int y) {
    return ToRgb(ReadPixel(GrabPixmap(x, y, 1, 1), 0, 0));
}

inline bool Dark(const Rgb& c) {
    return c[0] + c[1] + c[2] < 60;
}

// The pixels of a screen rectangle for which the test holds.
template <class Test> int PixelsWhere(int x, int y, int w, int h, Test test) {
    const Pixmap p = GrabPixmap(x, y, w, h);
    int n = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) n += test(ToRgb(ReadPixel(p, i, j)));
    return n;
}

// The real start-up in the game's folder, on the fake clock and without the frame limit; the
// working folder is the game's afterwards, for as long as inData holds it.
inline void StartTrundellOnItsData(FakeClock& clock, std::optional<WorkingFolder>& inData) {
    ThrowOnFatal();
    setenv("FRAME_LIMIT", "0", 1);
    SetClock(&clock);
    ASSERT_TRUE(std::filesystem::exists(GameData("trundell") / "levels.ini"))
        << "build trundell_data";
    inData.emplace(GameDataOf("trundell"));
    ResetProgramGlobals();
    trundell::TrundellStartup();
}

// The folder of a frame test's pictures under the test output folder.
inline std::filesystem::path OutputDir(const std::string& folder) {
    auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / folder;
    std::filesystem::create_directories(dir);
    return dir;
}

// The whole back buffer as folder/name.png.
inline void SaveScreen(const std::string& folder, const std::string& name) {
    ASSERT_TRUE(SavePixmapPNG(GrabPixmap(0, 0, ScreenWidth, ScreenHeight),
                              (OutputDir(folder) / (name + ".png")).string()));
}

} // namespace trundell_frames
