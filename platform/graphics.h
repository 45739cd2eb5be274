#pragma once
// The window, the drawing state and every drawing call.
//
// The drawing state is global and persists from call to call and frame to frame. Drawing calls
// turn into primitives that go to the active backend: GL (a real or offscreen window) or the
// recording backend of the tests (platform/recording.h). Without a window the calls are
// accepted and ignored, so game code can run headless.
#include <string>
#include <vector>

#include "platform/blend_mode.h"
#include "platform/image.h"

// Window and frame -------------------------------------------------------------------------

// Opens the one window (depth 0: windowed) at hertz frames per second, titled title; resets the
// drawing state: MASKBLEND, white, alpha 1, black clear colour, rotation 0, scale 1, the whole
// window as viewport, the built-in font. Closing the window does nothing.
void Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0,
              const std::string& title = "");
int GraphicsWidth();
int GraphicsHeight();
// Stops the program with a message when the open window cannot be seen: without a display
// SDL falls back on its offscreen or dummy driver on its own, and the game would run unseen.
// Asking for such a driver by SDL_VIDEODRIVER (tests, benchmarks) is allowed.
void RequireVisibleWindow();
// Whether a window of that video driver shows nothing although requested (SDL_VIDEODRIVER,
// nullptr when unset) did not ask for it.
bool RunsUnseen(const std::string& driver, const char* requested);
// The video drivers to ask SDL for, from SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY and
// XDG_RUNTIME_DIR (each may be null): empty to leave SDL's own order.
std::string VideoDriversToTry(const char* requested, const char* display, const char* wayland,
                              const char* runtimeDir);
// Clears the whole back buffer to the clear colour, whatever the viewport.
void Cls();
void SetClsColor(int r, int g, int b);
// Presents the frame. 0: at once; -1: after a sleep-based limiter at the window's hertz;
// 1: at vertical sync, or limited to the hertz where the driver has none (it refuses the sync,
// or a run of presents comes back much faster than the display refreshes). The environment
// variable FRAME_LIMIT=0 turns every limit off (tests, benchmarks).
// Also pumps the window's events into the input tables (platform/input.h); closing the window
// does nothing.
void Flip(int sync = -1);

// Drawing state ----------------------------------------------------------------------------

void SetColor(int r, int g, int b); // each channel clamped to 0..255
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha); // clamped to 0..1
float GetAlpha();
void SetBlend(int mode); // a number outside the modes is ignored
BlendMode GetBlend();
void SetRotation(float degrees); // clockwise on the screen
float GetRotation();
void SetScale(float sx, float sy); // a negative scale mirrors
void GetScale(float& sx, float& sy);
void SetViewport(int x, int y, int width, int height); // the clip rectangle
void GetViewport(int& x, int& y, int& width, int& height);

// Drawing ----------------------------------------------------------------------------------
// Screen point = position + R(rotation) x S(scale) x (u - handle). Images turn about their
// handle; rectangles, lines and text about their position.

// A filled rectangle from (x, y); a negative width or height extends left or up from (x, y).
void DrawRect(float x, float y, float width, float height);
// A one-pixel line lighting both end pixels.
void DrawLine(float x1, float y1, float x2, float y2);
// A filled convex polygon: x0, y0, x1, y1, ...; it turns about its first corner.
void DrawPoly(const std::vector<float>& xy);
void Plot(float x, float y); // one pixel, not turned or scaled
// The text's top-left on (x, y), in the current font, tinted by the colour.
void DrawText(const std::string& text, float x, float y);

// The image's handle on (x, y).
void DrawImage(const Image& image, float x, float y, int frame = 0);
// The whole image stretched into the rectangle, turned about its top-left.
void DrawImageRect(const Image& image, float x, float y, float width, float height, int frame = 0);
// The image repeated over the viewport, unturned and unscaled, one copy's handle on (x, y)
// (its top-left corner unless the handle was moved).
void TileImage(const Image& image, float x = 0, float y = 0, int frame = 0);
// Copies the back-buffer rectangle at (x, y) of the image's size into the image's frame; in a
// masked image pure black becomes transparent.
void GrabImage(const Image& image, int x, int y, int frame = 0);

// The back-buffer rectangle at (x, y) as an opaque pixel buffer (for tests and screenshots);
// black where there is nothing to read.
Pixmap GrabPixmap(int x, int y, int width, int height);
