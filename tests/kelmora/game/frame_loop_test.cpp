#include "kelmora/game/frame_loop.h"

#include <algorithm>

#include "common/program_end.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/game/debug_prompt.h"
#include "kelmora/world/recording_fixture.h"

namespace {

class FrameLoopTest : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        PrevTime = clock.now;
        MenuOpen = 1;
    }
    void TearDown() override {
        SetDebugPromptFrameHook(nullptr);
        SetEndProgramHook(nullptr);
        RecordingTest::TearDown();
    }
    // Each side fields a living fighter that is not listed (so nothing draws it) and the turn
    // clock is far from its end: the match runs on and nobody takes the turn.
    void StartMatch() {
        MenuOpen = 0;
        PlayerTeam = std::make_shared<TTeams>();
        EnemyTeam = std::make_shared<TTeams>();
        for (const auto& team : {PlayerTeam, EnemyTeam}) {
            team->Characters[3] = std::make_shared<TCharacters>();
            team->Characters[3]->Health = 100;
        }
        TurnTimer = static_cast<float>(clock.now + 1000000);
    }
};

TEST_F(FrameLoopTest, FrameFactorFollowsTheClockWithinItsBounds) {
    const struct {
        int ms;
        float factor;
    } cases[] = {{0, 0.1f}, {1, 0.1f}, {14, 0.98f}, {100, 7.0f}, {143, 10}, {200, 10}};
    for (const auto& c : cases) {
        clock.Advance(c.ms);
        KelmoraFrame();
        EXPECT_FLOAT_EQ(FPSfactor, c.factor) << c.ms << " ms";
        EXPECT_EQ(CurTime, clock.now);
        EXPECT_EQ(PrevTime, clock.now);
    }
}

TEST_F(FrameLoopTest, TimeSpentInTheDebugPromptCountsAsElapsed) {
    clock.Advance(14);
    KelmoraFrame();
    EXPECT_FLOAT_EQ(FPSfactor, 0.98f);
    int promptFrames = 0;
    SetDebugPromptFrameHook([&] {
        clock.Advance(16);
        if (++promptFrames == 30) InjectKey(KEY_ENTER, true);
    });
    InjectKey(KEY_F3, true);
    InjectKey(KEY_F3, false);
    clock.Advance(14);
    KelmoraFrame(); // runs the prompt for 30 frames
    EXPECT_EQ(promptFrames, 30);
    EXPECT_EQ(UpdateCh, 0);
    EXPECT_FLOAT_EQ(FPSfactor, 0.98f); // this frame's time was taken before the prompt
    clock.Advance(14);
    KelmoraFrame();
    EXPECT_FLOAT_EQ(FPSfactor, 10); // the next one sees the prompt's half second
}

TEST_F(FrameLoopTest, DebugPromptShowsTheTypedTextAndDropsIt) {
    std::vector<int> keys = {'a', KEY_BACKSPACE, KEY_BACKSPACE, 'g', 'u', 'n'};
    size_t next = 0;
    SetDebugPromptFrameHook([&] {
        if (next < keys.size())
            InjectChar(keys[next++]);
        else
            InjectKey(KEY_ENTER, true);
    });
    UpdateCh = 1;
    ClearRecorded();
    KelmoraFrame();
    auto texts = RecordedOfKind(DrawKind::Text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Item name: ");
    EXPECT_EQ(texts[1].text, "Item name: a");
    size_t lastPrompt = 0;
    for (size_t i = 0; i < texts.size(); i++)
        if (texts[i].text.rfind("Item name: ", 0) == 0) lastPrompt = i;
    EXPECT_EQ(texts[lastPrompt].text, "Item name: gun");
    EXPECT_GT(texts.size(), lastPrompt + 1); // the menu follows the prompt
    EXPECT_EQ(texts.back().text, "0");       // the menu's frame count last
    // The prompt's own frames go through the software limiter, the game's frame at the
    // display's pace.
    auto flips = RecordedOfKind(DrawKind::Flip);
    ASSERT_EQ(flips.size(), keys.size() + 2);
    for (size_t i = 0; i + 1 < flips.size(); i++) EXPECT_EQ(flips[i].sync, -1) << i;
    EXPECT_EQ(flips.back().sync, 1);
}

TEST_F(FrameLoopTest, LineInputTakesOneCharacterPerCall) {
    const struct {
        const char* before;
        int ch;
        const char* after;
    } cases[] = {
        {"ab", 0, "ab"},         {"ab", 'c', "abc"},      {"ab", KEY_BACKSPACE, "a"},
        {"", KEY_BACKSPACE, ""}, {"ab", KEY_ENTER, "ab"}, {"ab", KEY_TAB, "ab"},
        {"ab", 1, "ab"},         {"ab", 6, "ab"},         {"ab", 27, "ab"},
        {"ab", 31, "ab"},        {"ab", 7, "ab\x07"},     {"ab", 10, "ab\n"},
        {"ab", 26, "ab\x1a"},    {"ab", ' ', "ab "},      {"ab", 0xA4, "ab\xA4"},
    };
    for (const auto& c : cases) {
        ResetInput();
        if (c.ch) InjectChar(c.ch);
        EXPECT_EQ(rInput(c.before), c.after) << "char " << c.ch;
    }
}

TEST_F(FrameLoopTest, FramesPerSecondCountsWholeSeconds) {
    KelmoraFrame();
    EXPECT_EQ(FPS, 0);
    for (int i = 0; i < 60; i++) {
        clock.Advance(10);
        KelmoraFrame();
    }
    EXPECT_EQ(FPS, 0); // 600 ms: not yet a whole second
    for (int i = 0; i < 41; i++) {
        clock.Advance(10);
        KelmoraFrame();
    }
    EXPECT_EQ(FPS, 101); // the frames at 0 to 1000 ms, both ends included
    EXPECT_EQ(RecordedOfKind(DrawKind::Text).back().text, "101");
}

TEST_F(FrameLoopTest, MouseSnapshot) {
    // Held for two frames and let go: MouseUp1 in exactly one frame.
    InjectMouseButton(MOUSE_LEFT, true);
    KelmoraFrame();
    EXPECT_EQ(MouseHit1, 1);
    EXPECT_EQ(MouseDown1, 1);
    EXPECT_EQ(MouseUp1, 0);
    KelmoraFrame();
    EXPECT_EQ(MouseHit1, 0);
    EXPECT_EQ(MouseDown1, 1);
    InjectMouseButton(MOUSE_LEFT, false);
    KelmoraFrame();
    EXPECT_EQ(MouseUp1, 1);
    EXPECT_EQ(MouseDown1, 0);
    KelmoraFrame();
    EXPECT_EQ(MouseUp1, 0);
    // Down and up between two frames: a hit, never an up.
    InjectMouseButton(MOUSE_LEFT, true);
    InjectMouseButton(MOUSE_LEFT, false);
    InjectMouseButton(MOUSE_RIGHT, true);
    KelmoraFrame();
    EXPECT_EQ(MouseHit1, 1);
    EXPECT_EQ(MouseUp1, 0);
    EXPECT_EQ(MouseHit2, 1);
    KelmoraFrame();
    EXPECT_EQ(MouseUp1, 0);
    // The vertical movement since the previous frame.
    InjectMouseMove(10, 300);
    KelmoraFrame();
    EXPECT_EQ(MouseYspeed, 300);
    InjectMouseMove(10, 280);
    KelmoraFrame();
    EXPECT_EQ(MouseYspeed, -20);
    KelmoraFrame();
    EXPECT_EQ(MouseYspeed, 0);
}

// The layer an image of a match frame belongs to, back to front; -1 for none.
int LayerOf(const Image& image) {
    auto in = [&](const auto& images) {
        return std::find(images.begin(), images.end(), image) != images.end();
    };
    auto inPieces = [&](const auto& pieces) {
        for (const auto& column : pieces)
            if (in(column)) return true;
        return false;
    };
    if (image == SunIMG) return 0;
    if (in(BackGroundImages)) return 1;
    if (image == FogIMG) return 2;
    if (image == TileImages[3]) return 3; // the back tile below
    if (image == TileImages[4] || inPieces(AmbientLightIMG) || inPieces(OverlayIMG)) return 4;
    if (in(LCDletters) || image == MiniMapIMG) return 5; // the HUD: turn clock, mini-map
    return -1;
}

TEST_F(FrameLoopTest, MenuFramesRunNoWorld) {
    Time = 5;
    CameraX = 77;
    InjectKey(KEY_ESCAPE, true); // the menu's own key: no quit popup here
    clock.Advance(100);
    KelmoraFrame();
    EXPECT_EQ(Time, 5);
    EXPECT_EQ(CameraX, 0); // the menu draws with the camera at the origin
    EXPECT_TRUE(PopUpList.Empty());
    auto records = Recorded();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].kind, DrawKind::Cls);
    for (const auto& image : RecordedOfKind(DrawKind::Image))
        EXPECT_EQ(LayerOf(image.image), -1) << "a map layer drawn in the menu";
    EXPECT_EQ(records.back().kind, DrawKind::Flip);
}

TEST_F(FrameLoopTest, MatchFrameAdvancesTimeAndDrawsInLayerOrder) {
    StartMatch();
    MapBack(5, 40) = 3; // on screen with the camera at (0, 1200)
    MapOver(6, 40) = 4;
    Time = 23.99f;
    clock.Advance(100); // factor 7
    ClearRecorded();
    KelmoraFrame();
    EXPECT_NEAR(Time, std::fmod(23.99f + 7.0f / 180, 24.0f), 1e-5);
    EXPECT_LT(Time, 1);
    // Sun (additive), backgrounds, fog, back tiles, over tiles with their light pieces, and the
    // mini-map of the HUD last: every layer drawn, none out of order.
    auto images = RecordedOfKind(DrawKind::Image);
    ASSERT_FALSE(images.empty());
    std::vector<int> layers;
    for (const auto& r : images) {
        int layer = LayerOf(r.image);
        ASSERT_GE(layer, 0);
        if (layers.empty() || layers.back() != layer) layers.push_back(layer);
    }
    EXPECT_EQ(layers, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(images[0].state.blend, LIGHTBLEND);
    EXPECT_EQ(images.back().image, MiniMapIMG);
    EXPECT_FLOAT_EQ(images.back().state.alpha, 0.5f);
    EXPECT_EQ(images.back().x, 640 - 150);
    EXPECT_EQ(images.back().y, 800 - 10 - 100);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
}

TEST_F(FrameLoopTest, CameraFollowsTheActingFighterInsideTheMap) {
    StartMatch();
    CameraX = 0;
    CameraY = 1200;
    // The camera alone: the fighter is not listed, so no frame moves it and it can stand
    // anywhere.
    SelectedCharacter = AddFighter(2000, 1500, 100, PlayerTeam);
    CharacterList.Remove(SelectedCharacter);
    clock.Advance(100);
    KelmoraFrame(); // factor 7: 7/15 of the gap
    EXPECT_FLOAT_EQ(CameraX, 0 + (1360 - 0) * (1.0f / 15 * 7));
    EXPECT_FLOAT_EQ(CameraY, 1200 + (900 - 1200.0f) * (1.0f / 15 * 7));
    // A fighter at the map's corner: the camera stops at 1 and at the map's extent less one.
    SelectedCharacter->x = -5000;
    SelectedCharacter->y = 99999;
    for (int i = 0; i < 20; i++) {
        clock.Advance(100);
        KelmoraFrame();
    }
    EXPECT_EQ(CameraX, 1);
    EXPECT_EQ(CameraY, 100 * TILE_SIZE - 1);
    // Shake jitters the camera and decays by the frame factor.
    SelectedCharacter->x = 5000 + 640;
    SelectedCharacter->y = 1600 + 600;
    CameraX = 5000;
    CameraY = 1600;
    CameraShake = 12;
    clock.Advance(100);
    KelmoraFrame();
    EXPECT_FLOAT_EQ(CameraShake, 5);
    EXPECT_NE(CameraX, 5000);
    EXPECT_LE(std::abs(CameraX - 5000), 4.0f);
    // Without an acting fighter the camera stays and the shake stays.
    SelectedCharacter.reset();
    CameraX = 300;
    clock.Advance(100);
    KelmoraFrame();
    EXPECT_EQ(CameraX, 300);
    EXPECT_FLOAT_EQ(CameraShake, 5);
}

TEST_F(FrameLoopTest, DebugKeysOfAMatch) {
    StartMatch();
    auto enemy = AddFighter(500, 500, 80, EnemyTeam);
    auto ours = AddFighter(600, 500, 80, PlayerTeam);
    EnemyTeam->Characters[0] = enemy;
    EnemyTeam->Characters[5] = enemy;
    PlayerTeam->Characters[0] = ours;
    // P ends the turn at this very moment: the turn passes only once the clock is past it.
    InjectKey(KEY_P, true);
    clock.Advance(20);
    KelmoraFrame();
    EXPECT_EQ(TurnTimer, clock.now);
    EXPECT_EQ(Turn, 0);
    // K: the opponent's side falls and the match is over, its clock held 400 ms ahead.
    InjectKey(KEY_K, true);
    clock.Advance(20);
    KelmoraFrame();
    EXPECT_EQ(enemy->Health, 0);
    EXPECT_EQ(ours->Health, 80);
    EXPECT_EQ(TurnTimer, clock.now + 400);
    // In the menu they do nothing.
    MenuOpen = 1;
    enemy->Health = 50;
    InjectKey(KEY_K, false);
    InjectKey(KEY_K, true);
    KelmoraFrame();
    EXPECT_EQ(enemy->Health, 50);
}

TEST_F(FrameLoopTest, EscapeInAMatchAsksOnceAndYesEndsTheProgram) {
    StartMatch();
    bool ended = false;
    SetEndProgramHook([&] { ended = true; });
    UseKelmoraPopups();
    for (int i = 0; i < 2; i++) {
        InjectKey(KEY_ESCAPE, true);
        InjectKey(KEY_ESCAPE, false);
        KelmoraFrame();
    }
    ASSERT_EQ(PopUpList.Count(), 1);
    auto popup = PopUpList.First();
    EXPECT_EQ(popup->txt, "Are you sure you want to quit?");
    EXPECT_EQ(popup->answers[0], "Yes");
    EXPECT_EQ(popup->answers[1], "No");
    EXPECT_EQ(popup->id, 1);
    EXPECT_EQ(popup->x, 465);
    EXPECT_EQ(popup->y, 340);
    EXPECT_EQ(popup->width, 350);
    EXPECT_FALSE(ended);
    // Pressed and let go over "Yes" (the upper of the two answers at the popup's foot).
    InjectMouseMove(popup->x + popup->width / 2, popup->y + popup->height - 3 * 25 + 10);
    InjectMouseButton(MOUSE_LEFT, true);
    KelmoraFrame();
    EXPECT_FALSE(ended);
    InjectMouseButton(MOUSE_LEFT, false);
    KelmoraFrame();
    EXPECT_TRUE(ended);
}

} // namespace
