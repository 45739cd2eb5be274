#pragma once
// The team screen, where the player manages the campaign between matches: the hire list, the
// team panel with the roster slots, the selected fighter's panel, the league table and the
// match panel; Esc opens the pause popup.
#include <memory>

class TempCharacters;
class TCharacters;

// The roster member whose details the fighter panel shows; none when nobody is selected.
extern std::shared_ptr<TempCharacters> ViewingCharacter;
// The fighter made from the selected member for the fighter panel's preview figure.
extern std::shared_ptr<TCharacters> PreviewCharacter;
// The member being dragged with the left mouse button.
extern std::shared_ptr<TempCharacters> MovingCharacter;

// A panel of the screen: a black fill at its alpha under the menu frame.
struct TeamScreenPanel {
    int x, y, width, height;
    float alpha;
};
// The left column: the hire list's panel, its list 6 pixels inside.
inline constexpr TeamScreenPanel HIRE_PANEL{30, 100, 270, 600, 0.8f};
// The middle column: the team panel, the team's name and money above ROSTER_TOP and the roster
// slots below it, with the reserve slots under a darker band; then the fighter panel with the
// preview figure's box.
inline constexpr TeamScreenPanel TEAM_PANEL{330, 100, 580, 400, 0.8f};
inline constexpr int ROSTER_TOP = 290;
inline constexpr TeamScreenPanel RESERVE_BAND{360, 410, 520, 60, 0.3f};
inline constexpr TeamScreenPanel FIGHTER_PANEL{330, 530, 580, 170, 0.8f};
inline constexpr TeamScreenPanel PREVIEW_PANEL{790, 550, 100, 130, 0.7f};
// The right column, 340 pixels in from the screen's right edge: the league table and the match
// panel.
TeamScreenPanel LeagueTablePanel();
TeamScreenPanel MatchPanel();

// Draws and handles the whole screen for this frame.
void DrawTeamScreen();
// A panel's black fill at its alpha; leaves the colour white and the alpha 1.
void FillPanel(const TeamScreenPanel& panel);
// A panel: its fill, then the menu frame in white at alpha 1.
void DrawPanel(const TeamScreenPanel& panel);
// Selection, drag and preview back to none.
void ResetTeamScreen();
