#pragma once
// Kelmora's start-up: every part of the program is set up and every file loaded, in a fixed
// order, before the first frame.
#include <string>
#include <vector>

// Hertz given to the window.
extern int Framelimit;

// The whole start-up: seeds the random generator, opens the window, then LoadKelmora.
void KelmoraStartup();
// Opens the 1280 x 800 window at 60 Hz.
void OpenKelmoraWindow();
// Everything after the window: fonts, each part's globals and files, the tile set and the map,
// the camera, the mini-map; ends with the campaign menu open. Tests run it on the recording
// backend.
void LoadKelmora();
// Every file the start-up loads, named as the game names them ("GFX\\Constantia.ttf" ...), a
// file used twice listed twice; the data validator checks them against the generated tree.
std::vector<std::string> KelmoraStartupFiles();
