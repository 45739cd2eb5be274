// Without an output device every call succeeds and nothing is heard; channels still play for
// their sound's length, so callers that wait for the end see it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/internal/sound_openal.h"
#include "platform/sound.h"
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
        Channel paused = PlaySound(beep);
        PauseChannel(paused);
        EXPECT_FALSE(ChannelPlaying(paused));
        EXPECT_TRUE(ChannelPlaying(channel));
        clock.Advance(99);
        EXPECT_TRUE(ChannelPlaying(channel));
        clock.Advance(1);
        EXPECT_FALSE(ChannelPlaying(channel));
        CloseAudio();
    }
}

// What a player without a sound card reads: one line of ours, none of the libraries' own. The
// output is chosen in a child process, whose stderr goes to a file.
TEST(NoSoundCard, SaysSoOnceInOneLine) {
    const std::string file = std::string(TEST_OUTPUT_DIR) + "/no_sound_card_stderr.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDERR_FILENO);
        // The ALSA driver on a card that no machine has: the libraries explain at length.
        unsetenv("SDL_AUDIODRIVER");
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        setenv("ALSA_CARD", "no-such-card", 1);
        const bool started = SetAudioDriver("OpenAL Default") || SetAudioDriver("OpenAL Default");
        CloseAudio();
        _exit(started ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "a sound device opened";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), "no sound device: playing silently\n");
}

TEST_F(NoDevice, ClosingTheOutputEndsItsChannels) {
    Channel channel = PlaySound(beep);
    CloseAudio();
    EXPECT_FALSE(ChannelPlaying(channel));
    EXPECT_TRUE(ChannelPlaying(PlaySound(beep))); // the next sound opens an output again
}

} // namespace
