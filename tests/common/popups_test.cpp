/*
 * Checks the popup list through POPUPS::Create and POPUPS::Update on the recording screen. It
 * covers how a new box is sized, how its answers are packed and when a repeat is kept out of the
 * list, how only the oldest box is drawn and answered, and how a program's PopupRules take over
 * placing, drawing and answering. Each test starts from the fixture's rules, which only log
 * answers, so the expected (id, answer) pairs can be compared after each frame.
 */
#include "common/popups.h"
#include "common/widgets.h"
#include "recording_fixture.h"

#include <string>
#include <utility>

namespace {

const char* const QUIT = "Are you sure you want to quit?"; // 240 pixels in the built-in font

class Popups : public RecordingScreen {
  protected:
    // The base SetUp resets the popup rules, so these rules must be set after it or they would be
    // wiped before the test runs.
    void SetUp() override {
        RecordingScreen::SetUp();
        PopupRules rules;
        rules.answer = [this](int id, int answer) { answers.push_back({id, answer}); };
        SetPopupRules(rules);
    }
    // Each answer the popups report, as (popup id, answer) with answers counted from 1: choosing
    // "No", the second button, logs 2.
    std::vector<std::pair<int, int>> answers;
};

// Matches a substring over every recorded text draw, so a word such as "quit" finds the whole
// message.
bool Drawn(const std::string& text) {
    for (const auto& t : Texts())
        if (t.text.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(Popups, CreationSizesPacksAndSkipsDuplicates) {
    POPUPS::Create(QUIT, {"Yes", "No"}, 1, 465, 340, 350);
    POPUPS::Create("PAUSED", {"Resume", "Save/load", "Main Menu", "Quit"}, 2, 465, 340, 350);
    POPUPS::Create(QUIT, {"Yes", "No"}, 1, 0, 0, 500);     // same text and answers: not added
    POPUPS::Create(QUIT, {"Yes", "", "No"}, 7, 0, 0, 500); // packs to the same answers
    POPUPS::Create(QUIT, {"No", "Yes"}, 1, 465, 340, 350); // other answers: listed
    POPUPS::Create("paused", {"Resume", "Save/load", "Main Menu", "Quit"}, 2, 465, 340, 350);
    // Four entries remain. The two repeats of QUIT with "Yes" and "No" are dropped whatever their
    // id or place, including the one whose empty answer packs away. The reversed answers and the
    // lower-case "paused" are listed.
    ASSERT_EQ(PopUpList.Count(), 4);
    const auto quit = PopUpList.At(0), pause = PopUpList.At(1);
    // Heights follow 100 + 30 for each answer on a one-line message: 2 answers give 160 and 4 give
    // 220.
    EXPECT_EQ(quit->height, 160);
    EXPECT_EQ(pause->height, 220);
    EXPECT_EQ((std::array{quit->x, quit->y, quit->width}), (std::array{465, 340, 350}));
    EXPECT_EQ(quit->id, 1);
    EXPECT_EQ(pause->answers[3], "Quit");
    EXPECT_EQ(PopUpList.At(2)->answers[0], "No");
    EXPECT_EQ(PopUpList.At(3)->txt, "paused"); // texts compare with case

    PopUpList.Clear();
    // Empty answers are packed out in order, and id 258 keeps only its low byte: 258 & 255 = 2.
    POPUPS::Create("x", {"", "Yes", "", "", "No", "Six", "Seven"}, 258, 0, 0, 350);
    const auto packed = PopUpList.First();
    EXPECT_EQ(packed->answers, (std::array<std::string, 5>{"Yes", "No", "Six", "Seven", ""}));
    EXPECT_EQ(packed->id, 2); // the low 8 bits
    EXPECT_EQ(packed->height, 100 + 4 * 30);
}

// The text column is the box width less 60, which is 290 pixels at width 350. At 8 pixels a
// character, 36 a's take 288 pixels and keep the height of 160. The expected extra is 17 pixels
// for each whole 290 in the text width, so 296 adds one row and 584 adds two. Widths 60 and 10
// leave a column of zero or less, and the height stays at 160.
TEST_F(Popups, LongTextsRaiseTheBoxAndNarrowBoxesHaveNoTextColumn) {
    const struct {
        int chars, width, height;
    } cases[] = {
        {36, 350, 160},      // 288 pixels: one line
        {37, 350, 160 + 17}, // 296: one full 290 more
        {73, 350, 160 + 34}, // 584
        {100, 60, 160},      // no room for text: no division by zero
        {100, 10, 160},
    };
    for (const auto& c : cases) {
        PopUpList.Clear();
        POPUPS::Create(std::string(c.chars, 'a'), {"Yes", "No"}, 1, 0, 0, c.width);
        EXPECT_EQ(PopUpList.First()->height, c.height) << c.chars << " in " << c.width;
    }
}

// A hover alone answers nothing, and the second box waits until the first is gone.
TEST_F(Popups, OnlyTheOldestIsDrawnAndAnswered) {
    POPUPS::Create(QUIT, {"Yes", "No"}, 1, 465, 340, 350);
    POPUPS::Create("Second", {"OK"}, 9, 465, 340, 350);
    // Quit box: 465, 340, 350 x 160; buttons 250 wide at x 515, "Yes" at y 425, "No" at 450.
    Mouse(600, 455); // over "No", nothing released
    POPUPS::Update();
    EXPECT_TRUE(Drawn("quit"));
    EXPECT_FALSE(Drawn("Second"));
    EXPECT_EQ(PopUpList.Count(), 2);
    EXPECT_TRUE(answers.empty());

    ClearRecorded();
    // A release and a hit at y 455, past the top of "No" at 450, choose the second answer.
    Mouse(600, 455, 0, 1, 1);
    MouseDown1 = 1; // a fresh press in the same frame
    POPUPS::Update();
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(PopUpList.First()->txt, "Second");
    EXPECT_EQ(MouseUp1 + MouseDown1 + MouseHit1, 0); // cleared after the answer
    EXPECT_FALSE(Drawn("Second"));                   // shown from the next frame on

    ClearRecorded();
    POPUPS::Update();
    EXPECT_TRUE(Drawn("Second"));
}

// The popup does not take the click before the frame's own widgets see it. The button beneath and
// the popup's "Yes" both act on the same release, and only then does the popup clear MouseUp1.
TEST_F(Popups, TheScreenBelowSeesTheSameClick) {
    POPUPS::Create(QUIT, {"Yes", "No"}, 1, 465, 340, 350);
    Mouse(600, 430, 0, 1);
    // The frame's own work runs first: a button under the popup's "Yes" fires too.
    EXPECT_EQ(DrawButton(500, 420, 300, 30, "Below", 0), 1);
    POPUPS::Update();
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_TRUE(PopUpList.Empty());
    EXPECT_EQ(MouseUp1, 0);
    // Esc again lists it again.
    POPUPS::Create(QUIT, {"Yes", "No"}, 1, 465, 340, 350);
    // Answering removed the box, so the same text and answers are no longer a repeat and are
    // listed anew.
    EXPECT_EQ(PopUpList.Count(), 1);
}

// Drawing covers the whole 1280 by 800 screen with a rectangle at 0.7 alpha, then draws the
// MenuBack image over the box, then the message and captions.
TEST_F(Popups, DrawingDimsTheScreenAndLeavesWhite) {
    POPUPS::Create(QUIT, {"Yes", "No"}, 1, 465, 340, 350);
    Mouse(0, 0);
    POPUPS::Update();
    const auto rects = RecordedOfKind(DrawKind::Rect);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ((std::array{rects[0].x, rects[0].y, rects[0].w, rects[0].h}),
              (std::array{0.0f, 0.0f, 1280.0f, 800.0f}));
    EXPECT_FLOAT_EQ(rects[0].state.alpha, 0.7f);
    const auto back = RecordedOfKind(DrawKind::ImageRect);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0].image == MenuBack);
    EXPECT_EQ((std::array{back[0].x, back[0].y, back[0].w, back[0].h}),
              (std::array{465.0f, 340.0f, 350.0f, 160.0f}));
    EXPECT_FLOAT_EQ(back[0].state.alpha, 1);
    // The message centred in black in the text column (495, 370, 290 wide).
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 5u); // the message and two captions with their shadows
    EXPECT_EQ(texts[0].text, QUIT);
    // The message is centred in the column: 495 plus half of 290, less half of the message's 240
    // pixels.
    EXPECT_EQ(texts[0].x, 495 + 145 - 120);
    EXPECT_EQ(texts[0].y, 370);
    EXPECT_EQ(texts[0].state.r, 0);
    EXPECT_EQ(texts[2].text, "Yes");
    // Captions sit at entries 2 and 4, each placed from its button's y (425 and 450) by the same +
    // 10 − 7.
    EXPECT_EQ(texts[2].y, 425 + 10 - 7);
    EXPECT_EQ(texts[4].text, "No");
    EXPECT_EQ(texts[4].y, 450 + 10 - 7);
    int r, g, b;
    GetColor(r, g, b);
    // r + g + b is 765 only when all three are 255, so the drawing colour is left white after
    // drawing.
    EXPECT_EQ(r + g + b, 765);
}

// A program's rules take over here. placed moves the box, opened runs for each box listed, draw
// replaces the built-in drawing and its nonzero return is taken as the answer, and answered runs
// after the answer hook.
TEST_F(Popups, AProgramCanPlaceDrawAndAnnounceItsOwn) {
    int opened = 0, answered = 0, drawn = 0;
    PopupRules rules;
    rules.placed = [](POPUPS& p) { p.y -= p.height / 3; };
    rules.opened = [&](POPUPS&) { ++opened; };
    rules.draw = [&](POPUPS& p) -> Byte {
        ++drawn;
        return p.txt == "answer me" ? 1 : 0;
    };
    rules.answer = [this](int id, int answer) { answers.push_back({id, answer}); };
    rules.answered = [&] { ++answered; };
    SetPopupRules(rules);
    POPUPS::Create("PAUSED", {"Continue", "Main Menu", "Quit"}, 1, 445, 350, 390);
    POPUPS::Create("PAUSED", {"Continue", "Main Menu", "Quit"}, 1, 445, 350, 390);
    // The repeat is dropped before opened runs, so opened counts 1.
    EXPECT_EQ(PopUpList.Count(), 1);
    EXPECT_EQ(opened, 1);
    // Three answers give 100 + 3 × 30 = 190, and placed lifts y by 190 / 3 = 63, from 350 to 287.
    EXPECT_EQ(PopUpList.First()->height, 190);
    EXPECT_EQ(PopUpList.First()->y, 287);
    POPUPS::Update();
    EXPECT_EQ(drawn, 1);
    // The draw hook drew nothing and returned 0, so no text was recorded and no answer was given.
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(answered, 0);
    PopUpList.Clear();
    POPUPS::Create("answer me", {"OK"}, 3, 445, 350, 390);
    // The hook returns 1 for this text, which is logged as answer 1 of popup 3 and removes the box
    // from the list.
    POPUPS::Update();
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(PopUpList.Empty());
}

} // namespace
