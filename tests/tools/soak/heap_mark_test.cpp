#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "made_up_game.h"

namespace {

// A made-up game like Trundell: the frame that chooses a level already shows a level, whose
// terrain (here 50 MB) is made in its next frame, and the heap stays flat afterwards. The mark
// taken in the level's first frame read that as growth and failed a healthy run.
TEST(SoakHeapMark, TheMarkWaitsForTheScreensHeapToSettle) {
    static int frame = 0;
    static std::unique_ptr<char[]> terrain;
    auto [game, o] = MadeUpGame("soak_heap_mark");
    game.frame = [] {
        // In the level's second frame; left unwritten, so that the frame stays quick.
        if (++frame == 1201) terrain.reset(new char[50u << 20]);
    };
    game.draw = game.frame;
    game.screen = [] { return frame < 1200 ? std::string("menu") : std::string("level"); };
    o.frames = 2000;
    o.checkMemory = true;
    const SoakResult r = RunSoak(game, o);
    const std::string report = DescribeSoak(game, o, r);
    EXPECT_TRUE(r.ok) << report;
    EXPECT_EQ(r.markKind, "level") << report;
    EXPECT_GT(r.kbAfter1000, 50 * 1024) << report;
}

} // namespace
