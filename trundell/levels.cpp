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

// The data folder's progress folder, as tools/link_saves finds it; "" when there is none.
std::string DataProgressFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/trundell";
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.local/share/trundell" : "";
}

// Where the progress of the entry at path lies: the regular file (or the name of one not made
// yet) to read and write, or an entry that is no progress file. Both "" when the entry cannot
// be looked at.
struct ProgressPlace {
    std::string file;
    std::string misfit;
};

ProgressPlace FileOrMisfit(const std::string& path) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type == fs::file_type::not_found || type == fs::file_type::regular) return {path, ""};
    return {"", type == fs::file_type::none ? "" : path};
}

ProgressPlace FindProgress(const std::string& entry) {
    std::error_code error;
    if (fs::symlink_status(entry, error).type() != fs::file_type::symlink)
        return FileOrMisfit(entry);
    // A link is followed only as far as the data folder's file, never to a device, a folder or
    // a file elsewhere, and never through a second link.
    const fs::path text = fs::read_symlink(entry, error);
    const fs::path to = text.is_absolute() ? text : fs::path(FolderOf(entry)) / text;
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

// The popup's text, naming the file by its full path (a relative one is the game folder's),
// broken after a "/" wherever a row of the popup must end.
std::string ProgressFileNote(const std::string& text, const std::string& path) {
    return text + " " + BreakablePath(fs::absolute(path).string(), POPUP_TEXT_WIDTH);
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
    KeepUnreadableProgress = false;
    const ProgressPlace place = FindProgress(file);
    std::string misfit = place.misfit;
    if (!place.file.empty()) {
        RemoveLeftoverWrites(place.file);
        std::vector<Byte> flags;
        std::vector<uint8_t> rest;
        if (ReadProgress(place.file, flags, rest)) {
            std::copy(flags.begin(), flags.end(), LevelPassed.begin());
            return "";
        }
        // Nothing there is a new player; anything else is not a progress file.
        if (EntryExists(place.file)) misfit = place.file;
    }
    if (misfit.empty()) return "";
    const std::string kept = MoveAside(misfit, "unreadable");
    KeepUnreadableProgress = kept.empty();
    if (KeepUnreadableProgress)
        return ProgressFileNote("Your progress file could not be read, nor moved aside, so "
                                "this run's progress will not be saved over it:",
                                misfit);
    return ProgressFileNote("Your progress file could not be read, so every level starts "
                            "locked. The file was kept as",
                            kept);
}

bool SaveLevelPassed(const std::string& file) {
    const std::string target = KeepUnreadableProgress ? "" : FindProgress(file).file;
    if (target.empty()) return false;
    const FileLock lock(FolderOf(target) + "." + NameOf(target) + ".lock",
                        PROGRESS_LOCK_WAIT_MILLISECONDS);
    if (!lock.Held()) return false;
    // What other copies of the game wrote since this one read the file stays passed.
    std::vector<Byte> flags;
    std::vector<uint8_t> rest;
    if (ReadProgress(target, flags, rest))
        for (size_t i = 0; i < flags.size(); i++) LevelPassed[i] |= flags[i];
    StreamPtr out = WriteFileSafely(target);
    if (!out) return false;
    out->WriteInt(LEVEL_FILE_SIGNATURE);
    for (size_t i = 0; i < LevelPassed.size(); i++) {
        out->WriteInt(Rand(1, 255));
        out->WriteByte(LevelPassed[i]);
    }
    for (const uint8_t b : rest) out->WriteByte(b);
    return out->Close();
}

void MarkLevelPassed(int i) {
    if (i < 0 || static_cast<size_t>(i) >= LevelPassed.size()) IndexError();
    LevelPassed[i] = 1;
    const std::string file = FindProgress(PROGRESS_FILE).file;
    const bool hadFile = !file.empty() && FileType(file) == FILETYPE_FILE;
    if (SaveLevelPassed(PROGRESS_FILE)) return;
    OpenPopup(hadFile ? "Your progress could not be saved. The old progress file was kept."
                      : "Your progress could not be saved.",
              {"OK"}, POPUP_TEXT);
}

} // namespace trundell
