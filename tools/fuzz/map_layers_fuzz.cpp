// Kelmora's map layers: the input holds the back, hit and over layer files and the spawn points,
// in that order, separated by "#FILE#" (a missing part is an empty file). The map loads or stops
// with a message naming a file.
#include <unistd.h>

#include <string_view>

#include "common/program_globals.h"
#include "fuzz_files.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/shadow_lines.h"
#include "kelmora/world/tile_set.h"
#include "platform/fatal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    if (chdir(FuzzDir().c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* names[] = {"back.txt", "hit.txt", "over.txt", "spawnpoints.txt"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* name : names) {
        const size_t end = std::min(rest.find("#FILE#"), rest.size());
        WriteFuzzFile(std::string("map/") + name, reinterpret_cast<const uint8_t*>(rest.data()),
                      end);
        rest.remove_prefix(std::min(end + 6, rest.size()));
    }
    ResetProgramGlobals();
    ResetKelmoraGlobals();
    MakeMapLayers();
    MakeTileImages();
    TileCount = 200;
    shadowlineList.Clear();
    try {
        LoadMap("map\\back.txt", "map\\hit.txt", "map\\over.txt");
    } catch (const FatalError&) {}
    return 0;
}
