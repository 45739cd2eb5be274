// Apart from the tests: the encoder's sound type shares its name with the platform's.
#include "ogg_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "test_folders.h"
#include "tools/asset_kit/ogg_files.h"

std::string OggTone(int channels, int rate) {
    Sound tone;
    tone.rate = rate;
    tone.channels = channels;
    for (int i = 0; i < rate; ++i)
        for (int c = 0; c < channels; ++c)
            tone.samples.push_back(0.4f * static_cast<float>(std::sin(2 * M_PI * 440 * i / rate)));
    const auto path = TestFolder("sound_decode") / "tone_source.ogg";
    WriteOgg(path.string(), tone, 1);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
