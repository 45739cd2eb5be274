// Sounds: WAV and Ogg Vorbis files decoded as the games load them.
#include "checksums.h"
#include "fuzz_files.h"
#include "platform/internal/sound_output.h"
#include "platform/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    MendOggChecksums(bytes);
    const auto sound = DecodeSoundFile(WriteFuzzFile("sound", bytes.data(), bytes.size()));
    if (sound && (sound->channels < 1 || sound->channels > 2 || sound->rate <= 0)) std::abort();
    return 0;
}
