/*
 * Draws the end-of-match panel over a dimmed screen. DrawResultPanel picks draw, defeat or victory
 * from the two SideCounts. It fills one Column per side with score lines, then draws each team's
 * total and reward; its OK button calls AcceptMatchResult. It dereferences PlayerTeam and
 * EnemyTeam, so both must be set. UpdateTurn calls it on every frame in which a side is wiped out.
 */
#include "kelmora/game/result_panel.h"

#include <string>

#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "kelmora/campaign/fonts.h"
#include "kelmora/campaign/league_flow.h"
#include "kelmora/fighters/teams.h"
#include "platform/font.h"
#include "platform/graphics.h"

int ResultPanelX() {
    return ScreenWidth / 2 - RESULTPANELSIZE / 2;
}
int ResultPanelY() {
    return ScreenHeight / 2 - RESULTPANELSIZE / 2;
}

namespace {

// One side's columns: labels at its label x, values 100 pixels further right.
struct Column {
    int x;
    int line = 0; // score lines drawn so far
    void Line(const std::string& label, const std::string& value) {
        // Score lines start 120 below the panel's top and are 20 apart, so the third line is at y
        // + 160.
        int y = ResultPanelY() + 120 + 20 * line++;
        DrawText(label, x, y);
        DrawText(value, x + 100, y);
    }
};

void DrawBackdrop(int x, int y) {
    SetColor(0, 0, 0);
    // Alpha 0.4 dims the whole screen, and the panel's own square gets 0.5 on top of that.
    SetAlpha(0.4f);
    DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    SetAlpha(0.5f);
    DrawRect(static_cast<float>(x), static_cast<float>(y), RESULTPANELSIZE, RESULTPANELSIZE);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawFrame(x, y, RESULTPANELSIZE, RESULTPANELSIZE);
    // One outlined box per side, holding the columns that start at x + 30 and x + 230.
    DrawEmptyRect(x + 10, y + 80, 185, 190);
    DrawEmptyRect(x + 205, y + 80, 185, 190);
}

void DrawTitle(const std::string& title, int x, int y) {
    SetImageFont(Font2);
    CenterText(title, x + 200, y + 20);
    // The title alone uses the large font; the rest of the panel is drawn in Font1.
    SetImageFont(Font1);
}

void DrawTeamName(const TTeams& team, int x, int y) {
    SetColor(team.R, team.G, team.B);
    DrawText(team.Name, x, y + 100);
    SetColor(255, 255, 255);
}

// The winner's lines: the win, no losses, and the difference in fielded fighters.
void WinnerLines(Column& column, const SideCount& winner, const SideCount& loser) {
    column.Line("Winner", "+ 10 pts");
    if (winner.killed == 0) column.Line("No casualties", "+ 2 pts");
    // The line shows the winner's fielded count minus the loser's: 4 fielded against 3 reads "- 1
    // pts", 3 against 4 reads "+ 1 pts", and equal counts add no line.
    if (winner.present > loser.present)
        column.Line("Power play", "- " + std::to_string(winner.present - loser.present) + " pts");
    else if (winner.present < loser.present)
        column.Line("Shorthanded", "+ " + std::to_string(loser.present - winner.present) + " pts");
}

void DrawTotals(const TTeams& team, int labelX, int y) {
    DrawText("Total points", labelX, y + 200);
    // The shown total is Points plus TempPoints, added through AddClamped.
    DrawText(std::to_string(AddClamped(team.Points, team.TempPoints)), labelX + 100, y + 200);
    DrawText("Reward:", labelX, y + 250);
    DrawText(Punctuate(MatchReward(team), ",") + " \xA4", labelX + 100, y + 250);
}

} // namespace

void DrawResultPanel(const SideCount& players, const SideCount& enemies) {
    const int x = ResultPanelX(), y = ResultPanelY();
    // The draw is tested before either side alone, since both sides can be wiped out in the same
    // frame.
    const bool draw = players.WipedOut() && enemies.WipedOut();
    DrawBackdrop(x, y);
    DrawTitle(draw ? "DRAW" : players.WipedOut() ? "DEFEAT" : "VICTORY", x, y);
    DrawTeamName(*PlayerTeam, x + 30, y);
    DrawTeamName(*EnemyTeam, x + 230, y);
    Column player{x + 30}, enemy{x + 230};
    if (draw) {
        player.Line("Draw", "+ 5 pts");
        enemy.Line("Draw", "+ 5 pts");
    } else if (players.WipedOut()) {
        WinnerLines(enemy, enemies, players);
        // The loser's "+0 pts" sits on the first score row, at y + 120.
        DrawText("+0 pts", player.x, y + 120);
    } else {
        WinnerLines(player, players, enemies);
        DrawText("+ 0 pts", enemy.x, y + 120);
    }
    DrawTotals(*PlayerTeam, player.x, y);
    DrawTotals(*EnemyTeam, enemy.x, y);
    // The 200-wide OK button is centred on the screen, 35 pixels above the panel's bottom edge.
    if (DrawButton(ScreenWidth / 2 - 100, y + RESULTPANELSIZE - 35, 200, 25, "OK", 0))
        AcceptMatchResult();
}
