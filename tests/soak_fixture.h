#pragma once
// The short soak of a game for ./test: seeded random play for a few thousand frames on the
// generated data, in a copy of the data tree under the test output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "soak_driver.h"
#include "tools/game_folder.h"

inline SoakOptions ShortSoak(const SoakGame& game, uint64_t seed, int64_t frames,
                             const std::string& name) {
    SoakOptions o;
    o.seed = seed;
    o.frames = frames;
    o.data = (std::filesystem::path(GAMES_DIR) / game.name).string();
    o.work = (std::filesystem::path(TEST_OUTPUT_DIR) / (game.name + "_soak") / name).string();
    // A hang is no frame for the default two minutes of wall time, a bound that only ends a
    // hung test: a start-up beside many other tests on a busy machine may take tens of seconds.
    // The tests look for faults, not speed, under the sanitizer build too, which multiplies the
    // CPU time of a frame; the long soak keeps its one second of CPU time a frame.
    o.slowFrameSeconds = 10;
    return o;
}

// A fresh copy of the game's data tree under the test output folder, for a fixture of a test's own.
inline std::filesystem::path CopyOfData(const SoakGame& game, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path copy = fs::path(TEST_OUTPUT_DIR) / (game.name + "_soak") / name;
    CopyGameFolder(fs::path(GAMES_DIR) / game.name, copy);
    return copy;
}

inline bool Reached(const SoakResult& r, const std::string& prefix) {
    for (const auto& [name, frame] : r.first)
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// No crash, no stop on a file, no hang, the files the game wrote read back, and each screen
// named (by the start of its name) was reached.
inline void ExpectCleanSoak(const SoakGame& game, uint64_t seed, int64_t frames,
                            const std::vector<std::string>& screens) {
    const SoakOptions o = ShortSoak(game, seed, frames, "short_" + std::to_string(seed));
    const SoakResult r = RunSoak(game, o);
    const std::string report = DescribeSoak(game, o, r);
    std::cout << report;
    EXPECT_TRUE(r.ok) << report;
    EXPECT_EQ(r.frames, frames);
    for (const auto& screen : screens) EXPECT_TRUE(Reached(r, screen)) << screen << "\n" << report;
}

// A seed plays the same way every time, so a failure's seed and frame replay it.
inline void ExpectSeedReplays(const SoakGame& game, uint64_t seed, int64_t frames) {
    const SoakResult a = RunSoak(game, ShortSoak(game, seed, frames, "replay_a"));
    const SoakResult b = RunSoak(game, ShortSoak(game, seed, frames, "replay_b"));
    EXPECT_TRUE(a.ok) << a.failure;
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.lives, b.lives);
}
