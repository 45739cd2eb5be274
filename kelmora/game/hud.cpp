/*
 * Draws the match HUD each frame. DrawGUI draws the turn clock, then the fighter panels of each
 * team that exists down one screen edge, then the mini-map centred at the bottom.
 * DrawFighterPanels walks a team's slots and hands each filled one to DrawFighterPanel, which
 * colours the frame by the fighter's state and fills a health bar from HealthShare. The pieces
 * share only the drawing state, and DrawGUI sets white again before the mini-map.
 */
#include "kelmora/game/hud.h"

#include <cmath>

#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/mini_map.h"
#include "kelmora/world/globals.h"
#include "platform/clock.h"
#include "platform/graphics.h"

namespace {

constexpr int PANELWIDTH = 170, PANELHEIGHT = 68;

void DrawTurnClock() {
    SetColor(0, 0, 0);
    DrawRect(static_cast<float>(ScreenWidth / 2 - 25), 15, 60, 50);
    // TurnTimer holds the clock time at which the turn ends, so this is the milliseconds left;
    // with 2500 left the clock shows "3" in red.
    float left = TurnTimer - static_cast<float>(Millisecs());
    if (left < 3000)
        SetColor(255, 0, 0);
    else
        SetColor(255, 255, 255);
    DrawLCD(TurnClockText(left), ScreenWidth / 2 - 20, 20, 20, 40, 25, 2);
    SetColor(255, 255, 255);
}

void DrawFighterPanel(const TTeams& team, const TempCharacters& member,
                      const std::shared_ptr<TCharacters>& fighter, int x, int y, int actingShift) {
    const CharacterTemplates& kind = member.Kind();
    // A slot without a fighter counts as a dead one.
    const float health = fighter ? fighter->Health : 0;
    // Red for a dead fighter is checked first, so a dead acting fighter's panel is not shifted.
    if (health <= 0) {
        SetColor(255, 0, 0);
    } else if (fighter == SelectedCharacter) {
        SetColor(50, 255, 50);
        // The shift moves the acting panel inward: +20 on the player's left edge, -20 on the
        // enemy's right edge.
        x += actingShift;
    } else {
        SetColor(255, 255, 255);
    }
    DrawFrame(x, y, PANELWIDTH, PANELHEIGHT);
    SetColor(255, 255, 255);
    SetScale(0.8f, 0.8f);
    if (kind.Icon) DrawImage(kind.Icon, static_cast<float>(x + 10), static_cast<float>(y + 10));
    SetScale(1, 1);
    SetColor(team.R, team.G, team.B);
    DrawText(member.Name, static_cast<float>(x + 68), static_cast<float>(y + 10));
    const float share = HealthShare(health, kind.Health);
    // The bar's colour runs from (125, 0, 0) at share 0 to (100, 220, 39) at share 1.
    PercentBar(x + 68, y + 40, 92, 20, share, "HEALTH", static_cast<int>(125 - 25 * share),
               static_cast<int>(220 * share), static_cast<int>(39 * share));
}

} // namespace

std::string TurnClockText(float msLeft) {
    return std::to_string(static_cast<int>(std::ceil(msLeft / 1000)));
}

float HealthShare(float health, float fullHealth) {
    // A kind with full health 0 would give no number and an undefined bar.
    float share = health / fullHealth;
    // Health over 0 full health gives infinity and 0 over 0 gives NaN; both become 0.
    return std::isfinite(share) ? share : 0;
}

void DrawFighterPanels(const TTeams& team, int x, int actingShift) {
    int y = 10;
    for (int slot = 0; slot < BATTLETEAMSIZE; slot++) {
        const auto& member = team.TempCharacters[slot];
        // Only filled slots advance y by PANELHEIGHT, so the panels stack without gaps.
        if (!member) continue; // empty slots leave no gap
        DrawFighterPanel(team, *member, team.Characters[slot], x, y, actingShift);
        y += PANELHEIGHT;
    }
}

void DrawGUI() {
    DrawTurnClock();
    if (PlayerTeam) DrawFighterPanels(*PlayerTeam, 10, 20);
    // The enemy column sits 10 pixels from the right edge, its panel's full width in from it.
    if (EnemyTeam) DrawFighterPanels(*EnemyTeam, ScreenWidth - 10 - PANELWIDTH, -20);
    SetColor(255, 255, 255);
    DrawMiniMap(ScreenWidth / 2 - MapWidth / 2, ScreenHeight - 10 - MapHeight, MapWidth, MapHeight);
}
