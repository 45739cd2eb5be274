#include "trundell/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/geometry.h"
#include "common/program_globals.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "trundell/globals.h"
#include "trundell/stones.h"

namespace trundell {

static constexpr int COLUMN_WIDTH = 200;
static constexpr int STRUCTURE_WIDTH = 290;
static constexpr int SITE_GAP = 300;

// The column heights alone are worked out in double precision, with no argument reduction: the
// hills of every seed depend on these exact values. Every other angle in the game goes through
// the toolkit's single-precision SinDeg and CosDeg.
static double SinDegDouble(double degrees) {
    return std::sin(degrees * (3.141592653589793 / 180));
}

std::shared_ptr<Ground> Ground::Create(int x1, int y1, int x2, int y2, float bounce) {
    auto ground = std::make_shared<Ground>();
    ground->CollisionObject = CollisionObjects::Create(static_cast<float>(x1),
                                                       static_cast<float>(y1), LINE, 1, 1, bounce);
    ground->CollisionObject->x2 = static_cast<float>(x2);
    ground->CollisionObject->y2 = static_cast<float>(y2);
    GroundList.AddLast(ground);
    return ground;
}

void Ground::Update() {
    const CollisionObjects& line = *CollisionObject;
    SetColor(255, 255, 255);
    DrawLine(line.x - CameraX, line.y - CameraY, line.x2 - CameraX, line.y2 - CameraY);
}

void Ground::Remove() {
    GroundList.Remove(this);
}

// Toward zero onto a multiple of 16 (the remainder keeps the sign: -200 becomes -192).
static int Snap16(int v) {
    return v - IntMod(v, 16);
}

static std::vector<int> ColumnHeights(int width, int h) {
    const int phase = Rand(30, 60);
    const int w1 = Rand(26, 36);
    const int w2 = Rand(10, 12);
    const int w3 = Rand(28, 34);
    std::vector<int> a(IntDiv(width, COLUMN_WIDTH) + 1);
    for (int i = 0; i < static_cast<int>(a.size()); ++i) {
        a[i] = FloatToInt(SinDegDouble(i * w1) * Rand(h - 5, h + 5) + h);
        a[i] = FloatToInt(a[i] + (SinDegDouble(i * w2) * Rand(h - 5, h + 5) + h));
        a[i] = FloatToInt(a[i] + (SinDegDouble(i + phase * w3) * Rand(8, 12) + 10));
    }
    return a;
}

// The surface chain from x -400 and, from the third line on, a second chain through the
// surface lines' midpoints that cuts the corner at every joint.
static void PlanGroundLines(TerrainPlan& plan, int width) {
    const auto& a = plan.heights;
    int midX = 0, midY = 0;
    for (int i = -2; i <= IntDiv(width, COLUMN_WIDTH); ++i) {
        const int x1 = Snap16(COLUMN_WIDTH * i);
        const int y1 = Snap16(ScreenHeight - a[std::max(i - 1, 0)]);
        const int x2 = Snap16(COLUMN_WIDTH * i + COLUMN_WIDTH);
        const int y2 = Snap16(ScreenHeight - a[std::max(i, 0)]);
        plan.lines.push_back({x1, y1, x2, y2, static_cast<float>(Rnd(0.4, 0.5)), 1});
        const int nextMidX = (x1 + x2) / 2, nextMidY = (y1 + y2) / 2;
        if (i >= 0)
            plan.lines.push_back(
                {midX, midY, nextMidX, nextMidY, static_cast<float>(Rnd(0.4, 0.5)), 1});
        midX = nextMidX;
        midY = nextMidY;
    }
}

// The eight lines of a structure at (x, y): two slabs whose sides and tops lean by 2 pixels so
// that no line is vertical.
static void PlanStructure(TerrainPlan& plan, int x, int y) {
    const int w = STRUCTURE_WIDTH;
    const TerrainPlan::Line lines[] = {
        {x, y + 2, x + w, y, 0.8f, 3},         {x + 2, y, x, y + 30, 0.8f, 0},
        {x, y + 30, x + w, y + 30, 0.8f, 0},   {x + w - 2, y, x + w, y + 30, 0.8f, 0},
        {x, y + 192, x + w, y + 190, 0.8f, 0}, {x + 2, y + 190, x, y + 415, 0.8f, 0},
        {x, y + 415, x + w, y + 415, 0.8f, 0}, {x + w - 2, y + 190, x + w, y + 415, 0.8f, 0},
    };
    plan.lines.insert(plan.lines.end(), std::begin(lines), std::end(lines));
}

static bool NearEarlierSite(const TerrainPlan& plan, int count, int x) {
    for (int n = 0; n < count; ++n)
        if (std::abs(plan.sites[n].x - x) < SITE_GAP) return true;
    return false;
}

// Three sites; a kind-1 attempt keeps the position of the attempt before it, so it can only be
// accepted as the first site, at (17, 3), where it shows a wall without lines.
static void PlanSites(TerrainPlan& plan) {
    const auto& a = plan.heights;
    int px = 17, py = 3;
    for (int s = 0; s <= 2; ++s) {
        int kind = 0;
        do {
            kind = Rand(0, 1);
            if (s == 0) plan.firstKind = kind;
            if (kind == 0) {
                px = Rand(STRUCTURE_WIDTH + 50, MapWidth - 50 - STRUCTURE_WIDTH);
                py = ScreenHeight - 600 - a[IntDiv(px, COLUMN_WIDTH)] + 20;
            }
        } while (NearEarlierSite(plan, s, px));
        if (kind == 0) PlanStructure(plan, px, py);
        plan.sites[s] = {0, px, py};
    }
}

static void PlanStone(TerrainPlan& plan) {
    const auto& a = plan.heights;
    int x = 0;
    bool near = true;
    while (near) {
        x = Rand(250, MapWidth - 250);
        near = false;
        for (int n = 0; n <= 2; ++n)
            if (std::abs(plan.sites[n].x + 150 - x) < SITE_GAP) near = true;
    }
    plan.stoneX = x;
    plan.stoneY = ScreenHeight - 105 - a[IntDiv(x, COLUMN_WIDTH)] + 20;
}

TerrainPlan PlanTerrain(int width, int height) {
    TerrainPlan plan;
    plan.heights = ColumnHeights(width, IntDiv(height, 2));
    PlanGroundLines(plan, width);
    PlanSites(plan);
    PlanStone(plan);
    return plan;
}

// The first end point relative to the cell, truncated.
static void CellPoint(const CollisionObjects& line, int xo, int yo, int& x, int& y) {
    x = FloatToInt(line.x - xo);
    y = FloatToInt(line.y - yo);
}

static bool StartsInside(const CollisionObjects& line, int xo, int yo) {
    int x = 0, y = 0;
    CellPoint(line, xo, yo, x, y);
    return x > 0 && x < MapIMGWidth && y > 0 && y < MapIMGHeight;
}

// Terrain lines close enough to the cell to carve its sky and grow its grass.
static bool ShapesCell(const CollisionObjects& line, int xo, int yo) {
    int x = 0, y = 0;
    CellPoint(line, xo, yo, x, y);
    return x >= -149 && x <= 649 && y >= -149 && y <= 599;
}

static std::vector<std::shared_ptr<CollisionObjects>> TerrainLines() {
    std::vector<std::shared_ptr<CollisionObjects>> lines;
    for (auto g : GroundList.Each())
        if (g->Groundtype == 1) lines.push_back(g->CollisionObject);
    return lines;
}

static void DrawGroundBase(const std::vector<std::shared_ptr<CollisionObjects>>& lines, int xo,
                           int yo) {
    bool draw = yo >= MapHeight - HillHeight;
    for (const auto& line : lines)
        if (!draw && StartsInside(*line, xo, yo)) draw = true;
    if (draw) DrawImage(GroundTexture, 0, 0);
}

static void CarveSky(const std::vector<std::shared_ptr<CollisionObjects>>& lines, int xo, int yo) {
    SetColor(0, 0, 0);
    for (const auto& line : lines) {
        if (!ShapesCell(*line, xo, yo)) continue;
        const float x1 = line->x - xo, y1 = line->y - yo;
        const float x2 = line->x2 - xo, y2 = line->y2 - yo;
        DrawPoly({x1, y1, x2, y2, x2, y2 - 1000, x1, y1 - 1000});
    }
    SetColor(255, 255, 255);
}

static void DrawWalls(const std::array<TerrainPlan::Site, 10>& sites, int xo, int yo) {
    SetColor(255, 255, 255);
    for (const auto& site : sites) {
        if (site.x <= 0) continue;
        const int x = site.x - xo, y = site.y - yo;
        if (x > -300 && x < 800 && y > -600 && y < 1100)
            DrawImage(MapObjectIMG[site.kind], static_cast<float>(x), static_cast<float>(y));
    }
}

static void DrawGrass(const std::vector<std::shared_ptr<CollisionObjects>>& lines, int xo, int yo) {
    for (const auto& line : lines) {
        if (!ShapesCell(*line, xo, yo)) continue;
        SetRotation(WrapAngle(GetAngle(line->x, line->y, line->x2, line->y2)));
        const int length = FloatToInt(Distance(line->x, line->y, line->x2, line->y2));
        DrawImageRect(GrassTexture, line->x - xo, line->y - yo - 10, static_cast<float>(length),
                      static_cast<float>(ImageHeight(GrassTexture)));
        SetRotation(0);
    }
}

// Each cell is drawn at the window's top-left corner and grabbed; black becomes transparent.
static void RenderMapImages(const std::array<TerrainPlan::Site, 10>& sites) {
    const auto lines = TerrainLines();
    // Drawing is clipped to the grabbed square: the same images, much less to fill.
    int vx = 0, vy = 0, vw = 0, vh = 0;
    GetViewport(vx, vy, vw, vh);
    SetViewport(0, 0, MapIMGWidth, MapIMGHeight);
    for (int cx = 0; cx <= MapWidth / MapIMGWidth; ++cx) {
        for (int cy = 0; cy <= MapHeight / MapIMGHeight; ++cy) {
            const int xo = MapIMGWidth * cx, yo = MapIMGHeight * cy;
            Cls();
            SetColor(255, 255, 255);
            SetAlpha(1);
            SetScale(1, 1);
            SetRotation(0);
            DrawGroundBase(lines, xo, yo);
            CarveSky(lines, xo, yo);
            DrawWalls(sites, xo, yo);
            DrawGrass(lines, xo, yo);
            GrabImage(MapImages[cx][cy], 0, 0);
        }
    }
    SetViewport(vx, vy, vw, vh);
}

void GenerateMap(int width, int height) {
    SetClsColor(0, 0, 0);
    SetColor(255, 255, 255);
    Cls();
    const TerrainPlan plan = PlanTerrain(width, height);
    for (const auto& line : plan.lines) {
        auto ground = Ground::Create(line.x1, line.y1, line.x2, line.y2, line.bounce);
        ground->Groundtype = ToByte(line.groundtype);
    }
    MakeMapImagesTable();
    for (auto& column : MapImages)
        for (auto& image : column)
            image = CreateImage(MapIMGWidth, MapIMGHeight, 1, MASKEDIMAGE | DYNAMICIMAGE);
    Stand::Create(plan.stoneX, plan.stoneY);
    RenderMapImages(plan.sites);
    SetClsColor(100, 100, 255);
}

float TerrainTop(float x) {
    float top = std::numeric_limits<float>::max();
    for (auto g : GroundList.Each()) {
        if (g->Groundtype != 1) continue;
        const CollisionObjects& line = *g->CollisionObject;
        // Terrain lines run left to right.
        if (!(line.x < line.x2) || x < line.x || x > line.x2) continue;
        top = std::min(top, line.y + (line.y2 - line.y) * (x - line.x) / (line.x2 - line.x));
    }
    return top;
}

void KeepAboveTerrain(CollisionObjects& body) {
    const float top = TerrainTop(body.x);
    if (body.y > top) body.y = top - body.size;
}

// The first cell at or before the camera's edge (floor, also for negative positions).
static int FirstCell(float camera, int cellSize) {
    return FloatToInt(std::floor(camera / cellSize));
}

void DrawMap() {
    const int cx0 = FirstCell(CameraX, MapIMGWidth);
    const int cy0 = FirstCell(CameraY, MapIMGHeight);
    const int screenColumns = (ScreenWidth + MapIMGWidth - 1) / MapIMGWidth;
    const int screenRows = (ScreenHeight + MapIMGHeight - 1) / MapIMGHeight;
    // Only cells the table holds: before the first level there are none.
    const int columns = static_cast<int>(MapImages.size());
    const int rows = columns > 0 ? static_cast<int>(MapImages[0].size()) : 0;
    const int lastColumn = std::min({cx0 + screenColumns, MapWidth / MapIMGWidth, columns - 1});
    const int lastRow = std::min({cy0 + screenRows, MapHeight / MapIMGHeight, rows - 1});
    for (int cx = std::max(cx0 - 1, 0); cx <= lastColumn; ++cx)
        for (int cy = std::max(cy0 - 1, 0); cy <= lastRow; ++cy)
            DrawImage(MapImages[cx][cy], MapIMGWidth * cx - CameraX, MapIMGHeight * cy - CameraY);
}

} // namespace trundell
