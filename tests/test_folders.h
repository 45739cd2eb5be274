#pragma once
// Folders for tests. ctest runs the tests of a program side by side, each in a process of its
// own, so a test writes only into a folder of its own; tests that read a game's generated data
// work inside its folder, the way the game runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

// TEST_OUTPUT_DIR/area/Suite.Test for the running test, emptied on the test's first call, so a
// run starts without what an earlier run of the same test left.
inline std::filesystem::path TestFolder(const std::string& area) {
    static const ::testing::TestInfo* test = nullptr;
    static std::set<std::filesystem::path> emptied;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info != test) {
        test = info;
        emptied.clear();
    }
    const auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / area /
                     (std::string(info->test_suite_name()) + "." + info->name());
    if (emptied.insert(dir).second) std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The generated data tree of a game (GAMES_DIR/kelmora, GAMES_DIR/trundell).
inline std::filesystem::path GameData(const std::string& game) {
    return std::filesystem::path(GAMES_DIR) / game;
}

// Makes dir the working folder while it lives; the previous one comes back at its end, on every
// path out of the test.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    std::filesystem::path previous_;
};
