#include "kelmora/fighters/character_templates.h"

#include "common/ini.h"
#include "common/startup_files.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/text.h"

ObjectList<CharacterTemplates> CharacterTemplateList;

namespace {

// The sprite of each body part 0 to 11; arms and legs load one image per side.
constexpr std::array<const char*, BONEAMOUNT> LimbFiles = {
    "upperarm.png", "forearm.png",  "upperleg.png", "lowerleg.png", "foot.png",     "head.png",
    "torso.png",    "upperleg.png", "lowerleg.png", "foot.png",     "upperarm.png", "forearm.png"};

[[noreturn]] void KindError(const std::string& file, const std::string& kind,
                            const std::string& why) {
    FileError(file, "gives the kind \"" + kind + "\" " + why);
}

void LoadLimbs(CharacterTemplates& kind, const std::string& folder) {
    for (int part = 0; part < BONEAMOUNT; part++)
        kind.Images[part] = LoadStartupImage(folder + LimbFiles[part], true);
}

// Slots are not packed: a missing key or an unknown name leaves its slot empty.
void FindWeapons(CharacterTemplates& kind, const std::string& file) {
    for (int slot = 1; slot < MAXWEAPONS; slot++) {
        const std::string wanted = Lower(GetINIString(file, kind.Name, "weapon" + IntToText(slot)));
        if (wanted.empty()) continue;
        for (auto weapon : WeaponTemplateList.Each()) {
            if (Lower(weapon->Name) == wanted) {
                kind.Weapon[slot] = weapon;
                break;
            }
        }
    }
}

// New members draw among every line but the last, so at least two are needed.
void ReadNames(CharacterTemplates& kind, const std::string& path) {
    StreamPtr in = ReadFile(path);
    if (!in) FileError(path);
    int count = 0;
    while (!in->Eof()) {
        if (count == MAXNAMES)
            KindError(path, kind.Name, "more than " + IntToText(MAXNAMES) + " names");
        kind.Names[count] = in->ReadLine();
        if (kind.Names[count++].size() > MAX_NAME_LENGTH)
            KindError(path, kind.Name,
                      "a name longer than " + std::to_string(MAX_NAME_LENGTH) + " letters");
    }
    if (count < 2) KindError(path, kind.Name, "fewer than 2 names");
    kind.NameAmount = ToByte(count - 1);
}

// Frame advances divide by the size and the computer's search radius by the speed.
void CheckStatistics(const CharacterTemplates& kind, const std::string& file) {
    if (!(kind.Size > 0)) KindError(file, kind.Name, "a size of 0 or below");
    if (!(kind.Speed >= 0.1f)) KindError(file, kind.Name, "a speed below 0.1");
    // Hiring subtracts the price from the team's money: a negative one would add money without
    // bound and wrap it.
    if (kind.Price < 0 || kind.Price > MAX_PRICE)
        KindError(file, kind.Name, "a price below 0 or above " + std::to_string(MAX_PRICE));
}

void LoadKind(CharacterTemplates& kind, const std::string& file) {
    const std::string image = GetINIString(file, kind.Name, "image");
    // A header with text around its brackets opens a kind whose keys cannot be found.
    if (image.empty()) KindError(file, kind.Name, "no image folder");
    const std::string folder = "GFX\\" + image + "\\";
    LoadLimbs(kind, folder);
    FindWeapons(kind, file);
    ReadNames(kind, folder + "names.txt");
    kind.Icon = LoadImage(folder + "icon.png"); // may be missing
    kind.Speed = GetINIFloat(file, kind.Name, "speed");
    kind.Health = GetINIFloat(file, kind.Name, "health");
    kind.Size = GetINIFloat(file, kind.Name, "size");
    kind.Power = GetINIFloat(file, kind.Name, "power");
    kind.Price = GetINIInt(file, kind.Name, "price");
    kind.AttackType = GetINIString(file, kind.Name, "attacktype");
    CheckStatistics(kind, file);
    for (int part = 0; part < BODYPARTAMOUNT; part++)
        kind.BodyPartLength[part] = BodyPartBaseLength[part] * kind.Size;
}

bool HasKind(const std::string& name) {
    for (auto kind : CharacterTemplateList.Each())
        if (Lower(kind->Name) == Lower(name)) return true;
    return false;
}

} // namespace

void CharacterTemplates::LoadTemplates(const std::string& file) {
    CheckINIFile(file);
    StreamPtr in = ReadFile(file);
    if (!in) FileError(file);
    SkipByteOrderMark(*in); // as the lookups do, or the first header would be missed
    int kinds = 0;
    while (!in->Eof()) {
        const std::string line = Trim(in->ReadLine());
        if (line.empty() || line[0] != '[') continue;
        if (kinds++ == MAX_KINDS)
            FileError(file, "has more than " + std::to_string(MAX_KINDS) + " kinds");
        auto kind = std::make_shared<CharacterTemplates>();
        CharacterTemplateList.AddLast(kind);
        kind->Name = Mid(line, 2, static_cast<int>(line.size()) - 2);
        LoadKind(*kind, file);
    }
    // A new campaign gives the player three fighters of this kind.
    if (!HasKind("human")) FileError(file, "has no kind \"human\"");
}
