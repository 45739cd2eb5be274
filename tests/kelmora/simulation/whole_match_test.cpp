// Whole matches on the generated data, both sides steered by the computer (the player's side
// through the test hook), from the start as the team screen starts one to the result panel.
// Each seed draws the fighters' kinds and weapons; every match must end within ten minutes of
// game time, at short and long frames alike. The frames and the winner of each match go to
// TEST_OUTPUT_DIR/kelmora_whole_matches.txt, and the fighters of a match that does not end are
// described there. The long sweep over many seeds is tools/kelmora_match_sweep.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "kelmora/game/reset.h"
#include "platform/clock.h"
#include "platform/recording.h"
#include "test_folders.h"
#include "tools/match_sweep/whole_match.h"

namespace {

struct Match {
    int frameMs, seed;
};

// Seeds 1 to 4 at 14 ms, one at 5 and one at 40 ms, and seed 27 at 140 ms, which stalled before
// a fighter was put out of solid cells: the acting fighter stood with its centre in a bridge
// cell and its box in the wall beside it, landed on that wall every frame and was snapped back,
// where no one could see it. Seed 1 at 5 ms stalled when a ragdoll that had sunk into the wall
// beside a shaft stood up and was put out of it: its standing test's foot point, a pixel outside
// its box, still lay in the wall, and it hung in the bridge cell above the shaft.
const std::vector<Match> MATCHES = {
    {14, 1}, {14, 2}, {14, 3}, {14, 4}, {5, 2}, {5, 1}, {40, 1}, {140, 27},
};

class WholeMatchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(GameData("kelmora") / "map" / "back.txt"))
            << "the data tree is missing: build the target kelmora_data";
        inData_.emplace(GameData("kelmora"));
        ResetKelmora();
        LoadForWholeMatches(clock_);
    }
    static void TearDownTestSuite() {
        ForgetWholeMatch();
        ResetKelmora();
        StopRecording();
        SetClock(nullptr);
        inData_.reset();
    }

    static inline FakeClock clock_;
    static inline std::optional<WorkingFolder> inData_;
};

TEST_F(WholeMatchTest, EveryComputerOnlyMatchReachesTheResultPanel) {
    std::ofstream log(std::filesystem::path(TEST_OUTPUT_DIR) / "kelmora_whole_matches.txt");
    int ended = 0;
    for (const Match& m : MATCHES) {
        const MatchOutcome o =
            PlayWholeMatch(clock_, m.seed, m.frameMs, TenMinutesOfFrames(m.frameMs));
        log << m.frameMs << " ms seed " << m.seed << ": " << o.frames << " frames ("
            << o.frames * m.frameMs / 1000 << " s), winner " << o.winner << "\n"
            << o.stuck;
        log.flush();
        EXPECT_NE(o.winner, "none") << m.frameMs << " ms seed " << m.seed << " did not end:\n"
                                    << o.stuck;
        ended += o.winner != "none" ? 1 : 0;
    }
    log << ended << " of " << MATCHES.size() << " matches ended\n";
}

} // namespace
