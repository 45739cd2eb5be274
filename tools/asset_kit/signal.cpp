/*
 * Mono float signals at kRate samples per second. They are built from silence, seeded noise and
 * tones, shaped in place by filters and envelopes, mixed with Add, scaled by Normalize and written
 * through the Ogg writer. Time callbacks receive each sample's time in seconds.
 */
#include "tools/asset_kit/signal.h"

#include "tools/asset_kit/noise.h"
#include "tools/asset_kit/ogg_files.h"

#include <algorithm>
#include <cmath>

Signal Silence(float seconds) {
    return Signal(static_cast<size_t>(seconds * kRate), 0.0f);
}

void LowPass(Signal& s, const std::function<float(float t)>& cutoff) {
    float y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The smoothing factor for the cutoff at this sample is recomputed each time, so the
        // cutoff can change along the sound.
        float a = 1.0f - std::exp(-2 * kPi * cutoff(t) / kRate);
        y += a * (s[i] - y);
        s[i] = y;
    }
}

void HighPass(Signal& s, float cutoff) {
    // The high-pass is the input minus its low-passed copy, so the filter needs an untouched copy
    // of the input.
    Signal low = s;
    LowPass(low, [=](float) { return cutoff; });
    for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void BandPass(Signal& s, float freq, float q) {
    // These coefficients give a peak gain of 1 at freq; a larger q narrows the band.
    float w = 2 * kPi * freq / kRate, alpha = std::sin(w) / (2 * q);
    float b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
        float y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

Signal Noise(float seconds, uint64_t seed) {
    Rng rng(seed);
    Signal s = Silence(seconds);
    for (float& v : s) v = rng.Range(-1, 1);
    return s;
}

void Envelope(Signal& s, const std::function<float(float t)>& env) {
    for (size_t i = 0; i < s.size(); ++i) s[i] *= env(static_cast<float>(i) / kRate);
}

Signal Tone(float seconds, const std::function<float(float)>& f,
            const std::function<float(float)>& env, float harmonics) {
    Signal s = Silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The phase is accumulated rather than computed as f(t) * t, so a changing frequency never
        // makes the wave jump.
        phase += 2 * kPi * f(t) / kRate;
        float v = std::sin(phase) + harmonics * std::sin(2 * phase) * 0.5f +
                  harmonics * std::sin(3 * phase) * 0.25f;
        s[i] = v * env(t);
    }
    return s;
}

void Add(Signal& to, const Signal& from, float gain, float at) {
    // The start is rounded down to a whole sample; for example, 0.5 s gives offset 22050.
    size_t off = static_cast<size_t>(at * kRate);
    if (to.size() < off + from.size()) to.resize(off + from.size(), 0.0f);
    for (size_t i = 0; i < from.size(); ++i) to[off + i] += from[i] * gain;
}

void Normalize(Signal& s, float peakDb) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // For example, -6 dB gives a peak of about 0.5. A silent signal gets gain 0 instead of a
    // division by zero.
    float gain = peak > 0 ? std::pow(10.0f, peakDb / 20) / peak : 0;
    // 44100 / 200 is 220 samples in integer arithmetic.
    size_t fade = kRate / 200;
    for (size_t i = 0; i < s.size(); ++i) {
        float f = 1;
        if (i < fade) f = static_cast<float>(i) / fade;
        // s.size() - i counts the samples that remain, so the last sample gets 1/220 and the
        // fade-out mirrors the fade-in.
        if (s.size() - i < fade) f = std::min(f, static_cast<float>(s.size() - i) / fade);
        s[i] *= gain * f;
    }
}

float Decay(float t, float time) {
    return std::exp(-t / time);
}

void WriteSignal(const std::string& path, const Signal& s, int serial) {
    Sound sound;
    sound.rate = kRate;
    sound.channels = 1;
    sound.samples = s;
    WriteOgg(path, sound, serial);
}
