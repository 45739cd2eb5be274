#include "trundell/levels.h"

#include <algorithm>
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

// The temporaries that writes of the progress file left beside it when their game ended
// half-way (those of a game still writing stay).
void RemoveLeftoverWrites(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (!name.empty())
        RemoveLeftoverTemporaries(folder, [&](const std::string& file) { return file == name; });
}

// The popup's text, naming the file by its full path (a relative one is the game folder's),
// broken after a "/" wherever a row of the popup must end.
std::string ProgressFileNote(const std::string& text, const std::string& path) {
    return text + " " + BreakablePath(std::filesystem::absolute(path).string(), POPUP_TEXT_WIDTH);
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
    const std::string target = WriteTarget(file);
    RemoveLeftoverWrites(target);
    StreamPtr in = ReadFile(file);
    if (in && in->ReadInt() == LEVEL_FILE_SIGNATURE) {
        for (size_t i = 0; i < LevelPassed.size() && !in->Eof(); i++) {
            in->ReadInt(); // filler
            LevelPassed[i] = in->ReadByte();
        }
        return "";
    }
    // Nothing there (a new player, whose link may lead to no file yet), or nothing a write could
    // replace: a folder, a loop of links.
    if (target.empty() || !EntryExists(target) || FileType(target) == FILETYPE_DIR) return "";
    const std::string kept = MoveAside(target, "unreadable");
    KeepUnreadableProgress = kept.empty();
    if (KeepUnreadableProgress)
        return ProgressFileNote("Your progress file could not be read, nor moved aside, so "
                                "this run's progress will not be saved over it:",
                                target);
    return ProgressFileNote("Your progress file could not be read, so every level starts "
                            "locked. The file was kept as",
                            kept);
}

bool SaveLevelPassed(const std::string& file) {
    const std::string target = KeepUnreadableProgress ? "" : WriteTarget(file);
    StreamPtr out = target.empty() ? nullptr : WriteFileSafely(target);
    if (!out) return false;
    out->WriteInt(LEVEL_FILE_SIGNATURE);
    for (size_t i = 0; i < LevelPassed.size(); i++) {
        out->WriteInt(Rand(1, 255));
        out->WriteByte(LevelPassed[i]);
    }
    return out->Close();
}

void MarkLevelPassed(int i) {
    if (i < 0 || static_cast<size_t>(i) >= LevelPassed.size()) IndexError();
    LevelPassed[i] = 1;
    const bool hadFile = FileType("save.txt") == FILETYPE_FILE;
    if (SaveLevelPassed("save.txt")) return;
    OpenPopup(hadFile ? "Your progress could not be saved. The old progress file was kept."
                      : "Your progress could not be saved.",
              {"OK"}, POPUP_TEXT);
}

} // namespace trundell
