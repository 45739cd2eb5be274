#include "kelmora/campaign/saves.h"

#include <algorithm>

#include "kelmora/campaign/campaign_file.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/campaign/save_file.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/turn_flow.h"

ObjectList<tSaves> SaveList;

namespace {

constexpr const char* SAVE_SUFFIX = ".txt";
constexpr size_t MAX_NAME_CHARS = 64;
// Each try fails only when another game sharing the folder took the name first, in the same
// second: no two games save this often in one.
constexpr int MAX_SAVES_IN_A_SECOND = 10000;

bool FileSafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// A name this game gives a save: file-safe characters and dots, ending ".txt". Only the
// temporary files of such names are the game's to remove.
bool IsSaveName(const std::string& name) {
    return name.ends_with(SAVE_SUFFIX) && std::all_of(name.begin(), name.end(), [](char c) {
               return FileSafeChar(c) || c == '.';
           });
}

// A team name as it may stand in a file name: it comes from a save file, so it must not reach
// outside the save folder or spell a device or a stream.
std::string FileSafe(const std::string& name) {
    std::string out;
    for (char c : name.substr(0, MAX_NAME_CHARS)) out += FileSafeChar(c) ? c : '_';
    return out;
}

std::string Replaced(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

void ShowSaveFailed(const std::string& text) {
    OpenPopup(text, {"OK"}, POPUP_SAVE_FAILED);
}

// Deletes the save file of that name; true when it is gone, by this delete or another game's.
bool DeleteSaveFile(const std::string& name) {
    return DeleteFileIn(SAVEPATH, name) || !EntryExistsIn(SAVEPATH, name);
}

std::string PlayerTeamName() {
    return PlayerTeam ? PlayerTeam->Name : std::string();
}

} // namespace

void tSaves::Init(const std::string& path) {
    SaveList.Clear();
    // Only plain names of regular files: an entry's name is later handed back to delete,
    // overwrite or load it, and must never lead out of the folder.
    for (const std::string& entry : ListFilesIn(path)) {
        if (IsTemporaryName(entry)) continue;
        // The list shows only the header: a save's start is all it reads.
        StreamPtr in = ReadFileStartIn(path, entry, MAX_SAVE_HEADER_BYTES);
        if (!in) continue;
        const SaveHeader h = ReadSaveHeader(*in);
        auto save = std::make_shared<tSaves>();
        save->File = entry;
        save->Name = h.Name;
        save->Round = h.Round;
        save->R = h.R;
        save->G = h.G;
        save->B = h.B;
        save->Date = h.Date;
        save->Time = h.Time;
        SaveList.AddLast(save);
    }
}

bool tSaves::Remove() {
    const std::string file = File; // this entry may go with the list's reference
    SaveList.Remove(this);
    return DeleteSaveFile(file);
}

void StartSaves() {
    CreateDir("DATA");
    CreateDir(SAVEPATH);
    RemoveLeftoverTemporaries(SAVEPATH, IsSaveName);
    SaveList.Clear();
}

std::string NewSaveFile(const std::string& teamName, const DateAndTime& when) {
    const std::string stem =
        FileSafe(teamName) + Replaced(when.Date, ' ', '.') + "." + Replaced(when.Time, ':', '.');
    std::string name = stem + SAVE_SUFFIX;
    for (int n = 2; NameTakenIn(SAVEPATH, name); n++)
        name = stem + "-" + std::to_string(n) + SAVE_SUFFIX;
    return SAVEPATH + name;
}

std::string SaveNewCampaign(const DateAndTime& when) {
    for (int tries = 0; tries < MAX_SAVES_IN_A_SECOND; tries++) {
        const std::string file = NewSaveFile(PlayerTeamName(), when);
        const NewSave saved = SaveNewGame(file, when);
        if (saved != NewSave::NameTaken) return saved == NewSave::Written ? file : "";
    }
    return "";
}

bool SaveCampaign() {
    const bool saved = !SaveNewCampaign(CurrentDateAndTime()).empty();
    tSaves::Init(SAVEPATH);
    if (!saved) ShowSaveFailed("The campaign could not be saved. Nothing was changed.");
    return saved;
}

bool OverwriteSave(const tSaves& old) {
    const std::string oldFile = old.File;
    const std::string file = SaveNewCampaign(CurrentDateAndTime());
    const bool saved = !file.empty();
    const bool oldGone = !saved || file == SAVEPATH + oldFile || DeleteSaveFile(oldFile);
    tSaves::Init(SAVEPATH);
    if (!saved) ShowSaveFailed("The campaign could not be saved. The old save was kept.");
    if (!oldGone)
        ShowSaveFailed("The campaign was saved, but the old save could not be deleted: both were "
                       "kept.");
    return saved;
}

bool DeleteSave(tSaves& save) {
    const bool deleted = save.Remove();
    tSaves::Init(SAVEPATH);
    if (!deleted) ShowSaveFailed("The save could not be deleted. Nothing was changed.");
    return deleted;
}

bool LoadSave(const tSaves& save) {
    StreamPtr in = ReadFileIn(SAVEPATH, save.File);
    const bool loaded = in && LoadGame(*in);
    if (!loaded) ShowSaveFailed("This save cannot be loaded: it is damaged or not a save.");
    return loaded;
}
