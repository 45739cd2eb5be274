#pragma once
// Message popups: a text and up to five answer buttons, drawn over the screen after the frame's
// own work. They block nothing: the screen below has already run with the same input. Only the
// oldest listed popup is drawn and answered in a frame; the others wait their turn.
//
// The mechanism is shared; each program registers what the answers of each identifier do, and
// may replace how a popup is placed, drawn and announced (PopupRules).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/object_list.h"

inline constexpr int POPUP_ANSWERS = 5;

class POPUPS {
  public:
    int x = 0, y = 0;
    int width = 0, height = 0;
    // The non-empty answers packed from entry 0; the rest are empty.
    std::array<std::string, POPUP_ANSWERS> answers;
    std::string txt;
    Byte id = 0;

    // Lists a new popup unless one with the same text and answers is listed already. Empty
    // answers are skipped; answers beyond the fifth are dropped.
    static void Create(const std::string& txt, const std::vector<std::string>& answers, int id,
                       int x, int y, int width);
    // Draws the oldest listed popup and acts on its answer.
    static void Update();
    // Draws this popup; gives the answer clicked in this frame (1 to 5), or 0.
    Byte Draw();
    int AnswerCount() const;
};

// The listed popups, oldest first.
extern ObjectList<POPUPS> PopUpList;

// The toolkit's look: the screen dimmed, the background image in a frame, the text word-wrapped
// and centred, one column of buttons; gives the answer clicked (1 to 5) or 0.
Byte DrawPopupBox(POPUPS& popup);

// A button of a program's own look: drawn, and 1 when clicked in this frame.
using PopupButton = int (*)(int x, int y, float width, float height, const std::string& txt,
                            int Selected);
// The popup's answers as one column of buttons min(width - 50, 250) wide and 20 high, 25 apart,
// the last 50 pixels above the box's bottom edge; gives the answer clicked (1 to 5) or 0.
Byte DrawPopupAnswers(const POPUPS& popup, PopupButton button);

// What a program decides about its popups. Empty hooks do nothing.
struct PopupRules {
    // The program's answer table: what answer (1 to 5) of a popup with this identifier does.
    // Runs before the popup leaves the list.
    std::function<void(int id, int answer)> answer;
    // How a popup is drawn and answered.
    std::function<Byte(POPUPS&)> draw = DrawPopupBox;
    // A new popup has its size; runs before it is compared with the listed ones.
    std::function<void(POPUPS&)> placed;
    // A new popup stayed listed (it was no duplicate).
    std::function<void(POPUPS&)> opened;
    // A popup was answered and the left-button values of the mouse snapshot were cleared.
    std::function<void()> answered;
};
void SetPopupRules(PopupRules rules);
// Back to the toolkit's look with no answer table.
void ResetPopupRules();
