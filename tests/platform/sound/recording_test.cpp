// The recording output under the channel calls, and the errors every output shares.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fatal.h"
#include "platform/sound.h"
#include "platform/sound_recording.h"

namespace {

// Fixture for every test here. ThrowOnFatal turns fatal errors into FatalError, which the error
// tests catch. UseRecordingSound sends each play to the recording output, which RecordedPlays()
// reads.
struct RecordingSound : ::testing::Test {
    Sound step = MakeTestSound("SFX\\step.ogg");
    void SetUp() override {
        ThrowOnFatal();
        UseRecordingSound();
    }
    // The recording output stays chosen until closed: the next test starts without it.
    void TearDown() override { CloseAudio(); }
};

// A record follows its channel after the play. Volume, pan, finishing and dropping the handle all
// change the same first record in place; none of them adds a record.
TEST_F(RecordingSound, RecordFollowsItsChannel) {
    Channel channel = PlaySound(step);
    ASSERT_EQ(RecordedPlays().size(), 1u);
    const PlayRecord& r = RecordedPlays()[0];
    EXPECT_EQ(r.sound, step);
    EXPECT_EQ(r.path, "SFX\\step.ogg");
    EXPECT_EQ(r.volume, 1);
    EXPECT_EQ(r.pan, 0);

    SetChannelVolume(channel, 0.25f);
    SetChannelPan(channel, -0.5f);
    EXPECT_EQ(RecordedPlays()[0].volume, 0.25f);
    EXPECT_EQ(RecordedPlays()[0].pan, -0.5f);

    EXPECT_TRUE(ChannelPlaying(channel));
    FinishChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    EXPECT_TRUE(RecordedPlays()[0].ended);

    EXPECT_FALSE(RecordedPlays()[0].dropped);
    // Releasing the last handle marks the record dropped, so the record outlives its channel.
    channel.reset();
    EXPECT_TRUE(RecordedPlays()[0].dropped);
}

TEST_F(RecordingSound, EachPlayIsANewChannel) {
    Channel a = PlaySound(step);
    Channel b = PlaySound(step);
    EXPECT_NE(a, b);
    PauseChannel(a);
    EXPECT_FALSE(ChannelPlaying(a));
    EXPECT_TRUE(ChannelPlaying(b));
    ASSERT_EQ(RecordedPlays().size(), 2u);
    EXPECT_TRUE(RecordedPlays()[0].paused);
    EXPECT_FALSE(RecordedPlays()[1].paused);

    ClearRecordedPlays();
    EXPECT_TRUE(RecordedPlays().empty());
    // After ClearRecordedPlays, changing b touches no record. The next play's record therefore
    // starts at volume 1, not 0.5.
    SetChannelVolume(b, 0.5f); // a cleared record is no longer followed
    PlaySound(step);
    ASSERT_EQ(RecordedPlays().size(), 1u);
    EXPECT_EQ(RecordedPlays()[0].volume, 1);
}

// Volume is clamped to 0..1 and pan to -1..1, and NaN gives 0 for both. For example, a pan of -7
// is recorded as -1.
TEST_F(RecordingSound, VolumeAndPanAreHeldInRange) {
    Channel channel = PlaySound(step);
    const struct {
        float volume, pan, wantVolume, wantPan;
    } cases[] = {
        {2.0f, 3.0f, 1.0f, 1.0f},
        {-1.0f, -7.0f, 0.0f, -1.0f},
        {NAN, NAN, 0.0f, 0.0f},
        {0.3f, 0.7f, 0.3f, 0.7f},
    };
    for (const auto& c : cases) {
        SetChannelVolume(channel, c.volume);
        SetChannelPan(channel, c.pan);
        EXPECT_EQ(RecordedPlays()[0].volume, c.wantVolume);
        EXPECT_EQ(RecordedPlays()[0].pan, c.wantPan);
    }
}

// The FatalError message carries both MSG_NULL and the path that failed to load, and no play is
// recorded.
TEST_F(RecordingSound, MissingSoundStopsNamingTheFile) {
    Sound missing = LoadSound("SFX\\nowhere.ogg");
    EXPECT_FALSE(missing);
    try {
        PlaySound(missing);
        FAIL() << "playing a missing sound went on";
    } catch (const FatalError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(MSG_NULL), std::string::npos) << message;
        EXPECT_NE(message.find("SFX\\nowhere.ogg"), std::string::npos) << message;
    }
    EXPECT_TRUE(RecordedPlays().empty());
}

TEST_F(RecordingSound, NoChannelIsTheNullError) {
    const Channel none;
    EXPECT_THROW(PauseChannel(none), FatalError);
    EXPECT_THROW(ChannelPlaying(none), FatalError);
    EXPECT_THROW(SetChannelVolume(none, 1), FatalError);
    EXPECT_THROW(PlaySound(Sound()), FatalError);
}

// Choosing a driver keeps the recording output: the old channel still plays, and the next play
// adds a second record.
TEST_F(RecordingSound, StaysThroughTheChoiceOfADriver) {
    Channel channel = PlaySound(step);
    EXPECT_TRUE(SetAudioDriver("OpenAL Default"));
    EXPECT_TRUE(ChannelPlaying(channel));
    PlaySound(step);
    EXPECT_EQ(RecordedPlays().size(), 2u);
}

// A second UseRecordingSound replaces the output, which ends its channels and empties the records.
// Pausing an old channel then neither throws nor records anything.
TEST_F(RecordingSound, ChannelsOfAReplacedOutputHaveEnded) {
    Channel channel = PlaySound(step);
    UseRecordingSound();
    EXPECT_FALSE(ChannelPlaying(channel));
    PauseChannel(channel);
    EXPECT_TRUE(RecordedPlays().empty());
}

} // namespace
