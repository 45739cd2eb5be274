#include "kelmora/game/reset.h"

#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/hire_list.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/saves.h"
#include "kelmora/campaign/team_screen.h"
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/skeleton.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/temp_characters.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/fighters/weapons.h"
#include "kelmora/game/mini_map.h"
#include "kelmora/world/assets.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_layers.h"
#include "kelmora/world/shadow_lines.h"
#include "kelmora/world/sky.h"
#include "kelmora/world/tile_set.h"

namespace {

// The fighters go first: they hold their members, kinds and teams.
void EmptyLists() {
    SelectedCharacter.reset();
    CharacterList.Clear();
    ParticleList.Clear();
    PlayerTeam.reset();
    EnemyTeam.reset();
    TempCharacterList.Clear();
    TeamList.Clear();
    CharacterTemplateList.Clear();
    WeaponTemplateList.Clear();
    SpawnPointList.Clear();
    shadowlineList.Clear();
    SaveList.Clear();
}

void ResetMatch() {
    Turn = 0;
    PlayerCharacterTurn = EnemyCharacterTurn = 0;
    TurnTimer = 0;
}

void ResetMapAndImages() {
    MapBack = MapLayer();
    MapOver = MapLayer();
    MapHit = MapLayer();
    TileImages.clear();
    for (auto& column : AmbientLightIMG) column.fill(Image());
    for (auto& column : OverlayIMG) column.fill(Image());
    TileCount = 0;
    TileSetName.clear();
    BackGroundImages.fill(Image());
    FogIMG = Image();
    FogMovement = 0;
    SunIMG = Image();
    MiniMapPIX = Pixmap();
    MiniMapIMG = Image();
}

} // namespace

void ResetKelmora() {
    EmptyLists();
    ResetPopupRules();
    ResetProgramGlobals();
    ResetKelmoraGlobals();
    ResetAssets();
    ResetMatch();
    ResetMenuState();
    ResetTeamScreen();
    ResetHireList();
    ResetMapAndImages();
    MakeSkeletonTables();
}
