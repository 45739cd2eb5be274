#pragma once
// Campaign saves: the save folder, the list of its saves and the save page's actions on them
// (the files themselves: campaign_file.h).
//
// A save never costs the player a campaign: files are written replace-safely, a file that
// cannot be written leaves a popup and the campaign running, and a file is checked whole before
// the running campaign changes.
#include <string>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/object_list.h"

// The folder of the campaign saves.
inline const std::string SAVEPATH = "DATA\\saves\\";

// Save slot boxes of the save and load page: the most saves it shows.
inline constexpr int MAXSAVES = 6;

// The popup that reports a save that could not be written or read ("OK" does nothing more).
inline constexpr int POPUP_SAVE_FAILED = 30;

// One entry of the save list: a file of the save folder and what its header says.
class tSaves {
  public:
    virtual ~tSaves() = default;
    std::string File; // the name inside the save folder
    std::string Name; // the player's team
    Byte Round = 0;
    Byte R = 0, G = 0, B = 0;
    std::string Date, Time;

    // Rebuilds SaveList from the folder path, in the folder's order. Subfolders, files that
    // cannot be opened and the temporary files of unfinished writes are left out.
    static void Init(const std::string& path);
    // Takes the entry out of SaveList and deletes its file; false when the file is still there
    // (a read-only drive, or no longer a file this game deletes).
    bool Remove();
};

extern ObjectList<tSaves> SaveList;

// The start-up's step for the saves: makes the save folder when it is missing, removes the
// temporary files that an interrupted save left there, and empties SaveList.
void StartSaves();

// The path of a new save of the team at that moment: the team's name with every character
// but letters, digits, "_" and "-" made "_" (at most 64 of them), the date and the time with
// "." for " " and ":", and ".txt"; "-2", "-3", ... before ".txt" when the name is taken
// (NameTakenIn).
std::string NewSaveFile(const std::string& teamName, const DateAndTime& when);

// A new save of the running campaign, its header stamped with when, under NewSaveFile's name,
// or the next free one when another game sharing the folder takes that name first. The file
// written (a full path), "" when none could be: another game's save is never written over.
std::string SaveNewCampaign(const DateAndTime& when);

// The save page's actions. A new save of the running campaign, named now; or a new save that
// then replaces old. Both rebuild SaveList; a save that fails opens the popup and gives false.
// The old save goes only once the new one is on the disk: when it cannot go, both stay and the
// popup says so, though the save was made.
bool SaveCampaign();
bool OverwriteSave(const tSaves& old);
// The save and load pages' Delete: deletes the save and rebuilds SaveList; a save that could
// not be deleted opens the popup and gives false.
bool DeleteSave(tSaves& save);
// The load page's action: loads the save; a file that fails opens the popup and gives false.
bool LoadSave(const tSaves& save);
