// The seeds of the shipped "levels.ini" give playable landscapes with the game's own generator.
#include <filesystem>
#include <string>
#include <vector>

#include "common/ini.h"
#include "trundell/terrain.h"
#include "world_bodies_fixture.h"

using namespace trundell;

namespace {

class ShippedLevelsTest : public TrundellWorldTest {};

constexpr int DRUID_START_X = 1000; // where every level's druid falls in
constexpr int DRUID_RADIUS = 30;
constexpr int RIGHT_ENTRY_X = 7900; // the right half of a wave comes in at 7900 to 7960
constexpr int STRUCTURE_WIDTH = 290;

// What would spoil a level made from the seed.
std::vector<std::string> Problems(int seed) {
    SeedRnd(seed);
    const TerrainPlan plan = PlanTerrain(MapWidth, HillHeight);
    std::vector<std::string> problems;
    if (plan.firstKind != 0)
        problems.push_back("a wall without lines hangs in the sky over the enemies' left entry");
    for (int s = 0; s < 3; ++s) {
        const int left = plan.sites[s].x, right = left + STRUCTURE_WIDTH;
        if (DRUID_START_X + DRUID_RADIUS > left && DRUID_START_X - DRUID_RADIUS < right)
            problems.push_back("the druid falls into the structure at x " + std::to_string(left));
        if (right >= RIGHT_ENTRY_X - DRUID_RADIUS)
            problems.push_back("the structure at x " + std::to_string(left) +
                               " stands on the enemies' right entry");
    }
    return problems;
}

TEST_F(ShippedLevelsTest, EverySeedGivesThreeStructuresClearOfTheDruidAndTheEnemyEntries) {
    const std::string file = std::string(GAMES_DIR) + "/trundell/levels.ini";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    int levels = 0;
    for (int n = 1; GetINIString(file, std::to_string(n), "seed") != ""; ++n) {
        ++levels;
        const int seed = GetINIInt(file, std::to_string(n), "seed");
        const auto problems = Problems(seed);
        if (problems.empty()) continue;
        int better = seed + 1;
        while (!Problems(better).empty()) ++better;
        std::string why;
        for (const auto& p : problems) why += "\n  " + p;
        ADD_FAILURE() << "level " << n << ", seed " << seed << ":" << why
                      << "\n  (the next seed without these problems is " << better << ")";
    }
    EXPECT_GE(levels, 1);
}

TEST_F(ShippedLevelsTest, TheCheckSeesEachProblem) {
    EXPECT_TRUE(Problems(1207).empty());
    EXPECT_EQ(Problems(0).size(), 1u);    // first site of the kind without lines
    EXPECT_EQ(Problems(3141).size(), 1u); // a structure at x 796 over the druid's start
}

} // namespace
