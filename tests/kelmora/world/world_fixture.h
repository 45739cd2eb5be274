#pragma once
// Shared set-up of the world tests: a fresh world with the default map, and small map folders
// written on the fly.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kelmora/game/reset.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/shadow_lines.h"
#include "kelmora/world/tile_set.h"
#include "platform/fatal.h"
#include "test_folders.h"

// A hit layer written as rows of characters, top row first: '.' 0, '#' 1, 'L' ladder, '=' bridge,
// '/' stairs right, '\' stairs left, 'a'..'h' door codes 10..17, 'x' code 200.
inline int CodeOf(char c) {
    switch (c) {
    case '.':
        return 0;
    case '#':
        return 1;
    case 'B':
        return 4;
    case 'L':
        return 6;
    case '=':
        return 7;
    case '/':
        return 8;
    case '\\':
        return 9;
    case 'x':
        return 200;
    default:
        return c >= 'a' && c <= 'h' ? 10 + (c - 'a') : 0;
    }
}

// Makes the layers for the rows (all of equal length) and fills the hit layer.
inline void SetHitRows(const std::vector<std::string>& rows) {
    MapWidth = static_cast<int>(rows[0].size()) - 1;
    MapHeight = static_cast<int>(rows.size()) - 1;
    MakeMapLayers();
    for (int y = 0; y <= MapHeight; y++)
        for (int x = 0; x <= MapWidth; x++) MapHit(x, y) = CodeOf(rows[y][x]);
}

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ThrowOnFatal();
        ResetKelmora();
        MakeMapLayers();
        MakeTileImages();
        TileCount = 256;
    }
};

// A folder of map files; the test runs inside it, so "map\..." names resolve there.
class MapFolder {
  public:
    explicit MapFolder(const std::string& name)
        : dir_(TestFolder("kelmora_maps/" + name)), inFolder_(MakeMapFolder(dir_)) {}

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        FILE* f = fopen((dir_ / "map" / name).c_str(), "wb");
        if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f); // data() may be null
        fclose(f);
    }
    // Writes back, over and hit files for a w x h map (highest indexes) from per-layer
    // functions of (x, y), and the spawn bytes.
    template <class Back, class Over, class Hit>
    void WriteMap(int32_t w, int32_t h, Back back, Over over, Hit hit,
                  const std::vector<uint8_t>& spawns = {}) const {
        std::vector<uint8_t> b = Int(w), o, t;
        auto hb = Int(h);
        b.insert(b.end(), hb.begin(), hb.end());
        for (int x = 0; x <= w; x++)
            for (int y = 0; y <= h; y++) {
                b.push_back(back(x, y));
                o.push_back(over(x, y));
                t.push_back(hit(x, y));
            }
        Write("back.txt", b);
        Write("over.txt", o);
        Write("hit.txt", t);
        Write("spawnpoints.txt", spawns);
    }
    static std::vector<uint8_t> Int(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    }

  private:
    static const std::filesystem::path& MakeMapFolder(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir / "map");
        return dir;
    }
    std::filesystem::path dir_;
    WorkingFolder inFolder_;
};

inline int LoadTestMap() {
    return LoadMap("map\\back.txt", "map\\hit.txt", "map\\over.txt");
}
