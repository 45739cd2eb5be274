#pragma once
// The player's eight roster slots on the team screen: slots 0 to 3 fight in the next match, 4 to
// 7 are the reserve. A press on a member selects it and starts dragging it; releasing over a
// slot moves it there, swapping with the slot's member.
#include <memory>

class TTeams;
class TempCharacters;

// Slot k's box is 130 x 60 at (SlotX(k), SlotY(k)).
inline constexpr int SLOTWIDTH = 130, SLOTHEIGHT = 60;
int SlotX(int k);
int SlotY(int k);

// Draws and handles the slots of team for this frame.
void DrawRosterSlots(TTeams& team);
// The member's kind icon at 0.6 on a black square under the pointer while a member is dragged.
void DrawDraggedIcon();
// The member becomes the selection with a fresh preview fighter, and is dragged.
void SelectMember(const std::shared_ptr<TempCharacters>& member);
