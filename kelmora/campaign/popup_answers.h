#pragma once
// Kelmora's popups and what their answers do.
#include <string>
#include <vector>

// "Are you sure you want to quit?" ("Yes", "No"), opened by Esc in a match.
inline constexpr int POPUP_QUIT = 1;
// "PAUSED" ("Resume", "Save/load", "Main Menu", "Quit"), opened by Esc on the team screen.
inline constexpr int POPUP_PAUSE = 2;
// The player's team was knocked out of the league ("Main Menu"): the campaign is dropped.
inline constexpr int POPUP_ELIMINATED = 3;

// Where every Kelmora popup is placed.
inline constexpr int POPUP_X = 465, POPUP_Y = 340, POPUP_WIDTH = 350;

// Opens a Kelmora popup at its usual place.
void OpenPopup(const std::string& txt, const std::vector<std::string>& answers, int id);

// Acts on answer (1 to 5) of a popup with identifier id; other identifiers do nothing.
void AnswerKelmoraPopup(int id, int answer);
// Makes the toolkit's popups answer with Kelmora's table (and look as the toolkit draws them).
void UseKelmoraPopups();
