#include "kelmora/campaign/new_campaign.h"

#include <string>

#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/world/globals.h"
#include "platform/random.h"

namespace {

// A random member joins the team in the roster slot.
void AddRandomMember(const std::shared_ptr<TTeams>& team, int slot) {
    auto member = TempCharacters::Random();
    if (!member) return;
    member->Team = team;
    team->TempCharacters[slot] = member;
}

void MakeComputerTeam() {
    int number = Rand(1, 9000);
    auto team = TTeams::Create("Team " + std::to_string(number), 0);
    AddRandomMember(team, 0);
    AddRandomMember(team, 1);
    // Two more wait in the hire pool.
    TempCharacters::Random();
    TempCharacters::Random();
}

} // namespace

void NewCampaign() {
    MenuTab = 1;
    for (int i = 0; i < TEAMAMOUNT; i++) MakeComputerTeam();
    PlayerTeam = TTeams::Create("PlayerTeam", 1);
    for (int slot = 0; slot < 3; slot++)
        PlayerTeam->TempCharacters[slot] = TempCharacters::Create("human", PlayerTeam, 0);
    PlayerTeam->Money = STARTMONEY;
    for (auto team : TeamList.Each())
        if (team != PlayerTeam) team->UpdateCharacters(0);
    // Arming draws no pairing and pairing no random number, so the two passes may run apart.
    PairTeams();
}
