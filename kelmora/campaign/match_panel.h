#pragma once
// The match panel on the right of the team screen: the league stages with the matches played in
// each, warnings about elimination, the next opponent and "START MATCH", which turns the menu
// into a match.

// Draws and handles the panel.
void DrawMatchPanel();
// Matches the player's team has played in this stage: its opponents recorded, less the paired
// one, never below 0.
int MatchesPlayed();
// Roster slots 0 to 3 of both teams become fighters on opposite halves of the map and the menu
// closes. Needs the player's team to be paired.
void StartMatch();
