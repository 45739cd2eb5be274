/*
 * Draws the team screen once per frame as three columns of panels, each a black fill at its alpha,
 * then its contents, then the white frame. The hire list comes first, then the player team's name,
 * colour swatch, money and roster slots, then the fighter panel, league table and match panel, and
 * the dragged icon last. Three file-scope pointers exposed through the header hold the viewed,
 * previewed and dragged member, and ResetTeamScreen clears all three. Esc is checked after drawing
 * and opens the pause popup.
 */
#include "kelmora/campaign/team_screen.h"

#include <string>

#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "kelmora/campaign/fighter_panel.h"
#include "kelmora/campaign/fonts.h"
#include "kelmora/campaign/hire_list.h"
#include "kelmora/campaign/league_table.h"
#include "kelmora/campaign/match_panel.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/campaign/roster_slots.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "platform/graphics.h"
#include "platform/input.h"

std::shared_ptr<TempCharacters> ViewingCharacter;
std::shared_ptr<TCharacters> PreviewCharacter;
std::shared_ptr<TempCharacters> MovingCharacter;

// A function rather than a constant because it follows ScreenWidth: a width of 1280 gives x = 940.
TeamScreenPanel LeagueTablePanel() {
    return {ScreenWidth - 340, 100, 320, 240, 0.8f};
}

TeamScreenPanel MatchPanel() {
    return {ScreenWidth - 340, 370, 320, 330, 0.7f};
}

void FillPanel(const TeamScreenPanel& panel) {
    SetColor(0, 0, 0);
    // The alpha only fades the black fill, and white at alpha 1 is restored below so later drawing
    // is not faded.
    SetAlpha(panel.alpha);
    DrawRect(static_cast<float>(panel.x), static_cast<float>(panel.y),
             static_cast<float>(panel.width), static_cast<float>(panel.height));
    SetAlpha(1);
    SetColor(255, 255, 255);
}

void DrawPanel(const TeamScreenPanel& panel) {
    FillPanel(panel);
    DrawFrame(panel.x, panel.y, panel.width, panel.height);
}

void ResetTeamScreen() {
    ViewingCharacter.reset();
    PreviewCharacter.reset();
    MovingCharacter.reset();
}

namespace {

// The list is drawn between the fill and the frame.
void DrawHirePanel() {
    const TeamScreenPanel& p = HIRE_PANEL;
    FillPanel(p);
    // The list sits 6 pixels inside each edge, hence the 12 taken off the width and height.
    DrawScrollMenu(static_cast<float>(p.x + 6), static_cast<float>(p.y + 6),
                   static_cast<float>(p.width - 12), static_cast<float>(p.height - 12));
    // The frame is drawn white whatever colour the list drawing left.
    SetColor(255, 255, 255);
    DrawFrame(p.x, p.y, p.width, p.height);
}

void DrawTeamPanel(const TTeams& team) {
    DrawPanel(TEAM_PANEL);
    SetImageFont(Font2);
    // The team colour serves both the name and the 60 by 60 swatch below it.
    SetColor(team.R, team.G, team.B);
    DrawText(team.Name, 450, 145);
    SetImageFont(Font1);
    DrawRect(360, 130, 60, 60);
    SetColor(255, 255, 255);
    // The money gets a comma every three digits, for example 12500 becomes "12,500".
    DrawText("Money: " + Punctuate(team.Money, ",") + " \xA4", 360, 220);
}

} // namespace

void DrawTeamScreen() {
    DrawHirePanel();
    // With no player team, the team panel and roster are skipped while every other panel still
    // draws.
    if (PlayerTeam) {
        DrawTeamPanel(*PlayerTeam);
        DrawRosterSlots(*PlayerTeam);
    }
    DrawFighterPanel();
    DrawLeagueTable();
    DrawMatchPanel();
    // Drawn after every panel so the dragged icon stays on top.
    DrawDraggedIcon();
    if (KeyHit(KEY_ESCAPE))
        OpenPopup("PAUSED", {"Resume", "Save/load", "Main Menu", "Quit"}, POPUP_PAUSE);
}
