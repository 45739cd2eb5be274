// Synthesised sound effects, mono. Impacts and footsteps come often and are kept quieter;
// swoosh.ogg is the restoration stone's hum, which the game restarts whenever it ends, so it
// fades in and out over about a second.
#include "tools/asset_kit/noise.h"
#include "tools/asset_kit/signal.h"
#include "tools/trundell_assets/art.h"

#include <algorithm>
#include <cmath>

namespace {

Signal Footstep() {
    Signal s = Noise(0.16f, 101);
    LowPass(s, [](float t) { return 900 * Decay(t, 0.02f) + 120; });
    Envelope(s, [](float t) { return Decay(t, 0.03f); });
    Add(s,
        Tone(
            0.12f, [](float) { return 70.0f; }, [](float t) { return Decay(t, 0.025f); }),
        0.7f);
    Normalize(s, -12);
    return s;
}

// Stone cracking apart: a sharp crack, then pebbles clattering down.
Signal BreakRock() {
    Signal s = Noise(0.9f, 102);
    LowPass(s, [](float t) { return 5000 * Decay(t, 0.04f) + 400; });
    Envelope(s, [](float t) { return Decay(t, 0.06f); });
    Rng rng(103);
    for (int k = 0; k < 14; ++k) {
        float at = 0.05f + rng.Range(0, 0.7f), f = rng.Range(900, 2600);
        Signal click = Noise(0.05f, 104 + k);
        BandPass(click, f, 4);
        Envelope(click, [](float t) { return Decay(t, 0.012f); });
        Add(s, click, rng.Range(0.6f, 1.4f) * (1 - at), at);
    }
    Normalize(s, -4);
    return s;
}

Signal Explosion() {
    Signal s = Noise(1.8f, 105);
    LowPass(s, [](float t) { return 3000 * Decay(t, 0.12f) + 150; });
    Envelope(s, [](float t) {
        return std::min(1.0f, t * 400) * (Decay(t, 0.3f) + 0.15f * Decay(t, 0.9f));
    });
    Add(s,
        Tone(
            1.2f, [](float t) { return 60 * Decay(t, 0.5f) + 30; },
            [](float t) { return Decay(t, 0.35f); }),
        0.9f);
    Normalize(s, -2);
    return s;
}

// A fireball leaving the hand: a rising roar of flame.
Signal Fireball() {
    Signal s = Noise(0.7f, 106);
    LowPass(s, [](float t) { return 400 + 3000 * std::sin(3.14159f * std::min(1.0f, t / 0.7f)); });
    Envelope(s, [](float t) { return std::min(1.0f, t / 0.04f) * Decay(t, 0.25f); });
    Signal crackle = Noise(0.7f, 107);
    HighPass(crackle, 2500);
    Rng rng(108);
    Envelope(crackle, [&](float t) { return rng.Unit() < 0.003f ? Decay(t, 0.3f) : 0.0f; });
    Add(s, crackle, 2.5f);
    Normalize(s, -5);
    return s;
}

// A heavy body landing: low and dull.
Signal Thud() {
    Signal s = Tone(
        0.35f, [](float t) { return 75 * (1 - 0.5f * t); }, [](float t) { return Decay(t, 0.08f); },
        0.3f);
    Signal dirt = Noise(0.2f, 109);
    LowPass(dirt, [](float) { return 700.0f; });
    Envelope(dirt, [](float t) { return Decay(t, 0.04f); });
    Add(s, dirt, 0.8f);
    Normalize(s, -8);
    return s;
}

// Stone on stone: a hard knock with a short ring.
Signal HitRock() {
    Signal s = Noise(0.3f, 110);
    BandPass(s, 1800, 3);
    Envelope(s, [](float t) { return Decay(t, 0.02f); });
    Add(s, Tone(
               0.3f, [](float) { return 420.0f; }, [](float t) { return 0.4f * Decay(t, 0.06f); },
               0.5f));
    Normalize(s, -8);
    return s;
}

// A boulder or blow hitting a body.
Signal BluntHit() {
    Signal s = Tone(
        0.25f, [](float t) { return 110 * (1 - 0.6f * t); },
        [](float t) { return Decay(t, 0.05f); }, 0.6f);
    Signal slap = Noise(0.1f, 111);
    LowPass(slap, [](float) { return 3000.0f; });
    Envelope(slap, [](float t) { return Decay(t, 0.01f); });
    Add(s, slap, 1.0f);
    Normalize(s, -8);
    return s;
}

// A blade striking: a slicing hiss and a metallic ring, pitched apart for the two variants.
Signal Sword(int k) {
    Signal s = Noise(0.45f, 112 + k);
    HighPass(s, 3000);
    Envelope(s, [](float t) { return std::min(1.0f, t / 0.03f) * Decay(t, 0.05f); });
    float ring = k ? 2900.0f : 2300.0f;
    Add(s,
        Tone(
            0.45f, [ring](float) { return ring; }, [](float t) { return 0.5f * Decay(t, 0.12f); },
            0.4f),
        1.0f, 0.02f);
    Add(s,
        Tone(
            0.45f, [ring](float) { return ring * 1.51f; },
            [](float t) { return 0.25f * Decay(t, 0.09f); }),
        1.0f, 0.02f);
    Normalize(s, -6);
    return s;
}

// The restoration stone pouring magic: a shimmering rising hum, faded at both ends.
Signal Swoosh() {
    const float len = 1.0f;
    Signal s = Silence(len);
    for (float f : {330.0f, 495.0f, 660.0f, 990.0f})
        Add(s,
            Tone(
                len, [f](float t) { return f * (1 + 0.06f * t) * (1 + 0.01f * std::sin(t * 40)); },
                [](float) { return 0.25f; }));
    Signal air = Noise(len, 114);
    BandPass(air, 1500, 0.8f);
    Add(s, air, 0.5f);
    Envelope(s, [len](float t) {
        return std::sin(3.14159f * t / len) * (0.8f + 0.2f * std::sin(t * 50));
    });
    Normalize(s, -9);
    return s;
}

// A small bell: a popup opens.
Signal Ding() {
    Signal s = Silence(0.9f);
    for (auto [f, g] :
         {std::pair{1320.0f, 1.0f}, {2640.0f, 0.35f}, {3960.0f, 0.15f}, {1985.0f, 0.2f}})
        // Copied into the lambdas: a structured binding cannot be captured before C++20's
        // rule, which clang 14 does not follow.
        Add(s, Tone(
                   0.9f, [f = f](float) { return f; },
                   [g = g](float t) { return g * std::min(1.0f, t * 500) * Decay(t, 0.25f); }));
    Normalize(s, -8);
    return s;
}

// Death cries through vowel formants: the druid (a falling groan), the goblin (a high
// shriek), the troll (a deep roar).
Signal Cry(float pitchFrom, float pitchTo, float f1, float f2, float len, float rasp,
           uint64_t seed) {
    Signal buzz = Silence(len);
    float phase = 0;
    Rng rng(seed);
    for (size_t i = 0; i < buzz.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = pitchFrom + (pitchTo - pitchFrom) * t / len;
        phase += f * (1 + 0.03f * std::sin(t * 37)) / kRate;
        phase -= std::floor(phase);
        buzz[i] =
            (phase < 0.3f ? phase / 0.3f : (1 - phase) / 0.7f) * 2 - 1 + rasp * rng.Range(-1, 1);
    }
    Signal a = buzz, b = buzz;
    BandPass(a, f1, 4);
    BandPass(b, f2, 5);
    Signal s = a;
    Add(s, b, 0.7f);
    Envelope(s, [len](float t) {
        return std::min(1.0f, t / 0.05f) * std::min(1.0f, (len - t) / (len * 0.4f));
    });
    Normalize(s, -5);
    return s;
}

} // namespace

void MakeSounds(const std::string& root) {
    const std::string sfx = root + "/SFX/";
    int serial = 0x54524e00; // fixed stream serials, one per file
    WriteSignal(sfx + "walk1.ogg", Footstep(), ++serial);
    WriteSignal(sfx + "breakrock.ogg", BreakRock(), ++serial);
    WriteSignal(sfx + "explosion.ogg", Explosion(), ++serial);
    WriteSignal(sfx + "fireball.ogg", Fireball(), ++serial);
    WriteSignal(sfx + "thud.ogg", Thud(), ++serial);
    WriteSignal(sfx + "hitrock.ogg", HitRock(), ++serial);
    WriteSignal(sfx + "blunthit.ogg", BluntHit(), ++serial);
    WriteSignal(sfx + "sword1.ogg", Sword(0), ++serial);
    WriteSignal(sfx + "sword2.ogg", Sword(1), ++serial);
    WriteSignal(sfx + "swoosh.ogg", Swoosh(), ++serial);
    WriteSignal(sfx + "ding.ogg", Ding(), ++serial);
    WriteSignal(sfx + "death1.ogg", Cry(190, 110, 600, 1000, 1.1f, 0.1f, 115), ++serial);
    WriteSignal(sfx + "death2.ogg", Cry(420, 300, 800, 1700, 0.7f, 0.2f, 116), ++serial);
    WriteSignal(sfx + "death3.ogg", Cry(95, 65, 450, 800, 1.3f, 0.35f, 117), ++serial);
}
