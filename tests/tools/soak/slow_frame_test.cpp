#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "made_up_game.h"
#include "tools/bench_clock.h"

namespace {

// A frame is slow when the game spent much CPU time on it, as a game that hangs spins; a frame
// that only waits, as every frame does on a busy machine, is no fault. The soak judged frames by
// wall time and failed healthy runs on a loaded machine at the level's first frame.
TEST(SoakSlowFrame, IsJudgedByTheCpuTimeTheGameSpentOnIt) {
    const struct {
        const char* what;
        void (*third)(); // the third frame's work
        bool ok;
    } cases[] = {
        {"a frame that waits", [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); },
         true},
        {"a frame that spins",
         [] {
             const double start = ThreadMs();
             while (ThreadMs() - start < 300) {}
         },
         false},
    };
    for (const auto& c : cases) {
        static void (*third)();
        third = c.third;
        auto [game, o] = MadeUpGame("soak_slow_frame");
        game.frame = [] {
            static int frame = 0;
            if (++frame == 3) third();
        };
        game.draw = game.frame;
        game.screen = [] { return std::string("menu"); };
        o.frames = 5;
        o.slowFrameSeconds = 0.1;
        const SoakResult r = RunSoak(game, o);
        const std::string report = DescribeSoak(game, o, r);
        EXPECT_EQ(r.ok, c.ok) << c.what << "\n" << report;
        if (c.ok) {
            EXPECT_LT(r.slowestFrame, 0.1) << report;
        } else {
            // The spinning frame is the slowest, its wall time reported beside its CPU time.
            EXPECT_EQ(r.slowestFrameAt, 3) << report;
            EXPECT_GE(r.slowestFrame, 0.3) << report;
            EXPECT_GE(r.slowestFrameWall, r.slowestFrame) << report;
            EXPECT_NE(r.failure.find("seed 1 frame 3: a frame took 0."), std::string::npos)
                << report;
            EXPECT_NE(r.failure.find("s of the game's own CPU time ("), std::string::npos)
                << report;
            EXPECT_NE(r.failure.find("s of wall time"), std::string::npos) << report;
        }
        // A run too short for the heap's mark says so, rather than "once a  had shown".
        EXPECT_NE(report.find("the game's heap was not marked"), std::string::npos) << report;
        EXPECT_EQ(report.find("once a  "), std::string::npos) << report;
    }
}

} // namespace
