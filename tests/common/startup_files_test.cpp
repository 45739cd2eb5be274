#include "common/startup_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/internal/sound_output.h"
#include "platform/sound_decode.h"
#include "platform/sound_prefetch.h"

namespace {

// A 16-bit mono WAV file of silence.
std::string SilentWav(const std::string& name, uint32_t dataBytes) {
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const std::string format = std::string("\x01\x00\x01\x00", 4) + le32(44100) + le32(88200) +
                               std::string("\x02\x00\x10\x00", 4);
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary)
        << "RIFF" << le32(36 + dataBytes) << "WAVEfmt " << le32(16) << format << "data"
        << le32(dataBytes) << std::string(dataBytes, '\0');
    return path;
}

// A sound past the game's decoded-sound budget stops the start-up naming the file and why.
TEST(StartupFiles, ASoundPastTheBudgetStopsNamingTheFile) {
    ThrowOnFatal();
    const std::string path = SilentWav("startup_budget.wav", 33u << 20);
    const Sound held = LoadStartupSound(path);
    try {
        LoadStartupSound(path);
        ADD_FAILURE() << "a second copy was loaded";
    } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Data file \"" + path + "\" would take the game's decoded sounds past 64 MB");
    }
    std::filesystem::remove(path);
}

// The start-up's sounds decoded ahead on the worker load as they load eagerly: the same samples,
// and a missing, damaged or over-budget file stops the start-up with the same message naming it.
TEST(StartupFiles, SoundsDecodedAheadLoadAndStopAsEagerOnes) {
    ThrowOnFatal();
    const std::string good = SilentWav("ahead_good.wav", 4000);
    const std::string big = SilentWav("ahead_big.wav", 33u << 20);
    const std::string damaged = std::string(TEST_OUTPUT_DIR) + "/ahead_damaged.wav";
    std::ofstream(damaged, std::ios::binary) << "RIFF\x10\0\0\0WAVEnot a sound";
    const std::string missing = std::string(TEST_OUTPUT_DIR) + "/ahead_missing.wav";
    // What each load gives: its frames, or the message it stops with.
    auto run = [](const std::vector<std::string>& loads) {
        std::vector<std::string> got;
        std::vector<Sound> held; // the budget counts the sounds kept
        for (const std::string& path : loads) {
            try {
                held.push_back(LoadStartupSound(path));
                got.push_back(std::to_string(held.back().Data().Frames()) + " frames");
            } catch (const FatalError& e) {
                got.push_back(e.what());
            }
        }
        return got;
    };
    const std::vector<std::string> cases[] = {
        {good, missing, good}, {damaged, good}, {big, good, big}};
    for (const auto& loads : cases) {
        const std::vector<std::string> eager = run(loads);
        std::vector<std::string> ahead;
        {
            SoundPrefetch prefetch(loads);
            ahead = run(loads);
            EXPECT_EQ(prefetch.Tally().taken, static_cast<int>(loads.size()));
        }
        EXPECT_EQ(ahead, eager);
        EXPECT_EQ(DecodedSoundBytes(), 0u) << "a sound decoded ahead was kept";
    }
    EXPECT_EQ(run({good, missing})[1], "Data file \"" + missing + "\" cannot be loaded as a sound");
    EXPECT_NE(run({big, big})[1].find("past 64 MB"), std::string::npos);
    std::filesystem::remove(big);
}

} // namespace
