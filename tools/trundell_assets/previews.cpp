// Preview pictures of the generated tree, drawn the way the game draws: a sheet of every
// picture; the druid, the goblins and the troll assembled from their parts at the game's size
// and enlarged, facing both ways; a stretch of a level with its terrain, a stone structure with
// its collision lines, the restoration stone and the flying rocks; the menu with its level list
// and the pause popup.
#include "common/ini.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/picture_drawing.h"
#include "tools/trundell_assets/checks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kDeg = static_cast<float>(M_PI) / 180.0f;

// ---- Characters ----

struct Figure {
    Canvas parts[7] = {Canvas(1, 1), Canvas(1, 1), Canvas(1, 1), Canvas(1, 1),
                       Canvas(1, 1), Canvas(1, 1), Canvas(1, 1)};
    Canvas weapon{1, 1};
    bool armed = false;
};

// Parts in the game's order: right hand, torso back, right foot, left foot, torso front, head,
// left hand.
Figure LoadFigure(const std::string& root, const std::string& kind, const std::string& head,
                  const std::string& weapon) {
    Figure f;
    const char* files[7] = {"righthand",  "torsoback", "shoe",    "shoe",
                            "torsofront", "head",      "lefthand"};
    for (int k = 0; k < 7; ++k)
        f.parts[k] = LoadCanvas(root + "/GFX/" + kind + "/" + files[k] + ".png");
    f.parts[5] = LoadCanvas(root + "/GFX/" + head);
    if (!weapon.empty()) {
        f.weapon = LoadCanvas(root + "/GFX/" + weapon);
        f.armed = true;
    }
    return f;
}

void Line(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba col) {
    c.Fill(Capsule(x0, y0, x1, y1, width / 2), col);
}

// The figure standing with its walking phase fp (degrees), centre at (cx, cy), scale z,
// facing right (s 1) or left (s -1): the parts at the offsets the game's walking pose gives
// them, mirrored parts facing left, the weapon 15 pixels ahead of the left hand, and the left
// arm as two white lines with an elbow.
void DrawFigure(Canvas& c, const Figure& f, float cx, float cy, int s, float fp, float z) {
    auto cosd = [](float a) { return std::cos(a * kDeg); };
    auto sind = [](float a) { return std::sin(a * kDeg); };
    int o[7][2] = {{int(cosd(fp - 180) * 8 + 13), int(sind(fp - 180) * 2)},
                   {0, 0},
                   {int(cosd(fp) * 8 + 5), int(sind(fp) * 6 + 13)},
                   {int(cosd(fp - 180) * 8 + 3), int(sind(fp - 180) * 6 + 16)},
                   {0, -5},
                   {17, -20},
                   {int(cosd(fp) * 8 + 16), int(sind(fp) * 2 + 5)}};
    for (int k = 0; k < 7; ++k) {
        float px = cx + o[k][0] * s * z, py = cy + o[k][1] * z;
        if (k == 6 && f.armed)
            DrawTurned(c, f.weapon, f.weapon.Width() / 2.0f, f.weapon.Height() / 2.0f,
                       px + 15 * s * z, py, 0, s * z, z);
        const Canvas& img = f.parts[k];
        DrawTurned(c, img, img.Width() / 2.0f, img.Height() / 2.0f, px, py, 0, s * z, z);
    }
    float sx = o[4][0] * s - 4 * s, sy = o[4][1] - 10, hx = o[6][0] * s, hy = o[6][1];
    float h = std::hypot(sx - hx, sy - hy) / 2, ex = (hx + sx) / 2, ey = (hy + sy) / 2;
    if (h <= 15) {
        float a = std::atan2(sy - hy, sx - hx) / kDeg, e = std::sqrt(225 - h * h);
        ex = hx + h * cosd(a) + e * cosd(a - 90 * s);
        ey = hy + h * sind(a) + e * sind(a - 90 * s);
    }
    Line(c, cx + hx * z, cy + hy * z, cx + ex * z, cy + ey * z, z, Hex(0xffffff));
    Line(c, cx + sx * z, cy + sy * z, cx + ex * z, cy + ey * z, z, Hex(0xffffff));
}

struct Cast {
    Figure figure;
    const char* what;
};

std::vector<Cast> LoadCast(const std::string& root) {
    return {
        {LoadFigure(root, "druid", "druid/head.png", ""), "druid"},
        {LoadFigure(root, "druid", "druid/headshout.png", ""), "druid shouting"},
        {LoadFigure(root, "druid", "druid/headangry.png", ""), "druid angry"},
        {LoadFigure(root, "goblin", "goblin/head.png", "sword.png"), "goblin"},
        {LoadFigure(root, "goblin", "goblin/head.png", "bow.png"), "goblin archer"},
        // A troll keeps the goblin's head set for its head (the level script changes only
        // its body's set), so the game shows it with a goblin head.
        {LoadFigure(root, "troll", "goblin/head.png", "sword.png"), "troll as the game draws it"},
        {LoadFigure(root, "troll", "troll/head.png", "sword.png"), "troll"}};
}

// One row per figure: at the game's size facing right and left, then four times larger.
void CharacterSheet(const std::string& root, const std::string& out) {
    std::vector<Cast> cast = LoadCast(root);
    const int row = 330;
    Canvas c(1000, row * static_cast<int>(cast.size()), Hex(0x86b4f0));
    for (size_t i = 0; i < cast.size(); ++i) {
        float top = static_cast<float>(i * row);
        c.Fill(Rect(0, top + 200, 330, top + row - 2), Hex(0x6a4a2e));
        c.Fill(Rect(330, top + 310, 1000, top + row - 2), Hex(0x6a4a2e));
        c.Fill(Rect(0, top + row - 2, 1000, top + row), Hex(0x202020));
        for (int k = 0; k < 2; ++k) {
            int s = k ? -1 : 1;
            for (int phase = 0; phase < 2; ++phase)
                DrawFigure(c, cast[i].figure, 45 + 70 * (2 * phase + k), top + 170, s,
                           90.0f * phase, 1);
            DrawFigure(c, cast[i].figure, 460 + 360 * k, top + 190, s, 0, 4);
        }
    }
    WritePng(out + "/characters.png", c, false);
}

// ---- A stretch of a level ----

float GroundY(float x) {
    return 760 - 90 * std::sin(x / 260) - 40 * std::sin(x / 97 + 1);
}

void LevelView(const std::string& root, const std::string& out) {
    std::string ini = root + "/levels.ini";
    Rgba sky{GetINIInt(ini, "1", "skyr") / 255.0f, GetINIInt(ini, "1", "skyg") / 255.0f,
             GetINIInt(ini, "1", "skyb") / 255.0f, 1};
    Canvas c(1280, 960, sky);
    c.Draw(LoadCanvas(root + "/GFX/cloud0.png"), 80, 0);
    c.Draw(LoadCanvas(root + "/GFX/cloud0.png"), 820, 150);
    auto load = [&](const std::string& name) { return LoadCanvas(root + "/GFX/" + name); };
    auto centred = [&](const Canvas& img, float x, float y, float deg, float scale) {
        DrawTurned(c, img, img.Width() / 2.0f, img.Height() / 2.0f, x, y, deg, scale, scale);
    };
    // Objects first: the terrain is drawn over them.
    Canvas stand = load("stand.png"), magic = load("magicboulder.png");
    centred(stand, 1050, GroundY(1050) - 85, 0, 1);
    centred(magic, 1050, GroundY(1050) - 185, 20, 1);
    Canvas boulder = load("boulder.png"), cracks = load("boulderBRKN.png");
    for (float size : {40.0f, 55.0f, 70.0f}) {
        float x = 560 + size * 3;
        centred(boulder, x, GroundY(x) - size, size * 3, size / 90);
    }
    centred(boulder, 470, 250, 0, 50 / 90.0f);
    centred(cracks, 470, 250, 0, 50 / 90.0f);
    Canvas smoke = load("smoke.png");
    for (int k = 1; k < 10; ++k) {
        Canvas puff = smoke;
        puff.Multiply([k](float, float) { return Rgba{0.4f, 0.4f, 0.4f, 1 - k / 10.0f}; });
        centred(puff, 700 - k * 14.0f, 300 - k * 2.0f, 0, 0.2f + k * 0.04f);
    }
    centred(load("fireball.png"), 700, 300, -8, 0.2f);
    centred(load("arrow.png"), 330, 520, -10, 1);
    std::vector<Cast> cast = LoadCast(root);
    DrawFigure(c, cast[0].figure, 380, GroundY(380) - 30, 1, 0, 1);
    DrawFigure(c, cast[3].figure, 470, GroundY(470) - 30, -1, 40, 1);
    DrawFigure(c, cast[4].figure, 900, GroundY(900) - 30, -1, 0, 1);
    DrawFigure(c, cast[5].figure, 1200, GroundY(1200) - 30, -1, 90, 1);
    // Terrain: ground texture under the line, grass along each 100-pixel segment.
    Canvas ground = load("groundtexture.png"), grass = load("grasstexture.png");
    Canvas wall = load("wall1.png");
    const float wx = 40, wy = GroundY(185) - 580;
    Canvas terrain(1280, 960);
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 1280; ++x)
            if (y >= GroundY(static_cast<float>(x)))
                terrain.Set(x, y, ground.Get(x % 500, y % 500));
    terrain.Draw(wall, static_cast<int>(wx), static_cast<int>(wy));
    for (float x = -100; x < 1280; x += 100) {
        float y1 = GroundY(x), y2 = GroundY(x + 100);
        float len = std::hypot(100.0f, y2 - y1), deg = std::atan2(y2 - y1, 100.0f) / kDeg;
        DrawTurned(terrain, grass, 0, 0, x, y1 - 10, deg, len / grass.Width(), 1);
    }
    c.Draw(terrain, 0, 0);
    // The stone structure's collision lines, as the ground-line view shows them.
    const float lines[8][4] = {{0, 2, 290, 0},     {2, 0, 0, 30},       {0, 30, 290, 30},
                               {288, 0, 290, 30},  {0, 192, 290, 190},  {2, 190, 0, 415},
                               {0, 415, 290, 415}, {288, 190, 290, 415}};
    for (const auto& l : lines)
        Line(c, wx + l[0], wy + l[1], wx + l[2], wy + l[3], 1, Hex(0xffffff));
    WritePng(out + "/level.png", c, false);
}

// ---- Menu and popup ----

struct MenuKit {
    Canvas parchment, frame, up, down, glow, tick;
};

void Stretch(Canvas& c, const Canvas& img, float x, float y, float w, float h, Rgba tint) {
    Canvas t = img;
    t.Multiply([tint](float, float) { return tint; });
    DrawTurned(c, t, 0, 0, x, y, 0, w / img.Width(), h / img.Height());
}

void Borders(Canvas& c, const Canvas& f, int x, int y, int w, int h) {
    DrawTiled(c, f, 122, 0, 62, 52, x, y - 51, w, 52);
    DrawTiled(c, f, 122, 146, 62, 53, x, y + h - 1, w, 53);
    DrawTiled(c, f, 0, 94, 45, 52, x - 45, y, 45, h);
    DrawTiled(c, f, 264, 98, 45, 47, x + w, y, 45, h);
    DrawTiled(c, f, 0, 0, 128, 128, x - 45, y - 51, 128, 128);
    DrawTiled(c, f, 181, 0, 128, 128, x + w - 83, y - 51, 128, 128);
    DrawTiled(c, f, 0, 142, 50, 57, x - 45, y + h - 5, 50, 57);
    DrawTiled(c, f, 259, 142, 50, 57, x + w - 5, y + h - 5, 50, 57);
}

void Button(Canvas& c, const MenuKit& k, const Canvas& skin, int x, int y, int w, int h,
            bool selected) {
    Stretch(c, k.parchment, x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f,
            selected ? Rgba{1, 100 / 255.0f, 100 / 255.0f, 1} : Rgba{1, 1, 1, 1});
    DrawTiled(c, skin, 20, 14, 24, 10, x + 10, y, w - 20, 10, true);
    DrawTiled(c, skin, 40, 20, 10, 24, x + w - 10, y + 10, 10, h - 20, true);
    DrawTiled(c, skin, 20, 40, 24, 10, x + 10, y + h - 10, w - 20, 10, true);
    DrawTiled(c, skin, 14, 20, 10, 24, x, y + 10, 10, h - 20, true);
    DrawTiled(c, skin, 20, 20, 20, 20, x + 10, y + 10, w - 20, h - 20, true);
    DrawTiled(c, skin, 14, 14, 10, 10, x, y, 10, 10, true);
    DrawTiled(c, skin, 40, 14, 10, 10, x + w - 10, y, 10, 10, true);
    DrawTiled(c, skin, 14, 40, 10, 10, x, y + h - 10, 10, 10, true);
    DrawTiled(c, skin, 40, 40, 10, 10, x + w - 10, y + h - 10, 10, 10, true);
}

void MenuView(const std::string& root, const std::string& out) {
    auto load = [&](const std::string& name) { return LoadCanvas(root + "/GFX/" + name); };
    MenuKit k{load("pergamenttexture.png"), load("menuimg.png"),    load("upbutton.png"),
              load("downbutton.png"),       load("glowbutton.png"), load("YesSymbol.png")};
    Canvas c(1280, 960, Hex(0x000000));
    Canvas boulder = load("MenuBoulder.jpg");
    c.Draw(boulder, 640 - boulder.Width() / 2, 480 - boulder.Height() / 2);
    const Rgba white{1, 1, 1, 1};
    Stretch(c, k.parchment, 50, 770, 1200, 110, white);
    Borders(c, k.frame, 50, 780, 1180, 90);
    Button(c, k, k.up, 140, 810, 200, 35, true);
    Button(c, k, k.glow, 540, 810, 200, 35, false);
    Button(c, k, k.down, 940, 810, 200, 35, false);
    Stretch(c, k.parchment, 285, 145, 710, 490, white);
    Borders(c, k.frame, 290, 150, 700, 480);
    for (int i = 0; i < 14; ++i) {
        float x = 310 + (i / 11) * 180.0f, y = 170 + (i % 11) * 40.0f;
        bool open = i <= 3;
        c.Fill(Rect(x, y, x + 20, y + 20), open ? Hex(0x000000) : Hex(0x646464));
        c.Fill(Rect(x + 26, y + 5, x + 110, y + 13), open ? Hex(0x000000) : Hex(0x646464));
        c.Fill(Rect(x + 3, y + 3, x + 17, y + 17), Hex(0xf0ddb5));
        if (i < 3) {
            Canvas t = k.tick;
            t.Multiply([](float, float) {
                return Rgba{240 / 255.0f, 221 / 255.0f, 181 / 255.0f, 1};
            });
            c.Draw(t, static_cast<int>(x + 10) - t.Width() / 2,
                   static_cast<int>(y + 10) - t.Height() / 2);
        }
    }
    // The pause popup over it: parchment, frame, a line of text and three buttons.
    Stretch(c, k.parchment, 443, 285, 395, 195, white);
    Borders(c, k.frame, 445, 287, 390, 190);
    c.Fill(Rect(616, 318, 664, 326), Hex(0x000000));
    for (int i = 0; i < 3; ++i)
        Button(c, k, i == 1 ? k.glow : k.up, 515, 377 + 25 * i, 250, 20, false);
    Canvas cursor = load("cursor.png");
    c.Draw(cursor, 640 - 16, 410 - 16);
    WritePng(out + "/menu.png", c, false);
}

void Sheet(const std::string& root, const std::string& out) {
    std::vector<Canvas> all;
    for (const std::string& dir : {std::string("GFX"), std::string("GFX/druid"),
                                   std::string("GFX/goblin"), std::string("GFX/troll")})
        for (const std::string& name : ListDir(root + "/" + dir))
            if (name.find('.') != std::string::npos)
                all.push_back(LoadCanvas(root + "/" + dir + "/" + name));
    WritePng(out + "/sheet.png", PictureSheet(all, 200, 7), false);
}

} // namespace

void WritePreviews(const std::string& root, const std::string& out) {
    Sheet(root, out);
    CharacterSheet(root, out);
    LevelView(root, out);
    MenuView(root, out);
}
