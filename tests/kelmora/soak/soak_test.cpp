#include "kelmora_soak.h"
#include "soak_fixture.h"

#include <fstream>

namespace {

TEST(KelmoraSoak, ShortRandomPlayRunsClean) {
    ExpectCleanSoak(KelmoraSoakGame(), 2, 10000,
                    {"menu page 0", "menu page 1, fighter panel", "menu page 1, dragging a member",
                     "menu page 3, 0 saves", "match, the player's turn",
                     "match, the computer's turn", "match, the result panel", "debug prompt",
                     "menu page 1, fighter panel, stage 2"});
}

// The game ends half-way through a save: the next start lists the one save made before, and
// every save still loads.
TEST(KelmoraSoak, AQuitHalfWayThroughASaveLosesNothing) {
    ExpectCleanSoak(
        KelmoraSoakGame(), 7, 6000,
        {"menu page 4, 1 saves", "ended half-way through a save", "menu page 3, 1 saves"});
}

TEST(KelmoraSoak, ASeedReplaysTheSameScreens) {
    ExpectSeedReplays(KelmoraSoakGame(), 5, 600);
}

} // namespace

// The check after a run loads every campaign save: one that does not load fails the run by name.
TEST(KelmoraSoak, ASaveThatDoesNotLoadFailsTheRun) {
    const std::filesystem::path data = CopyOfData(KelmoraSoakGame(), "bad_save_data");
    std::filesystem::create_directories(data / "DATA" / "saves");
    std::ofstream(data / "DATA" / "saves" / "Broken.txt") << "not a campaign";
    SoakOptions o = ShortSoak(KelmoraSoakGame(), 3, 20, "bad_save");
    o.data = data.string();
    const SoakResult r = RunSoak(KelmoraSoakGame(), o);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.failure.find("Broken.txt does not load"), std::string::npos) << r.failure;
}
