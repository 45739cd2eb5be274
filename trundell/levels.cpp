#include "trundell/levels.h"

#include <cstdio>
#include <vector>

#include "common/ini.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text.h"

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

} // namespace

void LevelTemplates::Load(const std::string& file) {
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
        auto r = std::make_shared<LevelTemplates>();
        r->number = TextToInt(name);
        ReadLevel(*r, file, name);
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

void LoadLevelPassed(const std::string& file) {
    StreamPtr in = ReadFile(file);
    if (!in) return;
    if (in->ReadInt() != LEVEL_FILE_SIGNATURE) return;
    for (size_t i = 0; i < LevelPassed.size() && !in->Eof(); i++) {
        in->ReadInt(); // filler
        LevelPassed[i] = in->ReadByte();
    }
}

void SaveLevelPassed(const std::string& file) {
    StreamPtr out = WriteFileSafely(file);
    if (out) {
        out->WriteInt(LEVEL_FILE_SIGNATURE);
        for (size_t i = 0; i < LevelPassed.size(); i++) {
            out->WriteInt(Rand(1, 255));
            out->WriteByte(LevelPassed[i]);
        }
    }
    // The game goes on with the flags set for the run, but the player hears of it: the progress
    // on disk stays as it was.
    if (!out || !out->Close())
        std::fprintf(stderr, "%s: the progress could not be written\n", file.c_str());
}

void MarkLevelPassed(int i) {
    if (i < 0 || static_cast<size_t>(i) >= LevelPassed.size()) IndexError();
    LevelPassed[i] = 1;
    SaveLevelPassed("save.txt");
}

} // namespace trundell
