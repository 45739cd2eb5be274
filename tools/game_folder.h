#pragma once
// Copies of a game's folder for tests, soaks and benchmarks. In the build a game's saves are
// links into the player's data folder (tools/link_saves); a copy never follows them, so it starts
// with no saves of the player's and what it writes stays its own.
#include <filesystem>

enum class GameFolderFiles {
    Copied, // every file copied: the copy may be changed freely
    Linked, // every file a link to the original: for reading the data where it lies
};

// Makes `to` (emptied first) a copy of the game folder `from`. A linked folder becomes an empty
// folder of its own and a linked file is left out: the copy's game starts as a new player.
inline void CopyGameFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                           GameFolderFiles files = GameFolderFiles::Copied) {
    namespace fs = std::filesystem;
    const fs::path source = fs::absolute(from);
    fs::remove_all(to);
    fs::create_directories(to);
    for (auto it = fs::recursive_directory_iterator(source);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::path target = to / it->path().lexically_relative(source);
        if (it->is_symlink()) {
            if (fs::is_directory(it->path())) fs::create_directory(target);
        } else if (it->is_directory()) {
            fs::create_directory(target);
        } else if (files == GameFolderFiles::Linked) {
            fs::create_symlink(it->path(), target);
        } else {
            fs::copy_file(it->path(), target);
        }
    }
}
