#pragma once
// The GL backend: draws the primitives into an SDL window's OpenGL 2.1 (compatibility)
// context, batching consecutive primitives of one texture, blend mode and clip rectangle.
#include <SDL.h>

#include "platform/draw_backend.h"

// What the GL backend sent to GL since the counts were last taken: draw calls, scissor changes,
// and the pixels of the primitives' boxes (an upper bound of the pixels they cover).
struct GlDrawCounts {
    long long primitives = 0, draws = 0, scissors = 0, boxPixels = 0;
};

// The backend for the window, whose context must be current; made once, resized by later
// calls.
DrawBackend* StartGlBackend(SDL_Window* window, int width, int height);
// Swap interval for the next presents: 0 immediate, 1 vertical sync. False when the driver
// refuses it.
bool SetGlSwapInterval(int interval);
// Benchmarks: with on, every present first waits until the frame is fully drawn (glFinish), so
// that a frame rate counts finished frames rather than frames queued in the driver.
void SetFinishEveryFrame(bool on);
// Shortcuts that save the rasteriser work without changing a pixel (on by default): filtered
// images drawn one texel to one pixel at whole-pixel places are sampled nearest, a clipped draw
// that lies inside its clip or can be cut to it exactly on the CPU keeps the screen's scissor,
// so that it joins its neighbours' batch, and a wholly opaque image drawn at alpha 1 with alpha
// or mask blending is drawn without blending. Off: every filtered image is sampled bilinearly,
// every clip is a scissor and every draw blends as its mode says, for tests that compare them.
void SetPixelShortcuts(bool on);
// Textures made so far (atlas pages and images of their own). An image's texture is made the
// first time it is drawn, so the driver's memory grows until every image has shown once; soak
// runs compare memory only after the count stops changing.
int GlTexturesMade();
// What the batcher sent to GL since the last call (call after Flip, which sends the frame).
GlDrawCounts TakeGlDrawCounts();
