#pragma once
// Which of Kelmora's two modes runs, and which page the campaign menu shows.
#include "platform/numbers.h"

// 1 while the campaign menu is shown instead of a match, 0 while a match runs.
extern Byte MenuOpen;
// The menu page: 0 the main menu, 1 the team screen, 3 the load page, 4 the save page.
extern Byte MenuTab;

// Both back to 0.
void ResetMenuState();
