// The OpenAL output heard through OpenAL Soft's wave writer, which mixes in real time into a WAV
// file: where pan and volume put a tone, and that the source pool never runs dry.
#include <gtest/gtest.h>

#include <AL/alc.h>
#include <AL/alext.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/clock.h"
#include "platform/internal/sound_openal.h"
#include "platform/internal/sound_output.h"
#include "platform/sound.h"
#include "wait_until.h"

namespace {

namespace fs = std::filesystem;

// OpenAL Soft reads its driver list and configuration at its first call: both are set before
// main. The files are per process (test cases run in parallel) and removed at exit.
struct WaveWriterSetup {
    fs::path dir = fs::path(TEST_OUTPUT_DIR) / "sound_wave";
    fs::path conf, wav;
    WaveWriterSetup() {
        fs::create_directories(dir);
        const std::string id = std::to_string(getpid());
        conf = dir / ("alsoft-" + id + ".conf");
        wav = dir / ("mix-" + id + ".wav");
        std::ofstream(conf) << "channels = stereo\nsample-type = int16\nfrequency = 44100\n"
                               "hrtf = false\n[wave]\nfile = "
                            << wav.string() << "\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        unsetenv("SDL_AUDIODRIVER"); // which would keep OpenAL silent
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    ~WaveWriterSetup() {
        std::error_code ignored;
        fs::remove(conf, ignored);
        fs::remove(wav, ignored);
    }
};
const WaveWriterSetup waveWriter;

constexpr int RATE = 44100;

// A 16-bit WAV file of a sine tone at half of full scale, the same in every channel.
Sound ToneFile(const std::string& name, int milliseconds, int channels = 1) {
    const double hertz = 1000;
    const int frames = RATE * milliseconds / 1000;
    std::string bytes;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes += static_cast<char>(v >> (8 * i) & 0xff);
    };
    bytes += "RIFF";
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4), put(1, 2), put(channels, 2), put(RATE, 4), put(RATE * 2 * channels, 4);
    put(2 * channels, 2), put(16, 2);
    bytes += "data";
    put(frames * 2 * channels, 4);
    for (int i = 0; i < frames; ++i) {
        const double s = 0.5 * std::sin(2 * M_PI * hertz * i / RATE);
        for (int c = 0; c < channels; ++c) {
            put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
        }
    }
    const fs::path path = waveWriter.dir / (name + ".wav");
    std::ofstream(path, std::ios::binary) << bytes;
    return LoadSound(path.string());
}

// How much output OpenAL's mixer has made, in nanoseconds (its device clock): the writer mixes
// in real time, but on a busy machine its thread runs late and then catches up.
int64_t MixedNanoseconds() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    const auto get =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT clock = -1;
    if (device && get) get(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return clock;
}

struct Level {
    double rmsLeft = 0, rmsRight = 0, peakLeft = 0, peakRight = 0;
};

// The sounding stretches of a stereo mix, found in 10 ms windows, each with its levels.
std::vector<Level> Stretches(const SoundData& mix) {
    const size_t window = RATE / 100;
    std::vector<Level> found;
    bool inside = false;
    double sumL = 0, sumR = 0;
    size_t count = 0;
    for (size_t start = 0; start + window <= mix.Frames(); start += window) {
        Level w;
        double wl = 0, wr = 0;
        for (size_t f = start; f < start + window; ++f) {
            const double l = mix.samples[2 * f], r = mix.samples[2 * f + 1];
            wl += l * l, wr += r * r;
            w.peakLeft = std::max(w.peakLeft, std::abs(l));
            w.peakRight = std::max(w.peakRight, std::abs(r));
        }
        const bool sounding = std::max(w.peakLeft, w.peakRight) > 200;
        if (sounding && !inside) found.push_back({}), sumL = sumR = 0, count = 0;
        if (sounding) {
            Level& s = found.back();
            s.peakLeft = std::max(s.peakLeft, w.peakLeft);
            s.peakRight = std::max(s.peakRight, w.peakRight);
            sumL += wl, sumR += wr, count += window;
            s.rmsLeft = std::sqrt(sumL / count);
            s.rmsRight = std::sqrt(sumR / count);
        }
        inside = sounding;
    }
    return found;
}

TEST(WaveOutput, DummySdlAudioDriverKeepsOpenALSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = SetAudioDriver("OpenAL Default");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(opened);
    EXPECT_TRUE(SetAudioDriver("OpenAL Default"));
    CloseAudio();
}

// Each tone's volume and pan are set right after PlaySound: the peaks, which include the first
// samples, show that they applied from the start.
TEST(WaveOutput, PanAndVolumePlaceATone) {
    ASSERT_TRUE(EnableOpenALAudio());
    ASSERT_TRUE(SetAudioDriver("OpenAL Default"));
    const Sound mono = ToneFile("mono", 120);
    const Sound stereo = ToneFile("stereo", 120, 2);
    ASSERT_TRUE(mono && stereo);
    enum { LEFT, CENTRE, RIGHT, LEFT_HALF, CENTRE_HALF, STEREO_LEFT, PLAYS };
    const struct {
        float pan, volume;
        const Sound& sound;
    } plays[PLAYS] = {{-1, 1, mono},    {0, 1, mono},    {1, 1, mono},
                      {-1, 0.5f, mono}, {0, 0.5f, mono}, {-1, 1, stereo}};
    ASSERT_GE(MixedNanoseconds(), 0) << "OpenAL tells no device clock";
    for (const auto& p : plays) {
        Channel channel = PlaySound(p.sound);
        SetChannelVolume(channel, p.volume);
        SetChannelPan(channel, p.pan);
        EXPECT_TRUE(WaitUntil([&] { return !ChannelPlaying(channel); }));
        // 50 ms of silence mixed after the tone parts it from the next one in the mix, however
        // late the mixer runs: a wait of 50 ms would not where it ran late and then mixed the
        // end of one tone and the start of the next in one go.
        const int64_t ended = MixedNanoseconds();
        EXPECT_TRUE(WaitUntil([&] { return MixedNanoseconds() >= ended + 50'000'000; }));
    }
    CloseAudio(); // the writer completes the file
    const fs::path kept = fs::path(TEST_OUTPUT_DIR) / "sound_pan_volume.wav";
    fs::copy_file(waveWriter.wav, kept, fs::copy_options::overwrite_existing);
    const Sound mix = LoadSound(kept.string());
    ASSERT_TRUE(mix);
    ASSERT_EQ(mix.Data().channels, 2);
    const std::vector<Level> s = Stretches(mix.Data());
    ASSERT_EQ(s.size(), static_cast<size_t>(PLAYS));

    for (int side : {LEFT, LEFT_HALF, STEREO_LEFT}) {
        EXPECT_LT(s[side].peakRight, 0.1 * s[side].peakLeft) << side;
    }
    EXPECT_LT(s[RIGHT].peakLeft, 0.1 * s[RIGHT].peakRight);
    EXPECT_NEAR(s[RIGHT].rmsRight / s[LEFT].rmsLeft, 1, 0.05);
    // The centre is even, and quieter on each side than a sound panned fully to it.
    EXPECT_NEAR(s[CENTRE].rmsLeft / s[CENTRE].rmsRight, 1, 0.05);
    const double centre = s[CENTRE].rmsLeft / s[LEFT].rmsLeft;
    EXPECT_GT(centre, 0.5);
    EXPECT_LT(centre, 0.85);

    EXPECT_NEAR(s[LEFT_HALF].rmsLeft / s[LEFT].rmsLeft, 0.5, 0.05);
    EXPECT_NEAR(s[CENTRE_HALF].rmsRight / s[CENTRE].rmsRight, 0.5, 0.05);
    EXPECT_LT(s[LEFT_HALF].peakLeft, 0.55 * s[LEFT].peakLeft);
    EXPECT_LT(s[CENTRE_HALF].peakRight, 0.55 * s[CENTRE].peakRight);
}

// The games start sounds all the time: footsteps left to end, moans paused and replaced, and
// channels kept paused. Every new sound gets a source, and the pool never grows past the limit.
TEST(WaveOutput, SourcesAreNeverExhausted) {
    ASSERT_TRUE(SetAudioDriver("OpenAL Default"));
    const int limit = OpenALSourceLimit();
    ASSERT_GT(limit, 0);
    const Sound step = ToneFile("step", 2);
    const Sound moan = ToneFile("moan", 2000);

    Channel moaning;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 300; ++i) {
            Channel channel = PlaySound(step);
            ASSERT_TRUE(OpenALChannelHasSource(channel));
            if (i % 30 == 0) {
                if (moaning) PauseChannel(moaning);
                moaning = PlaySound(moan);
            }
            ASSERT_LE(OpenALSourcesInUse(), limit);
        }
        Delay(40);
    }
    // Once the steps have been mixed, only the last moan keeps a source.
    EXPECT_TRUE(WaitUntil([] { return OpenALSourcesInUse() <= 1; }));

    // The last handle of a paused channel frees its source.
    PauseChannel(moaning);
    moaning.reset();
    EXPECT_EQ(OpenALSourcesInUse(), 0);
    // Paused channels kept by their owners give up their sources to new sounds.
    std::vector<Channel> kept;
    for (int i = 0; i < limit + 20; ++i) {
        kept.push_back(PlaySound(moan));
        PauseChannel(kept.back());
    }
    EXPECT_EQ(OpenALSourcesInUse(), limit);
    EXPECT_FALSE(OpenALChannelHasSource(kept.front()));
    EXPECT_TRUE(OpenALChannelHasSource(kept.back()));
    kept.clear(); // the paused ones free their sources
    EXPECT_EQ(OpenALSourcesInUse(), 0);
    CloseAudio();
}

} // namespace
