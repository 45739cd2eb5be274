// The save and load page on the recording backend: the boxes, the buttons each mode offers and
// what one release over a button does.
#include "kelmora/campaign/save_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/program_globals.h"
#include "kelmora/campaign/menu_state.h"
#include "platform/input.h"
#include "saves_fixture.h"

namespace {

int TextsDrawn(const std::string& text) {
    int n = 0;
    for (const DrawRecord& r : RecordedOfKind(DrawKind::Text))
        if (r.text == text) n++;
    return n;
}

const DrawRecord* FirstText(const std::string& text) {
    static std::vector<DrawRecord> texts;
    texts = RecordedOfKind(DrawKind::Text);
    for (const DrawRecord& r : texts)
        if (r.text.rfind(text, 0) == 0) return &r;
    return nullptr;
}

// A button caption is drawn twice (black, then its white copy).
int ButtonsDrawn(const std::string& caption) {
    return TextsDrawn(caption) / 2;
}

class SavePageTest : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        SmallLeague();
        MenuOpen = 1;
    }
    void Saves(int n) {
        for (int i = 0; i < n; i++)
            ASSERT_TRUE(SaveGame(SAVEPATH + "save" + std::to_string(i) + ".txt", STAMP));
        tSaves::Init(SAVEPATH);
    }
    // One frame of the page with the left button released at (x, y).
    void ReleaseAt(int x, int y) {
        InjectMouseMove(x, y);
        MouseUp1 = 1;
        ClearRecorded();
        DrawSavePage();
    }
    void Frame() {
        MouseUp1 = 0;
        ClearRecorded();
        DrawSavePage();
    }
};

TEST_F(SavePageTest, EachPageOffersTheButtonsOfItsBoxes) {
    // Six saves fill every box, so the save page offers no "Save": a new save needs "Overwrite"
    // or "Delete" first.
    const struct {
        int saves, tab;
        int empty, save, overwrite, del, load, resume;
    } cases[] = {
        {0, 4, 6, 6, 0, 0, 0, 1},
        {0, 3, 6, 0, 0, 0, 0, 0},
        {6, 4, 0, 0, 6, 6, 0, 1},
        {6, 3, 0, 0, 0, 6, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saves << " saves, tab " << c.tab);
        if (c.saves > 0 && SaveList.Count() == 0) Saves(c.saves);
        MenuTab = c.tab;
        Frame();
        EXPECT_EQ(TextsDrawn("Empty"), c.empty);
        EXPECT_EQ(ButtonsDrawn("Save"), c.save);
        EXPECT_EQ(ButtonsDrawn("Overwrite"), c.overwrite);
        EXPECT_EQ(ButtonsDrawn("Delete"), c.del);
        EXPECT_EQ(ButtonsDrawn("Load"), c.load);
        EXPECT_EQ(ButtonsDrawn("Resume"), c.resume);
    }
}

TEST_F(SavePageTest, ABoxShowsItsSaveAtAlphaPointEightAndResumeAtOne) {
    Saves(1);
    MenuTab = 4;
    Frame();
    const DrawRecord* name = FirstText("PlayerTeam");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->x, 610);
    EXPECT_EQ(name->y, 310);
    EXPECT_EQ(name->state.r, PlayerTeam->R);
    EXPECT_FLOAT_EQ(name->state.alpha, 0.8f);
    const DrawRecord* round = FirstText("Round number ");
    ASSERT_TRUE(round);
    EXPECT_EQ(round->text, "Round number 0");
    EXPECT_EQ(round->y, 340);
    const DrawRecord* when = FirstText("13 Dec 2026");
    ASSERT_TRUE(when);
    EXPECT_EQ(when->text, "13 Dec 2026   -   15:22:28");
    EXPECT_FLOAT_EQ(FirstText("Resume")->state.alpha, 1.0f);
    // The second box of the first column holds the first "Empty".
    EXPECT_EQ(FirstText("Empty")->y, 440);
}

TEST_F(SavePageTest, ASeventhSaveContinuesToTheRightWithoutABox) {
    Saves(7);
    MenuTab = 3;
    Frame();
    std::vector<DrawRecord> names;
    for (const DrawRecord& r : RecordedOfKind(DrawKind::Text))
        if (r.text == "PlayerTeam") names.push_back(r);
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[6].x, 1230);
    EXPECT_EQ(names[6].y, 310);
}

// Boxes past the screen's right edge are not drawn: 10,000 saves ask for the same draws as
// nine, the three beyond the six boxes being cut by the edge.
TEST_F(SavePageTest, OnlyTheBoxesOnTheScreenAreDrawn) {
    MenuTab = 3;
    std::vector<DrawRecord> drawn[2];
    for (int n : {9, 10000}) {
        SaveList.Clear();
        for (int i = 0; i < n; i++) {
            auto save = std::make_shared<tSaves>();
            save->File = "save" + std::to_string(i) + ".txt";
            save->Name = "Team " + std::to_string(i);
            SaveList.AddLast(save);
        }
        Frame();
        drawn[n == 9 ? 0 : 1] = Recorded();
    }
    EXPECT_EQ(drawn[1].size(), drawn[0].size());
    EXPECT_EQ(TextsDrawn("Team 8"), 1);
    EXPECT_EQ(TextsDrawn("Team 9"), 0);
}

// The pointer may leave the window with the button held and be let go there: the release
// still reaches the undrawn box whose button lies under it, as when every box was drawn.
TEST_F(SavePageTest, AReleaseBeyondTheScreenReachesTheSaveThere) {
    Saves(12);
    MenuTab = 4;
    const std::string tenth = SaveList.At(9)->File;
    ReleaseAt(1530 + 125, 395); // "Delete" of the tenth box, at x 1530
    EXPECT_EQ(SaveList.Count(), 11);
    const std::vector<std::string> left = SaveFolderNames();
    EXPECT_EQ(std::count(left.begin(), left.end(), tenth), 0);
    EXPECT_EQ(left.size(), 11u);
}

TEST_F(SavePageTest, SaveWritesANewSaveAndOpensTheTeamScreen) {
    MenuTab = 4;
    ReleaseAt(615, 395); // "Save" of box 0
    EXPECT_EQ(SaveFolderNames().size(), 1u);
    EXPECT_EQ(SaveList.Count(), 1);
    EXPECT_EQ(MenuTab, 1);
    EXPECT_EQ(MouseUp1, 0);
}

TEST_F(SavePageTest, ADeleteIsTheOnlyActionOfItsFrame) {
    Saves(3);
    MenuTab = 4;
    ReleaseAt(725, 395); // "Delete" of box 0
    EXPECT_EQ(SaveFolderNames(), (std::vector<std::string>{"save1.txt", "save2.txt"}));
    EXPECT_EQ(SaveList.Count(), 2);
    EXPECT_EQ(MenuTab, 4);
    EXPECT_EQ(PopUpList.Count(), 0);
    // The next frame's release is a new action: the save now in box 0 goes.
    ReleaseAt(725, 395);
    EXPECT_EQ(SaveFolderNames(), std::vector<std::string>{"save2.txt"});
}

TEST_F(SavePageTest, LoadReplacesTheCampaignAndOpensTheTeamScreen) {
    Saves(1);
    ForgetLeague();
    MenuTab = 3;
    ReleaseAt(615, 395); // "Load" of box 0
    ASSERT_TRUE(PlayerTeam);
    EXPECT_EQ(PlayerTeam->Money, 7350);
    EXPECT_EQ(MenuTab, 1);
    EXPECT_EQ(MouseUp1, 0);
}

TEST_F(SavePageTest, ResumeReturnsWithoutSaving) {
    MenuTab = 4;
    ReleaseAt(800, 740);
    EXPECT_EQ(MenuTab, 1);
    EXPECT_TRUE(SaveFolderNames().empty());
}

// The exit code of a child in which no write reaches the folder, as on a read-only drive: a
// read-only bind mount of it in a mount namespace of the child's own (a user namespace gives
// one to a user who is not root); CANNOT_MOUNT when none can be made here.
constexpr int CANNOT_MOUNT = 99;

bool WriteWhole(const char* file, const std::string& text) {
    std::ofstream out(file);
    return static_cast<bool>(out << text << std::flush);
}

int ExitCodeWithFolderReadOnly(const std::string& folder, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
        if (unshare(CLONE_NEWNS) != 0 && (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
                                          !WriteWhole("/proc/self/setgroups", "deny") ||
                                          !WriteWhole("/proc/self/uid_map", "0 " + uid + " 1") ||
                                          !WriteWhole("/proc/self/gid_map", "0 " + gid + " 1")))
            _exit(CANNOT_MOUNT);
        // The flags of the mount the folder lies on stay: a user namespace may not drop them.
        struct statvfs on {};
        unsigned long kept = 0;
        if (statvfs(folder.c_str(), &on) == 0) {
            const std::pair<unsigned long, unsigned long> flags[] = {
                {ST_NOSUID, MS_NOSUID},         {ST_NODEV, MS_NODEV},
                {ST_NOEXEC, MS_NOEXEC},         {ST_NOATIME, MS_NOATIME},
                {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
            for (const auto& [st, ms] : flags)
                if (on.f_flag & st) kept |= ms;
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept,
                  nullptr) != 0)
            _exit(CANNOT_MOUNT);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A delete that fails, on its own or as the second half of "Overwrite", tells the player, as a
// failed save does; an Overwrite deletes the old save only once the new one is written, so a
// drive that takes no writes keeps the old one and says so, and an old save that cannot go is
// kept beside the new one, and the popup says that too.
TEST_F(SavePageTest, ADeleteThatFailsTellsThePlayer) {
    const std::vector<std::string> three = {"save0.txt", "save1.txt", "save2.txt"};
    const struct {
        const char* what;
        bool readOnly;
        bool becameAFolder; // save0.txt, once listed
        int x;              // of the button in box 0
        const char* told;
        int tab;     // where the page leaves the player
        size_t left; // saves and entries in the folder afterwards
    } cases[] = {
        {"Delete on a read-only drive", true, false, 725,
         "The save could not be deleted. Nothing was changed.", 4, 3},
        {"Overwrite on a read-only drive", true, false, 615,
         "The campaign could not be saved. The old save was kept.", 4, 3},
        {"Delete of a save that became a folder", false, true, 725,
         "The save could not be deleted. Nothing was changed.", 4, 3},
        {"Overwrite of a save that became a folder", false, true, 615,
         "The campaign was saved, but the old save could not be deleted: both were kept.", 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directory(SaveFolder());
        Saves(3);
        MenuTab = 4;
        if (c.becameAFolder) {
            std::filesystem::remove(SaveFolder() / "save0.txt");
            std::filesystem::create_directory(SaveFolder() / "save0.txt");
        }
        auto click = [&] {
            ReleaseAt(c.x, 395);
            const bool told = PopUpList.Count() == 1 && PopUpList.First()->txt == c.told;
            if (!told)
                std::fprintf(stderr, "told: %s\n",
                             PopUpList.Empty() ? "nothing" : PopUpList.First()->txt.c_str());
            return (told ? 0 : 1) | (MenuTab == c.tab ? 0 : 2);
        };
        const int code = c.readOnly ? ExitCodeWithFolderReadOnly(
                                          std::filesystem::absolute(SaveFolder()).string(), click)
                                    : click();
        if (code == CANNOT_MOUNT) {
            std::printf("[ skipped  ] %s: no read-only mount can be made here\n", c.what);
            continue;
        }
        EXPECT_EQ(code & 1, 0) << "the popup";
        EXPECT_EQ(code & 2, 0) << "the tab";
        const std::vector<std::string> names = SaveFolderNames();
        EXPECT_EQ(names.size(), c.left);
        EXPECT_TRUE(std::includes(names.begin(), names.end(), three.begin(), three.end()));
        PopUpList.Clear();
    }
}

} // namespace
