#include "kelmora/campaign/league_flow.h"

#include <vector>

#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "platform/random.h"

namespace {

// Money per match point.
constexpr int REWARDPERPOINT = 50;

void SortByDescendingPoints() {
    TeamList.Sort([](const TTeams& a, const TTeams& b) { return a.Compare(&b) > 0; });
}

void SortByAscendingPoints() {
    TeamList.Sort([](const TTeams& a, const TTeams& b) { return a.Compare(&b) < 0; });
}

// The count teams with the fewest points leave; of equal points, the one listed higher in the
// table goes first (both sorts are stable).
void Eliminate(int count) {
    SortByAscendingPoints();
    std::vector<std::shared_ptr<TTeams>> out;
    for (auto team : TeamList.Each())
        if (static_cast<int>(out.size()) < count) out.push_back(team);
    for (auto& team : out) team->Remove();
    SortByDescendingPoints();
}

bool PlayerTeamListed() {
    for (auto team : TeamList.Each())
        if (team == PlayerTeam) return true;
    return false;
}

void SimulateOtherMatches() {
    for (auto t : TeamList.Each()) {
        if (t == PlayerTeam || t == EnemyTeam) continue;
        auto o = t->Fighting.lock();
        if (o) SimulateMatch(*t, *o);
    }
}

void BookPlayedMatch() {
    if (PlayerTeam) PlayerTeam->Points = AddClamped(PlayerTeam->Points, PlayerTeam->TempPoints);
    if (EnemyTeam) {
        EnemyTeam->Points = AddClamped(EnemyTeam->Points, EnemyTeam->TempPoints);
        EnemyTeam->HiddenValue += static_cast<float>(EnemyTeam->TempPoints);
    }
}

} // namespace

void EndStage() {
    TTeams::NullBattles();
    if (Round == 0) {
        Eliminate(4);
        Round = 1;
    } else if (Round == 1) {
        Eliminate(2);
        Round = 2;
    } else if (Round == 2) {
        Round = 3;
    }
    PairTeams();
    // The campaign cannot go on without the player's team.
    if (PlayerTeam && !PlayerTeamListed())
        OpenPopup("Your team has been knocked out of the league.", {"Main Menu"}, POPUP_ELIMINATED);
}

void SimulateMatch(TTeams& t, TTeams& o) {
    float d = t.HiddenValue - o.HiddenValue + static_cast<float>(Rand(-5, 5));
    if (d > 0) {
        t.Points = AddClamped(t.Points, Rand(8, 13));
        t.HiddenValue += 1;
    } else {
        o.Points = AddClamped(o.Points, Rand(7, 13));
        o.HiddenValue += 1;
    }
    o.Fighting = nullptr;
    t.Fighting = nullptr;
}

void EndRound() {
    Turn = 0;
    PlayerCharacterTurn = 0;
    EnemyCharacterTurn = 0;
    TurnTimer = 0;
    SimulateOtherMatches();
    BookPlayedMatch();
    MenuOpen = 1;
    for (auto fighter : CharacterList.Each()) fighter->Remove();
    SortByDescendingPoints();
    for (auto team : TeamList.Each()) {
        if (team != PlayerTeam) team->UpdateCharacters(1);
        team->Fighting = nullptr;
    }
    // New pool members draw random numbers and pairing draws none, so the two may run apart.
    for (int n = TeamList.Count(); n > 0; n--) TempCharacters::Random();
    PairTeams();
    if (PlayerTeam && !PlayerTeam->Fighting) EndStage();
}

int32_t MatchReward(const TTeams& team) {
    // A sum that cannot wrap, whatever the points a team holds.
    return AddClamped(0, int64_t{team.TempPoints} * REWARDPERPOINT);
}

void AcceptMatchResult() {
    // Only the player's team is paid; the computer teams keep no money.
    PlayerTeam->Money = AddClamped(PlayerTeam->Money, MatchReward(*PlayerTeam));
    EndRound();
}
