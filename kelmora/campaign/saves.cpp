#include "kelmora/campaign/saves.h"

#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/campaign/teams.h"
#include "kelmora/campaign/temp_characters.h"
#include "kelmora/world/turn_flow.h"

void NullGame() {
    Round = 0;
    PlayerTeam.reset();
    for (auto member : TempCharacterList.Each()) member->remove();
    for (auto team : TeamList.Each()) team->Remove();
    ResetTeamScreen();
}

void tSaves::Init(const std::string& /*path*/) {}
