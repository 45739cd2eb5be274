#pragma once
// A match started the way the team screen's START MATCH starts one: the opponent is the player's
// pairing, the sides enter on opposite halves drawn at random, roster slots 0 to 3 of both teams
// become fighters with their slot as ID (the player's first in each slot), the menu closes.
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/teams.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/world/turn_flow.h"
#include "platform/random.h"

inline void StartMatchAsTheMenuDoes() {
    EnemyTeam = PlayerTeam->Fighting;
    int side = Rand(0, 1);
    for (int k = 0; k < BATTLETEAMSIZE; k++) {
        if (auto member = PlayerTeam->TempCharacters[k]) {
            SelectedCharacter = TCharacters::Create(static_cast<Byte>(side), member);
            SelectedCharacter->ID = k;
            PlayerTeam->Characters[k] = SelectedCharacter;
        }
        if (auto member = EnemyTeam->TempCharacters[k]) {
            SelectedCharacter = TCharacters::Create(static_cast<Byte>(1 - side), member);
            SelectedCharacter->ID = k;
            EnemyTeam->Characters[k] = SelectedCharacter;
        }
    }
    MenuOpen = 0;
}
