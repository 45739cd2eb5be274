#pragma once
// Drawing generated pictures the way the games draw them, for the validators' previews:
// loading a file into a canvas, filtered sampling, turned and scaled sprites, enlargements and
// a sheet of many pictures.
#include "tools/asset_kit/canvas.h"

#include <string>
#include <vector>

struct Picture;

Canvas ToCanvas(const Picture& p);
// Reads a PNG or JPEG file into a canvas; throws std::runtime_error naming the file.
Canvas LoadCanvas(const std::string& path);
// Bilinear sample with premultiplied alpha; outside the picture is transparent.
Rgba Sample(const Canvas& c, float x, float y);
// Draws src with its handle (hx, hy) on (x, y), scaled by (sx, sy), then turned clockwise by
// deg degrees (y points down). A negative sx mirrors the picture about its handle.
void DrawTurned(Canvas& dst, const Canvas& src, float hx, float hy, float x, float y, float deg,
                float sx, float sy);
// Each pixel as a k x k block; checker puts a grey checkerboard behind see-through pixels.
Canvas Upscale(const Canvas& c, int k, bool checker);

// Copies the source rectangle over the destination rectangle, repeating it in both directions
// (as a tiled image rectangle is drawn); multiply multiplies the colours under it instead of
// laying the picture over them.
void DrawTiled(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy,
               int dw, int dh, bool multiply = false);

// Every picture in a grid of cells of the given size on a checkerboard, each shrunk to fit its
// cell when larger (never enlarged), with a thin frame marking the picture's own bounds.
Canvas PictureSheet(const std::vector<Canvas>& pictures, int cell, int perRow);
