// Every picture and sound the start-up loads exists under its exact name, decodes, and has the
// size and content the drawing code expects.
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/file_checks.h"
#include "tools/trundell_assets/checks.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// How the game uses a picture.
enum Use {
    kCentred = 1, // drawn with its handle at the centre: even sides, or it blurs
    kGrabbed = 2, // drawn into a map image where pure black turns transparent
    kPlain = 0,
};

// The use field holds Use bits; CheckImages tests only the kCentred bit, which is what makes it
// demand even sides.
struct ImageRule {
    std::string name;
    int use;
};

// The fixed list has 22 entries, the loop adds 3 characters × 6 parts = 18 and the two extra druid
// heads make 2 more, giving the 42 that CheckImages counts.
std::vector<ImageRule> Images() {
    std::vector<ImageRule> list = {{"GFX/stand.png", kCentred},
                                   {"GFX/boulder.png", kCentred},
                                   {"GFX/boulderBRKN.png", kCentred},
                                   {"GFX/blood.png", kCentred},
                                   {"GFX/fireball.png", kCentred},
                                   {"GFX/arrow.png", kCentred},
                                   {"GFX/smoke.png", kCentred},
                                   {"GFX/magicboulder.png", kCentred},
                                   {"GFX/upbutton.png", kPlain},
                                   {"GFX/downbutton.png", kPlain},
                                   {"GFX/glowbutton.png", kPlain},
                                   {"GFX/cursor.png", kPlain},
                                   {"GFX/pergamenttexture.png", kPlain},
                                   {"GFX/menuimg.png", kPlain},
                                   {"GFX/cloud0.png", kPlain},
                                   {"GFX/sword.png", kCentred},
                                   {"GFX/bow.png", kCentred},
                                   {"GFX/wall1.png", kGrabbed},
                                   {"GFX/YesSymbol.png", kCentred},
                                   {"GFX/MenuBoulder.jpg", kCentred},
                                   {"GFX/groundtexture.png", kGrabbed},
                                   {"GFX/grasstexture.png", kGrabbed}};
    // Every character gets the same six part names that MakeCharacters writes; only the druid has
    // the shouting and angry heads.
    for (const char* kind : {"druid", "goblin", "troll"})
        for (const char* part :
             {"righthand", "torsoback", "shoe", "torsofront", "head", "lefthand"})
            list.push_back({std::string("GFX/") + kind + "/" + part + ".png", kCentred});
    list.push_back({"GFX/druid/headshout.png", kCentred});
    list.push_back({"GFX/druid/headangry.png", kCentred});
    return list;
}

// Both corners are inclusive; an empty range (x1 < x0 or y1 < y0) passes.
bool Opaque(const Picture& p, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (p.A(x, y) < 255) return false;
    return true;
}

// Inclusive on both corners like Opaque, but every alpha must be exactly 0 rather than 255.
bool Clear(const Picture& p, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (p.A(x, y) != 0) return false;
    return true;
}

// Compares all four bytes of two pixels in the row-major buffer, at offset (y * width + x) * 4 for
// each pixel.
bool SamePixel(const Picture& p, int x0, int y0, int x1, int y1) {
    for (int k = 0; k < 4; ++k)
        if (p.rgba[(y0 * p.width + x0) * 4 + k] != p.rgba[(y1 * p.width + x1) * 4 + k])
            return false;
    return true;
}

// Every column of the rectangle equals its first column (or every row its first row): a piece
// the game tiles along that direction shows no seam or stray ornament.
bool UniformAlong(const Picture& p, int x, int y, int w, int h, bool horizontal) {
    // Takes w × h pixel comparisons; the first column (or row) is compared with itself and always
    // passes.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!(horizontal ? SamePixel(p, x + i, y + j, x, y + j)
                             : SamePixel(p, x + i, y + j, x + i, y)))
                return false;
    return true;
}

// Only records the result; CheckWall returns on a wrong size before it samples fixed coordinates,
// while the other checks go on.
void CheckSize(const Picture& p, const std::string& name, int w, int h, Report& r) {
    r.Check(p.width == w && p.height == h,
            name + ": " + std::to_string(w) + " x " + std::to_string(h));
}

// The map is non-const because operator[] is used for lookup; CheckImages calls this only after
// every picture has loaded, so each name is already present.
void CheckBoulders(std::map<std::string, Picture>& pics, Report& r) {
    const Picture& b = pics["GFX/boulder.png"];
    CheckSize(b, "boulder.png", 180, 180, r);
    // Drawn at radius / 90: the stone fills the whole circle of diameter 180 and no more.
    r.Check(b.A(90, 90) == 255 && b.A(90, 3) > 128 && b.A(3, 90) > 128 && b.A(176, 90) > 128 &&
                b.A(90, 176) > 128,
            "boulder.png: fills its 180-pixel circle");
    // The point (10, 10) is about 113 pixels from the centre, well outside the circle, so any
    // square stone fails here.
    r.Check(b.A(10, 10) == 0 && b.A(170, 170) == 0, "boulder.png: round (corners clear)");
    const Picture& k = pics["GFX/boulderBRKN.png"];
    CheckSize(k, "boulderBRKN.png", 180, 180, r);
    int cracks = 0;
    // Counts pixels whose alpha byte (the fourth of each four) is above 128.
    for (size_t i = 3; i < k.rgba.size(); i += 4) cracks += k.rgba[i] > 128;
    // Between 300 and 5400 visible pixels, 5400 being one sixth of the 32400 in the picture.
    r.Check(cracks > 300 && cracks < 180 * 180 / 6, "boulderBRKN.png: thin cracks only");
    const Picture& m = pics["GFX/magicboulder.png"];
    CheckSize(m, "magicboulder.png", 120, 120, r);
    // The point (60, 6) is 54 above the centre, inside a stone of radius 60.
    r.Check(m.A(60, 60) == 255 && m.A(60, 6) == 255, "magicboulder.png: a stone 120 across");
}

void CheckParticles(std::map<std::string, Picture>& pics, Report& r) {
    const Picture& f = pics["GFX/fireball.png"];
    r.Check(f.width >= 180 && f.width <= 220 && f.height >= 180 && f.height <= 220,
            "fireball.png: about 200 across (drawn at 0.2)");
    // Pointing +x: the bright core lies right of the centre.
    double sum = 0, mass = 0;
    // Averages the x of every fully opaque pixel brighter than 230; for a width of 200 that
    // average must exceed 105.
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.A(x, y) == 255 && Luma(f, x, y) > 230) {
                sum += x;
                mass += 1;
            }
    r.Check(mass > 0 && sum / mass > f.width / 2.0 + 5, "fireball.png: core ahead along +x");
    const Picture& s = pics["GFX/smoke.png"];
    bool white = true;
    int maxA = 0;
    // Only pixels with some alpha must be near white, so fully transparent pixels may hold any
    // colour.
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            if (s.A(x, y) > 0)
                white = white && s.R(x, y) >= 250 && s.G(x, y) >= 250 && s.B(x, y) >= 250;
            maxA = std::max(maxA, int(s.A(x, y)));
        }
    r.Check(white, "smoke.png: white, so tints colour it");
    // Samples the centre, a corner and the middle of the top edge to show alpha falling from above
    // 60 to below 10 and then to 0.
    r.Check(s.A(s.width / 2, s.height / 2) > 60 && s.A(0, 0) == 0 && s.A(s.width / 2, 0) < 10,
            "smoke.png: soft alpha fading to nothing at the edge");
    const Picture& b = pics["GFX/blood.png"];
    // Only the centre pixel is sampled.
    r.Check(b.R(b.width / 2, b.height / 2) > 100 && b.G(b.width / 2, b.height / 2) < 40,
            "blood.png: red");
    const Picture& a = pics["GFX/arrow.png"];
    r.Check(a.width > 2 * a.height, "arrow.png: long along +x");
}

void CheckWall(const Picture& p, Report& r) {
    CheckSize(p, "wall1.png", 290, 600, r);
    // Returning here keeps the slab checks below from reading outside a smaller picture.
    if (p.width != 290 || p.height != 600) return;
    // The collision lines: the upper slab from row 0 to 30, the lower from 190 to 415, each
    // the full width (the side lines lean by 2 pixels).
    r.Check(Opaque(p, 3, 3, 286, 27), "wall1.png: upper slab solid in rows 3-27");
    // The rows keep a 3-pixel margin inside each slab (0-30 and 190-415), and columns 3 to 286
    // leave room for the side lines that lean by 2 pixels.
    r.Check(Opaque(p, 3, 193, 286, 412), "wall1.png: lower slab solid in rows 193-412");
    // Columns 60 to 230 stay clear of the leaning edges; rows 36-185 lie between the slabs and
    // rows 420-599 below the lower one.
    r.Check(Clear(p, 60, 36, 230, 185) && Clear(p, 60, 420, 230, 599),
            "wall1.png: open between and below the slabs, where nothing collides");
}

void CheckTextures(std::map<std::string, Picture>& pics, Report& r) {
    const Picture& g = pics["GFX/groundtexture.png"];
    r.Check(g.width >= 500 && g.height >= 500, "groundtexture.png: covers a 500 x 500 map image");
    r.Check(Opaque(g, 0, 0, g.width - 1, g.height - 1), "groundtexture.png: opaque");
    r.Check(Seamless(g), "groundtexture.png: seamless, so neighbouring map images join");
    const Picture& s = pics["GFX/grasstexture.png"];
    // Accepts heights from 11 to 40 pixels.
    r.Check(s.height > 10 && s.height <= 40, "grasstexture.png: a strip from 10 above the line");
    int turf = 0;
    // Counts the fully opaque pixels of row 12; more than nine tenths must pass, so a 100-pixel
    // strip needs at least 91.
    for (int x = 0; x < s.width; ++x) turf += s.A(x, 12) == 255;
    r.Check(turf > s.width * 9 / 10, "grasstexture.png: solid turf at the line");
    // These are the three kGrabbed pictures, where any pure black pixel would turn transparent
    // once grabbed.
    for (const char* name : {"GFX/groundtexture.png", "GFX/grasstexture.png", "GFX/wall1.png"})
        r.Check(!HasPureBlack(pics[name]), std::string(name) + ": no pure black (it is grabbed)");
}

void CheckMenuArt(std::map<std::string, Picture>& pics, Report& r) {
    for (const char* name : {"GFX/upbutton.png", "GFX/downbutton.png", "GFX/glowbutton.png"}) {
        const Picture& p = pics[name];
        // Check returns its condition, so a button too small for the pixel checks below, which
        // read up to column and row 49, is skipped rather than read past its edge.
        if (!r.Check(p.width >= 51 && p.height >= 51, std::string(name) + ": holds the skin cells"))
            continue;
        r.Check(Opaque(p, 0, 0, p.width - 1, p.height - 1), std::string(name) + ": opaque");
        long sum = 0;
        // Sums luma over the 36 × 36 block from 14 to 49; integer division by 1296 then gives the
        // mean, which must be at least 180.
        for (int y = 14; y < 50; ++y)
            for (int x = 14; x < 50; ++x) sum += Luma(p, x, y);
        r.Check(sum / (36 * 36) >= 180,
                std::string(name) + ": light (it multiplies the parchment)");
        // The four strips are the top (rows 14-23), bottom (rows 40-49), left (columns 14-23) and
        // right (columns 40-49) edges; the centre square 20-39 is tested in both directions, so it
        // must be one flat colour.
        r.Check(UniformAlong(p, 20, 14, 24, 10, true) && UniformAlong(p, 20, 40, 24, 10, true) &&
                    UniformAlong(p, 14, 20, 10, 24, false) &&
                    UniformAlong(p, 40, 20, 10, 24, false) &&
                    UniformAlong(p, 20, 20, 20, 20, true) && UniformAlong(p, 20, 20, 20, 20, false),
                std::string(name) + ": edges and centre tile without seams");
    }
    const Picture& f = pics["GFX/menuimg.png"];
    // The furthest reads below are column 308 and row 198, which this size test covers.
    if (r.Check(f.width >= 310 && f.height >= 200, "menuimg.png: holds every frame piece")) {
        r.Check(UniformAlong(f, 122, 0, 62, 52, true) && UniformAlong(f, 122, 146, 62, 53, true),
                "menuimg.png: top and bottom edges tile");
        r.Check(UniformAlong(f, 0, 94, 45, 52, false) && UniformAlong(f, 264, 98, 45, 47, false),
                "menuimg.png: left and right edges tile");
        // The inner rectangle must have zero alpha throughout, so the frame adds nothing inside
        // it.
        r.Check(Clear(f, 60, 66, 249, 131), "menuimg.png: see-through inside the frame");
    }
    const Picture& c = pics["GFX/cursor.png"];
    CheckSize(c, "cursor.png", 32, 32, r); // drawn at the pointer less 16
    r.Check(c.A(16, 16) > 0, "cursor.png: marks the pointer at its centre");
    const Picture& t = pics["GFX/YesSymbol.png"];
    int dark = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) dark += t.A(x, y) == 255 && Luma(t, x, y) < 110;
    r.Check(dark > 20, "YesSymbol.png: a dark tick that shows on the cream box");
    const Picture& b = pics["GFX/MenuBoulder.jpg"];
    // The corners are allowed luma up to 8 rather than exactly 0, since JPEG does not keep pure
    // black exactly; the centre must be brighter than 60.
    r.Check(b.jpeg && Luma(b, 2, 2) < 8 && Luma(b, b.width - 3, b.height - 3) < 8 &&
                Luma(b, b.width / 2, b.height / 2) > 60,
            "MenuBoulder.jpg: a boulder on pure black");
}

// Covers the 18 shared part names; the druid's extra heads are checked only for RGBA and even
// sides in CheckImages.
void CheckCharacters(std::map<std::string, Picture>& pics, Report& r) {
    for (const char* kind : {"druid", "goblin", "troll"})
        for (const char* part :
             {"righthand", "torsoback", "shoe", "torsofront", "head", "lefthand"}) {
            std::string name = std::string("GFX/") + kind + "/" + part + ".png";
            const Picture& p = pics[name];
            int visible = 0;
            // A part passes with more than 40 pixels whose alpha is above 128.
            for (size_t i = 3; i < p.rgba.size(); i += 4) visible += p.rgba[i] > 128;
            r.Check(p.width <= 64 && p.height <= 72 && visible > 40,
                    name + ": a body part at the drawn scale (at most 64 x 72)");
            // Only the top-left and bottom-right corners are sampled.
            r.Check(p.A(0, 0) == 0 && p.A(p.width - 1, p.height - 1) == 0,
                    name + ": clear corners (it turns and mirrors)");
        }
    const Picture& sword = pics["GFX/sword.png"];
    r.Check(sword.width > 4 * sword.height, "sword.png: a blade along +x");
}

} // namespace

// Loads every listed picture, checks its format and sides, then runs the content checks only when
// all of them loaded, because those look up pictures by name and read fixed pixels.
void CheckImages(const std::string& root, Report& r) {
    std::map<std::string, Picture> pics;
    bool all = true;
    for (const ImageRule& rule : Images()) {
        auto p = Load(root, rule.name, r);
        if (!p) {
            all = false;
            continue;
        }
        // The length test guards the suffix check; JPEG entries are not required to have four
        // channels.
        if (rule.name.size() > 4 && rule.name.ends_with(".png"))
            r.Check(p->channels == 4, rule.name + ": RGBA");
        // Even sides keep a centred handle on a whole pixel, as the kCentred comment says.
        if (rule.use & kCentred)
            r.Check(p->width % 2 == 0 && p->height % 2 == 0,
                    rule.name + ": even sides (drawn centred)");
        // Stored even when the format checks above failed, so the content checks still run on it.
        pics[rule.name] = std::move(*p);
    }
    // Keeps the rule list in step with the count worked out in Images.
    r.Check(Images().size() == 42, "42 pictures");
    if (!all) return;
    CheckBoulders(pics, r);
    CheckParticles(pics, r);
    CheckWall(pics["GFX/wall1.png"], r);
    CheckTextures(pics, r);
    CheckMenuArt(pics, r);
    CheckCharacters(pics, r);
}

void CheckSounds(const std::string& root, Report& r) {
    const char* names[] = {"walk1",   "breakrock", "explosion", "fireball", "thud",
                           "hitrock", "blunthit",  "sword1",    "sword2",   "swoosh",
                           "ding",    "death1",    "death2",    "death3"};
    // Each of the 14 names is checked as an .ogg under SFX/, passing 3.0f on to CheckSoundFile
    // along with a flag that is true only for walk1.
    for (const char* n : names) {
        std::string rel = std::string("SFX/") + n + ".ogg";
        auto s = CheckSoundFile(root, rel, 3.0f, std::string(n) == "walk1", r);
        if (s && std::string(n) == "swoosh") {
            // Length is samples.size() divided by rate; 48000 entries at a rate of 44100 give
            // about 1.09 seconds, which passes.
            float seconds = static_cast<float>(s->samples.size()) / s->rate;
            r.Check(seconds >= 0.8f && seconds <= 1.3f,
                    "swoosh.ogg: about a second (it restarts whenever it ends)");
        }
    }
}
