/*
 * Puts the sound handles on top of whichever SoundOutput is in use. LoadSound decodes the file (or
 * takes a prefetched decode) and lets the open output prepare it; PlaySound binds a new
 * ChannelData to the current output. The channel calls clamp their input and forward it only while
 * the channel is live. A channel records which output started it, and once that output is replaced
 * the channel is marked finished and calls on it change only its stored fields.
 */
#include "platform/sound.h"

#include <cmath>

#include "platform/fatal.h"
#include "platform/internal/sound_output.h"
#include "platform/sound_decode.h"
#include "platform/sound_prefetch.h"

// Sounds ------------------------------------------------------------------------------------

Sound Sound::Missing(const std::string& path) {
    Sound sound;
    sound.missing_ = path;
    return sound;
}

SoundData& Sound::Data() const {
    // A handle that never had a path gives an empty message, while a failed load names its file.
    if (!data_) NullError(missing_.empty() ? "" : "sound \"" + missing_ + "\" not loaded");
    return *data_;
}

SoundData::~SoundData() {
    // OpenOutput is used, not CurrentOutput, so freeing a sound never opens an output.
    if (SoundOutput* output = OpenOutput()) output->Forget(*this);
}

int32_t SoundData::Milliseconds() const {
    // Rounds up: 44101 frames at 44100 Hz give (44101000 + 44099) / 44100 = 1001 ms.
    return static_cast<int32_t>((static_cast<int64_t>(Frames()) * 1000 + rate - 1) / rate);
}

// The flags are accepted and ignored: every sound plays once.
Sound LoadSound(const std::string& path, int /*flags*/) {
    DecodedSound decoded;
    if (TakePrefetchedSound(path, decoded)) {
        // The prefetched decode's budget message is copied into this thread's message, as
        // DecodeSoundFile would have set it.
        SetSoundBudgetProblem(decoded.problem);
    } else {
        decoded.data = DecodeSoundFile(path);
    }
    std::shared_ptr<SoundData> data = std::move(decoded.data);
    if (!data) return Sound::Missing(path);
    if (SoundOutput* output = OpenOutput()) output->Prepare(*data);
    return Sound(std::move(data));
}

// Channels ----------------------------------------------------------------------------------

ChannelData::~ChannelData() {
    // Only the output that started the channel is told; an output that was replaced is not.
    if (SoundOutput* out = OutputOf(*this)) out->Drop(*this);
}

static ChannelData& Need(const Channel& channel) {
    if (!channel) NullError("sound channel");
    return *channel;
}

// A live channel's output; a channel whose output was replaced has ended.
static SoundOutput* LiveOutput(ChannelData& channel) {
    if (channel.finished) return nullptr;
    SoundOutput* out = OutputOf(channel);
    // Once the channel is marked finished, later calls stop at the first test without asking
    // OutputOf again.
    if (!out) channel.finished = true;
    return out;
}

// Out-of-range values are held at the nearest end; NaN counts as the neutral value.
static float Within(float value, float low, float high, float neutral) {
    if (std::isnan(value)) return neutral;
    return value < low ? low : value > high ? high : value;
}

Channel PlaySound(const Sound& sound) {
    SoundData& data = sound.Data();
    auto channel = std::make_shared<ChannelData>();
    channel->sound = data.shared_from_this();
    SoundOutput& out = CurrentOutput();
    // The channel is tagged with the current output's number before Start, so OutputOf can later
    // tell whether that output was replaced.
    channel->output = CurrentOutputId();
    out.Start(*channel);
    return channel;
}

void SetChannelVolume(const Channel& channel, float volume) {
    ChannelData& c = Need(channel);
    // A NaN volume becomes 0 and 1.5 becomes 1; the value is stored even when no live output takes
    // it.
    c.volume = Within(volume, 0, 1, 0);
    if (SoundOutput* out = LiveOutput(c)) out->Update(c);
}

void SetChannelPan(const Channel& channel, float pan) {
    ChannelData& c = Need(channel);
    c.pan = Within(pan, -1, 1, 0);
    if (SoundOutput* out = LiveOutput(c)) out->Update(c);
}

void PauseChannel(const Channel& channel) {
    ChannelData& c = Need(channel);
    // A second pause is ignored, which keeps the once-per-pause rule of SoundOutput::Pause.
    if (c.paused) return;
    c.paused = true;
    if (SoundOutput* out = LiveOutput(c)) out->Pause(c);
}

bool ChannelPlaying(const Channel& channel) {
    ChannelData& c = Need(channel);
    SoundOutput* out = LiveOutput(c);
    // A paused channel reports false without asking the output; finished is set only when the
    // output says the sound has ended.
    if (!out || c.paused) return false;
    if (!out->Playing(c)) c.finished = true;
    return !c.finished;
}
