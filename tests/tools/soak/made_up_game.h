#pragma once
// A game of a test's own making for the soak driver: nothing to load and a 64 x 64 screen; the
// test gives it its frames and screens. Its data and work folders lie in a folder of the test's
// own output, made empty.
#include <filesystem>
#include <string>

#include "soak_driver.h"

struct MadeUpSoak {
    SoakGame game;
    SoakOptions options;
};

inline MadeUpSoak MadeUpGame(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(TEST_OUTPUT_DIR) / folder;
    fs::remove_all(root);
    fs::create_directories(root / "data");
    MadeUpSoak s;
    s.game.name = "made_up";
    s.game.screenWidth = 64;
    s.game.screenHeight = 64;
    s.game.start = [](bool) {};
    s.options.data = (root / "data").string();
    s.options.work = (root / "work").string();
    return s;
}
