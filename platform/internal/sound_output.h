#pragma once
// Inside the sound layer: what a loaded sound and a channel hold, and the interface of the
// outputs that play them (OpenAL, silent, recording). One output is in use at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

// Decoded samples: signed 16-bit, interleaved when stereo.
struct SoundData : std::enable_shared_from_this<SoundData> {
    std::string path;
    int channels = 1; // 1 or 2
    int rate = 44100;
    std::vector<int16_t> samples;

    SoundData() = default;
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;
    ~SoundData(); // lets the output free what it made for this sound

    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    // The playing time, rounded up to whole milliseconds.
    int32_t Milliseconds() const;
};

// The state every output shares, plus a few fields each output keeps for itself.
struct ChannelData {
    std::shared_ptr<SoundData> sound;
    float volume = 1; // 0..1
    float pan = 0;    // -1..1
    bool paused = false;
    bool finished = false; // ended or cut off: it never plays again
    unsigned output = 0;   // the output that started it

    int voice = -1;        // OpenAL: the source slot, -1 while it has none
    int32_t startedAt = 0; // silent: clock at the start
    size_t record = 0;     // recording: number of its record

    ~ChannelData(); // the last handle went: the output may free the channel's voice
};

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // A sound was loaded: the output may ready it ahead of its first play.
    virtual void Prepare(SoundData&) {}
    // A sound is going away: the output frees what it made for it.
    virtual void Forget(const SoundData&) {}
    // Starts a new channel. Volume and pan set before the caller's next sound call (or within
    // a moment) must apply from the first sample.
    virtual void Start(ChannelData& channel) = 0;
    virtual void Update(ChannelData& channel) = 0; // volume or pan changed
    virtual void Pause(ChannelData& channel) = 0;  // called once per pause of a live channel
    // Asked only of live, unpaused channels; false means the sound has ended.
    virtual bool Playing(ChannelData& channel) = 0;
    // The last handle went; a channel still playing may play to its end.
    virtual void Drop(ChannelData& channel) = 0;
    // A test's output, which choosing a driver leaves in place.
    virtual bool Pinned() const { return false; }
};

// The output in use; the default output is opened when none was chosen yet.
SoundOutput& CurrentOutput();
// The output in use, or nullptr when none is open yet.
SoundOutput* OpenOutput();
// The output that started the channel if it is still in use; nullptr once it was replaced.
SoundOutput* OutputOf(const ChannelData& channel);
// Number that the output in use gives its channels.
unsigned CurrentOutputId();
// Replaces the output in use (nullptr: none until the next sound).
void InstallOutput(std::unique_ptr<SoundOutput> output);

std::unique_ptr<SoundOutput> MakeSilentOutput();
// An OpenAL output on the named device (nullptr: the default); nullptr when it cannot start.
std::unique_ptr<SoundOutput> OpenOpenALOutput(const char* device);
// Whether OpenAL offers a playback device.
bool OpenALPresent();
