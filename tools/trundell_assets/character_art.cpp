// The body-part sprites of the druid, the goblin and the troll, all facing right (the game
// mirrors them at start-up). Every part is designed in one figure space, the character's
// centre at (0, 0) and the ground 30 pixels below it, and each part picture is cut around the
// point where the game draws that part: torsoback (0, 0), torsofront (0, -5), head (17, -20),
// the hands and the shoes around their own points. So the parts line up as a figure at rest.
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/trundell_assets/art.h"

#include <vector>

namespace {

// A part picture of the given (even) size centred on the part's point (px, py) in figure space.
struct Part {
    Canvas c;
    float ox, oy;
    Part(int w, int h, float px, float py) : c(w, h), ox(w / 2.0f - px), oy(h / 2.0f - py) {}
    Shape P(std::vector<float> xy) const {
        for (size_t i = 0; i < xy.size(); i += 2) {
            xy[i] += ox;
            xy[i + 1] += oy;
        }
        return Polygon(xy);
    }
    Shape O(float x, float y, float r) const { return Circle(ox + x, oy + y, r); }
    Shape E(float x, float y, float rx, float ry) const { return Ellipse(ox + x, oy + y, rx, ry); }
    Shape L(float x0, float y0, float x1, float y1, float r) const {
        return Capsule(ox + x0, oy + y0, ox + x1, oy + y1, r);
    }
    Shape T(float x0, float y0, float x1, float y1, float r0, float r1) const {
        return TaperedCapsule(ox + x0, oy + y0, ox + x1, oy + y1, r0, r1);
    }
    Box B(float x0, float y0, float x1, float y1) const {
        return {ox + x0, oy + y0, ox + x1, oy + y1};
    }
};

const Rgba kInk = Hex(0x1c140e);

void Save(const std::string& dir, const char* name, const Part& p) {
    WritePng(dir + "/" + name, p.c);
}

// ---- Druid: a hunched old man in a green hooded robe with a long white beard ----

const Rgba kRobe = Hex(0x3f6b3a), kRobeDark = Hex(0x2a4a2a), kHood = Hex(0x6a5a44);
const Rgba kSkin = Hex(0xe2b48e), kBeard = Hex(0xecebe2), kRope = Hex(0xc89a4a);

Part DruidTorsoBack() {
    Part p(48, 60, 0, 0);
    Lined(p.c, Grow(p.P({-6, -24, 8, -23, 13, 25, -21, 26, -15, 2}), 2),
          Lit(kRobeDark, p.B(-22, -26, 14, 26), 0.3f, 11), kInk);
    return p;
}

Part DruidTorsoFront() {
    Part p(44, 52, 0, -5);
    Lined(p.c, Grow(p.P({-8, -22, 9, -27, 15, -10, 14, 16, -10, 17, -12, -4}), 2),
          Lit(kRobe, p.B(-12, -28, 16, 18), 0.35f, 12), kInk);
    p.c.Fill(p.P({-11, 0, 15, -2, 15, 2, -11, 4}), kRope); // rope belt
    p.c.Fill(p.O(12, 4, 1.6f), kRope);
    p.c.Fill(p.L(12, 4, 13, 12, 0.9f), kRope);                  // knot and end
    Lined(p.c, p.E(-4, 8, 3.5f, 4), Hex(0x7a5a36), kInk, 1.0f); // pouch
    p.c.Fill(p.L(2, -24, 4, 14, 0.6f), Shade(kRobe, 0.7f));     // fold
    return p;
}

// The druid's head: hood, face, beard. mood 0 calm, 1 shouting, 2 angry (eyes aglow).
Part DruidHead(int mood) {
    Part p(40, 40, 17, -20);
    Lined(p.c, Grow(p.P({3, -36, 14, -33, 25, -29, 27, -14, 10, -8, 6, -24}), 2),
          Lit(kHood, p.B(2, -36, 28, -8), 0.35f, 13), kInk); // hood, peak pointing back
    Lined(p.c, p.E(21, -20, 6.5f, 7.5f), Lit(kSkin, p.B(14, -28, 28, -12)), kInk, 1.0f);
    Lined(p.c, Grow(p.P({15, -17, 28, -17, 26, -9, 21, -1, 17, -6}), 1),
          Lit(kBeard, p.B(15, -17, 28, -1), 0.2f, 14), kInk, 1.0f); // beard
    p.c.Fill(p.E(27.5f, -19, 2.2f, 2.6f), Shade(kSkin, 0.9f));      // nose
    if (mood == 1) {
        Lined(p.c, p.E(23, -12, 3, 3.8f), Hex(0x4a1a14), kInk, 1.0f); // open mouth
        p.c.Fill(p.E(23.5f, -22.5f, 2.0f, 2.2f), Hex(0xffffff));
        p.c.Fill(p.O(24, -22.5f, 1.0f), kInk);
        p.c.Fill(p.L(20, -26.5f, 26, -26, 1.0f), kBeard); // raised brow
    } else if (mood == 2) {
        p.c.Glow(p.ox + 23.5f, p.oy - 22, 5, Hex(0x80c0ff), 1.0f);
        p.c.Fill(p.E(23.5f, -22, 1.8f, 1.3f), Hex(0xe0f4ff));
        p.c.Fill(p.L(19.5f, -26.5f, 26, -23.5f, 1.1f), kBeard); // brow down to the nose
        p.c.Fill(p.L(20, -13, 25, -13.5f, 0.7f), kInk);         // set mouth
    } else {
        p.c.Fill(p.O(23.5f, -22, 1.1f), kInk);
        p.c.Fill(p.L(20, -25, 26, -25, 1.0f), kBeard);
        p.c.Fill(p.L(21, -13, 25, -12.5f, 0.5f), Shade(kSkin, 0.6f));
    }
    return p;
}

Part DruidHand(bool back) {
    Part p(16, 16, 0, 0);
    Rgba skin = back ? Shade(kSkin, 0.8f) : kSkin;
    Lined(p.c, p.L(-6, 0, -2, 0, 3.6f), back ? kRobeDark : kRobe, kInk, 1.0f); // cuff
    Lined(p.c, p.O(1.5f, 0, 4), Lit(skin, p.B(-3, -4, 6, 4)), kInk, 1.0f);
    p.c.Fill(p.L(3, -2.5f, 5.5f, -2, 1.0f), Shade(skin, 1.1f)); // thumb
    return p;
}

Part Shoe(Rgba leather, float length, float height) {
    Part p(static_cast<int>(length) + 8 + static_cast<int>(length) % 2, 16, 0, 0);
    float back = -length * 0.45f, front = length * 0.55f;
    Lined(p.c,
          Grow(p.P({back, 7 - height, back + length * 0.45f, 7 - height, front, 3, front, 6, back,
                    6}),
               1),
          Lit(leather, p.B(back, 7 - height, front, 7), 0.3f, 15), kInk, 1.0f);
    p.c.Fill(p.P({back - 0.5f, 5.5f, front + 0.5f, 5.5f, front + 0.5f, 7.5f, back - 0.5f, 7.5f}),
             Shade(leather, 0.55f)); // sole
    return p;
}

// ---- Goblin: small, green, big ears and nose, in a patched leather tunic ----

const Rgba kGreen = Hex(0x79a23c), kLeather = Hex(0x7a5230), kLeatherDark = Hex(0x553820);

Part GoblinTorsoBack() {
    Part p(40, 48, 0, 0);
    Lined(p.c, Grow(p.P({-12, -16, 4, -20, 10, 12, -2, 17, -13, 14}), 2),
          Lit(kLeatherDark, p.B(-14, -20, 10, 17), 0.3f, 21), kInk);
    p.c.Fill(p.P({-10, 12, -6, 19, -3, 12, 1, 19, 4, 12}), kLeatherDark); // ragged hem
    return p;
}

Part GoblinTorsoFront() {
    Part p(36, 44, 0, -5);
    Lined(p.c, Grow(p.P({-7, -20, 9, -22, 13, -2, 10, 12, -9, 13, -10, -6}), 2),
          Lit(kLeather, p.B(-10, -22, 13, 13), 0.35f, 22), kInk);
    p.c.Fill(p.P({-10, 3, 12, 1, 12, 4, -10, 6}), Hex(0x3a2616)); // belt
    Lined(p.c, p.E(4, 4, 2, 2), Hex(0xb8a060), kInk, 0.8f);       // buckle
    p.c.Fill(p.E(-3, -11, 3.5f, 3), Shade(kLeather, 1.25f));      // patch
    p.c.Fill(p.L(-5.5f, -13, -0.5f, -9, 0.4f), kInk);
    return p;
}

Part GoblinHead() {
    Part p(48, 40, 17, -20);
    Lined(p.c, Grow(p.P({10, -22, -5, -36, 14, -27}), 1), Lit(kGreen, p.B(-5, -36, 14, -22)), kInk,
          1.2f); // ear, pointing back
    p.c.Fill(p.P({7, -24, 0, -31, 9, -26}), Hex(0xc07a6a));
    Lined(p.c, p.E(18, -19, 10, 10), Lit(kGreen, p.B(8, -29, 28, -9), 0.35f, 23), kInk, 1.2f);
    Lined(p.c, Grow(p.P({25, -23, 36, -15, 25, -15}), 0.8f),
          Lit(Shade(kGreen, 1.08f), p.B(25, -23, 36, -15)), kInk, 1.0f); // long nose
    Lined(p.c, p.E(22, -23, 3.2f, 2.8f), Hex(0xffe040), kInk, 0.9f);     // yellow eye
    p.c.Fill(p.O(23, -23, 1.2f), kInk);
    p.c.Fill(p.L(18, -27.5f, 25, -26, 0.9f), Shade(kGreen, 0.5f));                   // brow
    Lined(p.c, p.P({18, -13, 28, -12, 26, -9, 19, -10}), Hex(0x3a1410), kInk, 0.8f); // grin
    for (float x : {20.0f, 23.0f, 26.0f})
        p.c.Fill(p.P({x, -12.6f, x + 1.6f, -12.4f, x + 0.8f, -10.6f}), Hex(0xf0ead0));
    return p;
}

Part GoblinHand(bool back) {
    Part p(14, 14, 0, 0);
    Rgba skin = back ? Shade(kGreen, 0.8f) : kGreen;
    for (float dy : {-2.5f, 0.0f, 2.5f})
        p.c.Fill(p.L(2, dy, 5.2f, dy * 1.2f, 0.9f), Hex(0xe8e0c0)); // claws
    Lined(p.c, p.O(0.5f, 0, 3.8f), Lit(skin, p.B(-3, -4, 4, 4)), kInk, 1.0f);
    return p;
}

// ---- Troll: big, grey-blue, hunched, tusked, in a fur loincloth ----

const Rgba kTrollSkin = Hex(0x7f9098), kFur = Hex(0x6e5634);

Part TrollTorsoBack() {
    Part p(56, 64, 0, 0);
    Lined(p.c, p.E(-3, -5, 21, 24), Lit(Shade(kTrollSkin, 0.85f), p.B(-24, -29, 18, 19), 0.35f, 31),
          kInk, 1.5f); // hunched back
    Lined(p.c, Grow(p.P({-20, 8, 14, 8, 16, 24, -22, 25}), 1),
          Lit(kFur, p.B(-22, 8, 16, 25), 0.3f, 32), kInk, 1.2f); // fur skirt
    for (float x = -19; x < 14; x += 5) p.c.Fill(p.L(x, 20, x + 1.5f, 27, 1.0f), Shade(kFur, 0.8f));
    return p;
}

Part TrollTorsoFront() {
    Part p(48, 52, 0, -5);
    Lined(p.c, p.E(4, -6, 16, 19), Lit(kTrollSkin, p.B(-12, -25, 20, 13), 0.35f, 33), kInk, 1.5f);
    p.c.Fill(p.E(7, -1, 9, 11), Shade(kTrollSkin, 1.15f)); // belly
    p.c.Fill(p.L(-4, -18, 8, -17, 0.8f), Shade(kTrollSkin, 0.75f));
    Lined(p.c, Grow(p.P({-12, 7, 20, 5, 20, 15, -12, 17}), 0.5f),
          Lit(kFur, p.B(-12, 5, 20, 17), 0.3f, 34), kInk, 1.2f); // belt of fur
    Lined(p.c, p.O(15, 10, 2.2f), Hex(0xd8d0b8), kInk, 0.8f);    // bone clasp
    return p;
}

Part TrollHead() {
    Part p(44, 44, 17, -20);
    Lined(p.c, p.E(9, -20, 3.5f, 4.5f), Shade(kTrollSkin, 0.85f), kInk, 1.0f); // ear
    Lined(p.c, p.E(18, -21, 12, 11), Lit(kTrollSkin, p.B(6, -32, 30, -10), 0.35f, 35), kInk, 1.5f);
    Lined(p.c, p.E(22, -12, 10, 6.5f), Lit(Shade(kTrollSkin, 0.92f), p.B(12, -18, 32, -6)), kInk,
          1.2f);                                                    // jaw
    p.c.Fill(p.L(14, -26, 29, -25, 2.6f), Shade(kTrollSkin, 0.7f)); // brow ridge
    Lined(p.c, p.E(30, -19, 4, 3.4f), Lit(Shade(kTrollSkin, 1.05f), p.B(26, -22, 34, -16)), kInk,
          1.0f); // nose
    p.c.Fill(p.E(24, -22, 1.8f, 1.4f), Hex(0xffb020));
    p.c.Fill(p.O(24.4f, -22, 0.8f), kInk);
    p.c.Fill(p.L(19, -9.5f, 30, -9.5f, 0.7f), kInk); // mouth
    for (float x : {21.0f, 28.0f})
        Lined(p.c, p.P({x - 1.5f, -9, x + 1.5f, -9, x + 0.5f, -16}), Hex(0xf2ecd8), kInk,
              0.8f); // tusks
    return p;
}

Part TrollHand(bool back) {
    Part p(18, 18, 0, 0);
    Rgba skin = back ? Shade(kTrollSkin, 0.8f) : kTrollSkin;
    Lined(p.c, p.O(0, 0, 6), Lit(skin, p.B(-6, -6, 6, 6), 0.35f, 36), kInk, 1.2f);
    for (float dy : {-3.0f, 0.0f, 3.0f}) p.c.Fill(p.O(4, dy, 1.2f), Shade(skin, 0.7f)); // knuckles
    return p;
}

} // namespace

void MakeCharacters(const std::string& root) {
    std::string druid = root + "/GFX/druid", goblin = root + "/GFX/goblin",
                troll = root + "/GFX/troll";
    for (const std::string& d : {druid, goblin, troll}) MakeDirs(d);
    Save(druid, "torsoback.png", DruidTorsoBack());
    Save(druid, "torsofront.png", DruidTorsoFront());
    Save(druid, "head.png", DruidHead(0));
    Save(druid, "headshout.png", DruidHead(1));
    Save(druid, "headangry.png", DruidHead(2));
    Save(druid, "righthand.png", DruidHand(true));
    Save(druid, "lefthand.png", DruidHand(false));
    Save(druid, "shoe.png", Shoe(Hex(0x5e3e24), 18, 9));
    Save(goblin, "torsoback.png", GoblinTorsoBack());
    Save(goblin, "torsofront.png", GoblinTorsoFront());
    Save(goblin, "head.png", GoblinHead());
    Save(goblin, "righthand.png", GoblinHand(true));
    Save(goblin, "lefthand.png", GoblinHand(false));
    Save(goblin, "shoe.png", Shoe(Hex(0x4a3a2a), 16, 7));
    Save(troll, "torsoback.png", TrollTorsoBack());
    Save(troll, "torsofront.png", TrollTorsoFront());
    Save(troll, "head.png", TrollHead());
    Save(troll, "righthand.png", TrollHand(true));
    Save(troll, "lefthand.png", TrollHand(false));
    Save(troll, "shoe.png", Shoe(Shade(kTrollSkin, 0.75f), 24, 9));
}
