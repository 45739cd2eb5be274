#include "soak_fixture.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell_soak.h"

namespace {

// Seeds that are multiples of 3 start as a new player: only the tutorial is open.
TEST(TrundellSoak, ANewPlayerPlaysTheTutorial) {
    ExpectCleanSoak(TrundellSoakGame(), 3, 5000,
                    {"menu tab 1", "level 0 state 2", "level 0 state 4"});
}

// Other seeds start with every level open, so the waves, the enemies and a lost level are played.
TEST(TrundellSoak, APlayerWithProgressPlaysTheWaveLevels) {
    ExpectCleanSoak(TrundellSoakGame(), 11, 5000,
                    {"level 5 state 4", "level 5 state 66 | popup \"Level failed\""});
}

TEST(TrundellSoak, ASeedReplaysTheSameScreens) {
    ExpectSeedReplays(TrundellSoakGame(), 5, 2000);
}

} // namespace

// The check after a run: a level the player had passed that no longer reads passed fails it.
TEST(TrundellSoak, ALostLevelFailsTheRun) {
    const SoakGame game = TrundellSoakGame();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(CopyOfData(game, "lost_level"));
    game.prepare(1);
    EXPECT_EQ(game.checkFiles(1), std::vector<std::string>{});
    // A write keeps what the file on disk holds: without it, the run's flags are all it has.
    std::filesystem::remove("save.txt");
    trundell::LevelPassed[3] = 0;
    trundell::SaveLevelPassed("save.txt");
    EXPECT_EQ(game.checkFiles(1), std::vector<std::string>{"save.txt lost level 3"});
    std::filesystem::current_path(here);
}
