#pragma once
// The league table on the right of the team screen: every team of TeamList in its order with
// its points, in the team's colour over a white edge.

// Draws the table.
void DrawLeagueTable();
// The player's 1-based place in TeamList; 0 when the player's team is not listed.
int PlayerRank();
