#pragma once
// Decoding sound files into samples.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/sound.h"

// The samples of every decoded sound alive at once, in bytes: a game keeps each of its sounds for
// the whole run, and its shipped sounds decode to under 1 MB, so a start-up never holds more
// than this whatever its sound files claim. A sound that would go past it is refused.
inline constexpr size_t MAX_DECODED_SOUND_BYTES = size_t(64) << 20;
// The bytes of samples of the decoded sounds alive now.
size_t DecodedSoundBytes();
// Why the last decoding on this thread gave nullptr, when it was the budget above; else "".
const std::string& SoundBudgetProblem();
// Makes SoundBudgetProblem give this on this thread: the reason a sound decoded ahead on another
// thread was refused.
void SetSoundBudgetProblem(const std::string& why);

// A WAV (PCM, 8 or 16 bits, mono or stereo) or Ogg Vorbis file, told apart by its first bytes;
// nullptr when the file cannot be read or decoded.
std::shared_ptr<SoundData> DecodeSoundFile(const std::string& path);
// The same from the file's bytes; path only names the sound.
std::shared_ptr<SoundData> DecodeWav(const std::string& path, const std::string& bytes);
std::shared_ptr<SoundData> DecodeOgg(const std::string& path, const std::string& bytes);
