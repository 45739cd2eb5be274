// Trundell's "levels.ini": the level table is built or the start-up stops with a message naming
// the file (too many levels, a wave too large, a file past the INI bounds).
#include <unistd.h>

#include "fuzz_files.h"
#include "platform/fatal.h"
#include "trundell/globals.h"
#include "trundell/levels.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    if (chdir(FuzzDir().c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("levels.ini", data, size);
    trundell::LevelTemplateList.Clear();
    try {
        trundell::LevelTemplates::Load("levels.ini");
        trundell::BuildLevelTable();
        for (int i = 0; i <= trundell::LevelAmount; i++) trundell::LevelExists(i);
    } catch (const FatalError&) {}
    trundell::LevelTemplateList.Clear();
    return 0;
}
