// Choosing the sound output: by name, or the default one at the first sound.
#include <cstdlib>

#include "platform/internal/sound_output.h"
#include "platform/sound.h"

// Plain pointers, never destroyed by a static destructor: sounds and channels kept in globals
// may go after anything else at exit. The output itself is closed by an exit handler.
static SoundOutput* output = nullptr;
static unsigned outputId = 1;

static void CloseAtExit() {
    InstallOutput(nullptr);
}

void InstallOutput(std::unique_ptr<SoundOutput> next) {
    static const bool closeRegistered = (std::atexit(CloseAtExit), true);
    (void)closeRegistered;
    // Unset while the old output goes, so sounds freed with it do not call back into it.
    SoundOutput* old = output;
    output = nullptr;
    delete old;
    output = next.release();
    ++outputId;
}

SoundOutput* OpenOutput() {
    return output;
}

unsigned CurrentOutputId() {
    return outputId;
}

SoundOutput* OutputOf(const ChannelData& channel) {
    return output && channel.output == outputId ? output : nullptr;
}

static std::unique_ptr<SoundOutput> OpenOrSilent(const char* device) {
    std::unique_ptr<SoundOutput> out = OpenOpenALOutput(device);
    return out ? std::move(out) : MakeSilentOutput();
}

SoundOutput& CurrentOutput() {
    if (!output) InstallOutput(OpenOrSilent(nullptr));
    return *output;
}

bool EnableOpenALAudio() {
    return OpenALPresent();
}

// "OpenAL Default" opens OpenAL's default device, "OpenAL " and a device name that device.
// The old output closes first, so its channels end. A test's recording output stays in use, so
// start-up code that chooses a driver runs under it.
bool SetAudioDriver(const std::string& name) {
    if (output && output->Pinned()) return true;
    InstallOutput(nullptr);
    const std::string prefix = "OpenAL ";
    std::unique_ptr<SoundOutput> out;
    if (name == "OpenAL Default") {
        out = OpenOpenALOutput(nullptr);
    } else if (name.compare(0, prefix.size(), prefix) == 0) {
        out = OpenOpenALOutput(name.substr(prefix.size()).c_str());
    }
    const bool started = out != nullptr;
    InstallOutput(started ? std::move(out) : MakeSilentOutput());
    return started;
}

void CloseAudio() {
    InstallOutput(nullptr);
}
