#pragma once
// The generated data tree of a game for tests that start the game where its files lie. The
// build's tree holds links to the player's saves (tools/link_saves), so such a test runs in a
// tree of links to the build's files instead, made once per test process and without the saves.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/game_folder.h"

inline std::filesystem::path GameDataOf(const std::string& game) {
    namespace fs = std::filesystem;
    // ctest runs the tests of one program side by side, each in a process of its own.
    struct Tree {
        fs::path path;
        ~Tree() {
            std::error_code ignored;
            if (!path.empty()) fs::remove_all(path, ignored);
        }
    };
    static Tree tree;
    const fs::path path =
        fs::path(TEST_OUTPUT_DIR) / (game + "_data") / std::to_string(::getpid()) / game;
    if (tree.path != path.parent_path()) {
        CopyGameFolder(fs::path(GAMES_DIR) / game, path, GameFolderFiles::Linked);
        tree.path = path.parent_path();
    }
    return path;
}
