// Presenting frames: the limiters of Flip and the window's events reaching the input tables.
#include "gl_fixture.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "platform/input.h"
#include "platform/internal/frame_limiter.h"
#include "wait_until.h"

namespace {

using GlFrame = GlTest;

double MillisecondsOf(int frames, int sync) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Flip(sync);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

TEST_F(GlFrame, FlipLimitersHoldTheWindowsHertz) {
    unsetenv("FRAME_LIMIT");
    Graphics(SCREEN_W, SCREEN_H, 0, 200, 0, "platform GL tests"); // 5 ms a frame
    // -1: the sleep limiter from the first frame on.
    EXPECT_GE(MillisecondsOf(21, -1), 90.0);
    // 1: vertical sync; the offscreen driver has none, so after a run of instant presents
    // the same limiter takes over. On a busy machine a present that waited for a core breaks
    // the run, so it comes later: the frames are timed once it has.
    ASSERT_TRUE(WaitUntil([] {
        Flip(1);
        return VerticalSyncFoundMissing();
    }));
    EXPECT_GE(MillisecondsOf(20, 1), 90.0);
}

TEST_F(GlFrame, FlipPumpsWindowEventsIntoTheInputTables) {
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    push(key);
    key.type = SDL_KEYUP;
    push(key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "a\xc2\xa4", sizeof text.text.text); // "a" and the money sign
    push(text);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 33;
    button.button.y = 44;
    push(button);
    SDL_Event quit{};
    quit.type = SDL_QUIT; // closing the window does nothing
    push(quit);
    Flip(0);
    EXPECT_EQ(KeyHit(KEY_F3), 1);
    EXPECT_FALSE(KeyDown(KEY_F3));
    EXPECT_TRUE(KeyDown(KEY_ENTER));
    EXPECT_EQ(GetChar(), 13);
    EXPECT_EQ(GetChar(), 'a');
    EXPECT_EQ(GetChar(), 0xa4);
    EXPECT_EQ(MouseHit(MOUSE_RIGHT), 1);
    EXPECT_EQ(MouseX(), 33);
    EXPECT_EQ(MouseY(), 44);
    // Losing the focus lets go of everything.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    Flip(0);
    EXPECT_FALSE(KeyDown(KEY_ENTER));
    EXPECT_FALSE(MouseDown(MOUSE_RIGHT));
}

TEST_F(GlFrame, FlushKeysAlsoDropsEventsStillWaitingInTheQueue) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "q", sizeof text.text.text);
    SDL_PushEvent(&text);
    FlushKeys();
    Flip(0);
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(GlFrame, DrawingGoesOnAfterPresenting) {
    for (int i = 0; i < 3; ++i) {
        SetClsColor(0, 0, 50 * i);
        Cls();
        DrawRect(10, 10, 5, 5);
        EXPECT_RGB_NEAR(Pixel(12, 12), (Rgb{255, 255, 255}), 0);
        EXPECT_RGB_NEAR(Pixel(30, 30), (Rgb{0, 0, 50 * i}), 0);
        Flip(0);
    }
}

} // namespace
