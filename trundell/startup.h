#pragma once
// Trundell's start-up: the window, the sound output, the lists, the level file and the progress
// file, every sound and image (the left-facing sprites mirrored), then the main menu.

namespace trundell {

// The whole start-up: the globals' start values, the window, then LoadTrundell.
void TrundellStartup();
// Opens the 1280 x 960 window at 60 Hz.
void OpenTrundellWindow();
// Everything after the window, in order; ends with the menu shown, under a popup when the
// progress file could not be read and was kept aside. Tests run it on the recording backend.
void LoadTrundell();

} // namespace trundell
