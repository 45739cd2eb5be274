// Preview pictures of the generated tree, drawn the way the game draws: the tile set, the map
// (whole, by hit code, and two screen-sized views with backgrounds and light patterns), every
// fighter kind in every keyframe with a weapon in hand, the title screen and the widgets.
#include "kelmora/world/globals.h"
#include "tools/asset_kit/canvas.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/picture_drawing.h"
#include "tools/kelmora_assets/checks.h"
#include "tools/kelmora_assets/kinds.h"
#include "tools/kelmora_assets/map_source.h"
#include "tools/kelmora_assets/skeleton.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Degrees to radians. AngleOf divides by it so that it returns degrees.
constexpr float kDeg = static_cast<float>(M_PI) / 180.0f;

// ---- Map ----

struct TileSet {
    // Tiles are numbered row by row across the sheet, perRow to a row. With perRow 16, tile 18
    // starts at (2 * TILE_SIZE, TILE_SIZE).
    Canvas sheet;
    int perRow;
    Rgba Pixel(int tile, int x, int y) const {
        return sheet.Get((tile % perRow) * TILE_SIZE + x, (tile / perRow) * TILE_SIZE + y);
    }
};

// Draws the layers of the cells that touch a view of the world at camera (camX, camY).
void DrawLayer(Canvas& out, const MapLayers& m, const TileSet& ts,
               const std::vector<uint8_t>& layer, int camX, int camY, int scale) {
    // Visits every cell, not only the visible ones, and skips tile 0. Each drawn tile is sampled
    // at every scale-th pixel, one output pixel per sample. Pixels with alpha below 0.5 are
    // dropped and the rest are drawn fully opaque.
    for (int gx = 0; gx <= m.W; ++gx)
        for (int gy = 0; gy <= m.H; ++gy) {
            int tile = layer[m.Index(gx, gy)];
            if (!tile) continue;
            // Cell gx is drawn at (gx - 1) * TILE_SIZE, so cell 1 starts at world 0. The culling
            // below only skips tiles that lie wholly outside the output.
            int wx = (gx - 1) * TILE_SIZE - camX, wy = (gy - 1) * TILE_SIZE - camY;
            if (wx / scale >= out.Width() || wy / scale >= out.Height() || wx + TILE_SIZE < 0 ||
                wy + TILE_SIZE < 0)
                continue;
            for (int y = 0; y < TILE_SIZE; y += scale)
                for (int x = 0; x < TILE_SIZE; x += scale) {
                    Rgba p = ts.Pixel(tile, x, y);
                    if (p.a >= 0.5f) out.Blend((wx + x) / scale, (wy + y) / scale, WithAlpha(p, 1));
                }
        }
}

void MapOverview(const std::string& root, const std::string& out, const MapLayers& m,
                 const TileSet& ts) {
    // A quarter-size view, which is why DrawLayer samples every fourth tile pixel here.
    Canvas view((m.W + 1) * TILE_SIZE / 4, (m.H + 1) * TILE_SIZE / 4,
                Rgba{149 / 255.0f, 89 / 255.0f, 0, 1});
    DrawLayer(view, m, ts, m.back, 0, 0, 4);
    DrawLayer(view, m, ts, m.over, 0, 0, 4);
    WritePng(out + "/map_overview.png", view, false);

    // One k by k square per cell. Hit codes outside the table, barricades included, are coloured
    // by IsOpenDoor: bright if it is true, dark otherwise.
    const int k = 4;
    Canvas hit((m.W + 1) * k, (m.H + 1) * k);
    std::map<int, Rgba> colours = {{0, Hex(0x101418)}, {1, Hex(0xd0d8e0)}, {6, Hex(0xffb21e)},
                                   {7, Hex(0x45e6ff)}, {8, Hex(0x60ff60)}, {9, Hex(0x20a020)}};
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) {
            int c = m.Hit(x, y);
            Rgba col =
                colours.count(c) ? colours[c] : (IsOpenDoor(c) ? Hex(0xff60ff) : Hex(0xa02060));
            hit.Fill(Rect(x * k, y * k, x * k + k, y * k + k), col);
        }
    for (const SpawnPoint& s : m.spawns)
        hit.Fill(Circle(s.x * k / float{TILE_SIZE}, s.y * k / float{TILE_SIZE}, 4), Hex(0xff2020));
    WritePng(out + "/map_hit.png", hit, false);
    (void)root;
}

// One screen of a match: sky, backgrounds, fog, back tiles, a fighter, over tiles and light.
void MapScreen(const std::string& root, const std::string& file, const MapLayers& m,
               const TileSet& ts, float camX, float camY, const std::vector<Canvas>& figure) {
    Canvas screen(1280, 800, Rgba{149 / 255.0f, 89 / 255.0f, 0, 1});
    // Backgrounds scroll at 1/2.5 of the camera and are 1024 wide, cycling through three images.
    // At camX 2544, k 0 draws background0 at -1017 and k 1 draws background1 at 6. k -1 falls
    // outside and is skipped, as is any negative index from fmod.
    for (int k = -1; k <= 1; ++k) {
        float xk = std::fmod(-camX / 2.5f, 1024.0f) + 1024 * k, yk = 400 - camY / 2.5f;
        int i = static_cast<int>(std::fmod(std::floor(camX / 2.5f / 1024) + k, 3.0f));
        if (xk > -1024 && xk < 1280 && i >= 0)
            screen.Draw(LoadCanvas(root + "/map/background" + std::to_string(i) + ".png"),
                        static_cast<int>(xk), static_cast<int>(yk));
    }
    Canvas fog = LoadCanvas(root + "/map/fog.png");
    // The fog offsets lie in (-512, 0] for a non-negative camera, so 5 by 3 tiles of 512 cover the
    // 1280 by 800 screen.
    for (int kx = -1; kx <= 3; ++kx)
        for (int my = 0; my <= 2; ++my)
            screen.Draw(fog, static_cast<int>(std::fmod(-camX / 2.5f, 512.0f) + 512 * kx),
                        static_cast<int>(std::fmod(-camY / 2.5f, 512.0f) + 512 * my));
    DrawLayer(screen, m, ts, m.back, static_cast<int>(camX), static_cast<int>(camY), 1);
    // Fighter i is centred on spawn i. They are drawn between the back and over layers, so over
    // tiles cover them.
    for (size_t i = 0; i < figure.size() && i < m.spawns.size(); ++i)
        screen.Draw(figure[i], static_cast<int>(m.spawns[i].x - camX - figure[i].Width() / 2),
                    static_cast<int>(m.spawns[i].y - camY - figure[i].Height() / 2));
    DrawLayer(screen, m, ts, m.over, static_cast<int>(camX), static_cast<int>(camY), 1);
    Canvas back = LoadCanvas(root + "/map/backlight.jpg"),
           over = LoadCanvas(root + "/map/overlay.jpg");
    // Each pixel is multiplied by a light pattern tiled every 640 pixels. The cell lookup adds 1
    // to match DrawLayer's offset. The overlay is used where the cell has a back tile, or an over
    // tile with a nonzero hit code at (gx - 1, gy - 1); the backlight is used elsewhere.
    screen.Multiply([&](float x, float y) {
        int wx = static_cast<int>(x + camX), wy = static_cast<int>(y + camY);
        int gx = wx / TILE_SIZE + 1, gy = wy / TILE_SIZE + 1;
        bool walls =
            m.Inside(gx, gy) && ((m.Over(gx, gy) && m.Hit(gx - 1, gy - 1)) || m.Back(gx, gy));
        Rgba p = (walls ? over : back).Get(wx % 640, wy % 640);
        // Maps the pattern's 0 to 1 range onto 0.5 to 1, so the lighting at most halves a channel.
        return Rgba{0.5f + 0.5f * p.r, 0.5f + 0.5f * p.g, 0.5f + 0.5f * p.b, 1};
    });
    WritePng(file, screen, false);
}

// ---- Fighters ----

struct KindArt {
    // Parts are keyed by body-part index 0 to 11. The weapon stays a 1 by 1 blank unless the kind
    // is armed.
    std::map<int, Canvas> parts;
    Canvas weapon{1, 1};
    bool melee = false, armed = false;
};

// The name is matched case-insensitively, and any unknown name falls back to the rifle.
std::string WeaponFile(const std::string& name) {
    std::string n = Lower(name);
    if (n == "lancer") return "lancer.png";
    if (n == "katana") return "katana.png";
    if (n == "fire staff") return "firestaff.png";
    if (n == "melee staff") return "meleestaff.png";
    return "rifle.png";
}

KindArt LoadKind(const std::string& root, const Kind& k) {
    KindArt a;
    std::string dir = root + "/GFX/" + k.image + "/";
    // Indexes 7 to 11 reuse the leg and arm images for the second side.
    const char* files[12] = {"upperarm", "forearm",  "upperleg", "lowerleg", "foot",     "head",
                             "torso",    "upperleg", "lowerleg", "foot",     "upperarm", "forearm"};
    for (int i = 0; i < 12; ++i) a.parts.emplace(i, LoadCanvas(dir + files[i] + ".png"));
    // Only the first weapon is used. Katana and melee staff count as melee.
    if (!k.weapons.empty() && !k.weapons[0].empty()) {
        a.armed = true;
        a.weapon = LoadCanvas(root + "/GFX/" + WeaponFile(k.weapons[0]));
        std::string w = Lower(k.weapons[0]);
        a.melee = w == "katana" || w == "melee staff";
    }
    return a;
}

// 0 points right, and because y runs down, positive angles turn clockwise on screen.
float AngleOf(Point from, Point to) {
    return std::atan2(to.y - from.y, to.x - from.x) / kDeg;
}

void DrawLimb(Canvas& c, const KindArt& a, const Figure& p, int i, float ox, float oy, float z,
              int dir) {
    // Each limb image is centred on its child point and turned along the parent-to-child bone.
    // When facing left, x is already mirrored and the negative x scale flips the image, so 180 is
    // taken off to keep it along the bone.
    Point child = p[i], parent = p[BodyPartAttachment[i]];
    float deg = AngleOf(parent, child);
    const Canvas& img = a.parts.at(i);
    DrawTurned(c, img, img.Width() / 2.0f, img.Height() / 2.0f, ox + child.x * z, oy + child.y * z,
               dir > 0 ? deg : deg - 180, dir * z, z);
}

// The figure as the game draws it; with a weapon the hand, head and elbow are placed first.
void DrawFigure(Canvas& c, const KindArt& a, Figure p, float size, float ox, float oy, float z,
                int dir, bool withWeapon) {
    for (Point& q : p) q.x *= dir;
    // Parts 0 to 9 go first. With a weapon, the hand and elbow are then placed, and parts 10 and
    // 11 are drawn last, over the body.
    for (int i = 0; i <= 9; ++i) DrawLimb(c, a, p, i, ox, oy, z, dir);
    if (withWeapon && a.armed) {
        Point neck = p[NECK];
        // The hand sits 15 * size from the neck. Melee aims at 340 degrees facing right or 200
        // facing left. Ranged weapons aim at 30 or 150 degrees, below the horizontal.
        float aim = a.melee ? 270.0f + dir * 70.0f : (dir > 0 ? 30.0f : 150.0f);
        p[RIGHTFOREARM] = {neck.x + std::cos(aim * kDeg) * 15 * size,
                           neck.y + std::sin(aim * kDeg) * 15 * size};
        float d = std::fmod(AngleOf(neck, p[RIGHTFOREARM]) + 360.0f, 360.0f);
        float sx = 1;
        // A weapon pointing into the left half is mirrored and turned by 180 so it is not drawn
        // upside down. At aim 150, d becomes -30 with sx -1.
        if (d > 90 && d < 270) {
            sx = -1;
            d -= 180;
        }
        if (a.melee) d -= 90 * dir;
        DrawTurned(c, a.weapon, a.weapon.Width() / 2.0f, a.weapon.Height() / 2.0f,
                   ox + p[RIGHTFOREARM].x * z, oy + p[RIGHTFOREARM].y * z, d, sx * z, z);
        // Elbow between the shoulder and the hand.
        Point f = p[RIGHTFOREARM], s = neck;
        // m is half the distance from shoulder to hand, and L is the upper-arm length. At size 1
        // with the hand 15 away, m is 7.5 and the elbow stands h = sqrt(100 - 56.25) ≈ 6.6 off the
        // midpoint, on a side set by dir. When the hand is beyond reach, the elbow sits at the
        // midpoint.
        float m = std::hypot(s.x - f.x, s.y - f.y) / 2, L = 10 * size;
        float b = AngleOf(f, s);
        if (m <= L) {
            float h = std::sqrt(L * L - m * m), bb = (b - 90 * dir) * kDeg;
            p[RIGHTUPPERARM] = {f.x + std::cos(b * kDeg) * m + std::cos(bb) * h,
                                f.y + std::sin(b * kDeg) * m + std::sin(bb) * h};
        } else {
            p[RIGHTUPPERARM] = {(f.x + s.x) / 2, (f.y + s.y) / 2};
        }
    }
    for (int i = 10; i <= 11; ++i) DrawLimb(c, a, p, i, ox, oy, z, dir);
}

void FighterSheet(const std::string& root, const std::string& out, const Kind& k,
                  const std::map<std::string, std::vector<KeyframeAngles>>& anims) {
    KindArt art = LoadKind(root, k);
    const float z = 4;
    // At size 1 the cell is int(80 * 4 / 1.3) + 20 = 266 pixels.
    const int cell = static_cast<int>(80 * k.size * z / 1.3f) + 20;
    struct Entry {
        std::string anim;
        int frame, dir;
        bool weapon;
    };
    // Standing is shown facing both ways, without and then with the weapon. Every frame of walk,
    // run and jump follows, facing right. anims.at throws if any of these animations is missing.
    std::vector<Entry> entries = {{"stand", 0, 1, false},
                                  {"stand", 0, -1, false},
                                  {"stand", 0, 1, true},
                                  {"stand", 0, -1, true}};
    for (const char* name : {"walk", "run", "jump"})
        for (size_t f = 0; f < anims.at(name).size(); ++f)
            entries.push_back({name, int(f), 1, false});
    const int perRow = 8;
    int rows = static_cast<int>((entries.size() + perRow - 1) / perRow);
    Canvas sheet(perRow * cell, rows * cell, Hex(0x2b3440));
    // The cyan floor line is floor(20 * size) * z below the waist origin, with the origin at 0.55
    // of the cell height.
    float floorY = std::floor(20 * k.size);
    for (size_t i = 0; i < entries.size(); ++i) {
        float ox = (i % perRow) * cell + cell / 2.0f, oy = (i / perRow) * cell + cell * 0.55f;
        sheet.Fill(
            Rect(ox - cell / 2.0f + 4, oy + floorY * z, ox + cell / 2.0f - 4, oy + floorY * z + 2),
            Hex(0x45e6ff));
        const Entry& e = entries[i];
        DrawFigure(sheet, art, PoseOf(anims.at(e.anim)[e.frame], k.size), k.size, ox, oy, z, e.dir,
                   e.weapon);
    }
    WritePng(out + "/fighter_" + k.image + ".png", sheet, false);
}

// A fighter at scale 1, standing, for the map views.
Canvas SmallFigure(const std::string& root, const Kind& k, const KeyframeAngles& stand, int dir) {
    KindArt art = LoadKind(root, k);
    // An 80 by 80 canvas with the waist at its centre, at scale 1, holding the weapon.
    Canvas c(80, 80);
    DrawFigure(c, art, PoseOf(stand, k.size), k.size, 40, 40, 1, dir, true);
    return c;
}

// ---- Title screen and widgets ----

void TitlePreview(const std::string& root, const std::string& out) {
    Canvas screen = LoadCanvas(root + "/GFX/menu0.jpg");
    screen.Draw(LoadCanvas(root + "/GFX/menu1.png"), 0, 0);
    Canvas ship = LoadCanvas(root + "/GFX/menuship.png");
    Canvas smoke = LoadCanvas(root + "/GFX/particles/smoke.png");
    // Four ships at fixed phases. Offset 800 gives phase 100, placing the ship at (1300, 490).
    for (int offset : {0, 100, 500, 800}) {
        float phase = std::fmod(300.0f + offset, 1000.0f);
        float x = 1400 - phase, y = 400 + phase / 10 + offset / 10.0f;
        for (int t = 0; t < 18; ++t) // the exhaust trail: a particle per frame, fading
            DrawTurned(screen, smoke, 64, 64, x + 0.5f * t, y, 0, 0.065f, 0.065f);
        DrawTurned(screen, ship, ship.Width() / 2.0f, ship.Height() / 2.0f, x, y, 0, 0.5f, 0.5f);
    }
    screen.Draw(LoadCanvas(root + "/GFX/menu2.png"), 0, 0);
    for (int k = 0; k < 4; ++k)
        screen.Draw(LoadCanvas(root + "/GFX/menulight" + std::to_string(k) + ".png"), 0, 0);
    // The main menu's boxes: black at 0.8 with the frame.
    Canvas frame = LoadCanvas(root + "/GFX/Menuframe.png");
    // Four 350 by 80 boxes, edged above and below with the frame's 6 by 6 edge pieces every 6
    // pixels.
    for (int y : {300, 410, 520, 630}) {
        screen.Fill(Rect(100, y, 450, y + 80), Rgba{0, 0, 0, 0.8f});
        for (int x = 100; x < 450; x += 6) {
            screen.Draw(frame.Crop(6, 0, 6, 6), x, y);
            screen.Draw(frame.Crop(6, 12, 6, 6), x, y + 74);
        }
    }
    WritePng(out + "/title.png", screen, false);
}

// The skin's 10-pixel corners sit at 14 and 40. Edges and centre are filled by repeating the skin
// pieces (i % sw), and corners are blended last over the edges.
void NineCell(Canvas& dst, const Canvas& skin, int x, int y, int w, int h) {
    auto tile = [&](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
        for (int j = 0; j < dh; ++j)
            for (int i = 0; i < dw; ++i)
                dst.Blend(dx + i, dy + j, skin.Get(sx + i % sw, sy + j % sh));
    };
    tile(20, 14, 24, 10, x + 10, y, w - 20, 10);
    tile(40, 20, 10, 24, x + w - 10, y + 10, 10, h - 20);
    tile(20, 40, 24, 10, x + 10, y + h - 10, w - 20, 10);
    tile(14, 20, 10, 24, x, y + 10, 10, h - 20);
    tile(20, 20, 20, 20, x + 10, y + 10, w - 20, h - 20);
    tile(14, 14, 10, 10, x, y, 10, 10);
    tile(40, 14, 10, 10, x + w - 10, y, 10, 10);
    tile(14, 40, 10, 10, x, y + h - 10, 10, 10);
    tile(40, 40, 10, 10, x + w - 10, y + h - 10, 10, 10);
}

void WidgetPreview(const std::string& root, const std::string& out) {
    Canvas c(640, 360, Hex(0x202830));
    int y = 20;
    for (const char* name : {"upbutton", "glowbutton", "downbutton"}) {
        Canvas skin = LoadCanvas(root + "/GFX/" + std::string(name) + ".png");
        NineCell(c, skin, 20, y, 200, 20);
        NineCell(c, skin, 240, y - 5, 120, 30);
        y += 45;
    }
    Canvas tinted = LoadCanvas(root + "/GFX/upbutton.png");
    // A red-tinted copy: red is kept, while green and blue are scaled by 100/255.
    tinted.Multiply([](float, float) { return Rgba{1, 100 / 255.0f, 100 / 255.0f, 1}; });
    NineCell(c, tinted, 20, y, 200, 20);
    Canvas back = LoadCanvas(root + "/GFX/Menuback.jpg");
    Canvas frame = LoadCanvas(root + "/GFX/Menuframe.png");
    // Menuback is scaled to 250 by 160 by sampling at pixel centres.
    for (int j = 0; j < 160; ++j)
        for (int i = 0; i < 250; ++i)
            c.Set(380 + i, 20 + j,
                  Sample(back, (i + 0.5f) * back.Width() / 250, (j + 0.5f) * back.Height() / 160));
    for (int i = 0; i < 250; i += 6) {
        c.Draw(frame.Crop(6, 0, 6, 6), 380 + i, 20);
        c.Draw(frame.Crop(6, 12, 6, 6), 380 + i, 174);
    }
    // The side pieces sit at x 380 and 624, the last 6-pixel column of the 250-wide box.
    for (int j = 0; j < 160; j += 6) {
        c.Draw(frame.Crop(0, 6, 6, 6), 380, 20 + j);
        c.Draw(frame.Crop(12, 6, 6, 6), 624, 20 + j);
    }
    for (int d = 0; d < 10; ++d) {
        Canvas digit = LoadCanvas(root + "/GFX/LCD" + std::to_string(d) + ".png");
        // Each digit is scaled to 20 by 40 and spaced 25 pixels apart.
        DrawTurned(c, digit, 0, 0, 20.0f + 25 * d, 250, 0, 20.0f / digit.Width(),
                   40.0f / digit.Height());
    }
    WritePng(out + "/widgets.png", c, false);
}

} // namespace

void WritePreviews(const std::string& root, const std::string& out) {
    Picture set = ReadPicture(root + "/map/tileset.png");
    // perRow comes from the sheet width, matching TileSet::Pixel's row-by-row numbering.
    TileSet ts{ToCanvas(set), set.width / TILE_SIZE};
    WritePng(out + "/tileset_x2.png", Upscale(ts.sheet, 2, true), false);
    MapLayers m = ReadMapFiles(root + "/map");
    MapOverview(root, out, m, ts);

    std::vector<Kind> kinds = ReadKinds(ReadText(root + "/DATA/characters.ini"));
    std::map<std::string, std::vector<KeyframeAngles>> anims;
    for (const char* name : {"run", "jump", "stand", "walk"})
        anims[name] = ReadKeyframes(root + "/DATA/anim/" + name + ".txt");
    std::vector<Canvas> figures;
    // One standing figure per spawn, cycling through the kinds. No figures are made if there are
    // no kinds. A figure faces right when the spawn's x is below m.W * 16.
    for (size_t i = 0; i < m.spawns.size() && !kinds.empty(); ++i)
        figures.push_back(SmallFigure(root, kinds[i % kinds.size()], anims["stand"][0],
                                      m.spawns[i].x < m.W * 16 ? 1 : -1));
    // Two fixed cameras, each a 1280 by 800 screen.
    MapScreen(root, out + "/map_view_tower.png", m, ts, 0, 1248, figures);
    MapScreen(root, out + "/map_view_centre.png", m, ts, 2544, 560, figures);
    for (const Kind& k : kinds) FighterSheet(root, out, k, anims);
    TitlePreview(root, out);
    WidgetPreview(root, out);
}
