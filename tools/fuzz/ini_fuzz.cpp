// INI files: the bounds a loader checks first, then values of a few sections and keys read as
// text, integers and floats. A file past the bounds stops with a message naming it.
#include "common/ini.h"
#include "fuzz_files.h"
#include "platform/fatal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile("file.ini", data, size);
    try {
        CheckINIFile(path);
    } catch (const FatalError&) {}
    try {
        for (const char* section : {"Human", "Game", ""}) {
            for (const char* key : {"Speed", "Name", "="}) {
                GetINIString(path, section, key);
                GetINIInt(path, section, key);
                GetINIFloat(path, section, key);
            }
        }
    } catch (const FatalError&) {}
    return 0;
}
