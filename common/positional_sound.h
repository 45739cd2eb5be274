#pragma once
// Sounds of world objects heard from a listener: quieter with distance, panned by direction.
#include "platform/sound.h"

// The farthest a sound is heard, in pixels.
inline constexpr float HEARING_RANGE = 700;

// Plays sound for a source at (x, y) heard at (ListenerX, ListenerY): volume (1 - distance /
// 700) x 0.6 x volume, pan the cosine of the direction from listener to source (a source at
// the listener's own position is panned full right). At 700 pixels or more nothing plays and
// no channel (nullptr) comes back.
Channel PlaySound2(const Sound& sound, int ListenerX, int ListenerY, int x, int y, float volume);
