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

// Draws and handles the whole screen for this frame.
void DrawTeamScreen();
// A panel: black fill at alpha, then the menu frame in white at alpha 1.
void DrawPanel(int x, int y, int width, int height, float alpha);
// Selection, drag and preview back to none.
void ResetTeamScreen();
