#pragma once
// Level definitions from "levels.ini" and the passed-level flags of the progress file
// "save.txt".
//
// "save.txt": the 32-bit signature 162329834, then for each level from 0 a 32-bit filler (a
// random 1 to 255) and a byte, 1 for a passed level.
#include <array>
#include <memory>
#include <string>

#include "trundell/globals.h"

namespace trundell {

inline constexpr int LEVEL_FILE_SIGNATURE = 162329834;
// Wave states 0 to 10 of the level script.
inline constexpr int LEVEL_STATES = 11;

class LevelTemplates {
  public:
    int number = 0; // the integer value of the section name
    int Seed = 0;   // seed of the level's terrain
    int skyR = 0, skyG = 0, skyB = 0;
    std::array<int, LEVEL_STATES> Melee{};   // melee goblins arriving in state s
    std::array<int, LEVEL_STATES> Ranged{};  // goblin archers of state s
    std::array<int, LEVEL_STATES> Thrower{}; // trolls of state s
    std::array<int, LEVEL_STATES> Timer{};   // longest stay in waiting state s; 0 no limit
    int FinalLevel = 0;                      // the waiting state whose cleared field wins the level

    // One record per "[n]" section of the file, read with the INI lookup, into
    // LevelTemplateList in reverse file order. A file that cannot be opened stops the program
    // with a message naming it.
    static void Load(const std::string& file);
};

// Levels, LevelAmount and LevelPassed from LevelTemplateList. A section numbered outside 1 to
// LevelAmount has no place in the table and is left out; of two sections with one number the
// earlier in the file is kept.
void BuildLevelTable();
// Whether level i has a record to play: the tutorial always, level i its section "[i]".
bool LevelExists(int i);
// Sets LevelPassed from the progress file; a missing file or one with another signature leaves
// every flag 0. Records beyond the last level are left unread.
void LoadLevelPassed(const std::string& file);
// Writes every flag to the progress file, replacing it only once all of it is written; a file
// that cannot be written is skipped with a message naming it (the flags stay set for the run).
void SaveLevelPassed(const std::string& file);
// Level i passed, and the progress file rewritten at once.
void MarkLevelPassed(int i);

} // namespace trundell
