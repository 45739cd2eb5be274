#pragma once
// The camera over the world: the world position of the screen's top-left corner, from which the
// fighters and their particles are drawn and their sounds placed, and its shake, which hard
// landings and explosions set and the game's frame loop plays out and lowers.

extern float CameraX, CameraY;
extern float CameraShake;

// At (0, 1200), still.
void ResetCamera();
