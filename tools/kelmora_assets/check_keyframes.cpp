// Keyframe files load the way the game reads them, have the frame counts the animation code
// relies on, and keep every kind's feet on the floor (the box bottom, 20 x size below the waist).
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/files.h"
#include "tools/kelmora_assets/checks.h"
#include "tools/kelmora_assets/kinds.h"
#include "tools/kelmora_assets/skeleton.h"

#include <algorithm>
#include <cmath>

namespace {

struct AnimationRule {
    const char* name;
    int minFrames, maxFrames;
    int firstOnFloor; // frames before this one may leave the floor (the jump's air frame)
};

} // namespace

void CheckKeyframes(const std::string& root, Report& r) {
    std::vector<Kind> kinds = ReadKinds(ReadText(root + "/DATA/characters.ini"));
    for (AnimationRule a : {AnimationRule{"run", 6, 40, 0}, AnimationRule{"jump", 2, 40, 1},
                            AnimationRule{"stand", 1, 1, 0}, AnimationRule{"walk", 4, 40, 0}}) {
        std::string path = root + "/DATA/anim/" + a.name + ".txt";
        std::vector<KeyframeAngles> frames;
        try {
            frames = ReadKeyframes(path);
        } catch (const std::exception& e) {
            r.Check(false, path + ": " + e.what());
            continue;
        }
        int n = static_cast<int>(frames.size());
        r.Check(n >= a.minFrames && n <= a.maxFrames,
                path + ": " + std::to_string(n) + " frames, " + std::to_string(a.minFrames) +
                    " to " + std::to_string(a.maxFrames) + " wanted");
        for (const Kind& k : kinds) {
            float floor = std::floor(20 * k.size);
            for (int f = a.firstOnFloor; f < n; ++f) {
                Figure p = PoseOf(frames[f], k.size);
                float lowest = -1e9f;
                for (int part : {LEFTLOWERLEG, LEFTFOOT, RIGHTLOWERLEG, RIGHTFOOT})
                    lowest = std::max(lowest, p[part].y);
                bool onFloor = lowest >= floor - 3 * k.size && lowest <= floor + 1 * k.size;
                bool upright = p[HEAD].y < p[NECK].y && p[NECK].y < 0;
                r.Check(onFloor && upright,
                        std::string(a.name) + " frame " + std::to_string(f) + " keeps the " +
                            k.name + "'s feet on the floor (lowest " + std::to_string(lowest) +
                            ", floor " + std::to_string(floor) + ")");
            }
        }
    }
}
