/*
 * Holds the camera position and shake, and resets them to the starting view.
 */
#include "kelmora/fighters/camera.h"

float CameraX, CameraY;
float CameraShake;

void ResetCamera() {
    CameraX = 0;
    CameraY = 1200;
    CameraShake = 0;
}
