// INI files: values of a few sections and keys read as text, integers and floats.
#include "common/ini.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile("file.ini", data, size);
    for (const char* section : {"Human", "Game", ""}) {
        for (const char* key : {"Speed", "Name", "="}) {
            GetINIString(path, section, key);
            GetINIInt(path, section, key);
            GetINIFloat(path, section, key);
        }
    }
    return 0;
}
