#include "common/sound_device.h"

#include "platform/sound.h"

void ChooseSoundOutput() {
    // Without OpenAL nothing is chosen: the platform opens its default at the first sound.
    if (EnableOpenALAudio()) SetAudioDriver("OpenAL Default");
}
