/*
 * Puts the fighters' side of the game back to its start. The selection, fighters, camera,
 * particles, teams, temporary fighters, templates and turn counters are cleared or zeroed. The
 * skeleton tables are rebuilt and the path search is reset.
 */
#include "kelmora/fighters/reset.h"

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

// The fighters go first: they hold their members, kinds and teams.
void ResetFighters() {
    SelectedCharacter.reset();
    CharacterList.Clear();
    ComputerPlaysBothSides = 0;
    ResetCamera();
    ParticleList.Clear();
    PlayerTeam.reset();
    EnemyTeam.reset();
    TempCharacterList.Clear();
    TeamList.Clear();
    CharacterTemplateList.Clear();
    WeaponTemplateList.Clear();
    Turn = 0;
    PlayerCharacterTurn = EnemyCharacterTurn = 0;
    TurnTimer = 0;
    MakeSkeletonTables();
    // The path search arrays are dropped, and the next search makes them again.
    ResetPathSearch();
}
