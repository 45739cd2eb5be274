// Every file the start-up loads exists under its exact name, decodes, and has the size and
// content the drawing code expects.
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/file_checks.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/kelmora_assets/checks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <optional>

namespace {

// The game's own list of the files its start-up loads, as paths under the data tree, each once.
std::vector<std::string> StartupFiles() {
    // The game's list uses backslashes. They become '/' so each path joins `root` on this
    // filesystem. A path listed twice is kept once, at its first place.
    std::vector<std::string> files;
    for (std::string f : KelmoraStartupFiles()) {
        std::replace(f.begin(), f.end(), '\\', '/');
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    }
    return files;
}

// A file that Load gives nothing for is skipped here and by every check below.
void CheckLightPatterns(const std::string& root, Report& r) {
    for (const char* name : {"map/backlight.jpg", "map/overlay.jpg"}) {
        auto p = Load(root, name, r);
        if (!p) continue;
        r.Check(p->width == 640 && p->height == 640, std::string(name) + ": 640 x 640");
        r.Check(MinChannel(*p) >= 16, std::string(name) + ": no channel below 16");
        r.Check(Seamless(*p), std::string(name) + ": seamless at 640");
    }
    if (auto p = Load(root, "map/fog.png", r)) {
        r.Check(p->width == 512 && p->height == 512 && p->channels == 4, "fog.png: 512 x 512 RGBA");
        r.Check(Seamless(*p), "fog.png: seamless at 512");
    }
    for (const char* name : {"map/sun.jpg", "map/lightimage.png"}) {
        auto p = Load(root, name, r);
        if (!p) continue;
        // Only the top-left and bottom-right corners are probed for darkness (luma under 8), and
        // only the middle pixel for brightness (over 200).
        r.Check(Luma(*p, 0, 0) < 8 && Luma(*p, p->width - 1, p->height - 1) < 8,
                std::string(name) + ": black round the glow");
        r.Check(Luma(*p, p->width / 2, p->height / 2) > 200, std::string(name) + ": bright centre");
    }
}

// The columns x0 to x1 - 1 are opaque or clear but for the smooth edges of shapes and thin
// lines: at most one pixel in a thousand is see-through with only see-through pixels round it.
bool OpaqueOrClear(const Picture& p, int x0, int x1) {
    // Partly see-through means alpha from 9 to 246. For example, alpha 5 counts as clear and 250
    // as opaque.
    auto partial = [&](int x, int y) { return p.A(x, y) > 8 && p.A(x, y) < 247; };
    long inside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!partial(x, y)) continue;
            // A partial pixel is an edge if any in-bounds neighbour in its 3 x 3 block is not
            // partial. Only partial pixels with all neighbours partial count as inside.
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < p.width && ny < p.height && !partial(nx, ny))
                        edge = true;
                }
            if (!edge) ++inside;
        }
    // For columns 1024 to 1279 of a 1024-tall picture that is 262144 pixels, so up to 262 inside
    // pixels pass.
    return inside * 1000 <= static_cast<long>(x1 - x0) * p.height;
}

void CheckBackgrounds(const std::string& root, Report& r) {
    // All three pictures are loaded first, because each one is compared with the next in the
    // cycle.
    std::optional<Picture> bg[3];
    for (int i = 0; i < 3; ++i)
        bg[i] = Load(root, "map/background" + std::to_string(i) + ".png", r);
    for (int i = 0; i < 3; ++i) {
        // This returns instead of continuing, so the pairing loop below runs only when all three
        // pictures loaded; that loop dereferences every one of them.
        if (!bg[i]) return;
        const Picture& p = *bg[i];
        std::string n = "background" + std::to_string(i) + ".png";
        r.Check(p.width == 1280 && p.channels == 4, n + ": 1280 wide with alpha");
        bool clearTop = true;
        // Every pixel of row 0 must have alpha exactly 0.
        for (int x = 0; x < p.width; ++x) clearTop = clearTop && p.A(x, 0) == 0;
        r.Check(clearTop, n + ": transparent at the top");
    }
    for (int i = 0; i < 3; ++i) {
        // With i = 2 the next picture is background0, which closes the 3072-pixel cycle.
        const Picture &a = *bg[i], &b = *bg[(i + 1) % 3];
        bool same = a.height == b.height;
        // Each row is compared four bytes per pixel; for example, pixel (3, 1030) of `a` must
        // equal pixel (3, 6) of `b`. The first mismatch ends both loops.
        for (int y = 0; same && y < a.height; ++y)
            for (int x = 0; same && x < 256; ++x)
                same = std::equal(&a.rgba[(size_t(y) * a.width + 1024 + x) * 4],
                                  &a.rgba[(size_t(y) * a.width + 1024 + x) * 4 + 4],
                                  &b.rgba[(size_t(y) * b.width + x) * 4]);
        r.Check(same, "background" + std::to_string(i) +
                          ": columns 1024-1279 repeat the start of the next");
        r.Check(OpaqueOrClear(a, 1024, a.width),
                "background" + std::to_string(i) +
                    ": columns 1024-1279 opaque or clear (the next picture is laid over them, so "
                    "a see-through pixel there would show twice as strong)");
    }
}

void CheckTitleArt(const std::string& root, Report& r) {
    if (auto p = Load(root, "GFX/menu0.jpg", r)) {
        r.Check(p->width == 1280 && p->height == 800, "menu0.jpg: 1280 x 800");
        r.Check(!HasPureBlack(*p), "menu0.jpg: no pure black");
    }
    if (auto p = Load(root, "GFX/menu1.png", r))
        r.Check(p->width >= 1300 && p->height >= 800 && p->channels == 4,
                "menu1.png: 1300 x 800 RGBA or more");
    auto front = Load(root, "GFX/menu2.png", r);
    if (front)
        r.Check(front->width >= 1380 && front->height >= 800 && front->channels == 4,
                "menu2.png: 1380 x 800 RGBA or more");
    for (int k = 0; k < 4; ++k) {
        auto p = Load(root, "GFX/menulight" + std::to_string(k) + ".png", r);
        // Each light overlay is compared with menu2 only when menu2 loaded.
        if (p && front)
            r.Check(p->width == front->width && p->height == front->height && p->channels == 4,
                    "menulight" + std::to_string(k) + ": same size as menu2, RGBA");
    }
    if (auto p = Load(root, "GFX/menuship.png", r)) {
        // Counts pixels with alpha over 128, and as `right` those more than 12 columns right of
        // the centre. With 1000 such pixels, at most 49 may lie there.
        int right = 0, all = 0;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x)
                if (p->A(x, y) > 128) {
                    ++all;
                    if (x > p->width / 2 + 12) ++right;
                }
        r.Check(p->channels == 4 && all > 0 && right * 20 < all,
                "menuship.png: the hull lies left of the engine at the centre");
    }
}

void CheckWidgets(const std::string& root, Report& r) {
    for (const char* name : {"GFX/upbutton.png", "GFX/glowbutton.png", "GFX/downbutton.png"}) {
        auto p = Load(root, name, r);
        if (!p) continue;
        r.Check(p->width >= 50 && p->height >= 50, std::string(name) + ": 50 x 50 or more");
        // The probes below reach column and row 49, so a smaller picture gets no further checks.
        if (p->width < 50 || p->height < 50) continue;
        // The centre cell is tiled both ways and the edges along their length: keep them even.
        int lo = 255, hi = 0;
        // The centre cell is columns and rows 20 to 39. Its luma may vary by at most 6 and must
        // stay at 140 or more.
        for (int y = 20; y < 40; ++y)
            for (int x = 20; x < 40; ++x) {
                lo = std::min(lo, Luma(*p, x, y));
                hi = std::max(hi, Luma(*p, x, y));
            }
        r.Check(hi - lo <= 6, std::string(name) + ": even centre cell");
        r.Check(lo >= 140, std::string(name) + ": light centre, so tints and black labels read");
        bool edges = true;
        // The edge bands are rows and columns 14-23 and 40-49. Along 20 to 43, each row of a band
        // must match its value at 20, and each column likewise.
        for (int k = 0; k < 10; ++k)
            for (int i = 20; i < 44; ++i) {
                edges = edges && Luma(*p, i, 14 + k) == Luma(*p, 20, 14 + k) &&
                        Luma(*p, i, 40 + k) == Luma(*p, 20, 40 + k) &&
                        Luma(*p, 14 + k, i) == Luma(*p, 14 + k, 20) &&
                        Luma(*p, 40 + k, i) == Luma(*p, 40 + k, 20);
            }
        r.Check(edges, std::string(name) + ": edge cells even along their length");
    }
    if (auto p = Load(root, "GFX/Menuframe.png", r))
        r.Check(p->width == 18 && p->height == 18 && p->channels == 4 && p->A(9, 9) == 0,
                "Menuframe.png: 18 x 18, open inside");
    if (auto p = Load(root, "GFX/Menuback.jpg", r)) {
        long sum = 0;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x) sum += Luma(*p, x, y);
        // Uses the integer mean luma of the whole picture.
        r.Check(sum / (p->width * p->height) >= 150, "Menuback.jpg: light, for black text");
    }
    std::optional<Picture> first;
    for (int d = 0; d < 10; ++d) {
        auto p = Load(root, "GFX/LCD" + std::to_string(d) + ".png", r);
        if (!p) continue;
        // The first digit that loads sets the size every other digit must match.
        if (!first) first = p;
        bool white = true;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x)
                if (p->A(x, y) > 0) white = white && Luma(*p, x, y) >= 250;
        r.Check(p->channels == 4 && p->height == 2 * p->width && p->width == first->width &&
                    p->height == first->height && white,
                "LCD" + std::to_string(d) + ".png: white digit on transparent, 1 : 2");
    }
}

void CheckItems(const std::string& root, Report& r) {
    for (const char* name : {"GFX/rifle.png", "GFX/lancer.png", "GFX/firestaff.png",
                             "GFX/katana.png", "GFX/meleestaff.png"}) {
        auto p = Load(root, name, r);
        if (!p) continue;
        int left = 0, right = 0;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x)
                if (p->A(x, y) > 128) (x < p->width / 2 ? left : right)++;
        bool grip = false;
        // The grip is any pixel with alpha over 128 in the 5 x 5 block round the centre.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                grip = grip || p->A(p->width / 2 + dx, p->height / 2 + dy) > 128;
        r.Check(p->channels == 4 && grip, std::string(name) + ": held at its centre");
        r.Check(right >= left, std::string(name) + ": barrel or blade along +x");
    }
    if (auto p = Load(root, "GFX/particles/smoke.png", r)) {
        bool white = true, soft = false;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x) {
                // Every visible pixel must be exactly white. At least one pixel with alpha from 21
                // to 199 makes the smoke soft.
                if (p->A(x, y) > 0)
                    white = white && p->R(x, y) == 255 && p->G(x, y) == 255 && p->B(x, y) == 255;
                soft = soft || (p->A(x, y) > 20 && p->A(x, y) < 200);
            }
        r.Check(p->channels == 4 && white && soft, "smoke.png: white with soft alpha");
    }
    if (auto p = Load(root, "GFX/particles/blood.png", r))
        r.Check(p->channels == 4 &&
                    p->R(p->width / 2, p->height / 2) > 2 * p->G(p->width / 2, p->height / 2),
                "blood.png: red");
    // Shell and bullet pictures are only required to carry alpha.
    for (const char* name : {"GFX/particles/shell.png", "GFX/particles/bullet.png"})
        if (auto p = Load(root, name, r)) r.Check(p->channels == 4, std::string(name) + ": RGBA");
}

void CheckTileSetPicture(const std::string& root, Report& r) {
    auto p = Load(root, "map/tileset.png", r);
    if (!p) return;
    // For a 512-wide set the height may be any whole number of tile rows up to 512.
    r.Check(p->width == 512 && p->height % TILE_SIZE == 0 && p->height <= 512,
            "tileset.png: 512 wide, whole rows of tiles, at most 512 tall");
    r.Check((p->width / TILE_SIZE) * (p->height / TILE_SIZE) <= 260,
            "tileset.png: at most 260 tiles");
    r.Check(!HasPureBlack(*p), "tileset.png: no opaque pure black (it would be cut away)");
}

void CheckSounds(const std::string& root, Report& r) {
    // Fifteen sounds in all: eight named ones, three bullet hits and four moans.
    std::vector<std::string> names = {"rifle", "lancer", "fireball", "walk1",
                                      "walk2", "blunt1", "blunt2",   "explosion"};
    for (int i = 0; i < 3; ++i) names.push_back("BulletHit" + std::to_string(i));
    for (int i = 0; i < 4; ++i) names.push_back("moan" + std::to_string(i));
    for (const std::string& n : names) {
        std::string rel = "SFX/" + n + ".ogg";
        // rfind at position 0 is a prefix test, so walk1, walk2, blunt1 and blunt2 are checked as
        // quiet.
        bool quiet = n.rfind("walk", 0) == 0 || n.rfind("blunt", 0) == 0;
        CheckSoundFile(root, rel, 3.0f, quiet, r);
    }
}

void CheckFont(const std::string& root, Report& r) {
    FT_Library lib;
    // Check returns its condition. If FreeType fails to start, the font is not examined at all.
    if (!r.Check(FT_Init_FreeType(&lib) == 0, "FreeType starts")) return;
    FT_Face face;
    std::string path = root + "/GFX/Constantia.ttf";
    if (r.Check(FT_New_Face(lib, path.c_str(), 0, &face) == 0, "Constantia.ttf: opens as a font")) {
        r.Check(FT_Get_Char_Index(face, 0xA4) != 0, "Constantia.ttf: has the money sign U+00A4");
        bool ascii = true;
        // Checks codes 33 to 126, the printable ASCII characters without the space.
        for (FT_ULong c = 33; c < 127; ++c) ascii = ascii && FT_Get_Char_Index(face, c) != 0;
        r.Check(ascii, "Constantia.ttf: has every printable ASCII character");
        FT_Done_Face(face);
    }
    // The library is released only after the face opened from it.
    FT_Done_FreeType(lib);
    r.Check(Exists(root + "/GFX/Constantia-LICENSE.txt") &&
                ReadText(root + "/GFX/Constantia-LICENSE.txt").find("Open Font License") !=
                    std::string::npos,
            "the font's licence lies beside it");
}

void CheckSaves(const std::string& root, Report& r) {
    namespace fs = std::filesystem;
    std::string saves = root + "/DATA/saves";
    // An empty saves folder passes. is_regular_file follows links, so a link to a save file
    // passes, while a subfolder fails.
    bool ok = fs::is_directory(saves);
    if (ok)
        for (const auto& e : fs::directory_iterator(saves)) ok = ok && e.is_regular_file();
    r.Check(ok, "DATA/saves exists and holds nothing but save files");
}

} // namespace

void CheckFiles(const std::string& root, Report& r) {
    // Existence is checked here for every start-up file; the checks below load their own files
    // again for content.
    for (const std::string& f : StartupFiles()) r.Check(Exists(root + "/" + f), f + ": exists");
    CheckTileSetPicture(root, r);
    CheckLightPatterns(root, r);
    CheckBackgrounds(root, r);
    CheckTitleArt(root, r);
    CheckWidgets(root, r);
    CheckItems(root, r);
    CheckSounds(root, r);
    CheckFont(root, r);
    CheckSaves(root, r);
}
