// Fighter kinds' limb sprites and icons. Every sprite is centred on its child joint with the
// bone running from the parent joint (left) to the centre, so the limb fills the left half; the
// game lays it along the bone at scale 1, so sizes follow the kind's size.
#include "tools/asset_kit/canvas.h"
#include "tools/asset_kit/files.h"
#include "tools/asset_kit/image_files.h"
#include "tools/kelmora_assets/art.h"
#include "tools/kelmora_assets/kinds.h"
#include "tools/kelmora_assets/palette.h"
#include "tools/kelmora_assets/skeleton.h"

#include <cmath>

namespace {

enum class HeadStyle { Helmet, Cyclops, Hood, Mask };

struct Look {
    Rgba suit, armour, accent, hand;
    HeadStyle head;
    float bulk; // limb thickness factor
    bool robe;  // wide sleeves and a long coat
};

Look LookOf(const std::string& image) {
    if (image == "cyborg")
        return {Hex(0x555b66),      Hex(0xd9802e), Hex(0xff4a3a), Hex(0x8a919c),
                HeadStyle::Cyclops, 1.2f,          false};
    if (image == "mystic")
        return {Hex(0x4b2f70),   Hex(0xc9a43a), Hex(0xc08cff), Hex(0xd9b99a),
                HeadStyle::Hood, 0.9f,          true};
    if (image == "stalker")
        return {Hex(0x1d2b30),   Hex(0x35575e), Hex(0x48ff86), Hex(0x2a3a3e),
                HeadStyle::Mask, 0.85f,         false};
    return {Hex(0x34465e),     Hex(0xa3b1bf), Hex(0x45e6ff), Hex(0x3a3f48),
            HeadStyle::Helmet, 1.0f,          false};
}

const Rgba kLine = Hex(0x0b0e13);

// A bone in canvas coordinates: u runs from the parent joint along the bone, v across it toward
// the limb's front (the side a figure facing right shows forward for limbs hanging down).
struct Bone {
    float px, py, dx, dy, fx, fy, length;
    Bone(float ax, float ay, float bx, float by, bool faceOnRight = false) {
        length = std::hypot(bx - ax, by - ay);
        px = ax;
        py = ay;
        dx = (bx - ax) / length;
        dy = (by - ay) / length;
        fx = faceOnRight ? -dy : dy;
        fy = faceOnRight ? dx : -dx;
    }
    float X(float u, float v) const { return px + dx * u + fx * v; }
    float Y(float u, float v) const { return py + dy * u + fy * v; }
    float V(float x, float y) const { return (x - px) * fx + (y - py) * fy; }
    Shape Segment(float u0, float u1, float r0, float r1) const {
        return TaperedCapsule(X(u0, 0), Y(u0, 0), X(u1, 0), Y(u1, 0), r0, r1);
    }
    Shape Quad(float u0, float v0a, float v0b, float u1, float v1a, float v1b) const {
        return Polygon({X(u0, v0a), Y(u0, v0a), X(u1, v1a), Y(u1, v1a), X(u1, v1b), Y(u1, v1b),
                        X(u0, v0b), Y(u0, v0b)});
    }
};

// Fills with a one-pixel dark line round the shape and a light toward the front edge.
void Part(Canvas& c, const Bone& b, const Shape& s, Rgba col, float radius) {
    c.Fill(Grow(s, 1.0f), kLine);
    c.Fill(s, [&](float x, float y) {
        float v = radius > 0 ? b.V(x, y) / radius : 0;
        return Shade(col, 1.0f + 0.22f * std::clamp(v, -1.0f, 1.0f));
    });
}

void UpperArm(Canvas& c, const Bone& b, float s, const Look& k) {
    float r = 2.6f * s * k.bulk;
    Part(c, b, b.Segment(0, b.length, r, r * 0.85f), k.suit, r);
    if (k.robe) {
        Part(c, b, b.Segment(b.length * 0.2f, b.length, r * 1.1f, r * 1.3f), k.suit, r);
        return;
    }
    Part(c, b, b.Segment(0, b.length * 0.35f, r * 1.25f, r * 1.1f), k.armour, r * 1.2f);
}

void Forearm(Canvas& c, const Bone& b, float s, const Look& k) {
    float r = 2.2f * s * k.bulk;
    if (k.robe) {
        Part(c, b, b.Segment(0, b.length * 0.8f, r, r * 1.9f), k.suit, r * 1.5f);
        c.Fill(b.Segment(b.length * 0.7f, b.length * 0.78f, r * 1.6f, r * 1.7f), k.armour);
    } else {
        Part(c, b, b.Segment(0, b.length, r, r * 0.9f), k.suit, r);
        Part(c, b, b.Segment(b.length * 0.25f, b.length * 0.75f, r * 1.2f, r * 1.15f), k.armour,
             r * 1.2f);
    }
    float hr = 2.3f * s * std::sqrt(k.bulk);
    c.Fill(Grow(Circle(b.X(b.length, 0), b.Y(b.length, 0), hr), 1.0f), kLine);
    c.Fill(Circle(b.X(b.length, 0), b.Y(b.length, 0), hr), k.hand);
}

void UpperLeg(Canvas& c, const Bone& b, float s, const Look& k) {
    float r = 3.2f * s * k.bulk;
    Part(c, b, b.Segment(0, b.length, r, r * 0.82f), k.suit, r);
    if (!k.robe)
        Part(c, b, b.Quad(b.length * 0.15f, -r * 0.2f, r * 1.05f, b.length * 0.7f, 0, r * 0.9f),
             k.armour, r);
}

void LowerLeg(Canvas& c, const Bone& b, float s, const Look& k) {
    float r = 2.7f * s * k.bulk;
    Part(c, b, b.Segment(0, b.length, r, r * 0.85f), k.suit, r);
    // Shin guard down the front and a knee pad on the joint.
    Part(c, b, b.Quad(b.length * 0.15f, 0, r * 1.1f, b.length * 0.9f, 0, r * 0.95f), k.armour, r);
    c.Fill(Circle(b.X(0, r * 0.35f), b.Y(0, r * 0.35f), r * 0.75f), k.accent);
}

void Foot(Canvas& c, const Bone& b, float s, const Look& k) {
    // The foot bone runs from the ankle to the toe; the sole is on the far side from "front".
    float r = 2.3f * s * k.bulk;
    Part(c, b, b.Segment(0, b.length, r * 1.1f, r * 0.8f), Shade(k.armour, 0.7f), r);
    c.Fill(b.Quad(-r * 0.6f, -r * 0.4f, -r * 1.2f, b.length + r * 0.6f, -r * 0.2f, -r * 1.0f),
           kLine);
}

void Torso(Canvas& c, const Bone& b, float s, const Look& k) {
    // From the neck (parent) down to the waist (child): chest in front, a belt at the waist.
    float rNeck = 5.2f * s * k.bulk, rWaist = 4.2f * s * k.bulk;
    Part(c, b, b.Segment(-1.0f * s, b.length, rNeck, rWaist), k.suit, rNeck);
    if (k.robe) {
        Part(c, b,
             b.Quad(b.length * 0.3f, -rWaist * 1.1f, rWaist * 1.1f, b.length + 4 * s,
                    -rWaist * 1.5f, rWaist * 1.5f),
             k.suit, rWaist);
        c.Fill(b.Quad(b.length * 0.05f, 0.5f, rNeck * 0.5f, b.length + 3 * s, 0.5f, rWaist * 0.5f),
               k.armour);
        return;
    }
    Part(c, b, b.Quad(0.5f * s, -rNeck * 0.2f, rNeck * 1.15f, b.length * 0.62f, 0, rNeck * 0.95f),
         k.armour, rNeck);
    c.Fill(b.Segment(b.length * 0.15f, b.length * 0.45f, 0.7f * s, 0.7f * s), k.accent);
    Part(c, b, b.Segment(b.length - 1.5f * s, b.length + 0.5f * s, rWaist * 1.08f, rWaist * 1.08f),
         Shade(k.suit, 0.6f), rWaist);
}

void Head(Canvas& c, const Bone& b, float s, const Look& k) {
    // From the neck (parent) to the head point; the face looks to the bone's right-hand side.
    float r = 6.2f * s;
    float cu = b.length - 3.0f * s;
    Shape skull = Circle(b.X(cu, 0), b.Y(cu, 0), r);
    Part(c, b, b.Segment(0, cu, 1.8f * s, 1.8f * s), k.suit, 0);
    switch (k.head) {
    case HeadStyle::Helmet:
        Part(c, b, skull, k.armour, r);
        c.Fill(Intersect(Grow(skull, -0.5f), b.Quad(cu - 3.2f * s, -r * 0.05f, r * 1.2f,
                                                    cu + 2.4f * s, -r * 0.05f, r * 1.2f)),
               kLine);
        c.Fill(Intersect(Grow(skull, -1.5f), b.Quad(cu - 2.4f * s, r * 0.15f, r * 1.2f,
                                                    cu + 1.6f * s, r * 0.15f, r * 1.2f)),
               k.accent);
        c.Fill(b.Segment(cu + r * 0.55f, cu + r * 1.15f, 0.6f * s, 0.4f * s), k.accent);
        break;
    case HeadStyle::Cyclops: {
        Shape box = b.Quad(cu - r, -r * 0.95f, r * 0.95f, cu + r, -r * 0.8f, r * 0.8f);
        Part(c, b, box, k.armour, r);
        c.Fill(b.Quad(cu - 0.8f * s, r * 0.1f, r * 0.9f, cu + 1.6f * s, r * 0.1f, r * 0.9f), kLine);
        c.Fill(Circle(b.X(cu + 0.4f * s, r * 0.6f), b.Y(cu + 0.4f * s, r * 0.6f), 1.5f * s),
               k.accent);
        c.Fill(b.Segment(cu + r * 0.8f, cu + r * 1.5f, 0.5f * s, 0.5f * s), kLine);
        break;
    }
    case HeadStyle::Hood: {
        Shape hood = Union(skull, b.Quad(cu - r * 0.2f, -r * 1.05f, r * 0.2f, cu + r * 1.5f,
                                         -r * 0.2f, -r * 0.2f));
        Part(c, b, hood, k.suit, r);
        c.Fill(Circle(b.X(cu - 0.3f * s, r * 0.35f), b.Y(cu - 0.3f * s, r * 0.35f), r * 0.62f),
               kLine);
        c.Fill(Circle(b.X(cu + 0.2f * s, r * 0.55f), b.Y(cu + 0.2f * s, r * 0.55f), 0.9f * s),
               k.accent);
        break;
    }
    case HeadStyle::Mask:
        Part(c, b, skull, k.suit, r);
        c.Fill(b.Quad(cu - 1.0f * s, r * 0.1f, r * 1.0f, cu + 0.8f * s, r * 0.1f, r * 0.95f),
               k.accent);
        c.Fill(b.Segment(cu - r * 0.9f, cu - r * 1.8f, 1.0f * s, 0.3f * s), k.armour);
        break;
    }
}

using Painter = void (*)(Canvas&, const Bone&, float, const Look&);

// One sprite: the bone along +x ending at the centre. Margin fits caps, pads and outlines.
Canvas Sprite(float length, float margin, float halfHeight, Painter paint, float s, const Look& k,
              bool faceOnRight = false) {
    int w = 2 * static_cast<int>(std::ceil(length + margin));
    int h = 2 * static_cast<int>(std::ceil(halfHeight));
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    paint(c, Bone(cx - length, cy, cx, cy, faceOnRight), s, k);
    return c;
}

Canvas Icon(float s, const Look& k) {
    const int size = 60;
    Canvas c(size, size);
    c.Fill(RoundRect(0, 0, size, size, 6),
           [&](float, float y) { return Mix(Shade(k.accent, 0.35f), Hex(0x0e131a), y / size); });
    c.Outline(RoundRect(0, 0, size, size, 6), 2, Shade(k.accent, 0.9f));
    // A bust: the same painters at a larger size, facing right.
    (void)s;
    const float scale = 2.3f, neckY = 38;
    Torso(c, Bone(28, neckY, 28, neckY + 14 * scale), scale, k);
    Head(c, Bone(28, neckY, 28, neckY - 9 * scale, true), scale, k);
    return c;
}

} // namespace

void MakeFighter(const std::string& root, const Kind& kind) {
    std::string dir = root + "/GFX/" + kind.image;
    MakeDirs(dir);
    const Look k = LookOf(kind.image);
    const float s = kind.size;
    auto len = [&](int p) { return BodyPartBaseLength[p] * s; };
    WritePng(dir + "/upperarm.png",
             Sprite(len(LEFTUPPERARM), 5 * s + 3, 5 * s + 3, UpperArm, s, k));
    WritePng(dir + "/forearm.png", Sprite(len(LEFTFOREARM), 5 * s + 3, 6 * s + 3, Forearm, s, k));
    WritePng(dir + "/upperleg.png",
             Sprite(len(LEFTUPPERLEG), 5 * s + 3, 5 * s + 3, UpperLeg, s, k));
    WritePng(dir + "/lowerleg.png",
             Sprite(len(LEFTLOWERLEG), 5 * s + 3, 5 * s + 3, LowerLeg, s, k));
    WritePng(dir + "/foot.png", Sprite(len(LEFTFOOT), 4 * s + 3, 5 * s + 3, Foot, s, k));
    WritePng(dir + "/head.png", Sprite(len(HEAD), 10 * s + 3, 9 * s + 3, Head, s, k, true));
    WritePng(dir + "/torso.png", Sprite(len(WAIST), 10 * s + 3, 9 * s + 3, Torso, s, k));
    WritePng(dir + "/icon.png", Icon(s, k));
}
