// Kelmora's reset after a played match and a visit to the save page leaves what a fresh program
// starts from: every global of every layer and of the toolkit, as a digest, the same as the
// reset of a program that has done nothing yet; and no image of the played game is kept alive,
// by a global or by what was found in its pixels.
#include <sstream>
#include <string>

#include "common/popups.h"
#include "common/program_globals.h"
#include "frames_fixture.h"
#include "kelmora/campaign/fonts.h"
#include "kelmora/campaign/hire_list.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/path_search.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/game/debug_prompt.h"
#include "kelmora/game/frame_loop.h"
#include "kelmora/game/mini_map.h"
#include "kelmora/game/reset.h"
#include "kelmora/game/result_panel.h"
#include "kelmora/game/startup.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/shadow_lines.h"
#include "kelmora/world/sky.h"
#include "kelmora/world/tile_set.h"
#include "platform/input.h"

namespace {

// One line per global: numbers as they are, lists by their length, handles by whether they
// hold anything.
std::string KelmoraState() {
    std::ostringstream s;
    auto images = [](const auto& list) {
        int held = 0;
        for (const Image& i : list) held += i ? 1 : 0;
        return held;
    };
    // The toolkit's globals.
    s << "FPSfactor " << FPSfactor << "\nmouse " << MouseHit1 << MouseHit2 << MouseDown1 << MouseUp1
      << MouseYspeed << MouseDown2 << KeyHitR << "\nscreen " << ScreenWidth << "x" << ScreenHeight
      << "\nskins " << bool(UpButton) << bool(GlowButton) << bool(DownButton) << bool(MenuFrame)
      << bool(MenuBack) << " lcd " << images(LCDletters) << "\npopups " << PopUpList.Count()
      << "\n";
    // The world.
    s << "settings " << GRAVITY << " " << MAXSPEED << " " << MapWidth << "x" << MapHeight << " "
      << SunriseTime << "-" << SunsetTime << " " << FogAmount << " time " << Time << "\n";
    s << "sounds " << bool(BulletHitSFX[0]) << bool(MoanSFX[0]) << bool(WalkSFX[0])
      << bool(BluntSFX[0]) << bool(ExplosionSFX) << "\nmenu art " << bool(Menu0) << bool(Menu1)
      << bool(Menu2) << bool(MenuShip1) << " " << images(MenuLight) << " lights "
      << MenuLightTimer[0] << MenuLightTimer[1] << MenuLightTimer[2] << MenuLightTimer[3]
      << " particles " << images(ParticleImages) << "\n";
    s << "map " << MapBack.Inside(0, 0) << MapOver.Inside(0, 0) << MapHit.Inside(0, 0)
      << " spawn points " << SpawnPointList.Count() << " shadow lines " << shadowlineList.Count()
      << "\ntiles " << TileImages.size() << " " << TileCount << " '" << TileSetName << "'";
    for (const auto& column : AmbientLightIMG) s << " " << images(column);
    for (const auto& column : OverlayIMG) s << " " << images(column);
    s << "\nbackgrounds " << images(BackGroundImages) << " fog " << bool(FogIMG) << " "
      << FogMovement << " sun " << bool(SunIMG) << "\n";
    // The fighters.
    s << "camera " << CameraX << "," << CameraY << " shake " << CameraShake << "\nfighters "
      << CharacterList.Count() << " selected " << bool(SelectedCharacter) << " particles "
      << ParticleList.Count() << " members " << TempCharacterList.Count() << " teams "
      << TeamList.Count() << " " << bool(PlayerTeam) << bool(EnemyTeam) << " kinds "
      << CharacterTemplateList.Count() << " weapons " << WeaponTemplateList.Count() << "\nturn "
      << int(Turn) << " " << int(PlayerCharacterTurn) << " " << int(EnemyCharacterTurn) << " "
      << TurnTimer << " both sides " << ComputerPlaysBothSides << "\nkeyframes";
    for (Byte frames : AnimFrames) s << " " << int(frames);
    float angles = 0;
    for (const auto& animation : Animation)
        for (const auto& frame : animation)
            for (float a : frame) angles += a;
    long long costs = 0;
    for (int x = 0; x <= MAXMAPWIDTH; x++)
        for (int y = 0; y <= MAXMAPHEIGHT; y++) costs += PathCost(x, y);
    s << " angles " << angles << " path costs " << costs << " label " << OnClosedList << "\n";
    // The campaign.
    s << "saves " << SaveList.Count() << " menu " << int(MenuOpen) << " tab " << int(MenuTab)
      << " round " << Round << " team screen " << bool(ViewingCharacter) << bool(PreviewCharacter)
      << bool(MovingCharacter) << " hire list " << ScrollMenuY << " " << ScrollMenuHeight
      << " fonts " << bool(Font1) << bool(Font2) << "\n";
    // The game.
    s << "window " << Framelimit << " Hz clock " << CurTime << " " << PrevTime << " " << ElapsedTime
      << " frames " << FPS << " " << ElapsedLoops << " " << CheckFPS << " mouse " << PrevMouseY
      << " prompt " << UpdateCh << "\nmini-map " << bool(MiniMapPIX) << bool(MiniMapIMG) << "\n";
    return s.str();
}

// The state of a program that has done nothing but reset, taken before any test runs.
std::string freshState;

class FreshKelmora : public ::testing::Environment {
  public:
    void SetUp() override {
        ResetKelmora();
        freshState = KelmoraState();
    }
};
const auto* const fresh = ::testing::AddGlobalTestEnvironment(new FreshKelmora);

class ResetAfterPlayTest : public KelmoraStartedTest {};

TEST_F(ResetAfterPlayTest, LeavesWhatAFreshProgramStartsFrom) {
    // The title, then a new campaign's team screen.
    ResetInput();
    InjectMouseMove(5, 5);
    Frame();
    ClickNewCampaign(clock_);
    ASSERT_EQ(MenuTab, 1);
    // A match from START MATCH to the result panel's OK, which books it and pays the reward.
    Click(1100, 665);
    ASSERT_EQ(MenuOpen, 0);
    for (int i = 0; i < 30; i++) Frame();
    InjectKey(KEY_K, true);
    Frame();
    InjectKey(KEY_K, false);
    for (int i = 0; i < 60; i++) Frame();
    ASSERT_TRUE(CountSide(*EnemyTeam).WipedOut());
    Click(ScreenWidth / 2, ResultPanelY() + RESULTPANELSIZE - 35 + 12);
    ASSERT_EQ(MenuOpen, 1);
    // The save page, which lists the saves.
    OpenSavePage(clock_);
    ASSERT_EQ(MenuTab, 4);

    // The images whose pixels the covers judged: the tiles, the title art's layers.
    const WeakImage tile(TileImages.at(1)), middle(Menu1), front(Menu2);
    ASSERT_NE(KelmoraState(), freshState);
    ResetKelmora();
    EXPECT_EQ(KelmoraState(), freshState);
    EXPECT_TRUE(tile.Gone());
    EXPECT_TRUE(middle.Gone());
    EXPECT_TRUE(front.Gone());
}

} // namespace
