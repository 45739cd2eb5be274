#pragma once
// Campaign saves: the save folder and the list of its saves, writing the running campaign to a
// file, replacing it by the campaign of a file, and ending it.
//
// A save never costs the player a campaign: files are written replace-safely, a file that
// cannot be written leaves a popup and the campaign running, and a file is checked whole before
// the running campaign changes.
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/object_list.h"

// The folder of the campaign saves.
inline const std::string SAVEPATH = "DATA\\saves\\";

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
    // Takes the entry out of SaveList and deletes its file.
    void Remove();
};

extern ObjectList<tSaves> SaveList;

// The start-up's step for the saves: makes the save folder when it is missing, removes the
// temporary files that an interrupted save left there, and empties SaveList.
void StartSaves();

// The path of a new save of the team at that moment: the team's name with every character
// but letters, digits, "_" and "-" made "_" (at most 64 of them), the date and the time with
// "." for " " and ":", and ".txt"; "-2", "-3", ... before ".txt" when such a file exists.
std::string NewSaveFile(const std::string& teamName, const DateAndTime& when);

// Writes the running campaign to file (a full path) with the header's date and time; the old
// file stays whole until the new one is complete. Each team's members are written in the order
// of its roster slots, so that a load gives the team its line-up again. False when the file
// could not be written, or when the campaign holds more than a save may (MAX_SAVED_MEMBERS).
bool SaveGame(const std::string& file, const DateAndTime& when);

// Replaces the running campaign by the one in file (a full path). A file that cannot be read
// or fails its checks changes nothing and gives false. The roster slots and the next pairings,
// which files do not hold, are rebuilt.
bool LoadGame(const std::string& file);
// The same from a file already read.
bool LoadGame(Stream& in);

// Ends the running campaign: every member, team and selection goes, in time linear in their
// number.
void NullGame();

// The save page's actions. A new save of the running campaign, named now; or a new save that
// then replaces old. Both rebuild SaveList; a save that fails opens the popup and gives false.
bool SaveCampaign();
bool OverwriteSave(const tSaves& old);
// The load page's action: loads the save; a file that fails opens the popup and gives false.
bool LoadSave(const tSaves& save);

// How saves are opened for writing: WriteFileSafely, unless a test injects failures.
using SaveWriter = StreamPtr (*)(const std::string& path);
void SetSaveWriter(SaveWriter writer);
