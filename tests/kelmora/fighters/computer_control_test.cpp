/*
 * Tests how UpdateAI controls a computer fighter over successive calls: choosing an enemy, scoring
 * and choosing a standing place, walking the stored path through doors and stairs, then aiming and
 * firing or striking. Each test stands fighters of two teams on the fixture's map or on rows set
 * by SetHitRows. It calls UpdateAI, sometimes with Move or Update, and checks AIMode, Enemy,
 * PathStatus, Ammo, Reload, WeaponAngle and the recorded draws. The mode advances only from one
 * call to the next, so a test that expects AIFIGHT calls UpdateAI again after the enemy or place
 * is chosen. A stored path lives in PathBank as 4 bytes a step: the column as a short at offset 0
 * and the row at offset 2.
 */
#include "kelmora/fighters/computer_control.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "fighter_fixture.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/path_search.h"

namespace {

// Adds to the fighter fixture the path search arrays and two opposing teams. The enemy tests rely
// on a fighter never picking a mate of its own team.
class ComputerControlTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        // Runs before any fighter is created, so every FindPath and UpdateAI call in a test finds
        // the search arrays ready.
        MakePathSearchArrays();
        computer = MakeTeam(200, 0, 0);
        player = MakeTeam(0, 0, 200);
    }
    // A fighter of the kind standing on the floor row below cell (column, row).
    std::shared_ptr<TCharacters> Stand(std::shared_ptr<CharacterTemplates> kind,
                                       std::shared_ptr<TTeams> team, int column, int row,
                                       int slot = 0) {
        // Puts x at the column's centre. TILE_SIZE is 32 here, since 19 columns make the 608
        // pixels noted below, so column 5 gives x 176.
        auto f = Place(MakeMember(std::move(kind), std::move(team), slot),
                       column * TILE_SIZE + 16.0f, 0);
        // Puts the box's bottom on the top edge of row + 1. For row 19 and h2 20 that is y 640 -
        // 20 = 620, standing on a floor in row 20.
        f->y = (row + 1) * float{TILE_SIZE} - f->h2;
        f->Health = 100;
        return f;
    }
    // Holds a range weapon with 3 rounds in slot 1. Callers pass slot 1 so the fighter carries it;
    // any other slot leaves it unarmed.
    std::shared_ptr<CharacterTemplates> Ranged(float speed = 3) {
        auto kind = MakeKind();
        kind->Speed = speed;
        GiveWeapon(*kind, 1, "range", 3);
        return kind;
    }
    // Has no weapon, so with slot 0 the fighter fights bare-handed.
    std::shared_ptr<CharacterTemplates> Melee(float speed = 3) {
        auto kind = MakeKind();
        kind->Speed = speed;
        return kind;
    }
    // The map cell at the end of the fighter's stored path.
    std::pair<int, int> PathEnd(const TCharacters& f) {
        // Reads the entry at index PathLength, because a path of PathLength steps holds PathLength
        // + 1 cells, starting with the fighter's own.
        return {ReadPathX(f, f.PathLength), ReadPathY(f, f.PathLength)};
    }
    std::shared_ptr<TTeams> computer, player;
};

TEST_F(ComputerControlTest, AFighterInTheAirTakesNoEnemyAndWaitsUntilItStands) {
    auto me = Stand(Ranged(), computer, 5, 10, 1); // ten rows above the floor
    auto enemy = Stand(Melee(), player, 9, 10);
    // At row 10 nothing is underfoot, so the call picks no enemy but still moves on to
    // AIFINDPLACE.
    UpdateAI(*me);
    EXPECT_EQ(me->Enemy, nullptr);
    EXPECT_EQ(me->AIMode, AIFINDPLACE);
    UpdateAI(*me);
    EXPECT_EQ(me->AIMode, AIFINDPLACE);
    // While the fighter is airborne, the place search never starts.
    EXPECT_EQ(me->PathStatus, NotStarted);
    // Dropping both fighters onto the floor is what lets the next call find a place and a path.
    me->y = StandingY(*me);
    enemy->y = StandingY(*enemy);
    UpdateAI(*me);
    EXPECT_EQ(me->AIMode, AIFIGHT);
    EXPECT_EQ(me->PathStatus, Found);
}

TEST_F(ComputerControlTest, ARangedFighterTakesTheFirstEnemyInSightNotTheNearest) {
    auto me = Stand(Ranged(), computer, 5, 19, 1);
    Stand(Melee(), computer, 6, 19);              // a team mate
    Stand(Melee(), player, 4, 19)->Health = 0;    // dead
    auto far = Stand(Melee(), player, 24, 19);    // 608 pixels away
    Stand(Melee(), player, 8, 19);                // nearer, listed later
    auto beyond = Stand(Melee(), player, 30, 19); // 800 pixels: too far
    // Moves the fighter 800 pixels away to the list's end, after the nearer enemy at column 8. The
    // checks then show the choice follows list order, not distance.
    CharacterList.Remove(beyond);
    CharacterList.AddLast(beyond);
    UpdateAI(*me);
    EXPECT_EQ(me->Enemy, far);
    EXPECT_EQ(me->AIMode, AIFINDPLACE);
    // A ranged fighter that already sees its enemy stores no path; it will fight from its own
    // cell.
    EXPECT_EQ(me->PathStatus, NotStarted); // it shoots from where it stands
    UpdateAI(*me);
    EXPECT_EQ(me->AIMode, AIFIGHT);
}

// With 9000 ms left, firing waits. At 8500 ms it is still too early, and 8400 ms is past the
// limit. A 2 degree error holds fire however late it is, and so does an error on either side of 1
// degree.
TEST_F(ComputerControlTest, ItFiresOnlyWhenAimedWithinADegreeAfterTheTurnsFirstSecondAndAHalf) {
    struct Case {
        float off; // degrees between weapon and aim
        int left;  // milliseconds of the turn left
        bool fires;
    };
    for (auto c : std::vector<Case>{{0.5f, 9000, false},
                                    {0.5f, 8400, true},
                                    {-0.5f, 8400, true},
                                    {2, 8400, false},
                                    {0.5f, 8500, false}}) {
        CharacterList.Clear();
        auto me = Stand(Ranged(), computer, 5, 19, 1);
        auto enemy = Stand(Melee(), player, 15, 19);
        me->Enemy = enemy;
        me->AIMode = AIFIGHT;
        me->Ammo = 3;
        // The aim runs from the shooter's neck to a point 8 pixels above the enemy's centre; the 1
        // degree test is measured against this angle.
        const float aim = GetAngle(me->x + me->BodyPartX[NECK], me->y + me->BodyPartY[NECK],
                                   enemy->x, enemy->y - 8);
        me->WeaponAngle = aim + c.off;
        TurnTimer = static_cast<float>(clock.now + c.left);
        UpdateAI(*me);
        EXPECT_EQ(me->Ammo, c.fires ? 2 : 3) << c.off << " degrees, " << c.left << " ms";
        // Each call eases WeaponAngle towards the aim, whether or not the shot went off.
        EXPECT_LT(std::abs(me->WeaponAngle - aim), std::abs(c.off)) << "the aim closes in";
        // A firing fighter stands still and faces its enemy, who is to the right.
        EXPECT_EQ(me->xspeed, 0);
        EXPECT_EQ(me->Dir, DIRRIGHT);
    }
}

TEST_F(ComputerControlTest, ItKeepsShootingAtItsEnemyAfterItDies) {
    auto me = Stand(Ranged(), computer, 5, 19, 1);
    auto enemy = Stand(Melee(), player, 15, 19);
    me->Enemy = enemy;
    me->AIMode = AIFIGHT;
    me->Ammo = 3;
    // A dead enemy is neither dropped nor replaced mid-fight: the round is still spent on it.
    enemy->Health = 0;
    me->WeaponAngle =
        GetAngle(me->x + me->BodyPartX[NECK], me->y + me->BodyPartY[NECK], enemy->x, enemy->y - 8);
    TurnTimer = static_cast<float>(clock.now + 5000);
    UpdateAI(*me);
    EXPECT_EQ(me->Ammo, 2);
    EXPECT_EQ(me->Enemy, enemy);
}

TEST_F(ComputerControlTest, TheAimEasesWithoutWrappingSoItMayTurnTheLongWayRound) {
    auto me = Stand(Ranged(), computer, 5, 19, 1);
    // One row higher puts the target slightly above the neck, so the aim is a small negative
    // angle, between 0 and -30.
    auto enemy = Stand(Melee(), player, 15, 18); // a little above: a small negative aim
    me->Enemy = enemy;
    me->AIMode = AIFIGHT;
    const float aim =
        GetAngle(me->x + me->BodyPartX[NECK], me->y + me->BodyPartY[NECK], enemy->x, enemy->y - 8);
    ASSERT_LT(aim, 0);
    ASSERT_GT(aim, -30);
    // By the short way round, 350 is only a few degrees from the aim. Easing compares raw values,
    // though, so the angle falls from 350 towards the negative aim. One call leaves it between 300
    // and 350.
    me->WeaponAngle = 350; // a few degrees off the short way, but eased by value
    UpdateAI(*me);
    EXPECT_LT(me->WeaponAngle, 350);
    EXPECT_GT(me->WeaponAngle, 300);
}

TEST_F(ComputerControlTest, AMeleeFighterTakesAnEnemyOnlyAlongAPathShorterThanItsRange) {
    // A ladder at column 7 climbs from the bottom floor (row 45) through a hatch to the upper
    // floor (row 20). A fighter of speed 2 reaches 1260 pixels: 39.375 cells of path.
    std::vector<std::string> rows(50, std::string(41, '.'));
    // Rows 45 to 49 are solid ground, and row 20 is the upper floor. Column 7 turns into ladder
    // cells from row 20 down to row 44, which also cut the hatch in row 20.
    for (int y = 45; y < 50; y++) rows[y] = std::string(41, '#');
    rows[20] = std::string(41, '#');
    for (int y = 20; y <= 44; y++) rows[y][7] = 'L';
    struct Case {
        int column; // of the enemy on the upper floor
        int steps;
        bool taken;
    };
    // Reach is 1260 / 32 = 39.375 cells. A 39-step path to column 21 lies inside it, and a 40-step
    // path to column 22 lies outside.
    for (auto c : std::vector<Case>{{21, 39, true}, {22, 40, false}}) {
        SetHitRows(rows);
        CharacterList.Clear();
        auto me = Stand(Melee(2), computer, 5, 44);
        auto enemy = Stand(Melee(), player, c.column, 19);
        // The straight line is shorter than the reach in both cases, so only the path length
        // decides.
        ASSERT_LT(Distance(me->x, me->y, enemy->x, enemy->y), 1260);
        ASSERT_EQ(FindPath(*me, static_cast<int>(enemy->x), static_cast<int>(enemy->y), 0), Found);
        ASSERT_EQ(me->PathLength, c.steps);
        me->PathLength = 0;
        UpdateAI(*me);
        EXPECT_EQ(me->Enemy != nullptr, c.taken) << c.steps << " steps";
        // Even when no enemy is taken, the call still stores a found path, so the fighter keeps
        // moving.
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

TEST_F(ComputerControlTest, AMeleeFighterStrikesOnlyCloserThanOneAndAHalfHalfHeights) {
    auto armed = Melee();
    GiveWeapon(*armed, 1, "melee");
    const struct {
        bool weapon;
        float distance, reload;
    } cases[] = {{false, 29.9f, 30}, {false, 30, 0}, {true, 29.9f, 130}, {true, 30, 0}};
    for (const auto& c : cases) {
        CharacterList.Clear();
        auto me = Stand(c.weapon ? armed : Melee(), computer, 10, 19, c.weapon ? 1 : 0);
        ASSERT_EQ(me->h2, 20); // strikes within 30 pixels
        auto enemy = Stand(Melee(), player, 10, 19);
        enemy->x = me->x + c.distance;
        me->AIMode = AIFIGHT;
        me->Enemy = enemy;
        me->Ammo = 1;
        UpdateAI(*me);
        EXPECT_EQ(me->Reload, c.reload) << c.distance << (c.weapon ? " armed" : " bare");
    }
}

TEST_F(ComputerControlTest, StandingPlacesAreScoredByDistanceSightAndCover) {
    struct Case {
        const char* name;
        bool melee;
        int ex, ey; // the enemy's cell
        int mx, my; // the place
        float score;
    };
    // From place (3,5) to the enemy at (4,2), the cells differ by 1 column and 3 rows, a distance
    // of √10 cells.
    const float d10 = std::sqrt(10.0f);
    const std::vector<Case> cases = {
        {"melee, near", true, 4, 2, 3, 5, 20 - 20 * d10 / 1000 + 100 - 100 * d10 / 7},
        {"melee, near, under the ledge", true, 4, 2, 4, 5,
         20 - 20 * 3.0f / 1000 + 100 - 100 * 3.0f / 7 + 0.1f},
        {"melee, the enemy's own place", true, 4, 2, 4, 2, 20 + 100},
        {"not a standing place", true, 4, 2, 3, 4, 0},
        {"the map's edge columns", true, 4, 2, 1, 5, 0},
        {"ranged, seen", false, 8, 5, 6, 5, 20 - 20 * 2.0f / 1000 + 100 + 20 * 2.0f / 7},
        {"ranged, seen, under the ledge", false, 6, 5, 4, 5,
         20 - 20 * 2.0f / 1000 + 100 + 20 * 2.0f / 7 + 0.1f},
        {"ranged, hidden by the ledge", false, 4, 2, 5, 4, 0},
        {"ranged, hidden by the ledge, standing", false, 4, 2, 3, 5, 20 - 20 * d10 / 1000},
        {"melee, beyond reach, seen", true, 4, 2, 11, 5, 20 - 20 * std::sqrt(58.0f) / 1000 - 10},
        {"melee, just out of reach, seen", true, 4, 5, 11, 5, 20 - 20 * 7.0f / 1000 - 10},
    };
    for (const auto& c : cases) {
        SetHitRows(LEDGE);
        CharacterList.Clear();
        auto me = Stand(c.melee ? Melee(0.4f) : Ranged(0.4f), computer, 4, 5, c.melee ? 0 : 1);
        Stand(Melee(), player, c.ex, c.ey);
        // The grid is centred on the fighter's cell (4,5) with radius r 7. Place (mx,my) therefore
        // sits at (mx - 4 + 7, my - 5 + 7), so (3,5) is entry (6,7).
        PrefArray grid = ScorePlaces(*me, c.melee);
        ASSERT_EQ(grid.r, 7);
        EXPECT_NEAR(grid.at(c.mx - 4 + 7, c.my - 5 + 7), c.score, 1e-4) << c.name;
    }
}

TEST_F(ComputerControlTest, ThePlaceChosenIsTheBestOutsideTheOwnColumnLowerColumnFirst) {
    // The enemy's own place and the place under the ledge score highest but lie in the
    // fighter's column; the two places beside the fighter tie, and the left one wins.
    SetHitRows(LEDGE);
    // Both this fighter and its enemy are in column 4, so the ledge's column is also the fighter's
    // own column.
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
    // Each row is reversed, so column k becomes 25 - k. The fighter moves to column 21, and the
    // tied places become columns 22 and 20.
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
    // With every place at 0, the call chooses none and starts no path.
    UpdateAI(*me); // no enemy anywhere: every place scores 0
    EXPECT_EQ(me->AIMode, AIFINDPLACE);
    EXPECT_EQ(me->PathStatus, NotStarted);
    // A path marked found from before is enough to move on to the fight, even with no good place.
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
        // The door fills rows 18 and 19 of column 8, which is the fighter's next step to the
        // right.
        rows[18][8] = rows[19][8] = c.door;
        SetHitRows(rows);
        CharacterList.Clear();
        auto me = Stand(Melee(), computer, 6, 19);
        me->AIMode = AIFIGHT;
        // Calling FindPath with 100 as the last argument gives a found path past each of the four
        // door codes, locked ones included.
        me->PathStatus = FindPath(*me, 12 * TILE_SIZE, 19 * TILE_SIZE, 100);
        ASSERT_EQ(me->PathStatus, Found) << "a path runs through any door";
        // Places the fighter at step 1 of its path, in column 7, so the door column is the step
        // being walked to.
        me->x = 7 * TILE_SIZE + 16;
        me->xPath = 7;
        me->yPath = 19;
        me->PathLocation = 1;
        CameraX = 100;
        CameraY = 200;
        ClearRecorded();
        UpdateAI(*me);
        EXPECT_GT(me->xspeed, 0);
        // Code 'c' opens to the left and 'g' to the right, while the locked codes 'd' and 'h' stay
        // as they were.
        EXPECT_EQ(MapHit(8, 18), c.after) << c.door;
        EXPECT_EQ(MapHit(8, 19), c.after) << c.door;
        auto rects = RecordedOfKind(DrawKind::Rect);
        ASSERT_EQ(rects.size(), 1u);
        // Draws a 15 × 15 marker at the current step's cell centre, less the camera offset: 8 × 32
        // + 16 - 100 = 172 and 19 × 32 + 16 - 200 = 424.
        EXPECT_EQ(rects[0].x, 8 * TILE_SIZE + 16 - 100);
        EXPECT_EQ(rects[0].y, 19 * TILE_SIZE + 16 - 200);
        EXPECT_EQ(rects[0].w, 15);
        EXPECT_EQ(rects[0].h, 15);
    }
}

TEST_F(ComputerControlTest, AFighterAlreadyInItsEnemysCellStaysInsteadOfRunningToTheCorner) {
    // From an earlier turn the fighter's path step is past the end of a path of length 0: the
    // path counts as walked.
    auto me = Stand(Melee(), computer, 10, 19);
    Stand(Melee(), player, 10, 19);
    // A PathLocation of 4 on a path of length 0 counts as walked. The fighter stays put instead of
    // heading for a stale cell.
    me->PathLocation = 4;
    UpdateAI(*me);
    ASSERT_NE(me->Enemy, nullptr);
    ASSERT_EQ(me->PathStatus, Found);
    UpdateAI(*me);
    UpdateAI(*me);
    // Once the walked path ends, it is reset to NotStarted, and the fighter stays still.
    EXPECT_EQ(me->PathStatus, NotStarted);
    EXPECT_EQ(me->xspeed, 0);
    EXPECT_EQ(RecordedOfKind(DrawKind::Rect).size(), 1u);
}

TEST_F(ComputerControlTest, AFighterOnStairsPassesTheStepsIntoTheRampCellsBelowIt) {
    // A staircase rising right from the floor at row 20 to a landing on row 16; the ramp carries
    // the fighter's centre a cell above the stair cells, which the search counts as steps.
    std::vector<std::string> rows(31, std::string(41, '.'));
    for (auto& cell : rows[20]) cell = '#';
    for (int k = 0; k < 4; k++) {
        // Each stair step is a '/' ramp cell whose row is solid from the next column to column 30.
        // This builds four steps rising one row per column, from (10,19) to (13,16).
        rows[19 - k][10 + k] = '/';
        for (int x = 11 + k; x <= 30; x++) rows[19 - k][x] = '#';
    }
    SetHitRows(rows);
    // The path cells lie a row above the ramp cells under them, because the ramp lifts the
    // fighter's centre. The walk leaves the landing at row 15 and ends on the floor row 19 at
    // column 7.
    const std::vector<std::pair<int, int>> down = {{16, 15}, {15, 15}, {14, 15}, {13, 15}, {13, 16},
                                                   {12, 16}, {12, 17}, {11, 17}, {11, 18}, {10, 18},
                                                   {10, 19}, {9, 19},  {8, 19},  {7, 19}};
    auto up = down;
    std::reverse(up.begin(), up.end());
    for (const auto& path : {down, up}) {
        CharacterList.Clear();
        auto me = Stand(Melee(), computer, path[0].first, path[0].second);
        me->AIMode = AIFIGHT;
        me->PathStatus = Found;
        me->PathLength = static_cast<int>(path.size()) - 1;
        me->PathLocation = 0;
        // Writes the path by hand, 4 bytes a cell, so that the walking code is tested apart from
        // the search.
        ResizeBank(me->PathBank, static_cast<int>(path.size()) * 4);
        for (size_t i = 0; i < path.size(); i++) {
            PokeShort(me->PathBank, static_cast<int>(i) * 4, path[i].first);
            PokeShort(me->PathBank, static_cast<int>(i) * 4 + 2, path[i].second);
        }
        int frames = 0;
        // The 700-frame cap stops a fighter that hovers over a step without ever finishing the
        // path.
        for (; frames < 700 && me->PathStatus == Found; frames++) {
            UpdateAI(*me);
            me->Move();
        }
        EXPECT_EQ(me->PathStatus, NotStarted)
            << (path == down ? "down" : "up") << ": hovers at " << me->x << ", " << me->y
            << " over step " << me->xPath << ", " << me->yPath;
        EXPECT_EQ(static_cast<int>(std::floor(me->x / TILE_SIZE)), path.back().first);
        EXPECT_EQ(static_cast<int>(std::floor(me->y / TILE_SIZE)), path.back().second);
    }
}

TEST_F(ComputerControlTest, TheTestHookHandsThePlayersActingFighterToTheComputer) {
    for (int hook : {0, 1}) {
        CharacterList.Clear();
        auto me = Stand(Ranged(), player, 5, 19, 1);
        Stand(Melee(), computer, 15, 19);
        PlayerTeam = player;
        SelectedCharacter = me;
        ComputerPlaysBothSides = hook;
        // Update gives the player's selected fighter to the computer only when the hook is set. In
        // that case one call picks the enemy and moves to AIFINDPLACE; with the hook off, the mode
        // is left at AICHOOSEENEMY.
        me->Update();
        EXPECT_EQ(me->AIMode, hook ? AIFINDPLACE : AICHOOSEENEMY) << hook;
    }
    // Resets these globals so that no later test inherits the hook or the player's selection.
    ComputerPlaysBothSides = 0;
    SelectedCharacter.reset();
    PlayerTeam.reset();
}

} // namespace
