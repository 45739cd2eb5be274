// Kelmora's fighter kinds: the input holds "DATA\characters.ini" and the names.txt of the kind
// folder "human", separated by "#FILE#"; the sprites of the folders "human" and "robot" exist.
// The kinds load or stop with a message naming a file.
#include <unistd.h>

#include <string_view>

#include "common/program_globals.h"
#include "fuzz_files.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/weapons.h"
#include "platform/fatal.h"
#include "platform/recording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    if (chdir(FuzzDir().c_str()) != 0) std::abort();
    for (const char* kind : {"human", "robot"}) {
        for (const char* sprite :
             {"upperarm", "forearm", "upperleg", "lowerleg", "foot", "head", "torso", "icon"}) {
            const std::string path = std::string("GFX/") + kind + "/" + sprite + ".png";
            WriteFuzzFile(path, nullptr, 0);
            if (!SavePixmapPNG(CreatePixmap(8, 6), path)) std::abort();
        }
    }
    const char names[] = "Ann\nBo\nCy\n";
    WriteFuzzFile("GFX/robot/names.txt", reinterpret_cast<const uint8_t*>(names), sizeof names - 1);
    for (const char* name : {"Katana", "Lancer"}) {
        auto weapon = std::make_shared<WeaponTemplates>();
        weapon->Name = name;
        WeaponTemplateList.AddLast(weapon);
    }
    ResetProgramGlobals();
    UseRecordingBackend(1280, 800);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = std::min(input.find("#FILE#"), input.size());
    const std::string_view names = input.substr(std::min(split + 6, input.size()));
    WriteFuzzFile("DATA/characters.ini", data, split);
    WriteFuzzFile("GFX/human/names.txt", reinterpret_cast<const uint8_t*>(names.data()),
                  names.size());
    CharacterTemplateList.Clear();
    try {
        CharacterTemplates::LoadTemplates("DATA\\characters.ini");
    } catch (const FatalError&) {}
    CharacterTemplateList.Clear();
    ClearRecorded();
    return 0;
}
