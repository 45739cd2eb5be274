#pragma once
// What each part of a frame asks of the driver: a backend that stands in front of the GL one for
// one frame, names every drawing call by what it draws (an art layer, a skin, text, a flat
// rectangle) and where (a panel of the screen), and adds up the pixels of its primitives' boxes.
// After the frame it finds the pixels that later opaque draws paint over in full (the frame
// would be the same without them), draws at alpha 0, draws off the screen and draws made twice.
#include <string>
#include <vector>

#include "platform/draw_backend.h"
#include "platform/internal/draw_state.h"

// A named rectangle of the screen; calls are named by the first area that holds their start.
struct ScreenArea {
    const char* name;
    int x, y, width, height;
};

// Draws one frame with `draw` through the breakdown and prints its table.
void PrintBreakdown(const char* screen, void (*draw)(), const std::vector<ScreenArea>& areas);
