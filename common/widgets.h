#pragma once
// Immediate-mode widgets, drawn and polled in the same call every frame. They read the frame's
// mouse snapshot (program_globals.h) and the live pointer, and keep no state of their own.
// Skins: UpButton, GlowButton and DownButton for buttons, MenuFrame for frames; images are
// tinted by the current colour.
#include <string>

#include "platform/image.h"
#include "platform/numbers.h"

// 1 when the live pointer is strictly inside the rectangle (its left and top border rows and
// x + width, y + height are outside), else 0.
Byte MouseOn(int x, int y, int width, int height);

// Draws the source rectangle (rx, ry, rw, rh) of img unscaled at (x, y), by clipping.
int DrawImageRect2(const Image& img, float x, float y, float rx, float ry, float rw, float rh,
                   int frame);
// Fills the screen rectangle (x, y, width, height) with copies of one source rectangle; the last
// column and row show its left or top part. A source narrower or lower than 1 pixel draws
// nothing.
int DrawTiledImageRect(const Image& FDrawHandle, int srcX, int srcY, float srcwidth,
                       float srcheight, int x, int y, int width, int height);
// A skinned button; 1 in the frame in which the left button is released over it, else 0.
// Selected: 0 normal, 1 highlighted (red), 2 disabled (grey, never fires). With a caption the
// colour is left black.
int DrawButton(int x, int y, float width, float height, const std::string& txt, int Selected);
// The skin of a button under the live pointer: GlowButton over it, DownButton over it while
// the left button is held, else UpButton.
const Image& ButtonSkin(int x, int y, float width, float height);
// The nine cells of a button skin over the button, in the current colour and blend mode:
// edges and centre tiled, corners on whole pixels.
void DrawButtonSkin(const Image& skin, int x, int y, float width, float height);
// A button's centred caption: black with a white copy one pixel up and left; the colour is
// left black. Nothing for an empty caption.
void DrawButtonCaption(const std::string& txt, int x, int y, float width, float height);
// A vertical scroll bar: a black track, a button as thumb with grip lines; gives the new
// position, 0 (top) to 1 (bottom): dragged by the pointer's movement, or paged by one thumb's
// share toward a click on the track. A thumb not shorter than its track never moves.
float DrawScrollBar(int x, int y, int width, int height, int barx, int bary, int barwidth,
                    int barheight, float bar);
// A one-pixel rectangle outline in the current colour, corners included.
int DrawEmptyRect(int x, int y, int width, int height);
// The skinned frame just inside the rectangle; the inside is not drawn.
int DrawFrame(int x, int y, int width, int height);
// A bar filled to the fraction barwidth of its inner width in colour R, G, B, with a centred
// label; the colour is left white.
int PercentBar(int x, int y, float width, float height, float barwidth, const std::string& txt,
               int R, int G, int B);
