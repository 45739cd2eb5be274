#pragma once
// Decoding sound files into samples.
#include <memory>
#include <string>

#include "platform/sound_output.h"

// A WAV (PCM, 8 or 16 bits, mono or stereo) or Ogg Vorbis file, told apart by its first bytes;
// nullptr when the file cannot be read or decoded.
std::shared_ptr<SoundData> DecodeSoundFile(const std::string& path);
// The same from the file's bytes; path only names the sound.
std::shared_ptr<SoundData> DecodeWav(const std::string& path, const std::string& bytes);
std::shared_ptr<SoundData> DecodeOgg(const std::string& path, const std::string& bytes);
