// kelmora_assets: writes every file Kelmora loads into its game folder.
// Usage: kelmora_assets <assets/kelmora> <game folder> <font.ttf> <font licence>
// The text sources are copied or compiled, the pictures drawn and the sounds synthesised;
// everything uses fixed seeds, so two runs write the same bytes.
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/jobs.h"
#include "tools/kelmora_assets/art.h"
#include "tools/kelmora_assets/kinds.h"
#include "tools/kelmora_assets/map_source.h"
#include "tools/kelmora_assets/skeleton.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

namespace {

// The animation names whose keyframe files CopyData checks and copies, one per name, from
// anim/<name>.txt into DATA/anim.
const char* const kAnimations[] = {"run", "jump", "stand", "walk"};

// Starts from a clean tree but keeps the player's saves.
void PrepareFolders(const std::string& root) {
    namespace fs = std::filesystem;
    // Deletes the generated output so files from earlier runs (say, the folder of a kind since
    // dropped from characters.ini) do not linger; DATA/saves is not in this list, so saved games
    // survive.
    for (const char* stale : {"GFX", "SFX", "map", "DATA/anim", "DATA/characters.ini"})
        fs::remove_all(root + "/" + stale);
    // Recreates each folder empty; DATA/saves is made as well so it exists on a first run, with
    // any saves already there left in place.
    for (const char* dir : {"GFX", "SFX", "map", "DATA/anim", "DATA/saves"})
        MakeDirs(root + "/" + dir);
}

void CopyData(const std::string& assets, const std::string& root, const std::vector<Kind>& kinds) {
    CopyFile(assets + "/characters.ini", root + "/DATA/characters.ini");
    for (const char* name : kAnimations) {
        std::string from = assets + "/anim/" + name + ".txt";
        // Called only for its check; the parsed result is thrown away, and a throw here stops the
        // run before the file is copied.
        ReadKeyframes(from); // refuses a file the game could not load
        CopyFile(from, root + "/DATA/anim/" + name + ".txt");
    }
    for (const Kind& k : kinds) {
        // The kind's folder has to exist now because names.txt goes into it long before
        // MakeFighter draws the sprites.
        MakeDirs(root + "/GFX/" + k.image);
        CopyFile(assets + "/names/" + k.image + ".txt", root + "/GFX/" + k.image + "/names.txt");
    }
}

void WriteMap(const std::string& assets, const std::string& root, const std::vector<Kind>& kinds) {
    float tallest = 0;
    // The largest size over all kinds; CompileMap uses it to set how far above the floor the spawn
    // points sit.
    for (const Kind& k : kinds) tallest = std::max(tallest, k.size);
    MapLayers m = CompileMap(ReadText(assets + "/map.txt"), tallest);
    WriteBytes(root + "/map/back.txt", BackFileBytes(m));
    WriteBytes(root + "/map/over.txt", m.over);
    WriteBytes(root + "/map/hit.txt", m.hit);
    WriteBytes(root + "/map/spawnpoints.txt", SpawnFileBytes(m));
}

void CopyFont(const std::string& font, const std::string& licence, const std::string& root) {
    CopyFile(font, root + "/GFX/Constantia.ttf");
    WriteText(root + "/GFX/Constantia-LICENSE.txt",
              "GFX/Constantia.ttf is the Caladea Regular typeface (Debian package\n"
              "fonts-crosextra-caladea), shipped under the file name the game loads.\n"
              "Its copyright and licence (SIL Open Font License 1.1) follow.\n\n" +
                  ReadText(licence));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <assets/kelmora> <game folder> <font.ttf> <font licence>\n",
                     argv[0]);
        return 2;
    }
    const std::string assets = argv[1], root = argv[2], font = argv[3], licence = argv[4];
    auto start = std::chrono::steady_clock::now();
    try {
        // The kinds are read before PrepareFolders wipes anything, so a missing or empty
        // characters.ini stops the run with the old game folder untouched.
        std::vector<Kind> kinds = ReadKinds(ReadText(assets + "/characters.ini"));
        if (kinds.empty()) throw std::runtime_error(assets + "/characters.ini: no kinds");
        PrepareFolders(root);
        CopyData(assets, root, kinds);
        WriteMap(assets, root, kinds);
        CopyFont(font, licence, root);
        // These jobs start only once the folders exist and the data, map and font are in place;
        // each job writes its own files.
        std::vector<std::function<void()>> jobs = {
            [&] { MakeSounds(root); },      [&] { MakeTitleArt(root); },
            [&] { MakeBackgrounds(root); }, [&] { MakeLightPatterns(root); },
            [&] { MakeTileSet(root); },     [&] { MakeWidgets(root); },
            [&] { MakeWeapons(root); },     [&] { MakeParticles(root); }};
        // The Kind is captured by value so each job keeps its own copy after the loop moves on;
        // root is captured by reference and stays alive in main until RunAll returns.
        for (const Kind& k : kinds) jobs.push_back([&root, k] { MakeFighter(root, k); });
        RunAll(jobs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelmora_assets: %s\n", e.what());
        return 1;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kelmora_assets: wrote %s in %.1f s\n", root.c_str(), seconds);
    return 0;
}
