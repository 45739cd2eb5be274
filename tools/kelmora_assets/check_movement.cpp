// Every ladder, staircase and bridge of the map is walked by a box of every fighter kind's size,
// moved the way the game moves it and steered with the player's keys: a ladder must take the
// fighter through the floor above it and back down, a staircase up to its landing and back down
// onto the floor at its foot, a bridge across without dropping, and Down through it.
#include "kelmora/world/globals.h"
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/files.h"
#include "tools/kelmora_assets/checks.h"
#include "tools/kelmora_assets/kinds.h"
#include "tools/kelmora_assets/map_source.h"
#include "tools/kelmora_assets/movement.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A fall this hard hurts the fighter.
constexpr float kHurtingImpact = 10.0f;

uint8_t Code(const MapLayers& m, int x, int y) {
    return m.Inside(x, y) ? m.Hit(x, y) : static_cast<uint8_t>(kSolid);
}

float CentreOf(int column) {
    return column * float{TILE_SIZE} + 16;
}

struct Walker {
    const MapLayers& m;
    const Kind& kind;
    Mover b;
    float hardestLanding = 0;

    // Steps with the keys until done holds (true) or the frames run out (false).
    bool Until(int frames, Keys keys, const std::function<bool(const Mover&)>& done) {
        for (int f = 0; f < frames; ++f) {
            Step(b, keys, kind.speed);
            keys.upHit = false;
            hardestLanding = std::max(hardestLanding, b.CollisionspeedY);
            if (done(b)) return true;
        }
        return false;
    }
    bool StandsOn(int floorRow) const {
        return !b.Jumping && b.Bottom() == floorRow * float{TILE_SIZE};
    }
    bool Unhurt() const { return hardestLanding <= kHurtingImpact; }
};

std::string Where(const Kind& k, int x, int y) {
    return " " + k.name + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

Keys Press(bool left, bool right, bool up = false, bool down = false) {
    Keys k;
    k.left = left;
    k.right = right;
    k.up = up;
    k.down = down;
    return k;
}

void Ladders(const MapLayers& m, const Kind& k, Report& r) {
    std::string up, off, down;
    for (int x = 0; x <= m.W; ++x)
        for (int top = 0; top <= m.H; ++top) {
            if (m.Hit(x, top) != kLadders || Code(m, x, top - 1) == kLadders) continue;
            int bottom = top;
            while (Code(m, x, bottom + 1) == kLadders) ++bottom;
            int frames = (bottom - top + 3) * TILE_SIZE + 70; // Down climbs a pixel a frame

            Walker w{m, k, StandingMover(CentreOf(x), bottom + 1, k.size)};
            Keys climb = Press(false, false, true);
            climb.upHit = true;
            bool above = w.Until(frames, climb, [&](const Mover& b) {
                return b.Bottom() <= (top + 1) * float{TILE_SIZE};
            });
            if (!above) {
                up += Where(k, x, top);
                continue;
            }
            // Off to either side with a floor there (a box that stops against the foot of a
            // staircase hovers on it, so one good side is enough).
            bool stepped = false;
            for (bool toRight : {true, false}) {
                int side = toRight ? 1 : -1;
                if (Code(m, x + side, top) != kOpen || !BlocksMovement(Code(m, x + side, top + 1)))
                    continue;
                Walker s = w;
                s.Until(40, Press(!toRight, toRight, true), [](const Mover&) { return false; });
                s.Until(120, Keys{}, [](const Mover&) { return false; });
                stepped = stepped || (s.StandsOn(top + 1) && s.b.Column() != x && s.Unhurt());
            }
            if (!stepped) off += Where(k, x, top);

            Walker d{m, k, StandingMover(CentreOf(x), top + 1, k.size)};
            bool carried = !d.Until(10, Keys{}, [](const Mover& b) { return b.Jumping; });
            bool reached = d.Until(frames, Press(false, false, false, true),
                                   [&](const Mover& b) { return !b.Jumping && b.Row() >= bottom; });
            if (!carried || !reached || !d.StandsOn(bottom + 1) || !d.Unhurt())
                down += Where(k, x, top);
        }
    r.Check(up.empty(), "ladders take every fighter up through the floor above:" + up);
    r.Check(off.empty(), "fighters step off the top of every ladder onto the floor:" + off);
    r.Check(down.empty(), "fighters stand over every ladder's top and climb down it:" + down);
}

void Stairs(const MapLayers& m, const Kind& k, Report& r) {
    std::string fails;
    for (int x = 0; x <= m.W; ++x)
        for (int y = 0; y <= m.H; ++y) {
            uint8_t c = m.Hit(x, y);
            if (c != kStairsRightCode && c != kStairsLeftCode) continue;
            int dir = c == kStairsRightCode ? 1 : -1;
            if (Code(m, x - dir, y + 1) == c) continue; // not the foot
            int tx = x, ty = y;
            while (Code(m, tx + dir, ty - 1) == c) tx += dir, --ty;
            int frames = static_cast<int>((std::abs(tx - x) + 6) * TILE_SIZE * 2 / k.speed) + 60;
            Walker w{m, k, StandingMover(CentreOf(x - dir), y + 1, k.size)};
            bool upOk = w.Until(frames, Press(dir<0, dir> 0), [&](const Mover& b) {
                return !b.Jumping && b.Bottom() == ty * float{TILE_SIZE} &&
                       (b.Column() - tx) * dir > 0;
            });
            bool downOk = upOk && w.Until(frames, Press(dir > 0, dir < 0), [&](const Mover& b) {
                return !b.Jumping && b.Bottom() == (y + 1) * float{TILE_SIZE} &&
                       (b.Column() - x) * dir < 0;
            });
            if (!upOk || !downOk || !w.Unhurt()) fails += Where(k, x, y);
        }
    r.Check(fails.empty(), "fighters walk up every staircase to its landing and back:" + fails);
}

void Bridges(const MapLayers& m, const Kind& k, Report& r) {
    std::string across, through;
    for (int y = 1; y <= m.H; ++y)
        for (int x = 1; x <= m.W; ++x) {
            // A crossing: bridge cells (and ladders coming up through them) between two floors.
            auto part = [&](int cx) {
                uint8_t c = Code(m, cx, y);
                return c == kBridgeCode || c == kLadders;
            };
            if (Code(m, x, y) != kBridgeCode || part(x - 1)) continue;
            int end = x;
            while (part(end + 1)) ++end;
            int frames = static_cast<int>((end - x + 6) * TILE_SIZE * 2 / k.speed) + 60;
            // From one end of the crossing to the other: the leading edge reaches the far ledge
            // (or whatever stands on it).
            float west = x * float{TILE_SIZE}, east = (end + 1) * float{TILE_SIZE};
            for (bool eastward : {true, false}) {
                Walker w{m, k, StandingMover(0, y, k.size)};
                w.b.x = eastward ? west + w.b.w2 : east - w.b.w2;
                bool stayed = true;
                bool over = w.Until(frames, Press(!eastward, eastward), [&](const Mover& b) {
                    stayed = stayed && b.Bottom() <= y * float{TILE_SIZE} + 1;
                    return eastward ? b.x + b.w2 >= east - 0.5f : b.x - b.w2 <= west + 0.5f;
                });
                if (!over || !stayed) across += Where(k, x, y);
            }
            // Down drops through a bridge wide enough for the whole box.
            int run = 0, longest = 0, middle = x;
            for (int cx = x; cx <= end; ++cx) {
                run = Code(m, cx, y) == kBridgeCode ? run + 1 : 0;
                if (run > longest) longest = run, middle = cx - run / 2;
            }
            Walker w{m, k, StandingMover(CentreOf(middle), y, k.size)};
            if (longest * TILE_SIZE >= 2 * w.b.w2 + TILE_SIZE &&
                !w.Until(60, Press(false, false, false, true),
                         [&](const Mover& b) { return b.Bottom() > (y + 1) * float{TILE_SIZE}; }))
                through += Where(k, middle, y);
        }
    r.Check(across.empty(), "fighters walk across every bridge without dropping:" + across);
    r.Check(through.empty(), "fighters drop through every bridge holding Down:" + through);
}

} // namespace

void CheckMovement(const std::string& root, Report& r) {
    MapLayers m = ReadMapFiles(root + "/map");
    UseMapForMovement(m);
    for (const Kind& k : ReadKinds(ReadText(root + "/DATA/characters.ini"))) {
        Ladders(m, k, r);
        Stairs(m, k, r);
        Bridges(m, k, r);
    }
}
