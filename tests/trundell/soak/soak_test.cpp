#include "trundell_soak.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

SoakOptions Short(uint64_t seed, int64_t frames, const std::string& name) {
    SoakOptions o;
    o.seed = seed;
    o.frames = frames;
    o.data = (std::filesystem::path(GAMES_DIR) / "trundell").string();
    o.work = (std::filesystem::path(TEST_OUTPUT_DIR) / "trundell_soak" / name).string();
    o.hangSeconds = 30;
    return o;
}

bool Reached(const SoakResult& r, const std::string& prefix) {
    for (const auto& [name, frame] : r.first)
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// A few thousand frames of random play: no crash, no stop on a file, no hang, the saves read
// back; the menu and the tutorial are reached.
TEST(TrundellSoak, ShortRandomPlayRunsClean) {
    const SoakOptions o = Short(11, 3000, "short");
    const SoakResult r = RunSoak(TrundellSoakGame(), o);
    const std::string report = DescribeSoak(TrundellSoakGame(), o, r);
    std::cout << report;
    EXPECT_TRUE(r.ok) << report;
    EXPECT_EQ(r.frames, 3000);
    EXPECT_TRUE(Reached(r, "menu tab")) << report;
    EXPECT_TRUE(Reached(r, "level 0")) << report;
}

// A seed plays the same way every time, so a failure's seed and frame replay it.
TEST(TrundellSoak, ASeedReplaysTheSameScreens) {
    const SoakResult a = RunSoak(TrundellSoakGame(), Short(5, 600, "replay_a"));
    const SoakResult b = RunSoak(TrundellSoakGame(), Short(5, 600, "replay_b"));
    EXPECT_TRUE(a.ok) << a.failure;
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.lives, b.lives);
}

} // namespace
