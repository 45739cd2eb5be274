#pragma once
// Trundell's own look for buttons and frames: parchment under a multiplied button skin, a
// decorative frame cut from MenuIMG around popups and panels; and the mirrored copies of the
// sprites that face left.
#include <string>

#include "platform/image.h"

namespace trundell {

// A parchment button with the skin multiplied over it; 1 in the frame in which the left button
// is released over it, else 0. Any non-zero Selected tints it red; there is no disabled state.
// Leaves ALPHABLEND and, with a caption, the colour black.
int DrawButton(int x, int y, float width, float height, const std::string& txt, int Selected);
// The frame around the outside of the rectangle: four tiled edges, then four corners.
void DrawMenuBorders(int x, int y, int width, int height);
// A new image from the first frame of img, flipped left-right when x is not 0 and top-bottom
// when y is not 0; default flags, its handle at the top-left corner.
Image MirrorImage(const Image& img, int x, int y);

} // namespace trundell
