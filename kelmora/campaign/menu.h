#pragma once
// Stand-in for the campaign menu, which comes with the campaign: draws nothing yet.

// Draws and handles the menu page of this frame.
int DrawMenu();
