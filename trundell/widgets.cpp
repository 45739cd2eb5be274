/*
 * Draws parchment buttons and the tiled MenuIMG frame, and builds mirrored image copies. The
 * drawing goes straight into the current frame using the global blend and colour state.
 */
#include "trundell/widgets.h"

#include "common/program_globals.h"
#include "common/widgets.h"
#include "platform/graphics.h"
#include "trundell/globals.h"

namespace trundell {

int DrawButton(int x, int y, float width, float height, const std::string& txt, int Selected) {
    if (Selected != 0)
        SetColor(255, 100, 100);
    else
        SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The parchment is inset one pixel on each side and drawn under the current tint, which is red
    // when Selected and white otherwise.
    DrawImageRect(PergamentTexture, fx + 1, fy + 1, width - 2, height - 2);
    const Image& skin = ButtonSkin(x, y, width, height);
    // The click is read before the skin and caption are drawn. It is 1 only while the mouse is
    // inside and MouseUp1 is set in this frame.
    const int clicked = MouseOn(x, y, FloatToInt(width), FloatToInt(height)) && MouseUp1 ? 1 : 0;
    // The skin multiplies the tinted parchment under it.
    SetBlend(SHADEBLEND);
    DrawButtonSkin(skin, x, y, width, height);
    SetBlend(ALPHABLEND);
    DrawButtonCaption(txt, x, y, width, height);
    return clicked;
}

namespace {

// A source rectangle of MenuIMG.
struct Piece {
    int sx, sy, sw, sh;
};

void TilePiece(const Piece& p, int x, int y, int width, int height) {
    DrawTiledImageRect(MenuIMG, p.sx, p.sy, static_cast<float>(p.sw), static_cast<float>(p.sh), x,
                       y, width, height);
}

void DrawPiece(const Piece& p, int x, int y) {
    DrawImageRect2(MenuIMG, static_cast<float>(x), static_cast<float>(y), static_cast<float>(p.sx),
                   static_cast<float>(p.sy), static_cast<float>(p.sw), static_cast<float>(p.sh), 0);
}

constexpr Piece TOP{122, 0, 62, 52}, BOTTOM{122, 146, 62, 53};
constexpr Piece LEFT{0, 94, 45, 52}, RIGHT{264, 98, 45, 47};
constexpr Piece TOP_LEFT{0, 0, 128, 128}, TOP_RIGHT{181, 0, 128, 128};
constexpr Piece BOTTOM_LEFT{0, 142, 50, 57}, BOTTOM_RIGHT{259, 142, 50, 57};

} // namespace

void DrawMenuBorders(int x, int y, int width, int height) {
    TilePiece(TOP, x, y - 51, width, 52);
    TilePiece(BOTTOM, x, y + height - 1, width, 53);
    TilePiece(LEFT, x - 45, y, 45, height);
    TilePiece(RIGHT, x + width, y, 45, height);
    DrawPiece(TOP_LEFT, x - 45, y - 51);
    // Corners are drawn after the edges and cover their ends. The 128-wide top-right piece at x +
    // width - 83 ends at x + width + 45, the right edge's outer side, and the 50-wide bottom-right
    // piece at x + width - 5 ends there too.
    DrawPiece(TOP_RIGHT, x + width - 83, y - 51);
    DrawPiece(BOTTOM_LEFT, x - 45, y + height - 5);
    DrawPiece(BOTTOM_RIGHT, x + width - 5, y + height - 5);
}

Image MirrorImage(const Image& img, int x, int y) {
    // Frame 0 is locked and converted to RGBA8888 before the flips. The lock is released with
    // UnlockImage before the new image is loaded.
    Pixmap pixels = ConvertPixmap(LockImage(img, 0, true, true), PF_RGBA8888);
    if (x != 0) pixels = XFlipPixmap(pixels);
    if (y != 0) pixels = YFlipPixmap(pixels);
    UnlockImage(img, 0);
    return LoadImage(pixels, DEFAULT_IMAGE_FLAGS);
}

} // namespace trundell
