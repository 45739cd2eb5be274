#include "kelmora/fighters/computer_control.h"

#include <string>
#include <vector>

#include "common/geometry.h"
#include "fighter_fixture.h"
#include "kelmora/fighters/path_search.h"

namespace {

class ComputerControlTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        MakePathSearchArrays();
        computer = MakeTeam(200, 0, 0);
        player = MakeTeam(0, 0, 200);
    }
    // A fighter of the kind standing on the floor row below cell (column, row).
    std::shared_ptr<TCharacters> Stand(std::shared_ptr<CharacterTemplates> kind,
                                       std::shared_ptr<TTeams> team, int column, int row,
                                       int slot = 0) {
        auto f = Place(MakeMember(std::move(kind), std::move(team), slot), column * 32 + 16.0f, 0);
        f->y = (row + 1) * 32.0f - f->h2;
        f->Health = 100;
        return f;
    }
    std::shared_ptr<CharacterTemplates> Ranged(float speed = 3) {
        auto kind = MakeKind();
        kind->Speed = speed;
        GiveWeapon(*kind, 1, "range", 3);
        return kind;
    }
    std::shared_ptr<CharacterTemplates> Melee(float speed = 3) {
        auto kind = MakeKind();
        kind->Speed = speed;
        return kind;
    }
    // The map cell at the end of the fighter's stored path.
    std::pair<int, int> PathEnd(const TCharacters& f) {
        return {ReadPathX(f, f.PathLength), ReadPathY(f, f.PathLength)};
    }
    std::shared_ptr<TTeams> computer, player;
};

TEST_F(ComputerControlTest, AFighterInTheAirTakesNoEnemyAndWaitsUntilItStands) {
    auto me = Stand(Ranged(), computer, 5, 10, 1); // ten rows above the floor
    auto enemy = Stand(Melee(), player, 9, 10);
    UpdateAI(*me);
    EXPECT_EQ(me->Enemy, nullptr);
    EXPECT_EQ(me->AIMode, AIFINDPLACE);
    UpdateAI(*me);
    EXPECT_EQ(me->AIMode, AIFINDPLACE);
    EXPECT_EQ(me->PathStatus, NotStarted);
    me->y = StandingY(*me);
    enemy->y = StandingY(*enemy);
    UpdateAI(*me);
    EXPECT_EQ(me->AIMode, AIFIGHT);
    EXPECT_EQ(me->PathStatus, Found);
}

TEST_F(ComputerControlTest, AMeleeFighterTakesAnEnemyOnlyAlongAPathShorterThanItsRange) {
    // A ladder at column 7 climbs from the bottom floor (row 45) through a hatch to the upper
    // floor (row 20). A fighter of speed 2 reaches 1260 pixels: 39.375 cells of path.
    std::vector<std::string> rows(50, std::string(41, '.'));
    for (int y = 45; y < 50; y++) rows[y] = std::string(41, '#');
    rows[20] = std::string(41, '#');
    for (int y = 20; y <= 44; y++) rows[y][7] = 'L';
    struct Case {
        int column; // of the enemy on the upper floor
        int steps;
        bool taken;
    };
    for (auto c : std::vector<Case>{{21, 39, true}, {22, 40, false}}) {
        SetHitRows(rows);
        CharacterList.Clear();
        auto me = Stand(Melee(2), computer, 5, 44);
        auto enemy = Stand(Melee(), player, c.column, 19);
        ASSERT_LT(Distance(me->x, me->y, enemy->x, enemy->y), 1260);
        ASSERT_EQ(FindPath(*me, static_cast<int>(enemy->x), static_cast<int>(enemy->y), 0), Found);
        ASSERT_EQ(me->PathLength, c.steps);
        me->PathLength = 0;
        UpdateAI(*me);
        EXPECT_EQ(me->Enemy != nullptr, c.taken) << c.steps << " steps";
        EXPECT_EQ(me->PathStatus, Found);
        UpdateAI(*me);
        EXPECT_EQ(me->AIMode, AIFIGHT) << "the found path leads to the fight either way";
    }
}

// A ledge at column 4 carries the enemy above the fighter, in the fighter's own column.
const std::vector<std::string> LEDGE = {"..........................", //
                                        "..........................", //
                                        "..........................", //
                                        "....#.....................", //
                                        "..........................", //
                                        "..........................", //
                                        "##########################", //
                                        "##########################", //
                                        "##########################"};

TEST_F(ComputerControlTest, ThePlaceChosenIsTheBestOutsideTheOwnColumnLowerColumnFirst) {
    // The enemy's own place and the place under the ledge score highest but lie in the
    // fighter's column; the two places beside the fighter tie, and the left one wins.
    SetHitRows(LEDGE);
    auto me = Stand(Melee(0.4f), computer, 4, 5);
    auto enemy = Stand(Melee(), player, 4, 2);
    me->AIMode = AIFINDPLACE;
    UpdateAI(*me);
    EXPECT_EQ(me->Enemy, nullptr);
    EXPECT_EQ(me->AIMode, AIFIGHT);
    ASSERT_EQ(me->PathStatus, Found);
    EXPECT_EQ(PathEnd(*me), std::make_pair(3, 5));
    // Mirrored, the tie goes the other way round: still the lower column.
    std::vector<std::string> mirrored = LEDGE;
    for (auto& row : mirrored) row = std::string(row.rbegin(), row.rend());
    SetHitRows(mirrored);
    CharacterList.Clear();
    me = Stand(Melee(0.4f), computer, 21, 5);
    Stand(Melee(), player, 21, 2);
    me->AIMode = AIFINDPLACE;
    UpdateAI(*me);
    ASSERT_EQ(me->PathStatus, Found);
    EXPECT_EQ(PathEnd(*me), std::make_pair(20, 5));
}

TEST_F(ComputerControlTest, WithoutAGoodPlaceItKeepsLookingUnlessAPathWasFoundBefore) {
    auto me = Stand(Ranged(), computer, 5, 19, 1);
    me->AIMode = AIFINDPLACE;
    UpdateAI(*me); // no enemy anywhere: every place scores 0
    EXPECT_EQ(me->AIMode, AIFINDPLACE);
    EXPECT_EQ(me->PathStatus, NotStarted);
    me->PathStatus = Found;
    UpdateAI(*me);
    EXPECT_EQ(me->AIMode, AIFIGHT);
}

TEST_F(ComputerControlTest, ItShowsTheCurrentStepAndOpensClosedDoorsAhead) {
    struct Case {
        char door;
        int after; // code of both door cells after the frame
    };
    for (auto c : std::vector<Case>{{'c', DOORLEFTOPEN},
                                    {'g', DOORRIGHTOPEN},
                                    {'d', DOORLEFTLOCKED},
                                    {'h', DOORRIGHTLOCKED}}) {
        std::vector<std::string> rows(31, std::string(41, '.'));
        for (auto& cell : rows[20]) cell = '#';
        rows[18][8] = rows[19][8] = c.door;
        SetHitRows(rows);
        CharacterList.Clear();
        auto me = Stand(Melee(), computer, 6, 19);
        me->AIMode = AIFIGHT;
        me->PathStatus = FindPath(*me, 12 * 32, 19 * 32, 100);
        ASSERT_EQ(me->PathStatus, Found) << "a path runs through any door";
        me->x = 7 * 32 + 16;
        me->xPath = 7;
        me->yPath = 19;
        me->PathLocation = 1;
        CameraX = 100;
        CameraY = 200;
        ClearRecorded();
        UpdateAI(*me);
        EXPECT_GT(me->xspeed, 0);
        EXPECT_EQ(MapHit(8, 18), c.after) << c.door;
        EXPECT_EQ(MapHit(8, 19), c.after) << c.door;
        auto rects = RecordedOfKind(DrawKind::Rect);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].x, 8 * 32 + 16 - 100);
        EXPECT_EQ(rects[0].y, 19 * 32 + 16 - 200);
        EXPECT_EQ(rects[0].w, 15);
        EXPECT_EQ(rects[0].h, 15);
    }
}

TEST_F(ComputerControlTest, AFighterAlreadyInItsEnemysCellStaysInsteadOfRunningToTheCorner) {
    // From an earlier turn the fighter's path step is past the end of a path of length 0: the
    // path counts as walked.
    auto me = Stand(Melee(), computer, 10, 19);
    Stand(Melee(), player, 10, 19);
    me->PathLocation = 4;
    UpdateAI(*me);
    ASSERT_NE(me->Enemy, nullptr);
    ASSERT_EQ(me->PathStatus, Found);
    UpdateAI(*me);
    UpdateAI(*me);
    EXPECT_EQ(me->PathStatus, NotStarted);
    EXPECT_EQ(me->xspeed, 0);
    EXPECT_EQ(RecordedOfKind(DrawKind::Rect).size(), 1u);
}

} // namespace
