#pragma once
// Draws that leave the frame as it is, skipped. Where a layer drawn at full alpha samples only
// texels of full alpha (or is a flat colour), its pixels are its own whatever was there before,
// so the layers under it skip those pixels; where a layer samples only texels of alpha 0 it
// leaves the screen as it was, so it skips them itself. Both are scissors: no drawn pixel moves.
// The menus' title art and the match's backgrounds and fog under the back tiles use them.
#include <cstdint>
#include <vector>

#include "platform/image.h"

// Rows per band of a cover.
constexpr int COVER_BAND = 16;

struct Span {
    int x0 = 0, x1 = 0; // columns x0..x1-1
    bool operator==(const Span&) const = default;
};

// Per band of COVER_BAND rows (band b: rows b * COVER_BAND on), spans in increasing order.
using BandSpans = std::vector<std::vector<Span>>;

// The runs of an image's first frame whose texels have this alpha in every row of the band and in
// the row on either side of it (bilinear sampling's neighbours). The first and last bands have
// none: the rows beyond the image are not its own.
BandSpans AlphaRuns(const Image& image, uint8_t alpha);

// Adds the screen columns in which an image with these runs, drawn unturned and unscaled with its
// top-left at (x, 0), samples only the texels of its runs. The columns keep two pixels off each
// end of a run and are narrowed to whole steps of 8.
void AddCover(const BandSpans& runs, float x, BandSpans& cover);

// Adds the whole columns x0..x1-1 of the screen to band b of a cover, narrowed to whole steps of
// 8 like AddCover's.
void CoverColumns(BandSpans& cover, int band, int x0, int x1);

// Whether every texel of the image's first frame has full alpha.
bool AllOpaque(const Image& image);
// A number that changes whenever the image's first frame gets new pixels (0 without an image):
// what was found in its pixels holds while it stays.
uint32_t PixelsVersion(const Image& image);

// Whether the image's handle is its top-left corner (a cover needs it there).
bool HandleAtCorner(const Image& image);
// Whether an image drawn in the drawing state as it is now, at full alpha, paints its texels of
// full alpha as they are: unturned and unscaled, its handle at the corner, under a blend that
// takes such a texel as it is (masked, solid or alpha).
bool DrawsAsIs(const Image& image);
// The same for the drawing state alone, for images whose handles are known to be at the corner.
bool DrawsAsIs();

// Whether an image drawn in the drawing state as it is now paints its texels of full alpha as
// they are, whatever lies below: full alpha, unturned and unscaled, under a blend that takes such
// a texel as it is (masked, solid or alpha).
bool StateCovers(const Image& image);
// Whether an image drawn in the drawing state as it is now leaves the screen as it was where its
// texels have alpha 0: unturned and unscaled, under masked, alpha or light blending.
bool StateSeesThrough(const Image& image);

// Draws the image's handle on (x, y) as DrawImage does, but only over the parts of the current
// viewport outside the cover, a rectangle of bands at a time (and, drawn unturned and unscaled,
// only those that meet the image); the viewport is kept.
void DrawImageOutside(const Image& image, float x, float y, const BandSpans& cover);

// On by default; off draws every layer whole, for the tests that compare the two.
void SetHiddenDrawsSkipped(bool on);
bool HiddenDrawsSkipped();
