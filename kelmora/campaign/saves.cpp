#include "kelmora/campaign/saves.h"

#include <algorithm>

#include "common/popups.h"
#include "kelmora/campaign/save_file.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/turn_flow.h"

ObjectList<tSaves> SaveList;

namespace {

constexpr const char* TEMP_SUFFIX = ".tmp";
constexpr const char* SAVE_SUFFIX = ".txt";
constexpr size_t MAX_NAME_CHARS = 64;

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool FileSafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// The temporary file that an interrupted save of this game leaves: a save's name (file-safe
// characters and dots) with ".txt.tmp". Nothing else of the folder is the game's to remove.
bool IsUnfinishedSave(const std::string& name) {
    if (!EndsWith(name, std::string(SAVE_SUFFIX) + TEMP_SUFFIX)) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return FileSafeChar(c) || c == '.'; });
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
    POPUPS::Create(text, {"OK"}, POPUP_SAVE_FAILED, 465, 340, 350);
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
        if (EndsWith(entry, TEMP_SUFFIX)) continue;
        StreamPtr in = ReadFileIn(path, entry);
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

void tSaves::Remove() {
    const std::string file = File; // this entry may go with the list's reference
    SaveList.Remove(this);
    DeleteFileIn(SAVEPATH, file);
}

void StartSaves() {
    CreateDir("DATA");
    CreateDir(SAVEPATH);
    for (const std::string& entry : ListFilesIn(SAVEPATH))
        if (IsUnfinishedSave(entry)) DeleteFileIn(SAVEPATH, entry);
    SaveList.Clear();
}

std::string NewSaveFile(const std::string& teamName, const DateAndTime& when) {
    const std::string stem =
        FileSafe(teamName) + Replaced(when.Date, ' ', '.') + "." + Replaced(when.Time, ':', '.');
    std::string name = stem + SAVE_SUFFIX;
    // Any entry counts as taken, a link to nothing too: the write must not go through it.
    for (int n = 2; EntryExistsIn(SAVEPATH, name) || EntryExistsIn(SAVEPATH, name + TEMP_SUFFIX);
         n++)
        name = stem + "-" + std::to_string(n) + SAVE_SUFFIX;
    return SAVEPATH + name;
}

bool SaveCampaign() {
    const DateAndTime now = CurrentDateAndTime();
    const bool saved = SaveGame(NewSaveFile(PlayerTeamName(), now), now);
    tSaves::Init(SAVEPATH);
    if (!saved) ShowSaveFailed("The campaign could not be saved. Nothing was changed.");
    return saved;
}

bool OverwriteSave(const tSaves& old) {
    const std::string oldFile = old.File;
    const DateAndTime now = CurrentDateAndTime();
    const std::string file = NewSaveFile(PlayerTeamName(), now);
    const bool saved = SaveGame(file, now);
    if (saved && file != SAVEPATH + oldFile) DeleteFileIn(SAVEPATH, oldFile);
    tSaves::Init(SAVEPATH);
    if (!saved) ShowSaveFailed("The campaign could not be saved. The old save was kept.");
    return saved;
}

bool LoadSave(const tSaves& save) {
    StreamPtr in = ReadFileIn(SAVEPATH, save.File);
    const bool loaded = in && LoadGame(*in);
    if (!loaded) ShowSaveFailed("This save cannot be loaded: it is damaged or not a save.");
    return loaded;
}
