/*
 * Holds the popup list and one active set of program rules. Create packs the answers, sizes the
 * box, lets rules.placed adjust it, removes it again if an equal message is already listed, and
 * otherwise announces it. Each frame Update draws only the first listed popup through rules.draw;
 * a non-zero answer runs the answer hook, removes the popup, clears the left-button mouse state
 * and calls answered.
 */
#include "common/popups.h"

#include <algorithm>

#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "common/widgets.h"
#include "platform/font.h"
#include "platform/graphics.h"

ObjectList<POPUPS> PopUpList;

static PopupRules rules;

void SetPopupRules(PopupRules r) {
    // A missing draw hook falls back to the toolkit box, so Draw always has something to call.
    if (!r.draw) r.draw = DrawPopupBox;
    rules = std::move(r);
}

void ResetPopupRules() {
    rules = PopupRules();
}

int POPUPS::AnswerCount() const {
    return static_cast<int>(std::count_if(answers.begin(), answers.end(),
                                          [](const std::string& a) { return !a.empty(); }));
}

static bool SameMessage(const POPUPS& a, const POPUPS& b) {
    return a.txt == b.txt && a.answers == b.answers;
}

// Room for one more line of text per full line width of the box's text column; a box of 60
// pixels or less has no text column.
static int TextLines(const std::string& txt, int width) {
    if (width <= 60) return 0;
    return TextWidth(txt) / (width - 60);
}

void POPUPS::Create(const std::string& txt, const std::vector<std::string>& answers, int id, int x,
                    int y, int width) {
    auto popup = std::make_shared<POPUPS>();
    PopUpList.AddLast(popup);
    int n = 0;
    for (const std::string& answer : answers)
        if (!answer.empty() && n < POPUP_ANSWERS) popup->answers[n++] = answer;
    popup->txt = txt;
    popup->id = ToByte(id);
    popup->x = x;
    popup->y = y;
    popup->width = width;
    // For example width 460 leaves a 400-pixel column; a 900-pixel text gives 2 lines, and with 2
    // answers the height is 34 + 100 + 60 = 194.
    popup->height = TextLines(txt, width) * 17 + 100 + 30 * n;
    if (rules.placed) rules.placed(*popup);
    for (auto other : PopUpList.Each()) {
        if (other != popup && SameMessage(*other, *popup)) {
            PopUpList.Remove(popup);
            return;
        }
    }
    if (rules.opened) rules.opened(*popup);
}

Byte POPUPS::Draw() {
    return rules.draw(*this);
}

Byte DrawPopupBox(POPUPS& p) {
    SetColor(0, 0, 0);
    SetAlpha(0.7f);
    DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawImageRect(MenuBack, static_cast<float>(p.x), static_cast<float>(p.y),
                  static_cast<float>(p.width), static_cast<float>(p.height));
    DrawFrame(p.x, p.y, p.width, p.height);
    SetColor(0, 0, 0);
    RowText(p.txt, p.x + 30, p.y + 30, p.width - 60, 600, 1, 0);
    return DrawPopupAnswers(p, DrawButton);
}

Byte DrawPopupAnswers(const POPUPS& p, PopupButton button) {
    const int n = p.AnswerCount();
    const int buttonWidth = std::min(p.width - 50, 250);
    Byte result = 0;
    for (int i = 0; i < n; i++) {
        const int bx = p.x + p.width / 2 - buttonWidth / 2;
        // Buttons stack upward from 50 pixels above the bottom: with 3 answers the first sits 100
        // up and the last 50 up.
        const int by = p.y + p.height - (n - i + 1) * 25;
        // All buttons are drawn; if two report a click, the later one wins.
        if (button(bx, by, static_cast<float>(buttonWidth), 20, p.answers[i], 0))
            result = ToByte(i + 1);
    }
    return result;
}

void POPUPS::Update() {
    if (auto popup = PopUpList.First()) {
        const Byte answer = popup->Draw();
        if (answer != 0) {
            if (rules.answer) rules.answer(popup->id, answer);
            PopUpList.Remove(popup);
            MouseUp1 = MouseDown1 = MouseHit1 = 0;
            if (rules.answered) rules.answered();
        }
    }
    // The colour is reset whether or not a popup was drawn.
    SetColor(255, 255, 255);
}
