/*
 * Runs Trundell's frames. Each frame sleeps to the frame limit, counts frames, sets FPSfactor to 1
 * (or 0 while a popup is open), takes the input snapshot and clears the screen. It then draws
 * either the menu or one level frame, and ends with the ground-line view, the popups and the
 * cursor before the flip. Within a level frame the objects and terrain use the previous frame's
 * camera, because FollowDruid and ClampCamera move it only afterwards.
 */
#include "trundell/frame_loop.h"

#include <algorithm>
#include <string>

#include "common/frame_rate.h"
#include "common/geometry.h"
#include "common/program_globals.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "trundell/characters.h"
#include "trundell/globals.h"
#include "trundell/level_script.h"
#include "trundell/menu.h"
#include "trundell/particles.h"
#include "trundell/physics_bodies.h"
#include "trundell/popups.h"
#include "trundell/rocks.h"
#include "trundell/stones.h"
#include "trundell/terrain.h"

namespace trundell {

void LimitFrame() {
    const float frameTime = 1000.0f / static_cast<float>(FrameLimit);
    // Only the time since the previous frame's sleep counts. With FrameLimit 80 a frame takes 12.5
    // ms, so 5 ms of work leaves 7.5 ms, which FloatToInt turns into whole milliseconds.
    WaitingTime = FloatToInt(frameTime - static_cast<float>(Millisecs() - LoopDelay));
    Delay(WaitingTime);
    // Taken after the sleep, so the next frame's work is measured from here.
    LoopDelay = Millisecs();
}

void CountFrames() {
    CountFrame(FPS, ElapsedLoops, CheckFPS);
}

void TakeMouseSnapshot() {
    // Saved before MouseDown1 is overwritten, so MouseUp1 is 1 only on the frame the left button
    // is let go.
    PrevMouseDown1 = MouseDown1;
    MouseHit1 = MouseHit(MOUSE_LEFT);
    MouseDown1 = MouseDown(MOUSE_LEFT) ? 1 : 0;
    MouseHit2 = MouseHit(MOUSE_RIGHT);
    MouseDown2 = MouseDown(MOUSE_RIGHT) ? 1 : 0;
    MouseUp1 = PrevMouseDown1 && !MouseDown1 ? 1 : 0;
    KeyHitR = KeyHit(KEY_R);
}

namespace {

int PointerWorldX() {
    return FloatToInt(CameraX + static_cast<float>(MouseX()));
}

int PointerWorldY() {
    return FloatToInt(CameraY + static_cast<float>(MouseY()));
}

} // namespace

void UseGroundLineTool() {
    if (KeyHit(KEY_1)) {
        MakingLineX = PointerWorldX();
        MakingLineY = PointerWorldY();
    }
    // An x of 0 marks no line, so a start at world x 0 counts as none.
    if (MakingLineX == 0) return;
    // The rubber band, in the colour the frame has reached.
    DrawLine(static_cast<float>(MakingLineX) - CameraX, static_cast<float>(MakingLineY) - CameraY,
             static_cast<float>(MouseX()), static_cast<float>(MouseY()));
    if (KeyHit(KEY_2)) {
        Ground::Create(MakingLineX, MakingLineY, PointerWorldX(), PointerWorldY(), 0.8f);
        MakingLineX = MakingLineY = 0;
    }
}

void DrawClouds() {
    const int now = Millisecs();
    for (int i = 0; i < 10; i++) {
        // x repeats every 2 * ScreenWidth pixels of the clock's tenth-milliseconds, which is a
        // drift of 100 pixels a second, shifted left by half a screen.
        const int x =
            IntMod(IntDiv(now, 10) + (i - 6) * 800, 2 * ScreenWidth) - IntDiv(ScreenWidth, 2);
        // Rows are 150 pixels apart: cloud 4 sits at (4 + 1) * 150 = 750.
        const int y = (i + i % 3) * 150;
        DrawImage(CloudIMG[i % 2], static_cast<float>(x), static_cast<float>(y));
    }
}

namespace {

// The first player-controlled character that is alive.
std::shared_ptr<Characters> LivingDruid() {
    for (auto c : CharacterList.Each())
        if (c->PlayerControlled && c->Anim != ANIM_DEAD) return c;
    return nullptr;
}

void DrawMagicBar(const Characters& druid) {
    SetColor(10, 10, 10);
    DrawRect(28, 28, 204, 14);
    SetColor(100, 100, 255);
    // Two pixels per point of magic, so 100 fills the 200-pixel inside of the frame.
    DrawRect(30, 30, druid.Mana * 2, 10);
}

} // namespace

void FollowDruid() {
    auto druid = LivingDruid();
    if (!druid || !druid->CollisionObject) return;
    const CollisionObjects& body = *druid->CollisionObject;
    // The target camera puts the druid at half the screen's width and two thirds of its height;
    // sx, sy is where he would then stand on screen.
    const int tx = FloatToInt(body.x - static_cast<float>(ScreenWidth / 2));
    const int ty = FloatToInt(body.y - static_cast<float>(ScreenHeight) * 0.66f);
    const float sx = body.x - static_cast<float>(tx), sy = body.y - static_cast<float>(ty);
    const float mx = static_cast<float>(MouseX()), my = static_cast<float>(MouseY());
    const float angle = GetAngle(sx, sy, mx, my);
    // The lead is a third of the pointer's distance from that spot, at most 100. A pointer 450
    // pixels away gives a lead of 100, and one 150 pixels away gives 50.
    const float dist = std::min(Distance(sx, sy, mx, my) / 3, 100.0f);
    CameraX = CurveValue(static_cast<float>(tx) + CosDeg(angle) * dist, CameraX, 15);
    CameraY = CurveValue(static_cast<float>(ty) + SinDeg(angle) * dist, CameraY, 15);
    DrawMagicBar(*druid);
}

void ClampCamera() {
    // With the 8000-pixel map and a 1280 screen, CameraX stays within 0 and 6720; CameraY has no
    // bound downward.
    CameraX = std::min(std::max(0.0f, CameraX), static_cast<float>(MapWidth - ScreenWidth));
    CameraY = std::max(-5000.0f, CameraY);
}

namespace {

void UpdateWorldObjects() {
    // Particles run before colour, alpha and scale are reset, so whatever they leave set does not
    // reach the stands, rocks and characters.
    for (auto p : ParticleList.Each()) p->Update();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    for (auto s : StandList.Each()) s->Update();
    for (auto r : RockList.Each()) r->Update();
    for (auto c : CharacterList.Each()) c->Update();
}

void CheckPauseKey() {
    if (!KeyHit(KEY_ESCAPE)) return;
    // Other popups are cleared first, so the pause popup stands alone.
    PopUpList.Clear();
    OpenPopup("PAUSED", {"Continue", "Main Menu", "Quit"}, POPUP_PAUSE);
}

} // namespace

void RunLevelFrame() {
    UpdateLevel();
    UseGroundLineTool();
    DrawClouds();
    UpdateWorldObjects();
    SetColor(255, 255, 255);
    DrawMap(); // the terrain lies over the objects
    FollowDruid();
    ClampCamera();
    CheckPauseKey();
}

void DrawTrundellFrame() {
    // The frame factor is fixed at 1 rather than measured; LimitFrame sets the pace.
    FPSfactor = 1.0f;
    LimitFrame();
    CountFrames();
    // The world stands still while a popup is open; drawing goes on.
    if (!PopUpList.Empty()) FPSfactor = 0.0f;
    TakeMouseSnapshot();
    Cls();
    SetColor(255, 255, 255);
    DrawText("FPS: " + std::to_string(FPS), 10, 10);
    if (Menu)
        DrawMenu();
    else
        RunLevelFrame();
    if (ShowFrame) {
        // White whatever colour the frame has left (the magic bar's blue is the tutorial's sky).
        SetColor(255, 255, 255);
        for (auto g : GroundList.Each()) g->Update();
    }
    POPUPS::Update();
    SetColor(255, 255, 255);
    DrawImage(CursorIMG, static_cast<float>(MouseX() - 16), static_cast<float>(MouseY() - 16));
    if (KeyHit(KEY_F)) ShowFrame = ShowFrame ? 0 : 1;
}

void TrundellFrame() {
    DrawTrundellFrame();
    Flip(0);
}

void RunTrundell() {
    for (;;) TrundellFrame();
}

} // namespace trundell
