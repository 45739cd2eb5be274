#pragma once
// Whole Kelmora matches with both sides steered by the computer, on the generated data, from
// the start as the team screen starts one to the result panel. Shared by the whole-match test
// and the long sweep (kelmora_match_sweep).
#include <string>

struct FakeClock;

struct MatchOutcome {
    int frames = 0;     // frames played until a side was wiped out (or the bound ran out)
    std::string winner; // "player", "enemy", "draw", or "none" when the bound ran out
    std::string stuck;  // the fighters of a match that did not end, one line each
};

// Loads the game from the data folder, which must be the working folder, on the recording
// drawing and sound backends with the given clock.
void LoadForWholeMatches(FakeClock& clock);
// Plays the seed's match on a fresh map, frameMs of the clock a frame, until the result panel
// shows or maxFrames have run. Each seed draws the fighters' kinds and weapons and plays the same
// way whatever was played before it.
MatchOutcome PlayWholeMatch(FakeClock& clock, int seed, int frameMs, int maxFrames);
// Drops the last match's fighters, teams and particles.
void ForgetWholeMatch();
// Frames in ten minutes of game time.
int TenMinutesOfFrames(int frameMs);
