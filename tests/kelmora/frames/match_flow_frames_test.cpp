// A short match in real GL frames on the generated data: two teams made as a new campaign makes
// them, started as the team screen starts a match, turns passed with P and the opponent's side
// struck down with K; the HUD and the result panel are written as pictures.
#include <string>

#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/match_start.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

class MatchFlowFramesTest : public KelmoraMatchTest {
  protected:
    void SetUp() override {
        KelmoraMatchTest::SetUp();
        TeamList.Clear();
        Turn = PlayerCharacterTurn = EnemyCharacterTurn = 0;
        TurnTimer = 0;
        PlayerTeam = TTeams::Create("PlayerTeam", 1);
        auto enemy = TTeams::Create("Team 1", 0);
        PlayerTeam->R = 60, PlayerTeam->G = 200, PlayerTeam->B = 255;
        enemy->R = 255, enemy->G = 120, enemy->B = 40;
        PairTeams();
        // Three of ours against four of theirs, every kind taking part.
        const char* ours[] = {"human", "cyborg", "mystic"};
        const char* theirs[] = {"stalker", "human", "cyborg", "mystic"};
        for (int k = 0; k < 3; k++)
            PlayerTeam->TempCharacters[k] = TempCharacters::Create(ours[k], PlayerTeam, 1);
        for (int k = 0; k < 4; k++)
            enemy->TempCharacters[k] = TempCharacters::Create(theirs[k], enemy, 1);
        StartMatchAsTheMenuDoes();
    }
    void TearDown() override {
        TeamList.Clear();
        PlayerTeam.reset();
        EnemyTeam.reset();
        Turn = 0;
        TurnTimer = 0;
        KelmoraMatchTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) {
            if (i > 0) Flip(0);
            clock_.Advance(14);
            Time = 13;
            DrawKelmoraFrame();
        }
    }
    // A key pressed and let go before the frame.
    void FrameWithKey(int key) {
        InjectKey(key, true);
        InjectKey(key, false);
        Frames(1);
    }
    // Pixels of the box whose colour is near (r, g, b).
    static int PixelsNear(int x0, int y0, int w, int h, Rgb colour, int tol) {
        int n = 0;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++) {
                Rgb p = ScreenPixel(x, y);
                bool near = true;
                for (int c = 0; c < 3; c++) near = near && std::abs(p[c] - colour[c]) <= tol;
                n += near;
            }
        return n;
    }
};

TEST_F(MatchFlowFramesTest, TurnsPassWithPAndKEndsTheMatchUnderTheResultPanel) {
    ASSERT_EQ(EnemyTeam, PlayerTeam->Fighting.lock());
    Frames(2);
    EXPECT_EQ(Turn, 2) << "the opponent acts first";
    EXPECT_EQ(SelectedCharacter, EnemyTeam->Characters[0]);
    Frames(40);
    FrameWithKey(KEY_P); // the clock reaches the turn's end
    Frames(1);           // and passes it
    EXPECT_EQ(Turn, 1);
    EXPECT_EQ(SelectedCharacter, PlayerTeam->Characters[0]);
    Frames(30);
    SaveScreen("match_hud");
    // The turn clock: 10 seconds less half a second shows 10, in white on black.
    EXPECT_GT(PixelsNear(620, 20, 45, 40, {255, 255, 255}, 60), 40);
    EXPECT_EQ(PixelsNear(620, 20, 45, 40, {255, 0, 0}, 60), 0);
    // Our acting fighter's panel stands 20 pixels in, with a green frame; the others do not.
    EXPECT_GT(PixelsNear(30, 10, 6, 68, {50, 255, 50}, 90), 40);
    EXPECT_EQ(PixelsNear(10, 78, 6, 68, {50, 255, 50}, 90), 0);
    // The names in the team colours.
    EXPECT_GT(PixelsNear(30 + 68, 20, 80, 16, {60, 200, 255}, 60), 5);
    EXPECT_GT(PixelsNear(1100 + 68, 88, 80, 16, {255, 120, 40}, 60), 5);

    FrameWithKey(KEY_P);
    Frames(1);
    EXPECT_EQ(SelectedCharacter, EnemyTeam->Characters[1]);
    FrameWithKey(KEY_K);
    Frames(60); // the fallen lie as ragdolls under the panel
    const SideCount players = CountSide(*PlayerTeam);
    EXPECT_EQ(CountSide(*EnemyTeam).killed, 4);
    const int expected = 10 + (players.killed == 0 ? 2 : 0) + (4 - 3);
    EXPECT_EQ(PlayerTeam->TempPoints, expected);
    EXPECT_EQ(EnemyTeam->TempPoints, 0);
    SaveScreen("match_result");
    // The clock is held at 400 ms: 01 in red, darkened like the whole window under the panel.
    EXPECT_GT(PixelsNear(620, 20, 45, 40, {153, 0, 0}, 50), 40);
    EXPECT_EQ(PixelsNear(620, 20, 45, 40, {255, 255, 255}, 60), 0);
    // The OK button, let go over, pays the reward once and reopens the menu.
    InjectMouseMove(640, 577);
    InjectMouseButton(MOUSE_LEFT, true);
    Frames(1);
    InjectMouseButton(MOUSE_LEFT, false);
    Frames(1);
    EXPECT_EQ(MenuOpen, 1);
    EXPECT_EQ(PlayerTeam->Money, expected * 50);
    EXPECT_EQ(PlayerTeam->Points, expected);
    EXPECT_TRUE(CharacterList.Empty());
    EXPECT_EQ(Turn, 0);
}

} // namespace
