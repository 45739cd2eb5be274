#pragma once
// The league after a match: the other pairings decided by the teams' hidden strengths, the
// played match booked, the table sorted, the computer teams hiring and arming, new fighters in
// the hire pool, the next pairings, and at a stage's end the weakest teams eliminated.
#include <cstdint>

class TTeams;

// Called once per match by the result panel's OK, while the match's fighters still exist; the
// menu returns on the team screen from the next frame on.
void EndRound();

// The money a team's points of the last match are worth.
int32_t MatchReward(const TTeams& team);
// What the result panel's OK does: the player's team is paid its reward, then EndRound.
void AcceptMatchResult();

// Ends the league stage: every pairing cleared, the weakest teams out by the stage, and the
// teams paired anew. A player's team knocked out is told so by a popup whose answer drops the
// campaign.
void EndStage();

// A match between two computer teams: the stronger by hidden strength plus a draw of -5 to 5
// wins 8 to 13 points (the second-listed 7 to 13) and grows stronger; both become unpaired.
void SimulateMatch(TTeams& t, TTeams& o);
