#include "trundell/levels.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/ini.h"
#include "common/text_helpers.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text.h"
#include "trundell/popups.h"

namespace trundell {

namespace {

void ReadLevel(LevelTemplates& r, const std::string& file, const std::string& name) {
    r.skyR = GetINIInt(file, name, "skyr");
    r.skyG = GetINIInt(file, name, "skyg");
    r.skyB = GetINIInt(file, name, "skyb");
    r.Seed = GetINIInt(file, name, "seed");
    r.FinalLevel = GetINIInt(file, name, "finallevel");
    for (int i = 0; i < LEVEL_STATES; i++) {
        const std::string n = std::to_string(i);
        r.Melee[i] = GetINIInt(file, name, n + "melee");
        r.Ranged[i] = GetINIInt(file, name, n + "ranged");
        r.Thrower[i] = GetINIInt(file, name, n + "thrower");
        r.Timer[i] = GetINIInt(file, name, n + "timer");
    }
}

// A state's wave comes in one frame, each enemy a body of its own; counts below 1 bring none.
void CheckWaves(const LevelTemplates& r, const std::string& file, const std::string& name) {
    for (int s = 0; s < LEVEL_STATES; s++) {
        const int64_t enemies =
            int64_t(std::max(r.Melee[s], 0)) + std::max(r.Ranged[s], 0) + std::max(r.Thrower[s], 0);
        if (enemies > MAX_WAVE_ENEMIES)
            FileError(file, "gives level [" + name + "] a wave of " + std::to_string(enemies) +
                                " enemies in state " + std::to_string(s) + ", more than " +
                                std::to_string(MAX_WAVE_ENEMIES));
    }
}

namespace fs = std::filesystem;

// The folder part of a path with its "/" ("./" for a bare name), and its last name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The player's data folder, as tools/link_saves finds it; "" when there is none.
std::string DataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.local/share" : "";
}

std::string DataProgressFolder() {
    const std::string data = DataFolder();
    return data.empty() ? "" : data + "/trundell";
}

// Where the progress of the entry at path lies: the regular file (or the name of one not made
// yet) to read and write, or an entry that is no progress file. Both "" when the entry cannot
// be looked at.
struct ProgressPlace {
    std::string file;
    std::string misfit;
};

std::string Where(const ProgressPlace& place) {
    return place.file.empty() ? place.misfit : place.file;
}

ProgressPlace FileOrMisfit(const std::string& path) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type == fs::file_type::not_found || type == fs::file_type::regular) return {path, ""};
    return {"", type == fs::file_type::none ? "" : path};
}

// Where a link leads, a relative one read from the link's own folder.
fs::path LinkTarget(const std::string& link, std::error_code& error) {
    const fs::path text = fs::read_symlink(link, error);
    return text.is_absolute() ? text : fs::path(FolderOf(link)) / text;
}

ProgressPlace FindProgress(const std::string& entry) {
    std::error_code error;
    if (fs::symlink_status(entry, error).type() != fs::file_type::symlink)
        return FileOrMisfit(entry);
    // A link is followed only as far as the data folder's file, never to a device, a folder or
    // a file elsewhere, and never through a second link.
    const fs::path to = LinkTarget(entry, error);
    const std::string data = DataProgressFolder();
    const fs::path toFolder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    if (error || data.empty() || to.filename() != PROGRESS_FILE ||
        !fs::equivalent(toFolder, data, error) || error)
        return {"", entry};
    return FileOrMisfit(data + "/" + PROGRESS_FILE);
}

// The temporaries that writes of the progress file left beside it when their game ended
// half-way (those of a game still writing stay).
void RemoveLeftoverWrites(const std::string& file) {
    const std::string name = NameOf(file);
    if (!name.empty())
        RemoveLeftoverTemporaries(FolderOf(file),
                                  [&](const std::string& other) { return other == name; });
}

// The flags of a progress file, and the bytes past the records of the levels there are; false
// for a file that cannot be read as progress. Read without following a link.
bool ReadProgress(const std::string& file, std::vector<Byte>& flags, std::vector<uint8_t>& rest) {
    StreamPtr in = ReadFileIn(FolderOf(file), NameOf(file));
    if (!in || in->ReadInt() != LEVEL_FILE_SIGNATURE) return false;
    flags.clear();
    for (size_t i = 0; i < LevelPassed.size() && !in->Eof(); i++) {
        in->ReadInt(); // filler
        flags.push_back(in->ReadByte());
    }
    rest.clear();
    while (!in->Eof()) rest.push_back(in->ReadByte());
    return true;
}

// The entry at the place that is no progress file, flags and rest filled from the file there
// when it is one; "" when it was read or there is nothing.
std::string ReadOrMisfit(const ProgressPlace& place, std::vector<Byte>& flags,
                         std::vector<uint8_t>& rest) {
    if (place.file.empty()) return place.misfit;
    if (ReadProgress(place.file, flags, rest)) return "";
    // Nothing there is a new player; anything else is not a progress file.
    return EntryExists(place.file) ? place.file : "";
}

// Where the misfit leads, by its full path, when it is the game's own entry and a link: a link
// the set-up made for another data folder (another HOME or XDG_DATA_HOME), or one made by hand.
std::string LinkElsewhere(const std::string& entry, const std::string& misfit) {
    std::error_code error;
    if (misfit != entry || !fs::is_symlink(fs::symlink_status(misfit, error))) return "";
    const fs::path to = LinkTarget(misfit, error);
    return error ? "" : fs::absolute(to, error).lexically_normal().string();
}

// The popup's text so far, then a path in full (a relative one is the game folder's), broken
// after a "/" wherever a row of the popup must end.
std::string& AddPath(std::string& note, const std::string& path) {
    std::error_code error;
    note += BreakablePath(fs::absolute(path, error).lexically_normal().string(), POPUP_TEXT_WIDTH,
                          note);
    return note;
}

// What the entry was, for the player: a link elsewhere by where it leads and the data folder
// this run looked in; anything else by the start's or the run's words.
std::string MisfitNote(const std::string& linkTarget, bool atStart) {
    if (linkTarget.empty())
        return atStart ? "Your progress file could not be read"
                       : "Your progress file could no longer be read";
    const std::string data = DataFolder();
    std::string note = atStart ? "Your progress file is" : "Your progress file became";
    AddPath(note += " a link to ", linkTarget) += ", but ";
    if (data.empty())
        return note + "this run has no data folder (neither XDG_DATA_HOME nor HOME is set)";
    return AddPath(note += "this run's data folder is ", data);
}

std::string StartNote(const std::string& linkTarget, const std::string& misfit,
                      const std::string& kept) {
    std::string note = MisfitNote(linkTarget, true);
    if (kept.empty())
        return AddPath(
            note += (linkTarget.empty() ? ", nor moved aside" : ". It could not be moved aside") +
                    std::string(", so this run's progress will not be saved over it: "),
            misfit);
    return AddPath(note += ", so every level starts locked. The " +
                           std::string(linkTarget.empty() ? "file" : "link") + " was kept as ",
                   kept);
}

// What is wrong with the entry in the lock's way.
std::string LockFault(const std::string& path) {
    std::error_code error;
    switch (fs::symlink_status(path, error).type()) {
    case fs::file_type::regular:
        return "a file that this game may not open";
    case fs::file_type::symlink:
        return "a symbolic link, not a plain file";
    case fs::file_type::directory:
        return "a folder, not a plain file";
    case fs::file_type::fifo:
        return "a named pipe, not a plain file";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device, not a plain file";
    default:
        return "not a plain file";
    }
}

} // namespace

void LevelTemplates::Load(const std::string& file) {
    CheckINIFile(file);
    StreamPtr in = ReadFile(file);
    if (!in) FileError(file);
    SkipByteOrderMark(*in);
    std::vector<std::shared_ptr<LevelTemplates>> records; // in file order
    while (!in->Eof()) {
        const std::string line = Trim(in->ReadLine());
        if (line.empty() || line[0] != '[') continue;
        // The name is the trimmed line without its first and last character; the lookups
        // then look for the header "[" + name + "]" as a whole line.
        const std::string name = line.substr(1, line.size() >= 2 ? line.size() - 2 : 0);
        if (records.size() == MAX_LEVELS)
            FileError(file, "has more than " + std::to_string(MAX_LEVELS) + " levels");
        auto r = std::make_shared<LevelTemplates>();
        r->number = TextToInt(name);
        ReadLevel(*r, file, name);
        CheckWaves(*r, file, name);
        records.push_back(r);
    }
    // Each record went to the front of the list.
    for (auto it = records.rbegin(); it != records.rend(); ++it) LevelTemplateList.AddLast(*it);
}

void BuildLevelTable() {
    LevelAmount = LevelTemplateList.Count();
    Levels.assign(static_cast<size_t>(LevelAmount) + 2, nullptr);
    for (auto r : LevelTemplateList.Each())
        if (r->number >= 1 && r->number <= LevelAmount) Levels[r->number] = r;
    LevelPassed.assign(static_cast<size_t>(LevelAmount) + 1, 0);
}

bool LevelExists(int i) {
    if (i == 0) return true;
    return i > 0 && i <= LevelAmount && Levels[i] != nullptr;
}

std::string LoadLevelPassed(const std::string& file) {
    const ProgressPlace place = FindProgress(file);
    if (!place.file.empty()) RemoveLeftoverWrites(place.file);
    std::vector<Byte> flags;
    std::vector<uint8_t> rest;
    const std::string misfit = ReadOrMisfit(place, flags, rest);
    std::copy(flags.begin(), flags.end(), LevelPassed.begin());
    if (misfit.empty()) return "";
    const std::string linkTarget = LinkElsewhere(file, misfit);
    return StartNote(linkTarget, misfit, MoveAside(misfit, "unreadable"));
}

ProgressSave SaveProgress(const std::string& file, int lockWaitMilliseconds) {
    ProgressSave save;
    ProgressPlace place = FindProgress(file);
    const std::string where = Where(place);
    if (where.empty()) return save;
    save.oldFileKept = !place.file.empty() && FileType(place.file) == FILETYPE_FILE;
    save.lock = FolderOf(where) + "." + NameOf(where) + ".lock";
    const FileLock lock(save.lock, lockWaitMilliseconds);
    save.lockOutcome = lock.Result();
    if (!lock.Held()) return save;
    // Looked at again under the lock: the entry may have changed during the run. One that
    // moved to another folder is another lock's to guard.
    auto sameFolder = [&](const ProgressPlace& p) {
        return !Where(p).empty() && FolderOf(Where(p)) == FolderOf(where);
    };
    place = FindProgress(file);
    if (!sameFolder(place)) return save;
    // What other copies of the game wrote since this one read the file stays passed.
    std::vector<Byte> flags;
    std::vector<uint8_t> rest;
    save.misfit = ReadOrMisfit(place, flags, rest);
    for (size_t i = 0; i < flags.size(); i++) LevelPassed[i] |= flags[i];
    if (!save.misfit.empty()) {
        save.linkTarget = LinkElsewhere(file, save.misfit);
        save.kept = MoveAside(save.misfit, "unreadable");
        if (save.kept.empty()) return save;
        place = FindProgress(file);
        if (place.file.empty() || !sameFolder(place)) return save;
    }
    StreamPtr out = WriteFileSafely(place.file);
    if (!out) return save;
    out->WriteInt(LEVEL_FILE_SIGNATURE);
    for (size_t i = 0; i < LevelPassed.size(); i++) {
        out->WriteInt(Rand(1, 255));
        out->WriteByte(LevelPassed[i]);
    }
    for (const uint8_t b : rest) out->WriteByte(b);
    save.written = out->Close();
    return save;
}

bool SaveLevelPassed(const std::string& file) {
    return SaveProgress(file).written;
}

std::string ProgressSaveNote(const ProgressSave& save) {
    if (!save.kept.empty()) {
        std::string note = MisfitNote(save.linkTarget, false);
        return AddPath(note += ". It was kept as ", save.kept) +
               (save.written ? ", and your progress was saved in a new file."
                             : ", but your progress could not be saved.");
    }
    if (save.written) return "";
    if (save.lockOutcome == FileLock::Outcome::Busy)
        return "Your progress could not be saved now: another copy of the game is saving its own "
               "and has not finished. The next level you pass saves this one too.";
    if (save.lockOutcome == FileLock::Outcome::InTheWay) {
        std::string note = "Your progress could not be saved: its lock file ";
        return AddPath(note, save.lock) + " is " + LockFault(save.lock) +
               ". Remove it (it holds nothing; a plain file is made in its place).";
    }
    return save.oldFileKept || !save.misfit.empty()
               ? "Your progress could not be saved. The old progress file was kept."
               : "Your progress could not be saved.";
}

void MarkLevelPassed(int i) {
    if (i < 0 || static_cast<size_t>(i) >= LevelPassed.size()) IndexError();
    LevelPassed[i] = 1;
    const std::string note = ProgressSaveNote(SaveProgress(PROGRESS_FILE));
    if (!note.empty()) OpenPopup(note, {"OK"}, POPUP_TEXT);
}

} // namespace trundell
