#include "kelmora/game/frame_loop.h"

#include <algorithm>
#include <string>

#include "common/frame_rate.h"
#include "common/geometry.h"
#include "common/popups.h"
#include "common/program_globals.h"
#include "kelmora/campaign/menu.h"
#include "kelmora/campaign/menu_state.h"
#include "kelmora/campaign/popup_answers.h"
#include "kelmora/fighters/camera.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/particles.h"
#include "kelmora/fighters/teams.h"
#include "kelmora/fighters/turn_flow.h"
#include "kelmora/game/debug_prompt.h"
#include "kelmora/game/hud.h"
#include "kelmora/game/turn_logic.h"
#include "kelmora/world/backgrounds.h"
#include "kelmora/world/globals.h"
#include "kelmora/world/map_drawing.h"
#include "kelmora/world/sky.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"

int CurTime, PrevTime;
float ElapsedTime;
int FPS, ElapsedLoops, CheckFPS;
int PrevMouseY;

void UpdateFrameTime() {
    CurTime = Millisecs();
    ElapsedTime = static_cast<float>(CurTime - PrevTime) / 1000.0f;
    PrevTime = CurTime;
    FPSfactor = std::max(std::min(ElapsedTime * 70, 10.0f), 0.1f);
}

void CountFrames() {
    CountFrame(FPS, ElapsedLoops, CheckFPS);
}

void TakeMouseSnapshot() {
    int wasDown = MouseDown1;
    MouseHit1 = MouseHit(MOUSE_LEFT);
    MouseHit2 = MouseHit(MOUSE_RIGHT);
    MouseDown1 = MouseDown(MOUSE_LEFT) ? 1 : 0;
    MouseUp1 = wasDown && !MouseDown1 ? 1 : 0;
    MouseYspeed = MouseY() - PrevMouseY;
    PrevMouseY = MouseY();
}

namespace {

void CheckDebugPrompt() {
    if (KeyHit(KEY_F3)) UpdateCh = 1;
    if (UpdateCh == 1) UpdateCheats("Item name: ");
}

// K: every fighter of the opponent falls.
void KillEnemyTeam() {
    if (!EnemyTeam) return;
    for (auto& fighter : EnemyTeam->Characters)
        if (fighter) fighter->Health = 0;
}

// Adds the shake and keeps the corner from 1 to the map's extent less one pixel.
float ShakeAndLimit(float camera, int extent) {
    camera = static_cast<float>(camera + Rnd(-CameraShake, CameraShake) / 3);
    return std::min(std::max(camera, 1.0f), static_cast<float>(extent - 1));
}

void DrawWorld() {
    DrawSky();
    RenderFog(CameraX, CameraY);
    RenderBack(CameraX, CameraY);
    TCharacters::UpdateAll();
    TParticles::UpdateAll();
    RenderOver(CameraX, CameraY);
}

} // namespace

void MoveCamera() {
    if (!SelectedCharacter) return;
    CameraX = CurveValue(SelectedCharacter->x - ScreenWidth / 2, CameraX, 15);
    CameraY = CurveValue(SelectedCharacter->y - ScreenHeight / 2 - 200, CameraY, 15);
    CameraX = ShakeAndLimit(CameraX, MapWidth * TILE_SIZE);
    CameraY = ShakeAndLimit(CameraY, MapHeight * TILE_SIZE);
    CameraShake = std::max(CameraShake - FPSfactor, 0.0f);
}

void RunMatchFrame() {
    if (KeyHit(KEY_K)) KillEnemyTeam();
    if (KeyHit(KEY_P)) TurnTimer = static_cast<float>(Millisecs());
    MoveCamera();
    DrawWorld();
    // One hour of game time is 180 frame units; the time runs only in matches.
    Time = FMod(Time + FPSfactor / 180, 24.0f);
    DrawGUI();
    UpdateTurn();
    if (KeyHit(KEY_ESCAPE)) OpenPopup("Are you sure you want to quit?", {"Yes", "No"}, POPUP_QUIT);
}

void DrawKelmoraFrame() {
    UpdateFrameTime();
    CountFrames();
    TakeMouseSnapshot();
    CheckDebugPrompt();
    Cls();
    if (MenuOpen) {
        DrawMenu();
        DrawText(std::to_string(FPS), 10, 10);
    } else {
        RunMatchFrame();
    }
    POPUPS::Update();
}

void KelmoraFrame() {
    DrawKelmoraFrame();
    // At the display's pace: the ragdolls, the neck sway and the collision lean act once per
    // frame, and the frame factor's floor of 0.1 would make the world outrun real time above
    // 700 frames a second.
    Flip(1);
}

void RunKelmora() {
    for (;;) KelmoraFrame();
}
