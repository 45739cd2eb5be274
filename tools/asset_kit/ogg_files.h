#pragma once
// Ogg Vorbis through libvorbisenc and libvorbisfile. The writer uses a fixed stream serial so
// the same samples always give the same bytes.
#include <string>
#include <vector>

struct Sound {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved, -1..1
};

// Mono Vorbis at the given quality (-0.1 .. 1); throws std::runtime_error on failure.
void WriteOgg(const std::string& path, const Sound& sound, int serial, float quality = 0.4f);
// Decodes a whole file; throws std::runtime_error naming the file on failure.
Sound ReadOgg(const std::string& path);
