#include "kelmora_soak.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

SoakOptions Short(uint64_t seed, int64_t frames, const std::string& name) {
    SoakOptions o;
    o.seed = seed;
    o.frames = frames;
    o.data = (std::filesystem::path(GAMES_DIR) / "kelmora").string();
    o.work = (std::filesystem::path(TEST_OUTPUT_DIR) / "kelmora_soak" / name).string();
    o.hangSeconds = 30;
    return o;
}

bool Reached(const SoakResult& r, const std::string& prefix) {
    for (const auto& [name, frame] : r.first)
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// A few thousand frames of random play: no crash, no stop on a file, no hang, the saves read
// back; the menu and the debug prompt are reached.
TEST(KelmoraSoak, ShortRandomPlayRunsClean) {
    const SoakOptions o = Short(11, 3000, "short");
    const SoakResult r = RunSoak(KelmoraSoakGame(), o);
    const std::string report = DescribeSoak(KelmoraSoakGame(), o, r);
    std::cout << report;
    EXPECT_TRUE(r.ok) << report;
    EXPECT_EQ(r.frames, 3000);
    EXPECT_TRUE(Reached(r, "menu page 0")) << report;
    EXPECT_TRUE(Reached(r, "debug prompt")) << report;
}

// A seed plays the same way every time, so a failure's seed and frame replay it.
TEST(KelmoraSoak, ASeedReplaysTheSameScreens) {
    const SoakResult a = RunSoak(KelmoraSoakGame(), Short(5, 600, "replay_a"));
    const SoakResult b = RunSoak(KelmoraSoakGame(), Short(5, 600, "replay_b"));
    EXPECT_TRUE(a.ok) << a.failure;
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.lives, b.lives);
}

} // namespace
