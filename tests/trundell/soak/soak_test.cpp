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
    ExpectCleanSoak(TrundellSoakGame(), 2, 5000,
                    {"level 8 state 4", "level 1 state 66 | popup \"Level failed\""});
}

// Seed 4242 chooses a level after 1,000 frames: a mark taken in the frame that chose it, before
// the level made its terrain, read the terrain's 50 MB as growth. The mark waits for the level's
// heap to settle.
TEST(TrundellSoak, TheMemoryMarkWaitsForALevelToMakeItsTerrain) {
    const SoakGame game = TrundellSoakGame();
    SoakOptions o = ShortSoak(game, 4242, 3000, "memory_4242");
    o.checkMemory = true;
    const SoakResult r = RunSoak(game, o);
    const std::string report = DescribeSoak(game, o, r);
    std::cout << report;
    EXPECT_TRUE(r.ok) << report;
    EXPECT_EQ(r.markKind, "level") << report;
    EXPECT_GT(r.kbAfter1000, 20000) << "the terrain's images are in the mark\n" << report;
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
    trundell::LevelPassed[3] = 0;
    trundell::SaveLevelPassed("save.txt");
    EXPECT_EQ(game.checkFiles(1), std::vector<std::string>{"save.txt lost level 3"});
    std::filesystem::current_path(here);
}
