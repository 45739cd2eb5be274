// Kelmora's tile set: the input is the tile set image, cut into tiles on the recording backend
// beside small light patterns. The set loads or stops with a message naming the file.
#include <unistd.h>

#include "checksums.h"
#include "common/program_globals.h"
#include "fuzz_files.h"
#include "kelmora/world/tile_set.h"
#include "platform/fatal.h"
#include "platform/image.h"
#include "platform/recording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    if (chdir(FuzzDir().c_str()) != 0) std::abort();
    Pixmap pattern = CreatePixmap(64, 64);
    ClearPixels(pattern, 0xff406080);
    WriteFuzzFile("map/backlight.jpg", nullptr, 0);
    if (!SavePixmapPNG(pattern, "map/backlight.jpg") || !SavePixmapPNG(pattern, "map/overlay.jpg"))
        std::abort();
    ResetProgramGlobals();
    ScreenWidth = 1280;
    ScreenHeight = 800;
    UseRecordingBackend(ScreenWidth, ScreenHeight);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    MendPngChecksums(bytes);
    WriteFuzzFile("map/tileset.png", bytes.data(), bytes.size());
    MakeTileImages();
    try {
        LoadTileSet("map\\tileset.png");
    } catch (const FatalError&) {}
    ClearRecorded();
    return 0;
}
