#include "soak_fixture.h"
#include "trundell_soak.h"

namespace {

TEST(TrundellSoak, ShortRandomPlayRunsClean) {
    ExpectCleanSoak(TrundellSoakGame(), 2, 5000,
                    {"menu tab 1", "level 0 state 2", "level 0 state 4"});
}

TEST(TrundellSoak, ASeedReplaysTheSameScreens) {
    ExpectSeedReplays(TrundellSoakGame(), 5, 2000);
}

} // namespace
