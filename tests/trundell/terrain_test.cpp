/*
 * Checks the terrain generator against fixed seeds. PlanTerrain's heights, lines, sites, stone
 * position and random-generator step count and state are compared with hand-worked goldens, and
 * two spacing cases show that a gap of exactly 300 is accepted. GenerateMap is checked for the
 * ground chains it builds, the stand it places, its repeatability and the map images it renders
 * and grabs through the recording backend. DrawMap's choice of visible cells and a single ground
 * segment's drawing and removal are covered too. Each test seeds the generator before generating,
 * because every output depends on the order of random draws.
 */
#include <algorithm>
#include <cstdlib>

#include "trundell/stones.h"
#include "trundell/terrain.h"
#include "world_bodies_fixture.h"

using namespace trundell;

namespace {

// gtest builds a new fixture object for each TEST_F, so every test starts from that fixture's
// set-up.
class TerrainTest : public TrundellWorldTest {};

// Values worked out by hand from the generator's definition (an independent calculation), not
// taken from this program.
struct Golden {
    // The value passed to SeedRnd; seed 0 is handled like any other.
    int seed;
    // Compared whole with plan.heights, so a length change fails as well as a wrong value.
    std::vector<int> heights;
    // plan.lines[0..3]: three surface lines from -400 to 192, then the first midpoint line from
    // -96 to 96.
    TerrainPlan::Line firstLines[4];
    // plan.lines[82] and [83], the last line of each chain; the surface one ends at x 8192.
    TerrainPlan::Line lastSurface, lastMidpoint;
    int firstKind;
    // The x and y of sites 0 to 2; the remaining site slots are expected to keep x 0.
    int sites[3][2];
    int stoneX, stoneY;
    // Structure count, which sets the line total: 84 + 8 × 3 = 108 for seed 633 and 84 + 8 × 2 =
    // 100 for seed 0.
    int structures;
    // RndSteps and RndState after planning; they pin down how many draws the plan took, so one
    // extra or missing draw fails even if the outputs happen to agree.
    uint64_t steps;
    int32_t state;
};

// Each entry is planned from a fresh reset, so the two seeds do not affect each other.
const Golden GOLDENS[] = {
    {633,
     {206, 280, 332, 356, 351, 326, 279, 234, 210, 199, 228, 266, 303, 330,
      324, 297, 234, 162, 85,  46,  20,  41,  84,  132, 187, 212, 234, 210,
      177, 142, 124, 128, 169, 224, 299, 365, 407, 407, 374, 327, 260},
     {{-400, 752, -192, 752, 0.454540410f, 1},
      {-192, 752, 0, 752, 0.443229891f, 1},
      {0, 752, 192, 752, 0.412418395f, 1},
      {-96, 752, 96, 752, 0.423016000f, 1}},
     {8000, 624, 8192, 688, 0.435575036f, 1},
     {7896, 600, 8096, 656, 0.401527014f, 1},
     0,
     {{2124, 152}, {5586, 170}, {1000, 54}},
     3503,
     713,
     3,
     438,
     284263717},
    // Seed 0 starts from 4660; its first site attempt is of the kind without lines, and its
    // first stone position (289) is refused for being near that site.
    {0,
     {217, 282, 344, 371, 385, 369, 330, 285, 250, 217, 202, 213, 236, 263,
      288, 297, 293, 261, 210, 150, 95,  44,  19,  20,  45,  94,  152, 212,
      258, 291, 299, 286, 255, 227, 213, 202, 202, 236, 281, 330, 357},
     {{-400, 736, -192, 736, 0.403567634f, 1},
      {-192, 736, 0, 736, 0.458532845f, 1},
      {0, 736, 192, 736, 0.447029576f, 1},
      {-96, 736, 96, 736, 0.427732322f, 1}},
     {8000, 624, 8192, 592, 0.497914171f, 1},
     {7896, 648, 8096, 608, 0.404606454f, 1},
     1,
     {{17, 3}, {2736, 117}, {1272, 50}},
     4065,
     780,
     2,
     440,
     1406547461},
};

// Every field must match exactly except bounce, which is a float and may differ by up to 1e-7;
// `what` tags each failure with its seed or index.
void ExpectLine(const TerrainPlan::Line& a, const TerrainPlan::Line& e, const std::string& what) {
    EXPECT_EQ(a.x1, e.x1) << what;
    EXPECT_EQ(a.y1, e.y1) << what;
    EXPECT_EQ(a.x2, e.x2) << what;
    EXPECT_EQ(a.y2, e.y2) << what;
    EXPECT_NEAR(a.bounce, e.bounce, 1e-7) << what;
    EXPECT_EQ(a.groundtype, e.groundtype) << what;
}

TEST_F(TerrainTest, SeedsGiveTheirKnownLandscapes) {
    for (const auto& g : GOLDENS) {
        const std::string seed = "seed " + std::to_string(g.seed);
        // Resetting before seeding makes the step count and state compared at the end depend only
        // on this seed's planning.
        ResetRnd();
        SeedRnd(g.seed);
        const TerrainPlan plan = PlanTerrain(8000, 200);
        EXPECT_EQ(plan.heights, g.heights) << seed;
        // An ASSERT, because the indexed reads below would run past the end if the count were
        // short.
        ASSERT_EQ(plan.lines.size(), 84u + 8u * g.structures) << seed;
        for (int i = 0; i < 4; ++i) ExpectLine(plan.lines[i], g.firstLines[i], seed);
        ExpectLine(plan.lines[82], g.lastSurface, seed);
        ExpectLine(plan.lines[83], g.lastMidpoint, seed);
        EXPECT_EQ(plan.firstKind, g.firstKind) << seed;
        for (int s = 0; s < 3; ++s) {
            // All three sites report kind 0, even for seed 0, whose firstKind is 1.
            EXPECT_EQ(plan.sites[s].kind, 0) << seed;
            EXPECT_EQ(plan.sites[s].x, g.sites[s][0]) << seed << " site " << s;
            EXPECT_EQ(plan.sites[s].y, g.sites[s][1]) << seed << " site " << s;
        }
        // Slots 3 to 9 exist but stay unused, with x 0.
        for (int s = 3; s < 10; ++s) EXPECT_EQ(plan.sites[s].x, 0) << seed;
        EXPECT_EQ(plan.stoneX, g.stoneX) << seed;
        EXPECT_EQ(plan.stoneY, g.stoneY) << seed;
        EXPECT_EQ(RndSteps(), g.steps) << seed;
        EXPECT_EQ(RndState(), g.state) << seed;
    }
}

// The check rejects only gaps strictly below 300, so both cases land exactly on the boundary.
TEST_F(TerrainTest, SitesAndTheStoneMayStandExactly300Apart) {
    // Only a gap below 300 is refused: seed 509 places two sites exactly 300 apart, seed 519
    // its stone exactly 300 from a site's x + 150.
    const struct { int seed, siteGap, stoneGap; } cases[] = {{509, 300, 1326}, {519, 0, 300}};
    for (const auto& c : cases) {
        ResetRnd();
        SeedRnd(c.seed);
        const TerrainPlan plan = PlanTerrain(8000, 200);
        // 1 << 30 starts each minimum above any real gap.
        int siteGap = 1 << 30, stoneGap = 1 << 30;
        for (int n = 0; n <= 2; ++n) {
            // The stone's distance is measured from x + 150 of each site, not from the site's x.
            stoneGap = std::min(stoneGap, std::abs(plan.sites[n].x + 150 - plan.stoneX));
            for (int m = 0; m < n; ++m)
                siteGap = std::min(siteGap, std::abs(plan.sites[n].x - plan.sites[m].x));
        }
        // A siteGap of 0 in the table means the site spacing is not checked for that seed.
        if (c.siteGap) {
            EXPECT_EQ(siteGap, c.siteGap) << "seed " << c.seed;
        }
        EXPECT_EQ(stoneGap, c.stoneGap) << "seed " << c.seed;
    }
}

// The eight lines after the 84 ground lines belong to the first site of seed 633. They form two
// boxes of four lines each, top, left, bottom and right, spanning y to y + 30 and y + 190 to y +
// 415. The side lines lean by 2 pixels, so none of them is vertical. Only the first top line has
// ground type 3.
TEST_F(TerrainTest, StructureLinesLeanAndStandOnTheirSite) {
    SeedRnd(633);
    const TerrainPlan plan = PlanTerrain(8000, 200);
    const int x = 2124, y = 152; // the first site
    const TerrainPlan::Line expected[8] = {
        {x, y + 2, x + 290, y, 0.8f, 3},         {x + 2, y, x, y + 30, 0.8f, 0},
        {x, y + 30, x + 290, y + 30, 0.8f, 0},   {x + 288, y, x + 290, y + 30, 0.8f, 0},
        {x, y + 192, x + 290, y + 190, 0.8f, 0}, {x + 2, y + 190, x, y + 415, 0.8f, 0},
        {x, y + 415, x + 290, y + 415, 0.8f, 0}, {x + 288, y + 190, x + 290, y + 415, 0.8f, 0},
    };
    for (int i = 0; i < 8; ++i) ExpectLine(plan.lines[84 + i], expected[i], std::to_string(i));
}

TEST_F(TerrainTest, GenerateMapMakesTwoChainsOfGroundFromMinus400To8192) {
    SeedRnd(633);
    GenerateMap(MapWidth, HillHeight);
    const auto ground = GroundList.ToVector();
    // 84 ground lines plus 8 for each of seed 633's three structures.
    ASSERT_EQ(ground.size(), 84u + 24u);
    std::vector<const CollisionObjects*> surface, midpoints;
    for (int i = 0; i < 84; ++i) {
        EXPECT_EQ(ground[i]->Groundtype, 1);
        (i < 2 || i % 2 == 0 ? surface : midpoints).push_back(ground[i]->CollisionObject.get());
    }
    ASSERT_EQ(surface.size(), 43u);
    ASSERT_EQ(midpoints.size(), 41u);
    EXPECT_EQ(surface.front()->x, -400);
    EXPECT_EQ(surface.back()->x2, 8192);
    // Each line must start exactly where the previous line of its chain ends, so both chains are
    // unbroken.
    for (const auto* chain : {&surface, &midpoints})
        for (size_t i = 1; i < chain->size(); ++i) {
            EXPECT_EQ((*chain)[i]->x, (*chain)[i - 1]->x2) << i;
            EXPECT_EQ((*chain)[i]->y, (*chain)[i - 1]->y2) << i;
        }
    for (const auto* line : surface) {
        // Every surface line must start at a y between 528 and 960.
        EXPECT_GE(line->y, 528);
        EXPECT_LE(line->y, 960);
    }
    for (const auto& g : ground) {
        const auto& line = *g->CollisionObject;
        EXPECT_EQ(line.shape, LINE);
        EXPECT_NE(line.x, line.x2) << "no line is vertical";
    }
    EXPECT_EQ(ground[84]->Groundtype, 3);
    EXPECT_EQ(ground[85]->Groundtype, 0);
    // GenerateMap places exactly one stand, at the golden stone position for seed 633.
    ASSERT_EQ(StandList.Count(), 1);
    EXPECT_EQ(StandList.First()->x, 3503);
    EXPECT_EQ(StandList.First()->y, 713);
}

TEST_F(TerrainTest, GenerateMapIsTheSameForTheSameSeed) {
    // Reads the ground lines as floats in list order, so a change in order fails the comparison as
    // well as a change in values.
    auto lines = [] {
        std::vector<std::array<float, 5>> v;
        for (auto g : GroundList.Each()) {
            const auto& b = *g->CollisionObject;
            v.push_back({b.x, b.y, b.x2, b.y2, b.bounce});
        }
        return v;
    };
    SeedRnd(633);
    GenerateMap(MapWidth, HillHeight);
    const auto first = lines();
    // The list is cleared before the second run; otherwise its lines would be added after the
    // first run's and the vectors could not match.
    GroundList.Clear();
    SeedRnd(633);
    GenerateMap(MapWidth, HillHeight);
    EXPECT_EQ(lines(), first);
}

// The draws of each map image, cut at its grab.
std::vector<std::vector<DrawRecord>> CellDraws() {
    // Starts with one open cell. Records before the first Cls are dropped. Each Cls empties the
    // current cell, so a cell keeps only what was drawn after its last clear. A Grab is kept as
    // the cell's last record and opens the next cell. The final pop_back removes the open cell
    // left after the last Grab.
    std::vector<std::vector<DrawRecord>> cells(1);
    bool started = false;
    for (const auto& r : Recorded()) {
        if (r.kind == DrawKind::Grab) {
            cells.back().push_back(r);
            cells.emplace_back();
        } else if (r.kind == DrawKind::Cls) {
            started = true;
            cells.back().clear();
        } else if (started) {
            cells.back().push_back(r);
        }
    }
    cells.pop_back();
    return cells;
}

TEST_F(TerrainTest, MapImagesAreRenderedAndGrabbedCellByCell) {
    // Whatever the frame before left: a faded, scaled, turned drawing state.
    SetAlpha(0.3f);
    SetScale(2, 2);
    SetRotation(45);
    SeedRnd(0);
    GenerateMap(MapWidth, HillHeight);
    const auto cells = CellDraws();
    // 17 columns × 3 rows; cells are stored column by column, so cell (cx, cy) is at index cx * 3
    // + cy.
    ASSERT_EQ(cells.size(), 51u);
    for (int cx = 0; cx <= 16; ++cx) {
        for (int cy = 0; cy <= 2; ++cy) {
            const auto& draws = cells[cx * 3 + cy];
            const std::string cell = std::to_string(cx) + "," + std::to_string(cy);
            ASSERT_EQ(draws.back().kind, DrawKind::Grab) << cell;
            EXPECT_EQ(draws.back().image, MapImages[cx][cy]) << cell;
            EXPECT_EQ(draws.back().x, 0);
            // The bottom row starts from the ground texture.
            if (cy == 2) {
                ASSERT_EQ(draws[0].kind, DrawKind::Image) << cell;
                EXPECT_EQ(draws[0].image, GroundTexture) << cell;
                EXPECT_EQ(draws[0].state.alpha, 1) << cell;
                EXPECT_EQ(draws[0].state.scaleX, 1) << cell;
                EXPECT_EQ(draws[0].state.rotation, 0) << cell;
            }
            for (const auto& d : draws)
                if (d.kind == DrawKind::Poly) {
                    EXPECT_EQ(d.state.r + d.state.g + d.state.b, 0) << "sky is carved in black";
                    // With points stored as x, y pairs, index 5 is the third point's y, which must
                    // lie 1000 above the second point's y at index 3.
                    EXPECT_FLOAT_EQ(d.points[5], d.points[3] - 1000);
                }
        }
    }
    // The first site drew kind 1: its wall shows at (17, 3) without any lines of its own.
    const auto& corner = cells[0];
    const bool wall = std::any_of(corner.begin(), corner.end(), [](const DrawRecord& d) {
        // (17, 3) is seed 0's first site in the goldens.
        return d.kind == DrawKind::Image && d.image == MapObjectIMG[0] && d.x == 17 && d.y == 3;
    });
    EXPECT_TRUE(wall);
    // Seed 0 plans two structures, so 84 + 8 × 2 = 100 ground lines.
    EXPECT_EQ(GroundList.Count(), 84 + 16);
    // Grass strips turn with their line and span its truncated length.
    int grass = 0;
    for (const auto& d : cells[1 * 3 + 1])
        if (d.kind == DrawKind::ImageRect && d.image == GrassTexture) {
            ++grass;
            EXPECT_EQ(d.h, 24);
            // Rotation must lie in [0, 360), whatever the direction of the line.
            EXPECT_GE(d.state.rotation, 0);
            EXPECT_LT(d.state.rotation, 360);
        }
    EXPECT_GT(grass, 0);
    // Cls records the clear colour that generation leaves set.
    Cls();
    EXPECT_EQ(Recorded().back().state.clsB, 255); // the sky colour after generating
    EXPECT_EQ(Recorded().back().state.clsR, 100);
}

TEST_F(TerrainTest, DrawMapDrawsTheCellsTheCameraCanSee) {
    // The table is rebuilt and every cell given a 500 × 500 image, so cell (cx, cy) is drawn at
    // (500·cx − CameraX, 500·cy − CameraY).
    MakeMapImagesTable();
    for (auto& column : MapImages)
        for (auto& image : column) image = CreateImage(500, 500);
    struct Case {
        float cameraX, cameraY;
        // For example, camera (750, 0) expects columns 0 to 4 and rows 0 to 2, while (0, −5000)
        // has lastRow −1, so no draws are expected at all.
        int firstColumn, lastColumn, firstRow, lastRow; // lastRow < firstRow: nothing
    } cases[] = {
        {0, 0, 0, 3, 0, 2},    {750, 0, 0, 4, 0, 2},    {6720, 40, 12, 16, 0, 2},
        {0, -600, 0, 3, 0, 0}, {0, -5000, 0, 3, 0, -1}, {2400, 500, 3, 7, 0, 2},
        {-10, -1, 0, 2, 0, 1},
    };
    for (const auto& c : cases) {
        CameraX = c.cameraX;
        CameraY = c.cameraY;
        // Clearing the records before each case keeps earlier cases' draws out of this case's
        // list.
        ClearRecorded();
        DrawMap();
        std::vector<std::pair<float, float>> expected, drawn;
        for (int cx = c.firstColumn; cx <= c.lastColumn; ++cx)
            for (int cy = c.firstRow; cy <= c.lastRow; ++cy)
                expected.push_back({500 * cx - c.cameraX, 500 * cy - c.cameraY});
        for (const auto& d : RecordedOfKind(DrawKind::Image)) drawn.push_back({d.x, d.y});
        // The comparison also checks order: column by column, rows ascending.
        EXPECT_EQ(drawn, expected) << c.cameraX << "," << c.cameraY;
    }
}

TEST_F(TerrainTest, GroundSegmentsDrawAsLinesAndLeaveTheirBodyWhenRemoved) {
    CameraX = 100;
    CameraY = -50;
    // A blue colour is set first to show that Update sets its own line colour.
    SetColor(100, 100, 255); // as the magic bar leaves it
    auto g = Ground::Create(200, 300, 400, 310, 0.8f);
    EXPECT_EQ(g->Groundtype, 0);
    EXPECT_EQ(g->CollisionObject->x2, 400);
    EXPECT_EQ(g->CollisionObject->bounce, 0.8f);
    g->Update();
    const auto lines = RecordedOfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The drawn position is the world position minus the camera: (200 − 100, 300 + 50) = (100,
    // 350) and (400 − 100, 310 + 50) = (300, 360).
    EXPECT_EQ(lines[0].x, 100);
    EXPECT_EQ(lines[0].y, 350);
    EXPECT_EQ(lines[0].x2, 300);
    EXPECT_EQ(lines[0].y2, 360);
    // Blue 255 and red 255 together make 510, which the blue colour set above (red 100) cannot
    // give.
    EXPECT_EQ(lines[0].state.b + lines[0].state.r, 255 + 255);
    g->Remove();
    EXPECT_TRUE(GroundList.Empty());
    // After Remove, the ground list is empty but one collision object is still listed.
    EXPECT_EQ(CollisionObjectList.Count(), 1);
}

} // namespace
