#pragma once
// Ogg Vorbis test files from the asset generators' own encoder.
#include <string>

// The bytes of a file holding one second of a 440 Hz tone at 0.4 of full scale, the same in
// every channel.
std::string OggTone(int channels, int rate);
