#include "kelmora/campaign/hire_list.h"

#include "menu_fixture.h"

namespace {

constexpr float X = 36, Y = 106, W = 258, H = 588;

class HireListTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        auto kind = MakeMenuKind("human");
        kind->Price = 500;
        TwoTeams({0, 1}, {});
    }
    // n members in the pool, named P0, P1, ...
    std::vector<std::shared_ptr<TempCharacters>> Pool(int n) {
        std::vector<std::shared_ptr<TempCharacters>> pool;
        for (int i = 0; i < n; i++) {
            pool.push_back(TempCharacters::Create("human", nullptr, 0));
            pool.back()->Name = "P" + std::to_string(i);
        }
        return pool;
    }
    // The names of the pool members drawn in one frame.
    std::vector<std::string> Shown() {
        ClearRecorded();
        DrawScrollMenu(X, Y, W, H);
        std::vector<std::string> names;
        for (const auto& t : Texts())
            if (t.text[0] == 'P' && t.text != "PlayerTeam") names.push_back(t.text);
        return names;
    }
    static bool ScrollBarDrawn() {
        for (const auto& r : RecordedOfKind(DrawKind::Rect))
            if (r.x == X + W - 20 && r.y == Y && r.w == 20 && r.h == H) return true;
        return false;
    }
};

TEST_F(HireListTest, FiveFitSixNeedAScrollBar) {
    const struct {
        int members;
        size_t shown;
        bool bar;
    } cases[] = {{5, 5, false}, {6, 6, true}};
    for (const auto& c : cases) {
        TempCharacterList.Clear();
        auto pool = Pool(c.members);
        Idle(5, 5);
        EXPECT_EQ(Shown().size(), c.shown) << c.members;
        EXPECT_EQ(ScrollBarDrawn(), c.bar) << c.members;
    }
}

TEST_F(HireListTest, TheFrameThePoolOutgrowsTheBoxKeepsTheListStill) {
    auto pool = Pool(5);
    Idle(5, 5);
    Shown();
    EXPECT_EQ(ScrollMenuHeight, H);
    // A sixth member: this frame's thumb is the whole track and cannot move, so a click on
    // the track below it changes nothing yet.
    Pool(1);
    Press(static_cast<int>(X + W - 10), 690);
    Shown();
    EXPECT_EQ(ScrollMenuY, 0);
    EXPECT_NEAR(ScrollMenuHeight, 588 * 5.88f / 6, 0.01f);
    // From the next frame on the thumb is shorter and the same click pages down.
    Shown();
    EXPECT_EQ(ScrollMenuY, 1);
}

TEST_F(HireListTest, ThumbSizeAndScrollingToTheBottom) {
    auto pool = Pool(18);
    Idle(5, 5);
    Shown();
    EXPECT_NEAR(ScrollMenuHeight, 588 * 5.88f / 18, 0.01f); // about 192
    // Paged down by clicks on the track below the thumb until the bottom.
    for (int i = 0; i < 5; i++) {
        Press(static_cast<int>(X + W - 10), 690);
        Shown();
    }
    EXPECT_EQ(ScrollMenuY, 1);
    Idle(5, 5);
    auto names = Shown();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "P13");
    EXPECT_EQ(names.back(), "P17");
}

TEST_F(HireListTest, AShrinkingPoolReturnsToTheTop) {
    auto pool = Pool(8);
    ScrollMenuY = 1;
    ScrollMenuHeight = 400;
    Idle(5, 5);
    Shown();
    for (int i = 0; i < 3; i++) pool[i]->remove();
    Shown();
    EXPECT_EQ(ScrollMenuY, 0);
    EXPECT_EQ(ScrollMenuHeight, H);
}

TEST_F(HireListTest, HiringTakesThePriceAndTheFirstEmptySlot) {
    auto pool = Pool(3);
    const struct {
        int money;
        bool rosterFull;
        bool hired;
        int left;
    } cases[] = {{500, false, true, 0}, {499, false, false, 499}, {900, true, false, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        for (int slot = 2; slot < TEAMSIZE; slot++)
            PlayerTeam->TempCharacters[slot] =
                c.rosterFull ? TempCharacters::Create("human", PlayerTeam, 0) : nullptr;
        pool[0]->Team = nullptr;
        PlayerTeam->Money = c.money;
        // The first entry's "Hire" button.
        Release(static_cast<int>(X + W - 110) + 40, static_cast<int>(Y) + 70);
        auto names = Shown();
        EXPECT_EQ(PlayerTeam->Money, c.left);
        EXPECT_EQ(pool[0]->Team == PlayerTeam, c.hired);
        EXPECT_EQ(PlayerTeam->TempCharacters[2] == pool[0], c.hired);
        // The frame that hires still draws the whole list.
        EXPECT_EQ(names.size(), 3u);
        // The next frame no longer lists a hired member.
        Idle(5, 5);
        EXPECT_EQ(Shown().size(), c.hired ? 2u : 3u);
    }
}

TEST_F(HireListTest, PricesShowWithoutSeparators) {
    CharacterTemplateList.First()->Price = 12000;
    auto pool = Pool(1);
    Idle(5, 5);
    Shown();
    EXPECT_TRUE(Drew("12000 \xA4"));
}

} // namespace
