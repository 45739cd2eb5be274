/*
 * Draws the league table panel in TeamList order, which EndRound keeps sorted by points, and finds
 * the player's place in that same order.
 */
#include "kelmora/campaign/league_table.h"

#include <string>

#include "common/program_globals.h"
#include "common/widgets.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/turn_flow.h"
#include "platform/graphics.h"

// The count rises before the comparison, so the first team is place 1.
int PlayerRank() {
    int n = 0;
    for (auto team : TeamList.Each()) {
        n++;
        if (team == PlayerTeam) return n;
    }
    return 0;
}

void DrawLeagueTable() {
    const TeamScreenPanel p = LeagueTablePanel();
    FillPanel(p);
    // The narrower frame's right edge parts the names from the points, in the last 70 pixels.
    DrawFrame(p.x, p.y, p.width - 70, p.height);
    DrawFrame(p.x, p.y, p.width, p.height);
    // The text column is anchored 320 pixels from the screen's right edge, and the points sit 240
    // pixels further right.
    const int text = ScreenWidth - 320;
    int n = 1, y = 120;
    for (auto team : TeamList.Each()) {
        const std::string name = std::to_string(n) + ". " + team->Name;
        const std::string points = std::to_string(team->Points) + " pts";
        // Each row is drawn twice, first in white one pixel up and left, then in the team's
        // colour, which gives the white edge. Rows start at y = 120 and step 20, so the fifth team
        // sits at y = 200.
        SetColor(255, 255, 255);
        DrawText(name, static_cast<float>(text - 1), static_cast<float>(y - 1));
        DrawText(points, static_cast<float>(text + 239), static_cast<float>(y - 1));
        SetColor(team->R, team->G, team->B);
        DrawText(name, static_cast<float>(text), static_cast<float>(y));
        DrawText(points, static_cast<float>(text + 240), static_cast<float>(y));
        n++;
        y += 20;
    }
    SetColor(255, 255, 255);
}
