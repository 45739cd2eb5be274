/*
 * Wraps the game's keyframe loader and pose solver. Frames are copied out of the game's global
 * animation table, and poses are solved with part lengths scaled by size.
 */
#include "tools/kelmora_assets/skeleton.h"

#include "platform/fatal.h"

std::vector<KeyframeAngles> ReadKeyframes(const std::string& path) {
    // Must come before the load, so that a failure in the game's loader throws instead of
    // stopping.
    ThrowOnFatal();
    // The game fills only animations 0 to 3; the last slot is free for the tools.
    constexpr int scratch = MAXANIMATIONS - 1;
    const int frames = ReadKeyframeFile(path, scratch);
    return {Animation[scratch].begin(), Animation[scratch].begin() + frames};
}

Figure PoseOf(const KeyframeAngles& angles, float size) {
    std::array<float, BODYPARTAMOUNT> lengths;
    for (int part = 0; part < BODYPARTAMOUNT; part++)
        lengths[part] = BodyPartBaseLength[part] * size;
    const Pose pose = SolvePose(angles, lengths);
    Figure figure;
    for (int part = 0; part < BODYPARTAMOUNT; part++) figure[part] = {pose[part][0], pose[part][1]};
    return figure;
}
