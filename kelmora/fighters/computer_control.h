#pragma once
// The computer's control of its side's acting fighter. Each turn it first looks for an enemy it
// can reach (melee) or see (ranged); failing that it scores the standing places around it and
// walks to the best one it finds a path to. Then it fights: a ranged fighter stands, aims and
// fires; a melee fighter follows its path and strikes when close. On the way it runs, jumps onto
// steps, climbs ladders, drops through or jumps up through bridges and opens closed doors.
#include <vector>

class TCharacters;

// States of the fighter's AIMode.
inline constexpr int AICHOOSEENEMY = 0;
inline constexpr int AIFINDPLACE = 1;
inline constexpr int AIFIGHT = 2;

// Steers the computer side's acting fighter for one frame; the result is ignored.
void UpdateAI(TCharacters& fighter);

// The preference grid of standing places around the fighter: (2r + 2) x (2r + 2) scores for r
// map cells either way; cell (gx, gy) stands for map cell (cx + gx - r, cy + gy - r) with
// (cx, cy) the fighter's cell.
struct PrefArray {
    int r = 0;
    std::vector<float> score;
    float& at(int gx, int gy) { return score[gx * (2 * r + 2) + gy]; }
};
// Builds and scores the grid for the fighter with the given melee flag.
PrefArray ScorePlaces(const TCharacters& fighter, bool melee);
