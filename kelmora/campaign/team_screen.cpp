#include "kelmora/campaign/team_screen.h"

#include <string>

#include "common/popups.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "kelmora/campaign/fighter_panel.h"
#include "kelmora/campaign/hire_list.h"
#include "kelmora/campaign/league_table.h"
#include "kelmora/campaign/match_panel.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/campaign/roster_slots.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"
#include "platform/input.h"

std::shared_ptr<TempCharacters> ViewingCharacter;
std::shared_ptr<TCharacters> PreviewCharacter;
std::shared_ptr<TempCharacters> MovingCharacter;

void DrawPanel(int x, int y, int width, int height, float alpha) {
    SetColor(0, 0, 0);
    SetAlpha(alpha);
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
             static_cast<float>(height));
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawFrame(x, y, width, height);
}

void ResetTeamScreen() {
    ViewingCharacter.reset();
    PreviewCharacter.reset();
    MovingCharacter.reset();
}

namespace {

void DrawHirePanel() {
    SetColor(0, 0, 0);
    SetAlpha(0.8f);
    DrawRect(30, 100, 270, 600);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawScrollMenu(36, 106, 258, 588);
    SetColor(255, 255, 255);
    DrawFrame(30, 100, 270, 600);
}

void DrawTeamPanel(const TTeams& team) {
    DrawPanel(330, 100, 580, 400, 0.8f);
    SetImageFont(Font2);
    SetColor(team.R, team.G, team.B);
    DrawText(team.Name, 450, 145);
    SetImageFont(Font1);
    DrawRect(360, 130, 60, 60);
    SetColor(255, 255, 255);
    DrawText("Money: " + Punctuate(team.Money, ",") + " \xA4", 360, 220);
}

} // namespace

void DrawTeamScreen() {
    DrawHirePanel();
    if (PlayerTeam) {
        DrawTeamPanel(*PlayerTeam);
        DrawRosterSlots(*PlayerTeam);
    }
    DrawFighterPanel();
    DrawLeagueTable();
    DrawMatchPanel();
    DrawDraggedIcon();
    if (KeyHit(KEY_ESCAPE))
        POPUPS::Create("PAUSED", {"Resume", "Save/load", "Main Menu", "Quit"}, POPUP_PAUSE, 465,
                       340, 350);
}
