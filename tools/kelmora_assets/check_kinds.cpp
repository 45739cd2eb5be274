// Fighter kinds: the INI file as the game's loader reads it, the weapons by catalogue name, the
// statistics within their ranges, and each kind's folder of sprites, icon and names.
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/kelmora_assets/checks.h"
#include "tools/kelmora_assets/kinds.h"
#include "tools/kelmora_assets/skeleton.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A line counts as a header when its trimmed form starts with '['. It must then equal the
// untrimmed line, so it has no surrounding whitespace, and it must end with ']'. Other lines are
// ignored, so text with no headers passes. The whole file gives one report entry.
void CheckHeaders(const std::string& text, Report& r) {
    bool exact = true;
    for (const std::string& line : SplitLines(text)) {
        std::string t = Trim(line);
        // For example, "  [human]" trims to "[human]", which differs from the raw line, so the
        // check fails; "[human] ;note" fails because its last character is not ']'.
        if (!t.empty() && t[0] == '[') exact = exact && t == line && t.back() == ']';
    }
    r.Check(exact, "characters.ini: section headers stand alone on their lines as [name]");
}

// Every range check is inclusive at both ends. Each rule gives one report entry per kind, named
// after the kind.
void CheckStats(const Kind& k, Report& r) {
    std::string n = "kind " + k.name + ": ";
    r.Check(k.size >= 0.8f && k.size <= 1.5f, n + "size within 0.8 and 1.5");
    r.Check(k.speed >= 1.0f && k.speed <= 3.5f, n + "speed within 1 and 3.5");
    r.Check(k.health >= 60 && k.health <= 200, n + "health within 60 and 200");
    r.Check(k.power >= 1 && k.power <= 5, n + "power within 1 and 5");
    r.Check(k.price >= 200 && k.price <= 2000, n + "price within 200 and 2000");
    r.Check(!k.image.empty(), n + "has an image folder");
    // A gap is any empty slot. Once one has been seen, any later non-empty slot clears packed. For
    // {"axe", "", "bow"} the check fails at "bow", but trailing empty slots like {"axe", "", ""}
    // pass.
    bool packed = true, known = true;
    bool gap = false;
    for (const std::string& w : k.weapons) {
        if (w.empty()) {
            gap = true;
            continue;
        }
        packed = packed && !gap;
        bool found = false;
        // The comparison ignores case and scans the whole catalogue without stopping early.
        for (const std::string& c : WeaponCatalogue()) found = found || Lower(c) == Lower(w);
        known = known && found;
    }
    r.Check(packed, n + "weapon slots filled from weapon1 without gaps");
    r.Check(known, n + "every weapon named as in the catalogue");
}

// Transparent pixels next to visible ones carry about the colour of those neighbours (weighed
// by their alpha), so bilinear filtering adds no dark fringe.
bool EdgeColoured(const Picture& p) {
    // The 3x3 window includes the pixel itself, but its zero alpha adds no weight. A weight w
    // under 0.5 means less than half an opaque neighbour, so pixels deep inside transparent areas
    // are skipped. The first pixel whose channel differences add up to more than 90 fails the
    // picture. For example, one opaque neighbour of (200, 100, 50) against a black transparent
    // pixel gives 350.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.A(x, y) != 0) continue;
            double r = 0, g = 0, b = 0, w = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
                    double a = p.A(nx, ny) / 255.0;
                    r += p.R(nx, ny) * a;
                    g += p.G(nx, ny) * a;
                    b += p.B(nx, ny) * a;
                    w += a;
                }
            if (w < 0.5) continue;
            double diff = std::abs(p.R(x, y) - r / w) + std::abs(p.G(x, y) - g / w) +
                          std::abs(p.B(x, y) - b / w);
            if (diff > 90) return false;
        }
    return true;
}

// length is the bone's length in pixels, already scaled by the kind's size. A read failure is
// reported with the exception's message, and no further checks run on that sprite.
void CheckSprite(const std::string& path, float length, Report& r) {
    Picture p;
    try {
        p = ReadPicture(path);
    } catch (const std::exception& e) {
        r.Check(false, e.what());
        return;
    }
    r.Check(p.channels == 4, path + ": RGBA");
    // Failing this does not stop the checks below; visibleNear clips its probes to the image.
    r.Check(p.width >= 2 * length && p.height >= 4, path + ": holds the bone about its centre");
    // The limb runs from the parent joint, length pixels left of the centre, to the centre.
    int cx = p.width / 2, cy = p.height / 2;
    // Looks for any pixel with alpha above 128 in the 5x5 square around (x, y).
    auto visibleNear = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < p.width && y + dy < p.height &&
                    p.A(x + dx, y + dy) > 128)
                    return true;
        return false;
    };
    r.Check(visibleNear(cx, cy) && visibleNear(cx - static_cast<int>(length), cy),
            path + ": limb joins the parent joint to the centre");
    // The centre column counts toward right. The check needs left to be strictly more than twice
    // right, so 300 left against 150 right fails.
    long left = 0, right = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.A(x, y) > 128) (x < cx ? left : right)++;
    r.Check(left > 2 * right, path + ": the limb fills the left half");
    r.Check(EdgeColoured(p), path + ": transparent pixels carry the edge colour");
}

// Limbs use the left-side part's base length. For example, a base length of 20 at size 1.2 gives
// 24 pixels, so that sprite must be at least 48 wide.
void CheckFolder(const std::string& root, const Kind& k, Report& r) {
    std::string dir = root + "/GFX/" + k.image + "/";
    struct File {
        const char* name;
        int part;
    };
    for (File f : {File{"upperarm.png", LEFTUPPERARM}, File{"forearm.png", LEFTFOREARM},
                   File{"upperleg.png", LEFTUPPERLEG}, File{"lowerleg.png", LEFTLOWERLEG},
                   File{"foot.png", LEFTFOOT}, File{"head.png", HEAD}, File{"torso.png", WAIST}})
        CheckSprite(dir + f.name, BodyPartBaseLength[f.part] * k.size, r);
    // Each file has its own try, so a missing icon still lets names.txt be checked.
    try {
        Picture icon = ReadPicture(dir + "icon.png");
        r.Check(icon.width == 60 && icon.height == 60, dir + "icon.png: 60 x 60");
    } catch (const std::exception& e) {
        r.Check(false, e.what());
    }
    try {
        std::vector<std::string> names = SplitLines(ReadText(dir + "names.txt"));
        bool sane = true;
        // A name fails if it is blank after trimming, or if its untrimmed length is over 20
        // characters.
        for (const std::string& n : names) sane = sane && !Trim(n).empty() && n.size() <= 20;
        r.Check(names.size() >= 2 && names.size() <= 50 && sane,
                dir + "names.txt: 2 to 50 names, the last one never drawn");
    } catch (const std::exception& e) {
        r.Check(false, e.what());
    }
}

} // namespace

// Errors from ReadText are not caught here, so they leave CheckKinds. Headers are checked on the
// raw text before ReadKinds parses it.
void CheckKinds(const std::string& root, Report& r) {
    std::string text = ReadText(root + "/DATA/characters.ini");
    CheckHeaders(text, r);
    std::vector<Kind> kinds = ReadKinds(text);
    r.Check(kinds.size() >= 3 && kinds.size() <= 6, "three to six fighter kinds");
    // The kind's name must be exactly "human", with case counted, while its attack type is
    // compared ignoring case.
    auto human =
        std::find_if(kinds.begin(), kinds.end(), [](const Kind& k) { return k.name == "human"; });
    r.Check(human != kinds.end() && Lower(human->attackType) == "punch",
            "a kind named human that punches");
    // Holds the lowercased name of every non-empty weapon slot across all kinds. Each catalogue
    // weapon must appear at least once.
    std::set<std::string> carried;
    for (const Kind& k : kinds) {
        CheckStats(k, r);
        CheckFolder(root, k, r);
        for (const std::string& w : k.weapons)
            if (!w.empty()) carried.insert(Lower(w));
    }
    for (const std::string& w : WeaponCatalogue())
        r.Check(carried.count(Lower(w)) == 1, "some kind carries the " + w);
}
