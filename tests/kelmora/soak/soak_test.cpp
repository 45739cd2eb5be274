#include "kelmora_soak.h"
#include "soak_fixture.h"

namespace {

TEST(KelmoraSoak, ShortRandomPlayRunsClean) {
    ExpectCleanSoak(KelmoraSoakGame(), 11, 3000, {"menu page 0", "debug prompt"});
}

TEST(KelmoraSoak, ASeedReplaysTheSameScreens) {
    ExpectSeedReplays(KelmoraSoakGame(), 5, 600);
}

} // namespace
