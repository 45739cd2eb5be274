/*
 * Turns listener and source positions into one channel's volume and pan: the volume falls linearly
 * from 0.6 at the listener to 0 at HEARING_RANGE, and the pan follows the cosine of the
 * direction's angle.
 */
#include "common/positional_sound.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"

static constexpr double RADIANS_PER_DEGREE = 3.14159265358979323846 / 180.0;

Channel PlaySound2(const Sound& sound, int ListenerX, int ListenerY, int x, int y, float volume) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float lx = static_cast<float>(ListenerX), ly = static_cast<float>(ListenerY);
    const float angle = WrapAngle(GetAngle(lx, ly, fx, fy));
    const float dist = Distance(lx, ly, fx, fy);
    float base = std::min(std::max(1 - dist / HEARING_RANGE, 0.0f), 1.0f);
    base = base * 0.6f;
    // Out of range, no channel starts; at distance 350 the base is 0.5 x 0.6 = 0.3.
    if (base <= 0) return nullptr;
    Channel channel = PlaySound(sound);
    SetChannelVolume(channel, base * volume);
    SetChannelPan(channel, static_cast<float>(std::cos(angle * RADIANS_PER_DEGREE)));
    return channel;
}
