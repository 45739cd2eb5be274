/*
 * Trundell's popups hook into the shared popup toolkit. UseTrundellPopups hands SetPopupRules the
 * drawing, answering, placement, opening and answered hooks. OpenPopup creates every popup at one
 * fixed place. Answers are sent on by popup identifier, and the menu-bound ones tear the level
 * down with NullEverything before setting Menu to 1.
 */
#include "trundell/popups.h"

#include "common/program_end.h"
#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "platform/graphics.h"
#include "trundell/globals.h"
#include "trundell/levels.h"
#include "trundell/menu.h"
#include "trundell/widgets.h"

namespace trundell {

void OpenPopup(const std::string& txt, const std::vector<std::string>& answers, int id) {
    POPUPS::Create(txt, answers, id, POPUP_X, POPUP_Y, POPUP_WIDTH);
}

Byte DrawTrundellPopup(POPUPS& p) {
    SetColor(255, 255, 255);
    DrawImageRect(PergamentTexture, static_cast<float>(p.x - 2), static_cast<float>(p.y - 2),
                  static_cast<float>(p.width + 5), static_cast<float>(p.height + 5));
    DrawMenuBorders(p.x, p.y, p.width, p.height);
    SetColor(0, 0, 0);
    RowText(p.txt, p.x + 30, p.y + 30, p.width - 60, 600, 1, 0);
    // The answer buttons are drawn with Trundell's own DrawButton.
    return DrawPopupAnswers(p, trundell::DrawButton);
}

namespace {

void BackToMenu() {
    NullEverything();
    Menu = 1;
}

void AnswerPause(int answer) {
    // Answer 1, "Continue", needs no action here.
    if (answer == 2) {
        BackToMenu();
        LevelState = 0;
        LevelTimer = 0;
    } else if (answer == 3) {
        EndProgram();
    }
}

void AnswerCompleted() {
    // The level that was completed, even when the popup is answered after another was chosen.
    MarkLevelPassed(CompletedLevel >= 0 ? CompletedLevel : Level);
    CompletedLevel = -1;
    BackToMenu();
}

} // namespace

void AnswerTrundellPopup(int id, int answer) {
    // 0 means no button was clicked in this frame.
    if (answer == 0) return;
    if (id == POPUP_PAUSE) AnswerPause(answer);
    if (id == POPUP_COMPLETED) AnswerCompleted();
    // A failed level goes back to the menu without marking anything.
    if (id == POPUP_FAILED) BackToMenu();
}

void UseTrundellPopups() {
    PopupRules rules;
    rules.answer = AnswerTrundellPopup;
    rules.draw = DrawTrundellPopup;
    // The box is lifted by a third of its height.
    rules.placed = [](POPUPS& p) { p.y -= p.height / 3; };
    rules.opened = [](POPUPS&) { PlaySound(DingSFX); };
    rules.answered = [] { PrevMouseDown1 = 0; };
    SetPopupRules(rules);
}

} // namespace trundell
