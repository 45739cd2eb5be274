#pragma once
// World tests on the recording drawing backend with a fake clock and injected input.
#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/hire_list.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/mini_map.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/sky.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/recording.h"
#include "world_fixture.h"

class RecordingTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetClock(&clock);
        ResetInput();
        ResetRnd();
        UseRecordingBackend(1280, 800);
        MakeDummyImages();
    }
    // Nothing a case made outlives it, not even for tests of other fixtures.
    void TearDown() override {
        ResetKelmora();
        StopRecording();
        SetClock(nullptr);
    }

    // Lets go of every fighter, roster member and team, and of the match's globals.
    static void ForgetLeague() {
        CharacterList.Clear();
        TempCharacterList.Clear();
        TeamList.Clear();
        SelectedCharacter.reset();
        PlayerTeam.reset();
        EnemyTeam.reset();
    }

    // Blank images wherever drawing needs one, each its own so a test can tell them apart.
    void MakeDummyImages() {
        auto blank = [] { return CreateImage(TILE_SIZE, TILE_SIZE, 1, DEFAULT_IMAGE_FLAGS); };
        for (auto& tile : TileImages) tile = blank();
        for (auto& column : AmbientLightIMG)
            for (auto& piece : column) piece = blank();
        for (auto& column : OverlayIMG)
            for (auto& piece : column) piece = blank();
        SunIMG = blank();
        FogIMG = blank();
        for (auto& b : BackGroundImages) b = blank();
        for (auto& digit : LCDletters) digit = blank();
        MenuBack = blank();
        MenuFrame = blank();
        Menu0 = blank();
        Menu1 = blank();
        Menu2 = blank();
        MenuShip1 = blank();
        for (auto& light : MenuLight) light = blank();
        MenuLightTimer.fill(0);
        for (auto& image : ParticleImages) image = blank();
        UpButton = GlowButton = DownButton = blank();
        MakeMiniMap();
        MiniMapIMG = blank();
    }

    // A fighter at (x, y) playing for team, of a plain kind of size 1 with bare hands.
    std::shared_ptr<TCharacters> AddFighter(float x, float y, float health,
                                            std::shared_ptr<TTeams> team) {
        auto kind = std::make_shared<CharacterTemplates>();
        kind->Size = 1;
        kind->Speed = 3;
        kind->Health = 100;
        for (int part = 0; part < NECK; part++) kind->Images[part] = CreateImage(8, 4, 1, 0);
        auto fighter = std::make_shared<TCharacters>();
        fighter->x = x;
        fighter->y = y;
        fighter->w2 = fighter->h2 = 20;
        fighter->w = fighter->h = 40;
        fighter->Dir = DIRRIGHT;
        fighter->Health = health;
        fighter->CharacterTemplate = kind;
        auto member = std::make_shared<TempCharacters>();
        member->Team = team;
        member->CharacterTemplate = kind;
        TempCharacterList.AddLast(member); // the list owns the member, the fighter only names it
        fighter->TempCharacter = member;
        CharacterList.AddLast(fighter);
        return fighter;
    }

    FakeClock clock;
};
