#pragma once
// Building blocks of the synthesised sound effects: mono signals at one fixed rate, noise,
// tones, filters and envelopes. Everything is deterministic (noise takes a seed).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

using Signal = std::vector<float>;

Signal Silence(float seconds);
// Uniform white noise in -1..1 from the seed.
Signal Noise(float seconds, uint64_t seed);
// A tone whose frequency follows f(t), shaped by env(t); harmonics adds the 2nd and 3rd.
Signal Tone(float seconds, const std::function<float(float)>& f,
            const std::function<float(float)>& env, float harmonics = 0);

// One-pole low-pass filter, cutoff in Hz (may change along the sound).
void LowPass(Signal& s, const std::function<float(float t)>& cutoff);
void HighPass(Signal& s, float cutoff);
// Two-pole resonant band-pass (for formants and ringing).
void BandPass(Signal& s, float freq, float q);
void Envelope(Signal& s, const std::function<float(float t)>& env);
// Mixes from into to, starting at the given second; to grows as needed.
void Add(Signal& to, const Signal& from, float gain = 1.0f, float at = 0);
// Scales to the given peak in dBFS, with 5 ms fades at both ends against clicks.
void Normalize(Signal& s, float peakDb);
float Decay(float t, float time);

// Writes the signal as a mono Ogg file with the given stream serial.
void WriteSignal(const std::string& path, const Signal& s, int serial);
