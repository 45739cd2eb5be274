/*
 * Immediate-mode widget drawing: images reach the screen through DrawImageRect2, which clips one
 * source rectangle through the viewport. DrawTiledImageRect repeats such a rectangle over an area,
 * and DrawSkin lays nine cells of a button skin into a box that buttons and PercentBar each
 * compute. The current colour tints every image, so each widget sets its colour before drawing.
 */
#include "common/widgets.h"

#include <algorithm>
#include <cmath>

#include "common/program_globals.h"
#include "common/text_helpers.h"
#include "platform/graphics.h"
#include "platform/input.h"

// Strict comparisons: for x 10 and width 20 the pointer counts as inside only from 11 to 29.
Byte MouseOn(int x, int y, int width, int height) {
    const int mx = MouseX(), my = MouseY();
    return mx > x && my > y && mx < x + width && my < y + height ? 1 : 0;
}

// TileImage starts the image at (x - rx, y - ry), which puts source point (rx, ry) at (x, y); the
// viewport, set to rw x rh at (x, y), keeps only that rectangle.
int DrawImageRect2(const Image& img, float x, float y, float rx, float ry, float rw, float rh,
                   int frame) {
    int vx, vy, vw, vh;
    GetViewport(vx, vy, vw, vh);
    SetViewport(FloatToInt(x), FloatToInt(y), FloatToInt(rw), FloatToInt(rh));
    TileImage(img, x - rx, y - ry, frame);
    // The caller's viewport comes back, so the clipping does not reach later drawing.
    SetViewport(vx, vy, vw, vh);
    return 0;
}

int DrawTiledImageRect(const Image& FDrawHandle, int srcX, int srcY, float srcwidth,
                       float srcheight, int x, int y, int width, int height) {
    // A source under one pixel (or not a finite size) would never move the next tile on.
    if (!(srcwidth >= 1 && srcheight >= 1) || std::isinf(srcwidth) || std::isinf(srcheight))
        return 0;
    const float right = static_cast<float>(x) + static_cast<float>(width);
    const float bottom = static_cast<float>(y) + static_cast<float>(height);
    // Each tile copies the source from (srcX, srcY), and the last column and row are cut to what
    // is left. Example: x 0, width 50 and srcwidth 24 give tiles at 0 and 24 of width 24, then one
    // at 48 of width 2.
    for (int x2 = x; static_cast<float>(x2) < right;) {
        float tileWidth = srcwidth;
        if (x2 + tileWidth > right) tileWidth -= x2 + tileWidth - right;
        for (int y2 = y; static_cast<float>(y2) < bottom;) {
            float tileHeight = srcheight;
            if (y2 + tileHeight > bottom) tileHeight -= y2 + tileHeight - bottom;
            DrawImageRect2(FDrawHandle, static_cast<float>(x2), static_cast<float>(y2),
                           static_cast<float>(srcX), static_cast<float>(srcY), tileWidth,
                           tileHeight, 0);
            // The next position goes through FloatToInt, so fractional source sizes step by whole
            // pixels.
            y2 = FloatToInt(y2 + tileHeight);
        }
        x2 = FloatToInt(x2 + tileWidth);
    }
    return 0;
}

// Source rectangles of a button skin.
struct SkinCell {
    int sx, sy, sw, sh;
};
// The skin's outer ring starts at 14 and is 10 pixels thick; edges are cut from its middle, and
// the centre is the 20 x 20 square at (20, 20).
static constexpr SkinCell TOP_EDGE{20, 14, 24, 10}, BOTTOM_EDGE{20, 40, 24, 10};
static constexpr SkinCell LEFT_EDGE{14, 20, 10, 24}, RIGHT_EDGE{40, 20, 10, 24};
static constexpr SkinCell CENTRE{20, 20, 20, 20};
static constexpr SkinCell TOP_LEFT{14, 14, 10, 10}, TOP_RIGHT{40, 14, 10, 10};
static constexpr SkinCell BOTTOM_LEFT{14, 40, 10, 10}, BOTTOM_RIGHT{40, 40, 10, 10};

static void TileCell(const Image& skin, const SkinCell& c, float x, float y, float w, float h) {
    DrawTiledImageRect(skin, c.sx, c.sy, static_cast<float>(c.sw), static_cast<float>(c.sh),
                       FloatToInt(x), FloatToInt(y), FloatToInt(w), FloatToInt(h));
}

static void DrawCell(const Image& skin, const SkinCell& c, float x, float y) {
    DrawImageRect2(skin, x, y, static_cast<float>(c.sx), static_cast<float>(c.sy),
                   static_cast<float>(c.sw), static_cast<float>(c.sh), 0);
}

// Where the nine cells of a button skin go: the left column and top row at (left, top), the
// right column and bottom row at (right, bottom), the edges and centre inner wide and high
// between them. Each widget computes these with its own formulas, whose float rounding shows.
struct SkinBox {
    float left, top, right, bottom, innerWidth, innerHeight;
};

// The nine cells in drawing order: edges (top, right, bottom, left), centre, then the corners.
// Tiled cells land on whole pixels; corners are drawn where the box puts them.
static void DrawSkin(const Image& skin, const SkinBox& b) {
    // Edges and centre start 10 pixels in from left and top, past the 10 x 10 corners.
    TileCell(skin, TOP_EDGE, b.left + 10, b.top, b.innerWidth, 10);
    TileCell(skin, RIGHT_EDGE, b.right, b.top + 10, 10, b.innerHeight);
    TileCell(skin, BOTTOM_EDGE, b.left + 10, b.bottom, b.innerWidth, 10);
    TileCell(skin, LEFT_EDGE, b.left, b.top + 10, 10, b.innerHeight);
    TileCell(skin, CENTRE, b.left + 10, b.top + 10, b.innerWidth, b.innerHeight);
    DrawCell(skin, TOP_LEFT, b.left, b.top);
    DrawCell(skin, TOP_RIGHT, b.right, b.top);
    DrawCell(skin, BOTTOM_LEFT, b.left, b.bottom);
    DrawCell(skin, BOTTOM_RIGHT, b.right, b.bottom);
}

static void SetButtonTint(int Selected) {
    if (Selected == 0) SetColor(255, 255, 255);
    if (Selected == 1) SetColor(255, 100, 100);
    if (Selected == 2) SetColor(100, 100, 100);
}

const Image& ButtonSkin(int x, int y, float width, float height) {
    if (!MouseOn(x, y, FloatToInt(width), FloatToInt(height))) return UpButton;
    return MouseDown1 ? DownButton : GlowButton;
}

// Example: x 0, y 0 and a 100 x 40 button give right 90, bottom 30 and an inner 80 x 20, so the
// right column and bottom row end at the button's far edges.
void DrawButtonSkin(const Image& skin, int x, int y, float width, float height) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // A button's cells all sit on whole pixels.
    const auto whole = [](float v) { return static_cast<float>(FloatToInt(v)); };
    DrawSkin(skin,
             {fx, fy, whole(fx + width - 10), whole(fy + height - 10), width - 20, height - 20});
}

void DrawButtonCaption(const std::string& txt, int x, int y, float width, float height) {
    if (txt.empty()) return;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // A white shadow up and left of black text.
    SetColor(255, 255, 255);
    CenterText(txt, FloatToInt(fx + width / 2 - 1), FloatToInt(fy + height / 2 - 8));
    SetColor(0, 0, 0);
    CenterText(txt, FloatToInt(fx + width / 2), FloatToInt(fy + height / 2 - 7));
}

// The tint is set before the skin so that it colours it. A disabled button skips the pointer test
// and shows UpButton. The button fires only on MouseUp1, so a press alone never counts.
int DrawButton(int x, int y, float width, float height, const std::string& txt, int Selected) {
    SetButtonTint(Selected);
    const bool enabled = Selected != 2;
    const bool over = enabled && MouseOn(x, y, FloatToInt(width), FloatToInt(height));
    DrawButtonSkin(enabled ? ButtonSkin(x, y, width, height) : UpButton, x, y, width, height);
    DrawButtonCaption(txt, x, y, width, height);
    return over && MouseUp1 ? 1 : 0;
}

static float Clamp01(float v) {
    return std::max(0.0f, std::min(1.0f, v));
}

float DrawScrollBar(int x, int y, int width, int height, int barx, int bary, int barwidth,
                    int barheight, float bar) {
    SetColor(0, 0, 0);
    DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
             static_cast<float>(height));
    SetColor(255, 255, 255);
    DrawButton(barx, bary, static_cast<float>(barwidth), static_cast<float>(barheight), "", 0);
    // Only on a track wider than 10: three 2-pixel lines at the thumb's middle and 3 pixels above
    // and below it, inset 5 pixels on each side.
    if (width > 10) {
        SetColor(67, 61, 50);
        const int m = bary + barheight / 2;
        for (const int d : {0, -3, 3})
            DrawRect(static_cast<float>(barx + 5), static_cast<float>(m + d),
                     static_cast<float>(barwidth - 10), 2);
    }
    // The room the thumb moves in; without any the position cannot change.
    const int travel = height - barheight;
    if (travel <= 0) return bar;
    if (MouseOn(barx, bary, barwidth, barheight)) {
        // Dragging adds the pointer's movement as a share of travel: with height 250, thumb 50 and
        // MouseYspeed 10 the position grows by 10 / 200 = 0.05.
        if (MouseDown1)
            return Clamp01(bar + static_cast<float>(MouseYspeed) / static_cast<float>(travel));
        return bar;
    }
    // A click on the track pages toward the pointer by barheight / travel, here 50 / 200 = 0.25. A
    // click level with the thumb's top row leaves the position unchanged.
    if (MouseOn(x, y, width, height) && MouseHit1) {
        const int dy = MouseY() - bary;
        const float sign = dy > 0 ? 1.0f : (dy < 0 ? -1.0f : 0.0f);
        return Clamp01(bar + static_cast<float>(barheight) / static_cast<float>(travel) * sign);
    }
    return bar;
}

int DrawEmptyRect(int x, int y, int width, int height) {
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = static_cast<float>(x + width), b = static_cast<float>(y + height);
    DrawLine(l, t, r, t);
    DrawLine(r, t, r, b);
    DrawLine(r, b, l, b);
    DrawLine(l, b, l, t);
    return 0;
}

int DrawFrame(int x, int y, int width, int height) {
    const Image& f = MenuFrame;
    // MenuFrame holds 6-pixel cells: edges at (6, 0), (6, 12), (0, 6) and (12, 6), and corners at
    // its four 6 x 6 corners. The edges span the full sides, and the corners, drawn after them, go
    // over their ends.
    DrawTiledImageRect(f, 6, 0, 6, 6, x, y, width, 6);
    DrawTiledImageRect(f, 6, 12, 6, 6, x, y + height - 6, width, 6);
    DrawTiledImageRect(f, 0, 6, 6, 6, x, y, 6, height);
    DrawTiledImageRect(f, 12, 6, 6, 6, x + width - 6, y, 6, height);
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = static_cast<float>(x + width - 6), b = static_cast<float>(y + height - 6);
    DrawImageRect2(f, l, t, 0, 0, 6, 6, 0);
    DrawImageRect2(f, r, t, 12, 0, 6, 6, 0);
    DrawImageRect2(f, l, b, 0, 12, 6, 6, 0);
    DrawImageRect2(f, r, b, 12, 12, 6, 6, 0);
    return 0;
}

// Black pixels that round off the fill's corners, three per corner.
static void CutFillCorners(float x, float y, float height, float fill) {
    // The fill's first column is x + 3 and its last x + fill + 2, and its rows run from y + 3 to y
    // + height - 4. Each corner blackens its corner pixel and the two beside it.
    SetColor(0, 0, 0);
    const float l = x + 3, r = x + fill + 2, rInner = x + fill + 1;
    const float t = y + 3, b = y + height - 4;
    Plot(l, t), Plot(l, t + 1), Plot(l + 1, t);
    Plot(r, t), Plot(r, t + 1), Plot(rInner, t);
    Plot(l, b), Plot(l, b - 1), Plot(l + 1, b);
    Plot(r, b), Plot(r, b - 1), Plot(rInner, b);
}

int PercentBar(int x, int y, float width, float height, float barwidth, const std::string& txt,
               int R, int G, int B) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The fill spans the fraction barwidth of width - 6: width 206 and barwidth 0.5 give 100, and
    // a negative barwidth gives 0.
    const float fill = std::max(barwidth * width * (width - 6) / width, 0.0f);
    SetColor(0, 0, 0);
    DrawRect(fx, fy, width, height);
    SetColor(R, G, B);
    // The fill's cells, inset 3 pixels; the corners keep the fill's fraction of a pixel.
    if (fill > 15)
        DrawSkin(UpButton,
                 {fx + 3, fy + 3, fx + fill - 7, fy + height - 13, fill - 20, height - 26});
    CutFillCorners(fx, fy, height, fill);
    SetColor(0, 0, 0);
    // Black text, then a white copy one pixel down and right over it, which leaves the colour
    // white.
    CenterText(txt, FloatToInt(fx + width / 2), FloatToInt(fy + height / 2 - 7));
    SetColor(255, 255, 255);
    CenterText(txt, FloatToInt(fx + width / 2 + 1), FloatToInt(fy + height / 2 - 6));
    return 0;
}
