#pragma once
// Kelmora's popups and what their answers do.

// "Are you sure you want to quit?" ("Yes", "No"), opened by Esc in a match.
inline constexpr int POPUP_QUIT = 1;
// "PAUSED" ("Resume", "Save/load", "Main Menu", "Quit"), opened by Esc on the team screen.
inline constexpr int POPUP_PAUSE = 2;
// The player's team was knocked out of the league ("Main Menu"): the campaign is dropped.
inline constexpr int POPUP_ELIMINATED = 3;

// Acts on answer (1 to 5) of a popup with identifier id; other identifiers do nothing.
void AnswerKelmoraPopup(int id, int answer);
// Makes the toolkit's popups answer with Kelmora's table (and look as the toolkit draws them).
void UseKelmoraPopups();
