// A computer turn on the generated map in real GL frames: the acting fighter of the computer's
// side chooses a place, walks its path there and shows its current step as a small square.
#include <string>

#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/computer_control.h"
#include "kelmora/fighters/path_search.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/globals.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

class ComputerFramesTest : public KelmoraMatchTest {
  protected:
    void SetUp() override {
        KelmoraMatchTest::SetUp();
        PlayerTeam = std::make_shared<TTeams>();
        EnemyTeam = std::make_shared<TTeams>();
        EnemyTeam->R = 200;
        // A running match whose turn passes only when the test gives one.
        KeepSidesStanding(*PlayerTeam, *EnemyTeam);
        TurnTimer = static_cast<float>(clock_.now + 1000000);
    }
    // A fighter of the named kind and weapon slot at a spawn point of its team's side.
    std::shared_ptr<TCharacters> Spawn(const std::string& kind, int slot,
                                       std::shared_ptr<TTeams> team, int side) {
        auto member = std::make_shared<TempCharacters>();
        for (auto k : CharacterTemplateList.Each())
            if (k->Name == kind && !member->CharacterTemplate) member->CharacterTemplate = k;
        member->Name = kind;
        member->Team = std::move(team);
        member->Weapon = static_cast<Byte>(slot);
        TempCharacterList.AddLast(member); // the list owns the member, the fighter only names it
        return TCharacters::Create(static_cast<Byte>(side), member);
    }
    void Frame() {
        clock_.Advance(14);
        Time = 13;
        DrawKelmoraFrame();
    }
};

TEST_F(ComputerFramesTest, TheComputersFighterWalksItsPathShowingTheCurrentStep) {
    auto me = Spawn("human", 1, EnemyTeam, 1);
    Spawn("cyborg", 2, PlayerTeam, 0);
    for (int i = 0; i < 100; i++) Frame(); // both land where they spawned
    SelectedCharacter = me;
    TurnTimer = static_cast<float>(clock_.now + TURNLENGTH);
    const float startX = me->x;
    for (int i = 0; i < 3; i++) Frame(); // state 0, the place and its path, the first step
    ASSERT_EQ(me->AIMode, AIFIGHT);
    ASSERT_EQ(me->PathStatus, Found);
    for (int i = 0; i < 60; i++) Frame();
    SaveScreen("computer_walks_its_path");
    EXPECT_GT(std::abs(me->x - startX), TILE_SIZE) << "walked at least a cell";
    ASSERT_EQ(me->PathStatus, Found);
    // The square at the current step's centre, drawn in the white the tiles left, shows light
    // on the dark wall behind, though the fighter drawn after it may cover a corner.
    const int sx = static_cast<int>(me->xPath * TILE_SIZE + 16 - CameraX);
    const int sy = static_cast<int>(me->yPath * TILE_SIZE + 16 - CameraY);
    int light = 0;
    for (int y = sy; y < sy + 15; y++)
        for (int x = sx; x < sx + 15; x++) {
            Rgb p = ScreenPixel(x, y);
            light += p[0] > 150 && p[1] > 150 && p[2] > 150;
        }
    EXPECT_GT(light, 15 * 15 / 2);
    int around = 0;
    for (int x = sx - 20; x < sx + 35; x++) {
        Rgb p = ScreenPixel(x, sy - 25);
        around += p[0] > 150 && p[1] > 150 && p[2] > 150;
    }
    EXPECT_LT(around, 5) << "the wall above is dark";
}

} // namespace
