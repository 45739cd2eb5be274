#include "platform/sound_output.h"

std::unique_ptr<SoundOutput> OpenOpenALOutput(const char*) {
    return nullptr;
}

bool OpenALPresent() {
    return false;
}
