#pragma once
// Trundell's popups: the toolkit's popup list and rules, in the parchment look, lifted by a third
// of their height, announced with a ding, and answered with Trundell's own actions.
#include "common/popups.h"

namespace trundell {

// Popup identifiers and what their answers do.
inline constexpr int POPUP_TEXT = 0;      // a tutorial text, "OK": only closes
inline constexpr int POPUP_PAUSE = 1;     // "PAUSED": "Continue", "Main Menu", "Quit"
inline constexpr int POPUP_COMPLETED = 2; // "Level completed!": "Main Menu"
inline constexpr int POPUP_FAILED = 3;    // "Level failed": "Main Menu"

// Where every Trundell popup is placed.
inline constexpr int POPUP_X = 445, POPUP_Y = 350, POPUP_WIDTH = 390;
// The width of a popup's rows of text, inside its margins.
inline constexpr int POPUP_TEXT_WIDTH = POPUP_WIDTH - 60;

// Opens a Trundell popup at its usual place.
void OpenPopup(const std::string& txt, const std::vector<std::string>& answers, int id);
// The parchment box, its frame, the centred text and one column of buttons; gives the answer
// clicked in this frame (1 to 5) or 0.
Byte DrawTrundellPopup(POPUPS& popup);
// What answer (1 to 5) of a popup with this identifier does.
void AnswerTrundellPopup(int id, int answer);
// Makes the toolkit's popups Trundell's.
void UseTrundellPopups();

} // namespace trundell
