#pragma once
// Which of Kelmora's two modes runs, which page the campaign menu shows and the league stage.
#include <cstdint>

#include "platform/numbers.h"

// 1 while the campaign menu is shown instead of a match, 0 while a match runs.
extern Byte MenuOpen;
// The menu page: 0 the main menu, 1 the team screen, 3 the load page, 4 the save page.
extern Byte MenuTab;
// The league stage: 0 the league, 1 the semi-finals, 2 the finals, 3 after the finals.
extern int32_t Round;

// All back to 0.
void ResetMenuState();
