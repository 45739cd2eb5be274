/*
 * Helpers for offscreen GL frame tests. They open the window once, stage a match that neither ends
 * nor passes its turn, and read back-buffer and image pixels. They save pictures, and they drive
 * frames from the fake clock and injected input. Fixture setups and teardowns reset input and
 * lists around each test.
 */
#include "frames_fixture.h"

#include <cstdlib>

#include "common/covers.h"
#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/main_menu.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/input.h"

void OpenFramesWindow() {
    static bool open = false;
    // Runs on every call, even after the window is open.
    ThrowOnFatal();
    if (!open) {
        // Set before Graphics opens the window, so frames are not held to a rate.
        setenv("FRAME_LIMIT", "0", 1);
        ResetKelmoraGlobals();
        Graphics(ScreenWidth, ScreenHeight, 0, Framelimit, 0, "Kelmora");
        open = true;
    }
}

void KeepSidesStanding(TTeams& ours, TTeams& theirs) {
    for (TTeams* team : {&ours, &theirs}) {
        auto& standBy = team->Characters[BATTLETEAMSIZE - 1];
        if (standBy) continue;
        standBy = std::make_shared<TCharacters>();
        standBy->Health = 100;
    }
}

void HoldMatchOpen(TTeams& ours, TTeams& theirs) {
    KeepSidesStanding(ours, theirs);
    // Reads Millisecs() rather than a given clock, adding a million so the timer stays ahead.
    TurnTimer = static_cast<float>(Millisecs() + 1000000);
}

Rgb ScreenPixel(int x, int y) {
    Pixmap p = GrabPixmap(x, y, 1, 1);
    return {p->pixels[0], p->pixels[1], p->pixels[2]};
}

std::array<int, 4> ImagePixel(const Image& image, int x, int y) {
    Pixmap p = LockImage(image, 0, true, false);
    uint32_t argb = ReadPixel(p, x, y);
    UnlockImage(image, 0);
    // The word is ARGB but the result is R, G, B, A: 0x80FF0000 gives {255, 0, 0, 128}.
    return {int(argb >> 16 & 0xff), int(argb >> 8 & 0xff), int(argb & 0xff), int(argb >> 24)};
}

std::filesystem::path FramesOutputDir() {
    auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "kelmora_frames";
    std::filesystem::create_directories(dir);
    return dir;
}

void SaveScreen(const std::string& name) {
    Pixmap p = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    EXPECT_TRUE(SavePixmapPNG(p, (FramesOutputDir() / (name + ".png")).string()));
}

void KelmoraMatchTest::SetUp() {
    KelmoraDataTest::SetUp();
    KelmoraStartup();
    MenuOpen = 0;
    ResetInput();
    CharacterList.Clear();
    TempCharacterList.Clear();
    SelectedCharacter.reset();
}

void KelmoraMatchTest::TearDown() {
    ResetInput();
    KelmoraDataTest::TearDown();
}

void PlayFrame(FakeClock& clock) {
    clock.Advance(16);
    // The back buffer is drawn before Flip, so pixel reads must come before it.
    DrawKelmoraFrame();
    Flip(0);
}

// Press and release fall in separate frames, after a frame for the move alone.
void ClickAndPlay(FakeClock& clock, int x, int y) {
    InjectMouseMove(x, y);
    PlayFrame(clock);
    InjectMouseButton(MOUSE_LEFT, true);
    PlayFrame(clock);
    InjectMouseButton(MOUSE_LEFT, false);
    PlayFrame(clock);
}

void KelmoraStartedTest::SetUp() {
    KelmoraDataTest::SetUp();
    KelmoraStartup();
}

void KelmoraStartedTest::TearDown() {
    SetPixelShortcuts(true);
    SetHiddenDrawsSkipped(true);
    ResetInput();
    KelmoraDataTest::TearDown();
}

void ClickNewCampaign(FakeClock& clock) {
    ClickAndPlay(clock, NEWCAMPAIGNX, NEWCAMPAIGNY);
}

void OpenSavePage(FakeClock& clock) {
    InjectKey(KEY_ESCAPE, true);
    PlayFrame(clock);
    InjectKey(KEY_ESCAPE, false);
    PlayFrame(clock);
    auto popup = PopUpList.First();
    // On failure this returns at once, so no click is made.
    ASSERT_TRUE(popup);
    // The answers' buttons as the popup draws them: "Save/load", the second of four, 20 pixels
    // high, four steps of 25 above the popup's bottom.
    ClickAndPlay(clock, popup->x + popup->width / 2, popup->y + popup->height - 4 * 25 + 10);
}

Pixmap SettledFrame(FakeClock& clock, int32_t at, const std::function<void(int32_t now)>& stage) {
    // With at = 2000000 the two frames run at 2000000 and 2000016. The clock is set outright, not
    // advanced.
    for (int i = 0; i < 2; i++) {
        const int32_t now = at + 16 * i;
        stage(now);
        clock.now = now;
        DrawKelmoraFrame();
        // Only the first frame is flipped here; the second is grabbed first, then flipped below.
        if (i == 0) Flip(0);
    }
    Pixmap p = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    Flip(0);
    return p;
}
