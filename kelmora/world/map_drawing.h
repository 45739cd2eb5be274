#pragma once
// Drawing the tile layers: the back tiles behind the fighters, and over them the over tiles with
// a light pattern laid over every visible cell.
#include <functional>

// Calls visit(tx, ty, sx, sy) for every graphic cell inside the map that can touch the screen
// for a camera at (x_offset, y_offset); (sx, sy) is its top-left on the screen.
void ForEachVisibleCell(float x_offset, float y_offset,
                        const std::function<void(int tx, int ty, float sx, float sy)>& visit);

// Draws the back tiles in the blend mode and alpha in force. Returns 0.
int RenderBack(float x_offset, float y_offset);
// Draws the over tiles and the light pieces; leaves ALPHABLEND and alpha 1. Returns 0.
int RenderOver(float x_offset, float y_offset);
