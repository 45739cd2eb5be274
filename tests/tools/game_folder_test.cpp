// Copies of a game folder whose saves are links into the player's data folder: the copy gets
// saves of its own and never reads or writes the player's.
#include "tools/game_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A build's game folder as the set-up leaves it: data files, and the saves linked out.
class GameFolderCopy : public ::testing::TestWithParam<GameFolderFiles> {
  protected:
    void SetUp() override {
        root_ = fs::path(TEST_OUTPUT_DIR) / "game_folder_copy" /
                (GetParam() == GameFolderFiles::Copied ? "copied" : "linked");
        fs::remove_all(root_);
        Put(game() / "levels.ini", "[1]\nseed=7\n");
        Put(game() / "GFX/druid/head.png", "png");
        Put(player() / "kelmora/saves/Reds.txt", "campaign");
        Put(player() / "trundell/save.txt", "progress");
        fs::create_directories(game() / "DATA");
        fs::create_directory_symlink(player() / "kelmora/saves", game() / "DATA/saves");
        fs::create_symlink(player() / "trundell/save.txt", game() / "save.txt");
        fs::create_symlink(player() / "trundell/gone.txt", game() / "dangling.txt");
    }
    fs::path game() const { return root_ / "games/game"; }
    fs::path player() const { return root_ / "player"; }
    fs::path copy() const { return root_ / "copy"; }
    fs::path root_;
};

TEST_P(GameFolderCopy, TheCopyHasTheDataAndSavesOfItsOwn) {
    Put(copy() / "stale.txt", "from an earlier run");
    CopyGameFolder(game(), copy(), GetParam());

    EXPECT_EQ(Read(copy() / "levels.ini"), "[1]\nseed=7\n");
    EXPECT_EQ(Read(copy() / "GFX/druid/head.png"), "png");
    EXPECT_EQ(fs::is_symlink(copy() / "levels.ini"), GetParam() == GameFolderFiles::Linked);
    EXPECT_FALSE(fs::exists(copy() / "stale.txt"));
    // The linked save folder is an empty folder of the copy's own; linked files are left out.
    EXPECT_FALSE(fs::is_symlink(copy() / "DATA/saves"));
    EXPECT_TRUE(fs::is_directory(copy() / "DATA/saves"));
    EXPECT_TRUE(fs::is_empty(copy() / "DATA/saves"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(copy() / "save.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(copy() / "dangling.txt")));

    // What the copy's game writes stays in the copy.
    Put(copy() / "DATA/saves/Blues.txt", "another campaign");
    Put(copy() / "save.txt", "other progress");
    EXPECT_EQ(Read(player() / "trundell/save.txt"), "progress");
    EXPECT_FALSE(fs::exists(player() / "kelmora/saves/Blues.txt"));
    EXPECT_EQ(Read(player() / "kelmora/saves/Reds.txt"), "campaign");
}

INSTANTIATE_TEST_SUITE_P(Files, GameFolderCopy,
                         ::testing::Values(GameFolderFiles::Copied, GameFolderFiles::Linked));

} // namespace
