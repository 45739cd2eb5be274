/*
 * Checks PlaySound2 against the recording sound output: how the listener's and the source's screen
 * positions set a play's volume and pan, and that a source 700 pixels or more away plays nothing.
 */
#include "common/positional_sound.h"
#include "platform/sound_recording.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionalSound, VolumeFallsOffAndPanFollowsTheDirection) {
    UseRecordingSound();
    const Sound sound = MakeTestSound("step");
    // Listener at the centre of a 1280 x 800 screen; the caller's volume 0.5.
    const struct {
        const char* what;
        int x, y;
        float volume, pan;
    } cases[] = {
        {"at the listener: loudest, full right", 640, 400, 0.3f, 1},
        {"350 right", 990, 400, 0.15f, 1},
        {"350 left", 290, 400, 0.15f, -1},
        {"350 up", 640, 50, 0.15f, 0},
        {"350 down", 640, 750, 0.15f, 0},
        {"699 right, very quiet", 1339, 400, 0.5f * 0.6f / 700, 1},
    };
    // The expected volumes fit the caller's volume × 0.6 × (700 − distance) / 700. That gives 0.5
    // × 0.6 = 0.3 at the listener, half of it at 350 pixels, and 1/700 of it at 699.
    for (const auto& c : cases) {
        ClearRecordedPlays();
        const Channel channel = PlaySound2(sound, 640, 400, c.x, c.y, 0.5f);
        ASSERT_NE(channel, nullptr) << c.what;
        ASSERT_EQ(RecordedPlays().size(), 1u) << c.what;
        EXPECT_NEAR(RecordedPlays()[0].volume, c.volume, 1e-6) << c.what;
        EXPECT_NEAR(RecordedPlays()[0].pan, c.pan, 1e-6) << c.what;
    }
}

TEST(PositionalSound, NothingPlaysFrom700PixelsOn) {
    UseRecordingSound();
    const Sound sound = MakeTestSound("far");
    // Exactly 700 to the right, exactly 700 down, and far off on a diagonal each return no channel
    // and record no play.
    for (const auto& [x, y] : {std::pair{1340, 400}, {640, 1100}, {5000, 5000}}) {
        ClearRecordedPlays();
        EXPECT_EQ(PlaySound2(sound, 640, 400, x, y, 1), nullptr) << x << "," << y;
        EXPECT_TRUE(RecordedPlays().empty());
    }
}

} // namespace
