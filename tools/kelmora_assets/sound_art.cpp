// Synthesised sound effects: shots, hits, groans, steps and the explosion. Footsteps and
// blunt hits play at full volume for every fighter, so they are kept quiet (about -12 dBFS).
#include "tools/asset_kit/noise.h"
#include "tools/asset_kit/signal.h"
#include "tools/kelmora_assets/art.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A 0.6 s noise burst whose low-pass cutoff is 9000 × Decay(t, 0.05) plus a fixed 600 Hz, so the
// crack starts bright and settles to a dull floor. A low tone is added on top for the body of the
// shot.
Signal Rifle() {
    Signal s = Noise(0.6f, 11);
    LowPass(s, [](float t) { return 9000 * Decay(t, 0.05f) + 600; });
    // The second, slower Decay term at weight 0.15 leaves a short tail after the fast crack term
    // has died away.
    Envelope(s, [](float t) { return Decay(t, 0.07f) + 0.15f * Decay(t, 0.3f); });
    // The tone's pitch is 120 × Decay + 50 Hz, so the thump never drops below 50 Hz. Its gain of
    // 1.2 puts it above the noise before normalising.
    Add(s,
        Tone(
            0.3f, [](float t) { return 120 * Decay(t, 0.1f) + 50; },
            [](float t) { return Decay(t, 0.06f); }),
        1.2f);
    Normalize(s, -3);
    return s;
}

// A falling tone whose pitch is 1800 × Decay(t, 0.08) + 220 Hz, with band-passed noise around 3000
// Hz added as crackle at gain 0.6.
Signal Lancer() {
    Signal s = Tone(
        0.55f, [](float t) { return 1800 * Decay(t, 0.08f) + 220; },
        [](float t) { return std::min(1.0f, t * 400) * Decay(t, 0.16f); }, 0.8f);
    Signal crackle = Noise(0.55f, 12);
    BandPass(crackle, 3000, 1.5f);
    Envelope(crackle, [](float t) { return Decay(t, 0.1f); });
    Add(s, crackle, 0.6f);
    Normalize(s, -4);
    return s;
}

// sin(π · min(1, t / 0.9)) is 0 at t = 0, 1 at 0.45 s and 0 again at 0.9 s. The cutoff (300 to
// 2800 Hz) and the loudness both swell and fade with it over the whole sound.
Signal Fireball() {
    Signal s = Noise(0.9f, 13);
    LowPass(s, [](float t) { return 300 + 2500 * std::sin(kPi * std::min(1.0f, t / 0.9f)); });
    Envelope(s, [](float t) {
        // The 0.8 + 0.2 · sin(60t) factor adds a flicker of about 9.5 cycles per second (60 rad/s)
        // on top of the swell.
        return std::sin(kPi * std::min(1.0f, t / 0.9f)) * (0.8f + 0.2f * std::sin(t * 60));
    });
    Signal crackle = Noise(0.9f, 14);
    HighPass(crackle, 2000);
    // The envelope lambda captures this generator by reference, so each call draws a new number. A
    // sample passes only when the draw is below 0.004, which turns the high-passed noise into
    // sparse clicks.
    Rng rng(15);
    Envelope(crackle, [&](float) { return rng.Unit() < 0.004f ? 1.0f : 0.0f; });
    // A constant 5000 Hz low-pass rounds off the single-sample clicks. The gain of 2.0 in the next
    // step lifts them over the roar.
    LowPass(crackle, [](float) { return 5000.0f; });
    Add(s, crackle, 2.0f);
    Normalize(s, -5);
    return s;
}

// k selects the noise seed (20 + k), the brightness of the noise (3000 + 1500k Hz before decay)
// and the ring pitch.
Signal BulletHit(int k) {
    Signal s = Noise(0.3f, 20 + k);
    LowPass(s, [k](float t) { return (3000.0f + 1500 * k) * Decay(t, 0.03f) + 300; });
    Envelope(s, [](float t) { return Decay(t, 0.035f); });
    // k = 0 gives 1450 Hz and k = 1 gives 2300 Hz. Any other k, including the 2 passed by
    // MakeSounds, gives 900 Hz.
    float ring = k == 0 ? 1450.0f : k == 1 ? 2300.0f : 900.0f;
    Add(s, Tone(
               0.3f, [ring](float t) { return ring * (1 - 0.1f * t); },
               [](float t) { return 0.35f * Decay(t, 0.06f); }, 0.3f));
    Normalize(s, -4);
    return s;
}

// A groan: a buzzy glottal tone through two vowel formants, falling in pitch.
Signal Moan(int k) {
    // Every table is indexed by k, so k must be 0 to 3. MakeSounds keeps to that range.
    const float pitch[4] = {150, 118, 175, 100};
    const float f1[4] = {650, 500, 750, 550}, f2[4] = {1100, 900, 1250, 1000};
    // Higher variants last longer: k = 3 gives 0.94 s.
    float len = 0.7f + 0.08f * k;
    Signal buzz = Silence(len);
    float phase = 0;
    Rng rng(30 + k);
    for (size_t i = 0; i < buzz.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Pitch glides linearly from 1.15 × base at t = 0 to 0.8 × base at t = len, with a 2%
        // wobble at 33 rad/s. For k = 0 that is 172.5 Hz falling to 120 Hz.
        float f = pitch[k] * (1.15f - 0.35f * t / len) * (1 + 0.02f * std::sin(t * 33));
        // Phase is kept in cycles and wrapped into [0, 1). Without the wrap it would grow without
        // bound and lose float precision over the sound.
        phase += f / kRate;
        phase -= std::floor(phase);
        // An uneven triangle wave that rises over the first 40% of each cycle and falls over the
        // other 60%. It is mapped to −1..1, with 15% random noise added for breath.
        buzz[i] =
            (phase < 0.4f ? phase / 0.4f : (1 - phase) / 0.6f) * 2 - 1 + 0.15f * rng.Range(-1, 1);
    }
    // The same buzz is filtered twice, once at each formant of the variant. The second band is
    // mixed in at 0.6.
    Signal a = buzz, b = buzz;
    BandPass(a, f1[k], 5);
    BandPass(b, f2[k], 6);
    Signal s = a;
    Add(s, b, 0.6f);
    // A 60 ms fade-in and a 250 ms fade-out that reaches zero exactly at t = len, so the groan
    // ends without a click.
    Envelope(s, [len](float t) {
        return std::min(1.0f, t / 0.06f) * std::min(1.0f, (len - t) / 0.25f);
    });
    Normalize(s, -6);
    return s;
}

// Any nonzero k gives a brighter cutoff and a 95 Hz thud; k = 0 gives 80 Hz. The 0.12 s tone sits
// inside the 0.14 s noise.
Signal Step(int k) {
    Signal s = Noise(0.14f, 40 + k);
    LowPass(s, [k](float t) { return (k ? 1400.0f : 1100.0f) * Decay(t, 0.02f) + 150; });
    Envelope(s, [](float t) { return Decay(t, 0.025f); });
    Add(s,
        Tone(
            0.12f, [k](float) { return k ? 95.0f : 80.0f; },
            [](float t) { return Decay(t, 0.03f); }),
        0.8f);
    Normalize(s, -12);
    return s;
}

// A low tone whose pitch falls 40% per second (70 Hz, or 85 Hz for nonzero k), with an 80 ms
// low-passed noise slap on top.
Signal Blunt(int k) {
    Signal s = Tone(
        0.3f, [k](float t) { return (k ? 85.0f : 70.0f) * (1 - 0.4f * t); },
        [](float t) { return Decay(t, 0.07f); }, 0.4f);
    Signal slap = Noise(0.08f, 50 + k);
    LowPass(slap, [](float) { return 2500.0f; });
    Envelope(slap, [](float t) { return Decay(t, 0.012f); });
    Add(s, slap, 0.9f);
    Normalize(s, -12);
    return s;
}

// A 2.2 s roar with a 3.3 ms attack (t × 300). It has two decays: a 0.35 s blast and a 0.2-weight
// rumble with a 1.0 s time constant. A 1.6 s low tone around 28 Hz and up is added under it.
Signal Explosion() {
    Signal s = Noise(2.2f, 60);
    LowPass(s, [](float t) { return 2500 * Decay(t, 0.15f) + 180; });
    Envelope(s, [](float t) {
        return std::min(1.0f, t * 300) * (Decay(t, 0.35f) + 0.2f * Decay(t, 1.0f));
    });
    Add(s,
        Tone(
            1.6f, [](float t) { return 55 * Decay(t, 0.6f) + 28; },
            [](float t) { return Decay(t, 0.4f); }),
        1.0f);
    Signal debris = Noise(2.2f, 61);
    HighPass(debris, 1500);
    Rng rng(62);
    // The debris clicks follow the same sparse gate as the fireball crackle, at probability 0.002.
    // They are also scaled by Decay(t, 0.6), so they thin out as the blast fades.
    Envelope(debris, [&](float t) { return rng.Unit() < 0.002f ? Decay(t, 0.6f) : 0.0f; });
    Add(s, debris, 3.0f);
    // The peak level of −1.5 is the highest of all the sounds here.
    Normalize(s, -1.5f);
    return s;
}

// Every sound goes under the SFX folder of root. The serial is passed through unchanged.
void Write(const std::string& root, const std::string& name, const Signal& s, int serial) {
    WriteSignal(root + "/SFX/" + name, s, serial);
}

} // namespace

void MakeSounds(const std::string& root) {
    // The serial is incremented before each write, so the first file gets the base value plus 1.
    // Each file's serial therefore depends on its place in this sequence, and inserting a sound
    // shifts the serials of every file after it.
    int serial = 0x4b454c00; // fixed stream serials, one per file
    Write(root, "rifle.ogg", Rifle(), ++serial);
    Write(root, "lancer.ogg", Lancer(), ++serial);
    Write(root, "fireball.ogg", Fireball(), ++serial);
    for (int k = 0; k < 3; ++k)
        Write(root, "BulletHit" + std::to_string(k) + ".ogg", BulletHit(k), ++serial);
    for (int k = 0; k < 4; ++k) Write(root, "moan" + std::to_string(k) + ".ogg", Moan(k), ++serial);
    Write(root, "walk1.ogg", Step(0), ++serial);
    Write(root, "walk2.ogg", Step(1), ++serial);
    Write(root, "blunt1.ogg", Blunt(0), ++serial);
    Write(root, "blunt2.ogg", Blunt(1), ++serial);
    Write(root, "explosion.ogg", Explosion(), ++serial);
}
