// Without an output device every call succeeds and nothing is heard; channels still play for
// their sound's length, so callers that wait for the end see it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/sound_openal.h"
#include "platform/sound_recording.h"

namespace {

// OpenAL reads its driver list at its first call: a name that no driver has leaves it no device,
// as on a machine without a sound card.
const int noDevice = setenv("ALSOFT_DRIVERS", "no-such-output", 1);

struct NoDevice : ::testing::Test {
    FakeClock clock;
    Sound beep = MakeTestSound("SFX\\beep.ogg", 100);
    void SetUp() override { SetClock(&clock); }
    void TearDown() override {
        CloseAudio();
        SetClock(nullptr);
    }
};

TEST_F(NoDevice, OpenALIsThereButCannotStart) {
    EXPECT_TRUE(EnableOpenALAudio());
    EXPECT_FALSE(SetAudioDriver("OpenAL Default"));
    EXPECT_FALSE(SetAudioDriver("Windows Multimedia"));
}

// Both ways to the silent output: a driver that cannot start, and the default output opened
// at the first sound.
TEST_F(NoDevice, ChannelsPlayForTheirLength) {
    for (bool chosen : {true, false}) {
        if (chosen) SetAudioDriver("OpenAL Default");
        Channel channel = PlaySound(beep);
        ASSERT_TRUE(channel);
        EXPECT_EQ(OpenALSourcesInUse(), 0);
        SetChannelVolume(channel, 0.5f);
        SetChannelPan(channel, -1);
        EXPECT_TRUE(ChannelPlaying(channel));
        clock.Advance(60);
        PauseChannel(channel);
        EXPECT_FALSE(ChannelPlaying(channel));
        clock.Advance(1000); // a paused sound does not advance
        ResumeChannel(channel);
        EXPECT_TRUE(ChannelPlaying(channel));
        clock.Advance(39);
        EXPECT_TRUE(ChannelPlaying(channel));
        clock.Advance(1);
        EXPECT_FALSE(ChannelPlaying(channel));
        ResumeChannel(channel);
        EXPECT_FALSE(ChannelPlaying(channel));
        CloseAudio();
    }
}

TEST_F(NoDevice, ClosingTheOutputEndsItsChannels) {
    Channel channel = PlaySound(beep);
    CloseAudio();
    EXPECT_FALSE(ChannelPlaying(channel));
    EXPECT_TRUE(ChannelPlaying(PlaySound(beep))); // the next sound opens an output again
}

} // namespace
