#include "tools/kelmora_assets/skeleton.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

const std::array<int, BODYPARTS> kParent = {
    NECK,  LEFTUPPERARM,  WAIST,         LEFTUPPERLEG, LEFTLOWERLEG,  NECK, NECK,
    WAIST, RIGHTUPPERLEG, RIGHTLOWERLEG, NECK,         RIGHTUPPERARM, 0};
const std::array<float, BODYPARTS> kBoneLength = {10, 10, 10, 10, 7, 9, 14, 10, 10, 7, 10, 10, 0};

namespace {

// One line as the game reads it: up to a line feed, a zero byte or the end; CR dropped.
std::string ReadLine(const std::string& text, size_t& pos) {
    std::string line;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '\n' || c == '\0') break;
        if (c != '\r') line += c;
    }
    return line;
}

float WrapAngle(float a) {
    float m = std::fmod(a, 360.0f);
    return m < 0 ? m + 360.0f : m;
}

} // namespace

std::vector<Keyframe> ParseKeyframes(const std::string& text) {
    std::vector<Keyframe> frames;
    size_t pos = 0;
    while (pos < text.size()) {
        Keyframe k{};
        for (float& a : k)
            a = WrapAngle(static_cast<float>(std::atof(ReadLine(text, pos).c_str())));
        frames.push_back(k);
        if (ReadLine(text, pos) != "*NEXT FRAME*")
            throw std::runtime_error("couldn't load animation file (frame " +
                                     std::to_string(frames.size()) + ")");
    }
    return frames;
}

Pose PoseOf(const Keyframe& angles, float size) {
    Pose p{};
    auto step = [&](int part) {
        double a = angles[part] * M_PI / 180.0;
        double len = kBoneLength[part] * size;
        return Point{static_cast<float>(std::cos(a) * len), static_cast<float>(-std::sin(a) * len)};
    };
    auto from = [&](Point base, int part) {
        Point s = step(part);
        return Point{base.x + s.x, base.y + s.y};
    };
    p[WAIST] = {0, 0};
    p[NECK] = step(WAIST);
    p[HEAD] = from(p[NECK], HEAD);
    p[LEFTUPPERARM] = from(p[NECK], LEFTUPPERARM);
    p[LEFTFOREARM] = from(p[LEFTUPPERARM], LEFTFOREARM);
    p[RIGHTUPPERARM] = from(p[NECK], RIGHTUPPERARM);
    p[RIGHTFOREARM] = from(p[RIGHTUPPERARM], RIGHTFOREARM);
    p[LEFTUPPERLEG] = step(LEFTUPPERLEG);
    p[LEFTLOWERLEG] = from(p[LEFTUPPERLEG], LEFTLOWERLEG);
    p[LEFTFOOT] = from(p[LEFTLOWERLEG], LEFTFOOT);
    p[RIGHTUPPERLEG] = step(RIGHTUPPERLEG);
    p[RIGHTLOWERLEG] = from(p[RIGHTUPPERLEG], RIGHTLOWERLEG);
    p[RIGHTFOOT] = from(p[RIGHTLOWERLEG], RIGHTFOOT);
    return p;
}
