/*
 * Draws the team screen's match panel and starts the player's match from it. DrawStages shows the
 * matches played in each stage, out of 9, 5 and 3. Stages that Round has not reached yet are grey,
 * and red warnings appear while the player's rank is outside the places that go through.
 * StartMatch turns the player's team and its paired opponent into fighters and closes the menu.
 */
#include "kelmora/campaign/match_panel.h"

#include <algorithm>
#include <string>

#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "kelmora/campaign/league_table.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

void White() {
    SetColor(255, 255, 255);
}

// White once the stage has been reached, grey before.
void StageColour(int stage) {
    if (Round >= stage)
        White();
    else
        SetColor(150, 150, 150);
}

void Warning(const std::string& text, int left) {
    SetColor(200, 0, 0);
    RowText(text, left + 30, 490, 260, 100, 0, 0);
}

void DrawStages(int left) {
    const int played = MatchesPlayed();
    const int rank = PlayerRank();
    const float label = static_cast<float>(left + 30), count = static_cast<float>(left + 170);
    White();
    DrawText("Round", label, 400);
    DrawText("Matches completed", count, 400);
    DrawText("Playoffs", label, 430);
    if (Round == 0) {
        DrawText(std::to_string(played) + "/9", count, 430);
        // Rank 7 or worse is outside the first six teams.
        if (rank >= 7)
            Warning("WARNING! Only the first six teams will make it to the semi-finals.", left);
    } else {
        DrawText("9/9", count, 430);
    }
    StageColour(1);
    DrawText("Semi-finals", label, 450);
    if (Round == 1) {
        DrawText(std::to_string(played) + "/5", count, 450);
        if (rank >= 5)
            Warning("WARNING! Only the first four teams will make it to the finals.", left);
    } else {
        // Before the semi-finals their count reads 0/5, and after them 5/5.
        DrawText(Round == 0 ? "0/5" : "5/5", count, 450);
    }
    StageColour(2);
    DrawText("Finals", label, 470);
    if (Round == 2)
        DrawText(std::to_string(played) + "/3", count, 470);
    else
        DrawText(Round < 2 ? "0/3" : "3/3", count, 470);
    White();
}

} // namespace

int MatchesPlayed() {
    if (!PlayerTeam) return 0;
    int met = 0;
    for (int entry : PlayerTeam->BattledWith)
        if (entry != 0) met++;
    // The paired opponent is already recorded, so 3 non-zero entries mean 2 matches played; an
    // empty record still gives 0.
    return std::max(met - 1, 0);
}

void StartMatch() {
    EnemyTeam = PlayerTeam->Fighting.lock();
    // Sides are drawn at random: the player takes side 0 or 1, and the opponent takes the other.
    int side = Rand(0, 1);
    // The team screen's preview figure is removed before the match's fighters are made.
    if (PreviewCharacter) PreviewCharacter->Remove();
    // Only the first BATTLETEAMSIZE roster slots fight. Empty slots are skipped on each side, each
    // fighter's ID is its slot, and SelectedCharacter ends as the last fighter made.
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

void DrawMatchPanel() {
    const TeamScreenPanel panel = MatchPanel();
    const int left = panel.x;
    DrawPanel(panel);
    DrawStages(left);
    const int centre = left + 160;
    CenterText("Next match:", centre, 570);
    // Without an opponent (knocked out, or a league that paired nobody with the player) there
    // is no match to start.
    auto opponent = PlayerTeam ? PlayerTeam->Fighting.lock() : nullptr;
    if (opponent) {
        SetColor(opponent->R, opponent->G, opponent->B);
        CenterText(opponent->Name, centre, 600);
        White();
    }
    // A press counts only when there is an opponent; without one the button is drawn in state 2.
    if (DrawButton(left + 60, 645, 200, 40, "START MATCH", opponent ? 0 : 2) && opponent)
        StartMatch();
    White();
}
