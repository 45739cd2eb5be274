#include "trundell_soak.h"

#include <cmath>

#include "common/popups.h"
#include "common/program_globals.h"
#include "platform/input.h"
#include "platform/recording.h"
#include "trundell/characters.h"
#include "trundell/frame_loop.h"
#include "trundell/globals.h"
#include "trundell/level_script.h"
#include "trundell/levels.h"
#include "trundell/startup.h"
#include "trundell/stones.h"

namespace {

using namespace trundell;

void StartTrundell(bool gl) {
    if (gl) {
        TrundellStartup();
        return;
    }
    // The start-up with no window: nothing is drawn.
    ResetTrundellGlobals();
    UseRecordingBackend(ScreenWidth, ScreenHeight);
    LoadTrundell();
}

std::string TrundellScreen() {
    std::string name =
        Menu ? "menu tab " + std::to_string(MenuTab)
             : "level " + std::to_string(Level) + " state " + std::to_string(LevelState);
    if (!PopUpList.Empty()) name += " | popup \"" + PopUpList.First()->txt.substr(0, 40) + "\"";
    return name;
}

// The last level's map images stay in memory after it is left, until the next level replaces
// them: a menu with a map held is its own kind of screen for the heap.
std::string TrundellHeapKind() {
    if (!Menu) return "level";
    return !MapImages.empty() && !MapImages[0].empty() && MapImages[0][0] ? "menu with a map held"
                                                                          : "menu";
}

// The tutorial waits at its Restoration Stone lesson until the druid comes near a stone, which a
// random walk seldom does: now and then the druid walks toward the nearest one.
void SteerTrundell(RandomInput& input) {
    if (Menu || Level != 0 || LevelState != 8 || !PopUpList.Empty()) return;
    if (!input.Random().Chance(0.1)) return;
    auto druid = FindPlayer();
    if (!druid) return;
    const Stand* nearest = nullptr;
    for (auto s : StandList.Each())
        if (!nearest || std::abs(s->x - druid->x) < std::abs(nearest->x - druid->x))
            nearest = s.get();
    if (!nearest) return;
    input.Hold(nearest->x < druid->x ? KEY_A : KEY_D, input.Random().Between(10, 40));
}

void LoadLevelTable() {
    ResetTrundellGlobals();
    LevelTemplates::Load("levels.ini");
    BuildLevelTable();
}

// The flags a seed's player starts with: a third of the seeds play as a new player (only the
// tutorial open), the others as one who has passed all but the last level, so every level opens.
bool StartsPassed(uint64_t seed, int level) {
    return seed % 3 != 0 && level < LevelAmount;
}

// The progress file, written by the game's own writer.
void PrepareProgress(uint64_t seed) {
    LoadLevelTable();
    for (int i = 0; i <= LevelAmount; i++) LevelPassed[i] = StartsPassed(seed, i) ? 1 : 0;
    // A new player has no progress file yet.
    if (StartsPassed(seed, 0)) SaveLevelPassed(PROGRESS_FILE);
}

// The progress file the run left reads back (a damaged one stops the program, naming it), and
// every level the player had passed still reads passed.
std::vector<std::string> CheckProgress(uint64_t seed) {
    LoadLevelTable();
    LoadLevelPassed(PROGRESS_FILE);
    if (LevelPassed.size() != static_cast<size_t>(LevelAmount) + 1)
        return {"save.txt gave " + std::to_string(LevelPassed.size()) + " level flags"};
    std::vector<std::string> problems;
    for (int i = 0; i <= LevelAmount; i++)
        if (StartsPassed(seed, i) && !LevelPassed[i])
            problems.push_back("save.txt lost level " + std::to_string(i));
    return problems;
}

} // namespace

SoakGame TrundellSoakGame() {
    SoakGame g;
    g.name = "trundell";
    g.input.keys = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_D, KEY_W,
                    KEY_S,    KEY_SPACE, KEY_R,  KEY_1,    KEY_2, KEY_F, KEY_ENTER};
    g.input.rareKeys = {KEY_ESCAPE};
    // Esc seldom and the way out of a level mostly passed over: the tutorial's timed lessons
    // need long stretches of play.
    g.input.rareChance = 0.0007;
    g.input.shyTexts = {"Exit", "Quit", "Main Menu"};
    g.screenWidth = 1280;
    g.screenHeight = 960;
    g.start = StartTrundell;
    g.frame = TrundellFrame;
    g.draw = DrawTrundellFrame;
    g.screen = TrundellScreen;
    g.heapKind = TrundellHeapKind;
    g.steer = SteerTrundell;
    g.prepare = PrepareProgress;
    g.checkFiles = CheckProgress;
    return g;
}
