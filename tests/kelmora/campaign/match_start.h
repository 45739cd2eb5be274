#pragma once
// A match started the way the team screen's START MATCH starts one (the game's own start).
#include "kelmora/campaign/match_panel.h"

inline void StartMatchAsTheMenuDoes() {
    StartMatch();
}
