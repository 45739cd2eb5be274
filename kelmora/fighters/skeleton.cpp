#include "kelmora/fighters/skeleton.h"

#include <cmath>

#include "common/geometry.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/text.h"

std::array<std::array<KeyframeAngles, MAXFRAMES>, MAXANIMATIONS> Animation;
std::array<Byte, MAXANIMATIONS> AnimFrames;

const std::array<const char*, 4> AnimationFiles = {"DATA\\anim\\run.txt", "DATA\\anim\\jump.txt",
                                                   "DATA\\anim\\stand.txt", "DATA\\anim\\walk.txt"};

namespace {

constexpr double RADIANS_PER_DEGREE = 3.14159265358979323846 / 180.0;

[[noreturn]] void KeyframeError(const std::string& path, int frame) {
    RuntimeError("couldn't load animation file (frame " + std::to_string(frame) + "): " + path);
}

} // namespace

void MakeSkeletonTables() {
    Animation = {};
    AnimFrames = {};
}

int ReadKeyframeFile(const std::string& path, int anim) {
    StreamPtr in = ReadFile(path);
    if (!in) FileError(path);
    auto& frames = Animation[anim];
    frames = {};
    int f = 0;
    while (!in->Eof()) {
        // The table has room for MAXFRAMES; a further frame is a damaged file.
        if (f == MAXFRAMES) KeyframeError(path, f + 1);
        for (int i = 0; i < BONEAMOUNT; i++)
            frames[f][i] = WrapAngle(static_cast<float>(TextToFloat(in->ReadLine())));
        f++;
        if (in->ReadLine() != "*NEXT FRAME*") KeyframeError(path, f);
    }
    // An animation with no frame has no pose to show (and stepping back would read frame -1).
    if (f == 0) KeyframeError(path, 1);
    AnimFrames[anim] = ToByte(f);
    return f;
}

Pose SolvePose(const KeyframeAngles& angles, const std::array<float, BODYPARTAMOUNT>& lengths) {
    using Point = std::array<float, 3>;
    // The end of a part's bone from the given start, summed in double precision and rounded
    // to float before the next bone adds to it. The volatile stores make that rounding happen
    // whatever the optimiser does: g++ -O2's vectoriser otherwise carried the unrounded double
    // sum into the child's step, and the tables changed with the build flags.
    auto point = [&](int part, const Point& from) {
        const double a = angles[part] * RADIANS_PER_DEGREE;
        volatile float x = static_cast<float>(from[0] + std::cos(a) * lengths[part]);
        volatile float y = static_cast<float>(from[1] - std::sin(a) * lengths[part]);
        return Point{x, y, 0};
    };
    const Point origin{}; // the WAIST point
    Pose p{};
    // The torso runs from the waist up to the neck; head and arms hang from the neck.
    p[NECK] = point(WAIST, origin);
    p[HEAD] = point(HEAD, p[NECK]);
    p[LEFTUPPERARM] = point(LEFTUPPERARM, p[NECK]);
    p[LEFTFOREARM] = point(LEFTFOREARM, p[LEFTUPPERARM]);
    p[RIGHTUPPERARM] = point(RIGHTUPPERARM, p[NECK]);
    p[RIGHTFOREARM] = point(RIGHTFOREARM, p[RIGHTUPPERARM]);
    p[LEFTUPPERLEG] = point(LEFTUPPERLEG, origin);
    p[LEFTLOWERLEG] = point(LEFTLOWERLEG, p[LEFTUPPERLEG]);
    p[LEFTFOOT] = point(LEFTFOOT, p[LEFTLOWERLEG]);
    p[RIGHTUPPERLEG] = point(RIGHTUPPERLEG, origin);
    p[RIGHTLOWERLEG] = point(RIGHTLOWERLEG, p[RIGHTUPPERLEG]);
    p[RIGHTFOOT] = point(RIGHTFOOT, p[RIGHTLOWERLEG]);
    return p;
}
