// The OpenAL output. Every channel plays on a source taken from a pool that grows up to the
// device's limit. A source goes back to the pool when its sound ends (found at the next play or
// query) or when the last handle of its paused channel goes. When the pool is exhausted, a
// paused channel gives up its source (a paused channel never plays again), else the oldest
// playing sound is cut off: a new sound always plays.
#include "platform/internal/sound_openal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/internal/sound_output.h"

namespace {

// A new source starts only this long after PlaySound (or at the next PlaySound, if sooner), so
// that volume and pan set right after it apply from the first sample.
constexpr auto START_DELAY = std::chrono::milliseconds(2);

class OpenALOutput : public SoundOutput {
  public:
    OpenALOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        ALCint mono = 0, stereo = 0;
        alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &mono);
        alcGetIntegerv(device_, ALC_STEREO_SOURCES, 1, &stereo);
        limit_ = mono + stereo > 0 ? mono + stereo : 256;
        spatialize_ = alIsExtensionPresent("AL_SOFT_source_spatialize");
        alDistanceModel(AL_NONE);
        starter_ = std::thread([this] { StartLoop(); });
    }

    ~OpenALOutput() override {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        starter_.join();
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            alSourceRewind(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
        for (auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
        // The voices' sounds may go now: this output is no longer in use, so they won't ask.
        voices_.clear();
    }

    void Prepare(SoundData& sound) override {
        std::lock_guard lock(mutex_);
        BufferFor(sound);
    }

    void Forget(const SoundData& sound) override {
        std::lock_guard lock(mutex_);
        auto it = buffers_.find(&sound);
        if (it == buffers_.end()) return;
        alDeleteBuffers(1, &it->second);
        buffers_.erase(it);
    }

    void Start(ChannelData& c) override {
        std::lock_guard lock(mutex_);
        StartPending();
        ReleaseEnded();
        if (c.sound->Frames() == 0) {
            c.finished = true;
            return;
        }
        const int v = TakeVoice();
        if (v < 0) {
            c.finished = true; // the device gives no sources at all
            return;
        }
        Bind(v, c);
        voices_[v].pending = true;
        ++pending_;
        wake_.notify_one();
    }

    void Update(ChannelData& c) override {
        std::lock_guard lock(mutex_);
        if (c.voice >= 0) Place(voices_[c.voice].source, c);
    }

    void Pause(ChannelData& c) override {
        std::lock_guard lock(mutex_);
        if (c.voice < 0) return;
        Voice& v = voices_[c.voice];
        if (v.pending) {
            v.pending = false;
            --pending_;
        } else if (Ended(v)) {
            End(c.voice);
        } else {
            alSourcePause(v.source);
        }
    }

    bool Playing(ChannelData& c) override {
        std::lock_guard lock(mutex_);
        if (c.voice < 0) return false;
        Voice& v = voices_[c.voice];
        if (v.pending || !Ended(v)) return true;
        End(c.voice);
        return false;
    }

    void Drop(ChannelData& c) override {
        std::lock_guard lock(mutex_);
        if (c.voice < 0) return;
        if (c.paused) {
            Free(c.voice);
        } else {
            voices_[c.voice].channel = nullptr; // plays to its end, then goes back to the pool
        }
    }

    int SourcesInUse() {
        std::lock_guard lock(mutex_);
        ReleaseEnded();
        int n = 0;
        for (const Voice& v : voices_) n += v.sound != nullptr;
        return n;
    }
    int SourceLimit() const { return limit_; }

  private:
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<SoundData> sound; // nullptr while the source is free
        ChannelData* channel = nullptr;   // nullptr once the channel's last handle went
        bool pending = false;             // bound, waiting for its first play
        uint64_t order = 0;               // when it was bound: the oldest is cut off first
    };

    void StartLoop() {
        std::unique_lock lock(mutex_);
        while (!closing_) {
            wake_.wait(lock, [this] { return closing_ || pending_ > 0; });
            wake_.wait_for(lock, START_DELAY, [this] { return closing_; });
            if (!closing_) StartPending();
        }
    }

    void StartPending() {
        if (pending_ == 0) return;
        for (Voice& v : voices_) {
            if (!v.pending) continue;
            v.pending = false;
            alSourcePlay(v.source);
        }
        pending_ = 0;
    }

    static bool Ended(const Voice& v) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }

    void ReleaseEnded() {
        for (size_t i = 0; i < voices_.size(); ++i) {
            const Voice& v = voices_[i];
            if (v.sound && !v.pending && Ended(v)) End(static_cast<int>(i));
        }
    }

    // The voice's sound ended or was cut off: its channel has finished.
    void End(int index) {
        if (ChannelData* c = voices_[index].channel) c->finished = true;
        Free(index);
    }

    void Free(int index) {
        Voice& v = voices_[index];
        alSourceRewind(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (v.pending) --pending_;
        v.pending = false;
        if (v.channel) v.channel->voice = -1;
        v.channel = nullptr;
        v.sound.reset(); // last: the sound may go with it
    }

    // A free source slot: an idle one, a new one, a paused channel's, or the oldest sound's.
    int TakeVoice() {
        for (size_t i = 0; i < voices_.size(); ++i) {
            if (!voices_[i].sound) return static_cast<int>(i);
        }
        if (static_cast<int>(voices_.size()) < limit_ && NewVoice()) {
            return static_cast<int>(voices_.size()) - 1;
        }
        const int paused = Oldest([](const Voice& v) { return v.channel && v.channel->paused; });
        if (paused >= 0) {
            Free(paused);
            return paused;
        }
        const int oldest = Oldest([](const Voice&) { return true; });
        if (oldest >= 0) End(oldest);
        return oldest;
    }

    bool NewVoice() {
        alGetError();
        Voice v;
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            limit_ = static_cast<int>(voices_.size());
            return false;
        }
        // Placed around the listener, never fading with distance.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
        if (spatialize_) alSourcei(v.source, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
        voices_.push_back(std::move(v));
        return true;
    }

    template <class Pred> int Oldest(Pred pred) const {
        int found = -1;
        for (size_t i = 0; i < voices_.size(); ++i) {
            const Voice& v = voices_[i];
            if (v.sound && pred(v) && (found < 0 || v.order < voices_[found].order)) {
                found = static_cast<int>(i);
            }
        }
        return found;
    }

    void Bind(int index, ChannelData& c) {
        Voice& v = voices_[index];
        v.sound = c.sound;
        v.channel = &c;
        v.order = ++bound_;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(*c.sound)));
        Place(v.source, c);
        c.voice = index;
    }

    // Volume as gain; pan as a point on the front half of a unit circle around the listener.
    static void Place(ALuint source, const ChannelData& c) {
        alSourcef(source, AL_GAIN, c.volume);
        alSource3f(source, AL_POSITION, c.pan, 0, -std::sqrt(1 - c.pan * c.pan));
    }

    ALuint BufferFor(const SoundData& sound) {
        auto it = buffers_.find(&sound);
        if (it != buffers_.end()) return it->second;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     sound.samples.data(), static_cast<ALsizei>(sound.samples.size() * 2),
                     sound.rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0; // plays as silence
        }
        buffers_[&sound] = buffer;
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    int limit_ = 0;
    bool spatialize_ = false;
    std::vector<Voice> voices_;
    std::unordered_map<const SoundData*, ALuint> buffers_;
    uint64_t bound_ = 0;
    int pending_ = 0;
    // Sounds may be freed while the lock is held (a voice lets go of the last reference), and
    // their Forget locks again.
    std::recursive_mutex mutex_;
    std::condition_variable_any wake_;
    bool closing_ = false;
    std::thread starter_;
};

OpenALOutput* OpenAL() {
    return dynamic_cast<OpenALOutput*>(OpenOutput());
}

} // namespace

// SDL_AUDIODRIVER=dummy, which headless runs set to say there is no sound card, keeps OpenAL
// from opening a device too.
static bool AudioDisabled() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string(driver) == "dummy";
}

// Without a sound card, OpenAL and the ALSA library print nine lines of their own reasons while
// the device fails to open, which read like the cause of whatever comes next. They are kept off
// the terminal for that moment; one line of ours says what it means for the player.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

static std::unique_ptr<SoundOutput> NoDevice() {
    static bool said = false;
    if (!said) std::fprintf(stderr, "no sound device: playing silently\n");
    said = true;
    return nullptr;
}

std::unique_ptr<SoundOutput> OpenOpenALOutput(const char* deviceName) {
    if (AudioDisabled()) return nullptr;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(deviceName);
        if (device) context = alcCreateContext(device, nullptr);
    }
    if (!device) return NoDevice();
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return NoDevice();
    }
    return std::make_unique<OpenALOutput>(device, context);
}

// The library is linked in; it answers with its default device's name even without a card.
bool OpenALPresent() {
    const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    return name && *name;
}

int OpenALSourcesInUse() {
    OpenALOutput* out = OpenAL();
    return out ? out->SourcesInUse() : 0;
}

int OpenALSourceLimit() {
    OpenALOutput* out = OpenAL();
    return out ? out->SourceLimit() : 0;
}

bool OpenALChannelHasSource(const Channel& channel) {
    return channel && OpenAL() && OutputOf(*channel) == OpenAL() && channel->voice >= 0;
}
