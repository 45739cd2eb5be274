// Kelmora's keyframe files: the input holds run.txt, jump.txt, stand.txt and walk.txt in that
// order, separated by "#FILE#" (a missing part is an empty file). The keyframes load and give
// one kind its poses, or stop with a message naming a file.
#include <unistd.h>

#include <string_view>

#include "fuzz_files.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/skeleton.h"
#include "platform/fatal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    if (chdir(FuzzDir().c_str()) != 0) std::abort();
    auto kind = std::make_shared<CharacterTemplates>();
    kind->Name = "human";
    kind->Size = 1;
    for (int part = 0; part < BODYPARTAMOUNT; part++)
        kind->BodyPartLength[part] = BodyPartBaseLength[part];
    CharacterTemplateList.AddLast(kind);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"run.txt", "jump.txt", "stand.txt", "walk.txt"}) {
        const size_t end = std::min(rest.find("#FILE#"), rest.size());
        WriteFuzzFile(std::string("DATA/anim/") + name,
                      reinterpret_cast<const uint8_t*>(rest.data()), end);
        rest.remove_prefix(std::min(end + 6, rest.size()));
    }
    MakeSkeletonTables();
    try {
        LoadAnimations();
    } catch (const FatalError&) {}
    return 0;
}
