#include "kelmora/world/backgrounds.h"

#include <cmath>

#include "common/program_globals.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"

std::array<Image, 3> BackGroundImages;
Image FogIMG;
float FogMovement = 0;

BackgroundCopy BackgroundPlacement(float x_offset, float y_offset, int k) {
    BackgroundCopy copy;
    copy.x = FMod(-x_offset / 2.5f, 1024.0f) + 1024 * k;
    copy.y = 400 - y_offset / 2.5f;
    copy.drawn = copy.x > -1024 && copy.x < ScreenWidth && copy.y > -1024 && copy.y < ScreenHeight;
    if (copy.drawn) {
        // The cycle of three images, wrapped so that a camera left of the map's origin also
        // names one of them.
        int index = FloatToInt(FMod(std::floor(x_offset / 2.5f / 1024) + k, 3.0f));
        copy.index = (index % 3 + 3) % 3;
    }
    return copy;
}

bool FogPlacement(float x_offset, float y_offset, int k, int m, float& x, float& y) {
    x = FMod(-x_offset / 2.5f, 512.0f) + 512 * k + FogMovement;
    y = FMod(-y_offset / 2.5f, 512.0f) + 512 * m;
    return x > -512 && x < ScreenWidth && y > -512 && y < ScreenHeight;
}

void StepFog() {
    FogMovement = FogMovement - 0.2f * FPSfactor;
    if (FogMovement < -512) FogMovement = 0;
}

int RenderFog(float x_offset, float y_offset) {
    for (int k = -1; k <= 1; k++) {
        BackgroundCopy copy = BackgroundPlacement(x_offset, y_offset, k);
        if (copy.drawn) DrawImage(BackGroundImages[copy.index], copy.x, copy.y);
    }
    StepFog();
    SetAlpha(FogAmount);
    for (int k = -1; k <= 3; k++) {
        for (int m = 0; m <= 2; m++) {
            float x, y;
            if (FogPlacement(x_offset, y_offset, k, m, x, y)) DrawImage(FogIMG, x, y);
        }
    }
    SetAlpha(1);
    return 0;
}
