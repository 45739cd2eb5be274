#pragma once
// Sound: buffers loaded from WAV and Ogg Vorbis files, played on channels.
// When no output can start everything stays silent, and calls still succeed.
#include <memory>
#include <string>

struct SoundData;   // defined by the implementation
struct ChannelData; // defined by the implementation

// A handle to a loaded sound; a failed load remembers the file, and playing it stops with the
// runtime's null message naming that file.
class Sound {
  public:
    Sound() = default;
    explicit Sound(std::shared_ptr<SoundData> data) : data_(std::move(data)) {}
    static Sound Missing(const std::string& path);
    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Sound& o) const { return data_ == o.data_; }
    SoundData& Data() const; // stops with the null message when there is none
    const std::string& MissingPath() const { return missing_; }

  private:
    std::shared_ptr<SoundData> data_;
    std::string missing_;
};

// A playing (or finished) sound; kept by whoever must pause it or ask whether it plays.
// Dropping the last handle of a paused or finished channel frees its voice.
using Channel = std::shared_ptr<ChannelData>;

// Reads a WAV (PCM, 8 or 16 bits, mono or stereo) or Ogg Vorbis file; a sound that remembers
// the file when it cannot be loaded. The flags are accepted and ignored.
Sound LoadSound(const std::string& path, int flags = 0);
// Starts the sound on a new channel. Volume and pan set right after apply before the first
// sample is heard.
Channel PlaySound(const Sound& sound);
// The channel calls stop with the null message when given no channel. A channel that has ended
// accepts them and stays silent.
void SetChannelVolume(const Channel& channel, float volume); // held within 0..1
void SetChannelPan(const Channel& channel, float pan);       // -1 left .. 1 right, held within
void PauseChannel(const Channel& channel);
// True while the sound is heard: not once it has ended, been stopped, or while it is paused.
bool ChannelPlaying(const Channel& channel);

// Whether the OpenAL library is present.
bool EnableOpenALAudio();
// Selects an output by name ("OpenAL Default"); false when it cannot start (then silent).
bool SetAudioDriver(const std::string& name);
// Closes the output in use: its channels end; the next sound opens the default output again.
void CloseAudio();
