// The input tables: press counting, flushing, focus changes and the pointer.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/input.h"

namespace {

struct Input : ::testing::Test {
    void SetUp() override { ResetInput(); }
};

TEST_F(Input, KeyHitCountsFreshPressesSinceItsLastCall) {
    // A press and release within one frame still counts; holding adds none.
    InjectKey(KEY_A, true);
    InjectKey(KEY_A, false);
    InjectKey(KEY_A, true);
    InjectKey(KEY_A, true); // key repeat
    EXPECT_TRUE(KeyDown(KEY_A));
    EXPECT_EQ(KeyHit(KEY_A), 2);
    EXPECT_EQ(KeyHit(KEY_A), 0);
    InjectKey(KEY_A, false);
    EXPECT_FALSE(KeyDown(KEY_A));
    EXPECT_EQ(KeyHit(KEY_A), 0);
    // Each key has its own count.
    InjectKey(KEY_ESCAPE, true);
    EXPECT_EQ(KeyHit(KEY_ENTER), 0);
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 1);
}

TEST_F(Input, MouseButtonsWorkAsKeys) {
    InjectMouseButton(MOUSE_LEFT, true);
    InjectMouseButton(MOUSE_LEFT, false);
    InjectMouseButton(MOUSE_RIGHT, true);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 1);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    EXPECT_TRUE(MouseDown(MOUSE_RIGHT));
    EXPECT_EQ(MouseHit(MOUSE_RIGHT), 1);
    InjectMouseMove(640, 17);
    EXPECT_EQ(MouseX(), 640);
    EXPECT_EQ(MouseY(), 17);
    EXPECT_EQ(MouseHit(9), 0);
    EXPECT_EQ(KeyHit(999), 0);
}

TEST_F(Input, TypedCharactersComeOutInOrder) {
    for (int c : {int('h'), int('i'), 8, 0xa4}) InjectChar(c);
    EXPECT_EQ(GetChar(), 'h');
    EXPECT_EQ(GetChar(), 'i');
    EXPECT_EQ(GetChar(), 8);
    EXPECT_EQ(GetChar(), 0xa4);
    EXPECT_EQ(GetChar(), 0);
}

// A game that never reads typed characters must not gather them for the whole run.
TEST_F(Input, TypedCharactersWaitInABoundedQueue) {
    constexpr int typed = 100000;
    for (int i = 0; i < typed; ++i) InjectChar('a' + i % 26);
    int read = 0;
    for (int c; (c = GetChar()) != 0; ++read) ASSERT_EQ(c, 'a' + read % 26) << "oldest first";
    EXPECT_GT(read, 16);
    EXPECT_LT(read, 4096);
    InjectChar('z'); // room again once read
    EXPECT_EQ(GetChar(), 'z');
}

TEST_F(Input, FlushKeysClearsStatesCountsAndTypedCharacters) {
    InjectKey(KEY_W, true);
    InjectMouseButton(MOUSE_LEFT, true);
    InjectChar('x');
    FlushKeys();
    EXPECT_FALSE(KeyDown(KEY_W));
    EXPECT_EQ(KeyHit(KEY_W), 0);
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    EXPECT_EQ(GetChar(), 0);
    // A key still held after the flush gives a fresh press when it goes down again.
    InjectKey(KEY_W, true);
    EXPECT_EQ(KeyHit(KEY_W), 1);
}

TEST_F(Input, FocusChangesClearKeyAndButtonStates) {
    InjectKey(KEY_D, true);
    InjectMouseButton(MOUSE_RIGHT, true);
    InjectFocusChange();
    EXPECT_FALSE(KeyDown(KEY_D));
    EXPECT_FALSE(MouseDown(MOUSE_RIGHT));
    // A key that was held when the focus went counts as a fresh press when next pressed.
    InjectKey(KEY_D, true);
    EXPECT_TRUE(KeyDown(KEY_D));
}

TEST_F(Input, FlipWithoutAWindowKeepsInjectedInput) {
    InjectKey(KEY_SPACE, true);
    Flip(0); // no window, no recording: ignored, and it must not crash
    EXPECT_TRUE(KeyDown(KEY_SPACE));
    EXPECT_EQ(KeyHit(KEY_SPACE), 1);
}

} // namespace
