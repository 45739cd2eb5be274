// Two games saving into one save folder at once (two game folders linked to one data folder):
// every save each of them reports as written is listed, loads, and holds its own campaign.
#include <gtest/gtest.h>

#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int SAVES_PER_GAME = 300;

// In a child process: the game's new saves, all stamped with the same second so that their
// names clash. The exit status is the number of saves that reported a failure.
[[noreturn]] void SaveRepeatedly(const DateAndTime& when) {
    int failed = 0;
    for (int i = 0; i < SAVES_PER_GAME; i++)
        if (SaveNewCampaign(when).empty()) failed++;
    _exit(failed > 255 ? 255 : failed);
}

TEST_F(SavesTest, TwoGamesSavingAtOnceNeverDamageOrLoseASave) {
    SmallLeague();
    // The two games' campaigns differ, in length too, so that a save holding a mixture shows.
    std::map<std::string, int> byContent;
    std::vector<pid_t> children;
    for (int game = 0; game < 2; game++) {
        if (game == 1) TempCharacters::Create("robot", nullptr, 0);
        byContent[CampaignBytes()] = 0;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) SaveRepeatedly(STAMP);
        children.push_back(pid);
    }
    int failed = 0;
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        failed += WEXITSTATUS(status);
    }
    EXPECT_EQ(failed, 0);

    tSaves::Init(SAVEPATH);
    int damaged = 0, loaded = 0;
    for (const auto& save : SaveList.Each()) {
        const std::string bytes = Bytes(SaveFolder() / save->File);
        auto known = byContent.find(bytes);
        if (known == byContent.end()) {
            damaged++;
            continue;
        }
        known->second++;
        loaded += LoadSave(*save) ? 1 : 0;
    }
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(loaded, 2 * SAVES_PER_GAME - damaged);
    for (const auto& [bytes, count] : byContent) EXPECT_EQ(count, SAVES_PER_GAME);
    EXPECT_EQ(SaveList.Count(), 2 * SAVES_PER_GAME);
    EXPECT_EQ(SaveFolderNames().size(), static_cast<size_t>(SaveList.Count()))
        << "only saves are left in the folder";
}

} // namespace
