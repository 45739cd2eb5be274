#pragma once
// Level definitions from "levels.ini" and the passed-level flags of the progress file
// (PROGRESS_FILE).
//
// The progress file: the 32-bit signature 162329834, then for each level from 0 a 32-bit filler (a
// random 1 to 255) and a byte, 1 for a passed level.
#include <array>
#include <memory>
#include <string>

#include "platform/files.h"
#include "trundell/globals.h"

namespace trundell {

inline constexpr int LEVEL_FILE_SIGNATURE = 162329834;
// Wave states 0 to 10 of the level script.
inline constexpr int LEVEL_STATES = 11;
// Every level costs 49 lookups, each reading the whole file again, and every enemy a body in
// the physics: the shipped file has 8 levels and waves of at most 14 enemies. The menu's
// panel shows 44 entries, the tutorial and 43 levels.
inline constexpr int MAX_LEVELS = 40;
inline constexpr int MAX_WAVE_ENEMIES = 100;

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
    // LevelTemplateList in reverse file order. A file that cannot be opened, is not within the
    // INI bounds (CheckINIFile), has more than MAX_LEVELS sections or a wave state of more than
    // MAX_WAVE_ENEMIES enemies stops the program with a message naming it.
    static void Load(const std::string& file);
};

// Levels, LevelAmount and LevelPassed from LevelTemplateList. A section numbered outside 1 to
// LevelAmount has no place in the table and is left out; of two sections with one number the
// earlier in the file is kept.
void BuildLevelTable();
// Whether level i has a record to play: the tutorial always, level i its section "[i]".
bool LevelExists(int i);
// The progress file's name in the game folder, and in the player's data folder
// (${XDG_DATA_HOME:-~/.local/share}/trundell/; an empty or relative XDG_DATA_HOME is ignored).
inline constexpr const char* PROGRESS_FILE = "save.txt";
// How long a progress write waits for another copy of the game to finish its own.
inline constexpr int PROGRESS_LOCK_WAIT_MILLISECONDS = 10000;

// The progress file is read and written only where the player keeps it: the entry at file
// itself when it is a regular file or missing, or, when it is a symbolic link to the data
// folder's PROGRESS_FILE (the folders compared as the same folder, however spelled), that file
// when it is a regular file or missing. Nothing else is ever created, written or renamed.
//
// Sets LevelPassed from the progress file. Records beyond the last level are left unread. A
// missing file leaves every flag 0, a new player's start. So does anything that cannot be read
// as progress (another signature, larger than MAX_FILE_BYTES, unreadable, or an entry of
// another kind: a folder, a named pipe, a link elsewhere or a loop of links, or a link in the
// data folder); before any write could replace it, that entry itself (a link, not what it leads
// to) is renamed aside in its own folder ("<file>.unreadable", "-2", ...; never over anything),
// or, when that fails, left where it is, and no write replaces it. Gives what the player is to
// be told of such an entry, naming where it went (for a link elsewhere, also where it leads and
// the data folder this run uses); "" otherwise.
std::string LoadLevelPassed(const std::string& file);

// What became of a progress write.
struct ProgressSave {
    bool written = false;
    // A progress file was there and stays as it was.
    bool oldFileKept = false;
    // An entry found under the lock where the progress goes that was no progress file (it
    // turned so during the run), and where it was moved aside as at start, before the new file
    // was written ("" when it could not be moved: then nothing was written).
    std::string misfit, kept;
    // Where that entry led when it was a link elsewhere (a full path); "" otherwise.
    std::string linkTarget;
    // The lock file beside the progress file, and how taking it ended.
    std::string lock;
    FileLock::Outcome lockOutcome = FileLock::Outcome::Failed;
};
// Writes every flag to the progress file, replacing it only once all of it is written (a
// temporary of this write's own beside it, renamed over it), so two games writing at once
// leave one of their files whole. While a lock beside the file keeps other copies of the game
// waiting (at most lockWaitMilliseconds), the levels that the file on disk marks passed are
// first marked passed in LevelPassed too (records beyond the last level are kept as they are):
// no write takes a level from another copy. An entry there that is no progress file is moved
// aside first, as LoadLevelPassed does, and never written over.
ProgressSave SaveProgress(const std::string& file,
                          int lockWaitMilliseconds = PROGRESS_LOCK_WAIT_MILLISECONDS);
// SaveProgress's written: false when the file could not be written, the old file whole.
bool SaveLevelPassed(const std::string& file);
// What the player is to be told of a progress write; "" for a write that went as it should.
std::string ProgressSaveNote(const ProgressSave& save);
// Level i passed, and the progress file rewritten at once; a popup tells the player what went
// wrong, if anything (the flag stays set for the run).
void MarkLevelPassed(int i);

} // namespace trundell
