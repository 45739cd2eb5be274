// The tile set: wall and hull blocks with their exposed edges, ladders, bridges, stairs, doors
// and the panels behind the fighters. Tiles are cut in the game under the mask rule (alpha at
// least one half is opaque, pure black is transparent), so the picture is made binary here.
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/noise.h"
#include "tools/kelmora_assets/art.h"
#include "tools/kelmora_assets/palette.h"
#include "tools/kelmora_assets/tiles.h"

#include <cmath>
#include <functional>

using namespace palette;

namespace {

// The tile set header gives 16 tiles a row over 512 pixels, so T is 32 and the coordinates below
// are in that 32-pixel cell.
constexpr int T = TILE_SIZE;

// A crisp rectangle, right and bottom edges exclusive.
void Box(Canvas& c, float x0, float y0, float x1, float y1, Rgba col) {
    c.Fill(Rect(x0, y0, x1, y1), col);
}

// The hash is taken on whole pixel coordinates, so the grain is constant inside each pixel and the
// same on every run with the same seed. With a hash in 0..1, amount 0.06 changes brightness by up
// to about ±3%.
Rgba Grain(Rgba base, float x, float y, uint32_t seed, float amount) {
    float n = Hash2(static_cast<int>(x), static_cast<int>(y), seed) - 0.5f;
    return Shade(base, 1.0f + n * amount);
}

// Steel body of a wall block: a brushed plate with a seam at the cell border and rivets.
void SteelBody(Canvas& c, Rgba top, Rgba bottom, uint32_t seed) {
    // The base colour blends from top to bottom over the tile height. The streak noise is sampled
    // at x/8 and y/2, so its features are four times longer horizontally, which gives the brushed
    // look.
    c.PaintAll([&](float x, float y) {
        Rgba base = Mix(top, bottom, y / T);
        float streak = Fbm(x / 8.0f, y / 2.0f, 4, 16, 2, seed) - 0.5f;
        return Grain(Shade(base, 1.0f + streak * 0.12f), x, y, seed, 0.06f);
    });
    // The top and left border lines are lightened and the bottom and right are darkened, which
    // gives a bevel lit from the upper left.
    Box(c, 0, 0, T, 1, Shade(top, 1.18f));
    Box(c, 0, 0, 1, T, Shade(top, 1.12f));
    Box(c, 0, T - 1, T, T, Shade(bottom, 0.7f));
    Box(c, T - 1, 0, T, T, Shade(bottom, 0.75f));
}

void Rivet(Canvas& c, float x, float y, Rgba base) {
    // A dark disc with a smaller light disc offset up and to the left, so the rivet reads as a
    // raised dome.
    c.Fill(Circle(x, y, 1.6f), Shade(base, 0.6f));
    c.Fill(Circle(x - 0.4f, y - 0.4f, 1.0f), Shade(base, 1.45f));
}

// Exposed sides: a walkable top with a lit edge, a dark underside, bevelled sides, and a dark
// outline all round so walls stand out from the panels behind.
void Edges(Canvas& c, int mask, Rgba surface, Rgba accent) {
    // All filled bands are drawn first and the outlines last, so no fill covers an outline. The
    // top band is drawn after the side bands, so at the top corners the walkable surface wins over
    // the side bevels.
    if (mask & tiles::kOpenLeft) {
        Box(c, 0, 0, 4, T, Shade(surface, 0.85f));
        Box(c, 3, 0, 4, T, Shade(surface, 0.55f));
    }
    if (mask & tiles::kOpenRight) {
        Box(c, T - 4, 0, T, T, kSteelDeep);
        Box(c, T - 4, 0, T - 3, T, Shade(surface, 0.7f));
    }
    if (mask & tiles::kOpenBelow) {
        Box(c, 0, T - 5, T, T, kSteelDeep);
        Box(c, 0, T - 5, T, T - 4, Shade(surface, 0.6f));
        // Accent marks 4 pixels wide start at x = 5, 15 and 25 along the underside.
        for (int x = 5; x < T; x += 10) Box(c, x, T - 3, x + 4, T - 2, Shade(accent, 0.8f));
    }
    if (mask & tiles::kOpenAbove) {
        Box(c, 0, 0, T, 6, surface);
        Box(c, 0, 0, T, 1, Shade(surface, 1.25f));
        // The accent line sits at row 4. The dark under-lip (rows 5 and 6) then overwrites the
        // bottom row of the 6-row surface band.
        Box(c, 0, 4, T, 5, accent);
        Box(c, 0, 5, T, 7, Shade(surface, 0.45f));
    }
    if (mask & tiles::kOpenLeft) Box(c, 0, 0, 1, T, kOutline);
    if (mask & tiles::kOpenRight) Box(c, T - 1, 0, T, T, kOutline);
    if (mask & tiles::kOpenBelow) Box(c, 0, T - 1, T, T, kOutline);
    // The top gets a light line rather than the dark outline, because the top is the walkable
    // surface. It is drawn last, so it also covers row 0 of the left and right outlines.
    if (mask & tiles::kOpenAbove) Box(c, 0, 0, T, 1, Shade(surface, 1.35f));
}

// mask is any combination of the four kOpen flags. DrawTileSet draws all 16 combinations at
// kStructure + mask, so a tile number is found by adding the mask of exposed sides.
Canvas StructureTile(int mask) {
    Canvas c(T, T);
    SteelBody(c, kSteel, Shade(kSteel, 0.78f), 11u);
    // A recessed inner plate, so blocks read as built panels.
    c.Outline(Rect(6, 9, 26, 25), 1, Shade(kSteel, 0.72f));
    Box(c, 7, 10, 25, 11, Shade(kSteel, 1.12f));
    // Four rivets, at (4,12), (4,27), (27,12) and (27,27).
    for (float x : {4.0f, 27.0f})
        for (float y : {12.0f, 27.0f}) Rivet(c, x, y, kSteel);
    Edges(c, mask, kSteelLight, kNeon);
    return c;
}

Canvas HullTile(int mask) {
    Canvas c(T, T);
    SteelBody(c, kHull, Shade(kHull, 0.8f), 23u);
    // Heavy armour: diagonal tread pattern and big bolts.
    for (int k = -T; k < T; k += 8)
        c.Fill(Capsule(static_cast<float>(k), 30, static_cast<float>(k) + 24, 6, 1.0f),
               Shade(kHull, 0.85f));
    for (float x : {6.0f, 26.0f})
        for (float y : {10.0f, 26.0f}) Rivet(c, x, y, kHullLight);
    Edges(c, mask, kHullLight, kAmber);
    return c;
}

// Rails are 4 pixels wide at x = 6 and x = 23. The top piece starts its rails at y = 6 with round
// caps and its rungs at y = 14; the plain piece has rungs at 6, 14, 22 and 30.
Canvas LadderTile(bool top) {
    Canvas c(T, T);
    float y0 = top ? 6.0f : 0.0f;
    for (float x : {6.0f, 23.0f}) {
        Box(c, x, y0, x + 4, T, kAmberDark);
        Box(c, x, y0, x + 2, T, kAmber);
        if (top) c.Fill(Circle(x + 2, y0, 2.5f), kAmber);
    }
    for (int y = top ? 14 : 6; y < T; y += 8) {
        Box(c, 8, y, 25, y + 3, kSteelLight);
        Box(c, 8, y + 2, 25, y + 3, kSteelDark);
    }
    return c;
}

Canvas BridgeTile(int end) { // 0 middle, -1 left end, 1 right end
    Canvas c(T, T);
    // Deck: a lit walking surface on top, a lattice under it.
    Box(c, 0, 0, T, 6, kSteelLight);
    Box(c, 0, 0, T, 1, Hex(0xe8f2ff));
    Box(c, 0, 3, T, 4, kNeon);
    Box(c, 0, 6, T, 8, kSteelDark);
    Box(c, 0, 15, T, 17, kSteelDark);
    // The lattice zig-zags between y = 8 and y = 15 with a 16-pixel period. That period divides T,
    // and starting at −8 brings the first diagonal in from the left, so the pattern runs on
    // without a break across neighbouring bridge tiles.
    for (float x = -8; x < T; x += 16) {
        c.Fill(Capsule(x, 8, x + 8, 15, 1.0f), kSteel);
        c.Fill(Capsule(x + 8, 15, x + 16, 8, 1.0f), kSteel);
    }
    for (int x = 2; x < T; x += 8) Box(c, x, 1, x + 4, 2, kSteel);
    if (end != 0) {
        // The end post is 6 pixels wide: at x = 0 for the left end and at x = 26 for the right
        // end. It reaches down to y = 22.
        float x0 = end < 0 ? 0.0f : T - 6.0f;
        Box(c, x0, 0, x0 + 6, 22, kSteelDark);
        Box(c, x0 + 1, 1, x0 + 5, 21, kSteel);
        Rivet(c, x0 + 3, 17, kSteel);
    }
    return c;
}

Canvas RailingTile() {
    Canvas c(T, T);
    // Posts 16 pixels apart keep the same spacing across adjacent railing tiles, since T is 32.
    for (float x : {3.0f, 19.0f}) Box(c, x, 14, x + 2, T, kSteel);
    Box(c, 0, 13, T, 15, kNeonSoft);
    Box(c, 0, 22, T, 23, kSteel);
    return c;
}

Canvas StairsTile(bool risingRight) {
    Canvas c(T, T);
    // Four steps of 8 pixels along the 45-degree ramp.
    for (int k = 0; k < 4; ++k) {
        // Step k spans from x = 8k to the right edge, with its top at 24, 16, 8 and 0 for k = 0 to
        // 3. Each later step is drawn over the earlier ones and is 4% darker, which builds a
        // staircase rising to the right.
        float x0 = 8.0f * k, top = T - 8.0f * (k + 1);
        Box(c, x0, top, T, T, Shade(kSteel, 0.9f - 0.04f * k));
        Box(c, x0, top, x0 + 8, top + 2, kSteelLight);
        Box(c, x0, top + 2, x0 + 8, top + 3, kHazard);
        Box(c, x0, top, x0 + 1, T, kOutline);
        Box(c, x0, top, x0 + 8, top + 1, Hex(0xe8f2ff));
    }
    // The left-rising tile is a pixel mirror of this one rather than a second drawing, so the two
    // always match exactly.
    if (risingRight) return c;
    Canvas m(T, T);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) m.Set(T - 1 - x, y, c.Get(x, y));
    return m;
}

// A door leaf seen edge-on in its wall opening: two cells high, drawn as top and bottom tiles.
void ClosedDoor(Canvas& top, Canvas& bottom, bool lockable) {
    // The door is drawn on one 32 × 64 canvas and then cut in two, so the stripes and lock run on
    // without a break across the seam at y = 32.
    Canvas whole(T, 2 * T);
    Rgba body = lockable ? Hex(0x5b4a3a) : Hex(0x4f6278);
    Box(whole, 9, 0, 23, 2 * T, kOutline);
    Box(whole, 10, 0, 22, 2 * T, body);
    Box(whole, 10, 0, 12, 2 * T, Shade(body, 1.35f));
    if (lockable) {
        // Stripes start at y = −16, so parallelograms whose tops lie above the canvas still show
        // their lower part at the top. Each stripe slants 6 pixels upward to the right.
        for (int y = -16; y < 2 * T; y += 8)
            whole.Fill(
                Polygon({12, float(y), 22, float(y) - 6, 22, float(y) - 2, 12, float(y) + 4}),
                kHazard);
        // The lock plate spans y = 26 to 38, so it is split across the seam and appears on both
        // tiles.
        whole.Fill(RoundRect(12, 26, 20, 38, 2), kOutline);
        whole.Fill(Circle(16, 31, 2.5f), kRed);
    } else {
        Box(whole, 15, 6, 17, 2 * T - 6, kGreen);
        Box(whole, 19, 28, 21, 36, kSteelLight);
    }
    Box(whole, 8, 0, 24, 3, kSteelDeep);
    // The top tile takes rows 0 to 31 of the whole door and the bottom tile takes rows 32 to 63.
    top = whole.Crop(0, 0, T, T);
    bottom = whole.Crop(0, T, T, T);
}

// An open door: the leaf turned to face the viewer, astride the door and swing columns. It is
// mostly glass, so fighters passing the doorway stay in sight.
void OpenDoor(Canvas tiles4[4], bool lockable) {
    // A 64 × 64 canvas cut into four tiles. The frame spans x = 16 to 48, so it straddles the
    // column seam at x = 32.
    Canvas whole(2 * T, 2 * T);
    Rgba frame = lockable ? kHazard : kSteelLight;
    Box(whole, 16, 2, 48, 2 * T, kOutline);
    // The inner area is cleared first, and the 3-pixel frame outline is then drawn over its
    // border.
    whole.Clear(19, 5, 45, 2 * T - 2);
    whole.Outline(Rect(17, 3, 47, 2 * T), 3, frame);
    Box(whole, 16, 2 * T - 10, 48, 2 * T, Shade(frame, 0.7f));
    Box(whole, 20, 30, 44, 32, Shade(frame, 0.8f));
    whole.Fill(Circle(40, 36, 2), lockable ? kGreen : kNeon);
    whole.Fill(Capsule(24, 10, 30, 4, 0.8f), Hex(0xd8f6ff));
    whole.Fill(Capsule(24, 18, 36, 6, 0.8f), Hex(0xd8f6ff));
    // The order is top-left, top-right, bottom-left, bottom-right, which is the order DrawTileSet
    // reads when it places the four tiles.
    tiles4[0] = whole.Crop(0, 0, T, T);
    tiles4[1] = whole.Crop(T, 0, T, T);
    tiles4[2] = whole.Crop(0, T, T, T);
    tiles4[3] = whole.Crop(T, T, T, T);
}

// Soft noise shading, then a dark line on the top and left borders with a light line just inside
// it. Adjacent panels therefore show a recessed seam between them.
void PanelBase(Canvas& c, uint32_t seed) {
    c.PaintAll([&](float x, float y) {
        float n = Fbm(x / 12.0f, y / 12.0f, 0, 0, 2, seed) - 0.5f;
        return Grain(Shade(kPanel, 1.0f + 0.15f * n), x, y, seed, 0.05f);
    });
    Box(c, 0, 0, T, 1, kPanelDark);
    Box(c, 0, 0, 1, T, kPanelDark);
    Box(c, 1, 1, T, 2, kPanelLight);
    Box(c, 1, 1, 2, T, kPanelLight);
}

Canvas PanelTile(int variant) {
    Canvas c(T, T);
    // Each variant gets its own seed (31 + variant), so even plain variant 0 differs in grain from
    // the others.
    PanelBase(c, 31u + variant);
    switch (variant) {
    case 1: // vent
        for (int y = 8; y < 26; y += 4) {
            Box(c, 7, y, 26, y + 2, kPanelDark);
            Box(c, 7, y + 2, 26, y + 3, kPanelLight);
        }
        break;
    case 2: // lit seam
        Box(c, 15, 3, 17, 29, Hex(0x2a6f86));
        Box(c, 15.5f, 5, 16.5f, 27, kNeon);
        break;
    case 3: // status lights
        c.Fill(RoundRect(6, 8, 26, 22, 2), kPanelDark);
        for (int k = 0; k < 3; ++k)
            c.Fill(Circle(11.0f + 5 * k, 15, 1.6f), k == 1 ? kAmber : kGreen);
        break;
    default:
        break;
    }
    return c;
}

Canvas CeilingTile() {
    Canvas c(T, T);
    PanelBase(c, 41u);
    Box(c, 0, 0, T, 6, kPanelDark);
    Box(c, 2, 2, T - 2, 4, Hex(0xdffaff));
    // Glow rows under the light strip. Alpha falls linearly from 0.35 at y = 4 to 0.35/8 ≈ 0.044
    // at y = 11.
    for (int y = 4; y < 12; ++y)
        Box(c, 2, y, T - 2, y + 1, WithAlpha(kNeon, 0.35f * (12 - y) / 8.0f));
    return c;
}

Canvas WindowTile() {
    Canvas c(T, T);
    Box(c, 0, 0, T, T, kPanelDark);
    c.Clear(3, 3, T - 3, T - 3);
    c.Outline(Rect(2, 2, T - 2, T - 2), 1, kSteel);
    c.Fill(Capsule(8, 14, 14, 8, 0.7f), Hex(0xbfefff));
    c.Fill(Capsule(9, 22, 22, 9, 0.7f), Hex(0xbfefff));
    return c;
}

Canvas ScreenTile() {
    Canvas c(T, T);
    PanelBase(c, 51u);
    c.Fill(RoundRect(4, 6, 28, 24, 2), kOutline);
    Box(c, 6, 8, 26, 22, Hex(0x062a33));
    for (int x = 7; x < 25; ++x) {
        // One dot per column from x = 7 to 24. Since |sin · cos| ≤ 1, y stays within 11 to 19,
        // inside the screen area that runs from 8 to 22.
        float y = 15 + 4 * std::sin(x * 0.7f) * std::cos(x * 0.23f);
        c.Fill(Circle(x + 0.5f, y, 0.8f), kNeon);
    }
    Box(c, 14, 24, 18, 28, kSteelDark);
    return c;
}

Canvas BarrierTile(bool top) {
    Canvas c(T, T);
    c.PaintAll([](float x, float y) { return Grain(Hex(0x2a3341), x, y, 61u, 0.06f); });
    // Ribs every 16 pixels: a 3-pixel strip with a dark pixel line beside it.
    for (int x = 0; x < T; x += 16) {
        Box(c, x, 0, x + 3, T, Hex(0x374254));
        Box(c, x + 3, 0, x + 4, T, kPanelDark);
    }
    if (top) {
        // The top piece clears its upper 8 rows, then adds a steel cap at rows 8 to 11 and hazard
        // teeth hanging from rows 12 to 16.
        c.Clear(0, 0, T, 8);
        Box(c, 0, 8, T, 12, kSteel);
        Box(c, 0, 8, T, 9, kSteelLight);
        for (int x = 0; x < T; x += 8)
            c.Fill(Polygon({float(x), 12, float(x) + 4, 12, float(x) + 2, 16, float(x) - 2, 16}),
                   kHazard);
    }
    return c;
}

Canvas GirderTile() {
    Canvas c(T, T);
    Rgba g = Hex(0x3b4656);
    Box(c, 0, 2, T, 6, g);
    Box(c, 0, 26, T, 30, g);
    Box(c, 0, 2, T, 3, Shade(g, 1.4f));
    // Two thick diagonals between the flanges at rows 2–6 and 26–30 form the X bracing.
    c.Fill(Capsule(1, 5, 31, 27, 1.4f), Shade(g, 0.9f));
    c.Fill(Capsule(1, 27, 31, 5, 1.4f), Shade(g, 0.9f));
    return c;
}

Canvas PylonTile() {
    Canvas c(T, T);
    Rgba g = Hex(0x364152);
    Box(c, 9, 0, 23, T, g);
    Box(c, 9, 0, 11, T, Shade(g, 1.4f));
    Box(c, 21, 0, 23, T, Shade(g, 0.6f));
    Box(c, 13, 10, 19, 12, kAmber);
    return c;
}

void Place(Canvas& sheet, int tile, const Canvas& t) {
    // Tile number to pixel position: the column is tile % 16 and the row is tile / 16. For
    // example, kHull + 5 = 37 lands at column 5, row 2, which is pixel (160, 64).
    sheet.Draw(t, (tile % tiles::kPerRow) * T, (tile / tiles::kPerRow) * T);
}

// Binary alpha and no pure black where opaque, as the game's mask rule needs.
void MakeMaskFriendly(Canvas& sheet) {
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            Rgba p = sheet.Get(x, y);
            if (p.a < 0.5f) {
                sheet.Set(x, y, Rgba{0, 0, 0, 0});
                continue;
            }
            // 1/255 is one step of an 8-bit channel. Lifting opaque near-black pixels to it keeps
            // them off pure black without visibly changing them.
            const float floor = 1.0f / 255.0f;
            if (p.r < floor && p.g < floor && p.b < floor) p.r = p.g = p.b = floor;
            sheet.Set(x, y, Rgba{p.r, p.g, p.b, 1});
        }
}

} // namespace

// Every tile is drawn first and the mask pass runs last, so it covers all tiles, including the
// door tiles.
Canvas DrawTileSet() {
    Canvas sheet(tiles::kPerRow * T, tiles::kRows * T);
    for (int v = 0; v < tiles::kPanelVariants; ++v) Place(sheet, tiles::kPanel + v, PanelTile(v));
    Place(sheet, tiles::kPanelCeiling, CeilingTile());
    Place(sheet, tiles::kWindow, WindowTile());
    Place(sheet, tiles::kScreen, ScreenTile());
    Place(sheet, tiles::kBarrier, BarrierTile(false));
    Place(sheet, tiles::kBarrierTop, BarrierTile(true));
    Place(sheet, tiles::kGirder, GirderTile());
    Place(sheet, tiles::kPylon, PylonTile());
    // The 16 masks are every combination of the four open-side flags, for both structure and hull.
    for (int mask = 0; mask < 16; ++mask) {
        Place(sheet, tiles::kStructure + mask, StructureTile(mask));
        Place(sheet, tiles::kHull + mask, HullTile(mask));
    }
    Place(sheet, tiles::kLadder, LadderTile(false));
    Place(sheet, tiles::kLadderTop, LadderTile(true));
    Place(sheet, tiles::kBridge, BridgeTile(0));
    Place(sheet, tiles::kBridgeLeftEnd, BridgeTile(-1));
    Place(sheet, tiles::kBridgeRightEnd, BridgeTile(1));
    Place(sheet, tiles::kRailing, RailingTile());
    Place(sheet, tiles::kStairsRight, StairsTile(true));
    Place(sheet, tiles::kStairsLeft, StairsTile(false));
    // Each pass writes two closed tiles and four open tiles. The lockable flag only switches
    // between the door indices and the lock indices.
    for (bool lockable : {false, true}) {
        Canvas top(T, T), bottom(T, T);
        ClosedDoor(top, bottom, lockable);
        Place(sheet, lockable ? tiles::kLockClosedTop : tiles::kDoorClosedTop, top);
        Place(sheet, lockable ? tiles::kLockClosedBottom : tiles::kDoorClosedBottom, bottom);
        Canvas open[4] = {Canvas(T, T), Canvas(T, T), Canvas(T, T), Canvas(T, T)};
        OpenDoor(open, lockable);
        Place(sheet, lockable ? tiles::kLockOpenTopLeft : tiles::kDoorOpenTopLeft, open[0]);
        Place(sheet, lockable ? tiles::kLockOpenTopRight : tiles::kDoorOpenTopRight, open[1]);
        Place(sheet, lockable ? tiles::kLockOpenBottomLeft : tiles::kDoorOpenBottomLeft, open[2]);
        Place(sheet, lockable ? tiles::kLockOpenBottomRight : tiles::kDoorOpenBottomRight, open[3]);
    }
    MakeMaskFriendly(sheet);
    return sheet;
}

void MakeTileSet(const std::string& root) {
    // The tile set is written as a PNG at map/tileset.png under root.
    WritePng(root + "/map/tileset.png", DrawTileSet());
}
