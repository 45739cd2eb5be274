// trundell_assets: writes every file Trundell loads into its game folder.
// Usage: trundell_assets <assets/trundell> <game folder>
// "levels.ini" is copied; the pictures are drawn and the sounds synthesised with fixed seeds,
// so two runs write the same bytes. The player's progress file ("save.txt") is left alone.
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/jobs.h"
#include "tools/trundell_assets/art.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets/trundell> <game folder>\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[1], root = argv[2];
    auto start = std::chrono::steady_clock::now();
    try {
        namespace fs = std::filesystem;
        for (const char* stale : {"GFX", "SFX", "levels.ini"}) fs::remove_all(root + "/" + stale);
        for (const char* dir : {"GFX", "SFX"}) MakeDirs(root + "/" + dir);
        CopyFile(assets + "/levels.ini", root + "/levels.ini");
        RunAll({[&] { MakeCharacters(root); }, [&] { MakeObjects(root); },
                [&] { MakeLandscape(root); }, [&] { MakeMenuArt(root); },
                [&] { MakeSounds(root); }});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trundell_assets: %s\n", e.what());
        return 1;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("trundell_assets: wrote %s in %.1f s\n", root.c_str(), seconds);
    return 0;
}
