// Draws one 1280 x 800 frame many times through the platform layer and through SDL2's own
// renderer (opengl driver, batching on) in the same run, and prints both frame rates and their
// ratio. The frame is a match's (backgrounds, tiles, limbs, particles, light pieces, HUD text)
// with the campaign menu's skinned boxes over it, each skin cell tiled and clipped to its own
// rectangle as the menu's DrawImageRect2 does. SDL draws it once with a texture per image and
// once with the small images from sheets, each cell with a one-texel border copied from its edge
// (as our atlas does), so bilinear sampling never reads a neighbour; before timing, the bench
// reads back one frame of each and prints how many pixels differ from ours. Last, the rate of
// empty frames shows the floor that clearing and presenting put under any frame.
// Run by hand: build/tools/bench_draw [frames] (under xvfb-run, or SDL_VIDEODRIVER=offscreen)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/internal/font_data.h"
#include "platform/internal/image_data.h"
#include "platform/random.h"
#include "tools/line_output.h"

namespace {

constexpr int W = 1280, H = 800;
constexpr int COLS = 41, ROWS = 26; // the cells that touch the screen at a fractional camera
constexpr const char* FONT = "/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf";

// One element of the frame, drawn the same way by both paths.
struct Sprite {
    int image;  // index into the image set
    float x, y; // position of the handle
    float w, h; // drawn size (the image's size unless stretched)
    float rotation;
    float scaleX, scaleY;
    int blend;
    float alpha;
    int r, g, b;
    SDL_Rect clip{0, 0, 0, 0}; // a clip rectangle for this draw alone; none when empty
};

// Where an image also lies in a sheet (for the SDL variant that draws from sheets).
struct SheetSpot {
    int sheet = -1;
    int x = 0, y = 0;
};

struct Scene {
    std::vector<Pixmap> pixels; // image set
    std::vector<bool> midHandle;
    std::vector<SheetSpot> spots;
    std::vector<Pixmap> sheets;
    std::vector<Sprite> sprites;
    std::vector<std::string> lines; // HUD text at (20, 20 + 18 i)
};

Pixmap Noise(int w, int h, bool alpha, int base) {
    Pixmap p = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t a = alpha ? (x + y) * 255 / (w + h) : 255;
            const uint32_t c = static_cast<uint32_t>(base + Rand(0, 60)) & 255;
            WritePixel(p, x, y, a << 24 | c << 16 | ((c * 3) & 255) << 8 | ((c * 7) & 255));
        }
    }
    return p;
}

int AddImage(Scene& s, Pixmap p, bool mid = false) {
    s.pixels.push_back(p);
    s.midHandle.push_back(mid);
    s.spots.push_back(SheetSpot{});
    return static_cast<int>(s.pixels.size()) - 1;
}

// Copies equal-sized images into one new sheet, in rows of perRow, each inside a one-texel
// border of its own edge pixels: a bilinear sample at a cell's edge then reads what
// clamp-to-edge reads from an image's own texture.
void AddSheet(Scene& s, const std::vector<int>& images, int perRow) {
    const int w = s.pixels[images[0]]->width, h = s.pixels[images[0]]->height;
    const int cw = w + 2, ch = h + 2;
    const int rows = (static_cast<int>(images.size()) + perRow - 1) / perRow;
    Pixmap sheet = CreatePixmap(cw * perRow, ch * rows);
    for (size_t i = 0; i < images.size(); ++i) {
        SheetSpot& spot = s.spots[images[i]];
        spot = SheetSpot{static_cast<int>(s.sheets.size()), static_cast<int>(i % perRow) * cw + 1,
                         static_cast<int>(i / perRow) * ch + 1};
        for (int y = -1; y <= h; ++y) {
            for (int x = -1; x <= w; ++x) {
                const uint32_t c = ReadPixel(s.pixels[images[i]], std::clamp(x, 0, w - 1),
                                             std::clamp(y, 0, h - 1));
                WritePixel(sheet, spot.x + x, spot.y + y, c);
            }
        }
    }
    s.sheets.push_back(sheet);
}

// The skin's cells as the widgets cut them: source x, y, width, height.
struct Cell {
    int sx, sy, sw, sh;
};

// One skinned box as the campaign menu draws its buttons: corners once, edges and centre tiled,
// every tile a draw of the whole skin clipped to the tile's rectangle.
void AddSkinnedBox(Scene& s, int skin, int x, int y, int w, int h) {
    const Cell corners[4] = {
        {14, 14, 10, 10}, {40, 14, 10, 10}, {14, 40, 10, 10}, {40, 40, 10, 10}};
    const Cell top{20, 14, 24, 10}, bottom{20, 40, 24, 10}, left{14, 20, 10, 24},
        right{40, 20, 10, 24}, centre{20, 20, 20, 20};
    auto tile = [&](const Cell& c, int tx, int ty, int tw, int th) {
        const Pixmap& p = s.pixels[skin];
        Sprite sp{skin,
                  float(tx - c.sx),
                  float(ty - c.sy),
                  float(p->width),
                  float(p->height),
                  0,
                  1,
                  1,
                  ALPHABLEND,
                  1,
                  255,
                  255,
                  255,
                  SDL_Rect{tx, ty, tw, th}};
        s.sprites.push_back(sp);
    };
    auto tiled = [&](const Cell& c, int tx, int ty, int tw, int th) {
        for (int x2 = tx; x2 < tx + tw; x2 += c.sw)
            for (int y2 = ty; y2 < ty + th; y2 += c.sh)
                tile(c, x2, y2, std::min(c.sw, tx + tw - x2), std::min(c.sh, ty + th - y2));
    };
    const int iw = w - 20, ih = h - 20;
    tiled(centre, x + 10, y + 10, iw, ih);
    tiled(top, x + 10, y, iw, 10);
    tiled(bottom, x + 10, y + h - 10, iw, 10);
    tiled(left, x, y + 10, 10, ih);
    tiled(right, x + w - 10, y + 10, 10, ih);
    tile(corners[0], x, y, 10, 10);
    tile(corners[1], x + w - 10, y, 10, 10);
    tile(corners[2], x, y + h - 10, 10, 10);
    tile(corners[3], x + w - 10, y + h - 10, 10, 10);
}

Scene BuildScene() {
    SeedRnd(1);
    Scene s;
    std::vector<int> layers, tiles, lights, limbs, particles;
    for (int i = 0; i < 4; ++i) layers.push_back(AddImage(s, Noise(W, H, i == 3, 40 * i)));
    for (int i = 0; i < 256; ++i) tiles.push_back(AddImage(s, Noise(32, 32, i % 4 == 0, i)));
    for (int i = 0; i < 400; ++i)
        lights.push_back(AddImage(s, Noise(32, 32, false, 120 + i % 100)));
    for (int i = 0; i < 12; ++i) limbs.push_back(AddImage(s, Noise(12, 30, true, 90), true));
    for (int i = 0; i < 3; ++i) particles.push_back(AddImage(s, Noise(16, 16, true, 200), true));
    const int skin = AddImage(s, Noise(64, 64, true, 30));
    AddSheet(s, tiles, 16);
    AddSheet(s, lights, 20);
    AddSheet(s, limbs, 12);
    AddSheet(s, particles, 3);
    AddSheet(s, {skin}, 1);
    auto sprite = [&](int img, float x, float y, int blend, float alpha = 1) {
        const Pixmap& p = s.pixels[img];
        s.sprites.push_back(Sprite{img, x, y, float(p->width), float(p->height), 0, 1, 1, blend,
                                   alpha, 255, 255, 255, SDL_Rect{0, 0, 0, 0}});
        return &s.sprites.back();
    };
    // Backgrounds and fog: four full-screen layers.
    for (int i = 0; i < 4; ++i) sprite(layers[i], 0, 0, ALPHABLEND, i == 3 ? 0.6f : 1.0f);
    const float camX = -13.4f, camY = -21.7f;
    // Back tiles on every cell.
    for (int ty = 0; ty < ROWS; ++ty) {
        for (int tx = 0; tx < COLS; ++tx) {
            sprite(tiles[Rand(1, 255)], camX + 32 * tx, camY + 32 * ty, ALPHABLEND);
        }
    }
    // Fighters: 8 of 12 limbs each, turned, some mirrored.
    for (int f = 0; f < 8; ++f) {
        for (int l = 0; l < 12; ++l) {
            Sprite* sp =
                sprite(limbs[l], 100.0f + f * 140 + Rnd(-20, 20), 400 + Rnd(-60, 60), ALPHABLEND);
            sp->rotation = Rnd(0, 360);
            sp->scaleX = f % 2 ? -1.0f : 1.0f;
        }
    }
    // Particles: additive flashes and sparks.
    for (int i = 0; i < 300; ++i) {
        Sprite* sp = sprite(particles[i % 3], Rnd(0, W), Rnd(0, H), LIGHTBLEND, Rnd(0.3f, 1.0f));
        sp->rotation = Rnd(0, 360);
        sp->scaleX = sp->scaleY = Rnd(0.5f, 2.0f);
        sp->r = 255, sp->g = Rand(100, 255), sp->b = Rand(0, 100);
    }
    // Foreground: an over tile on most cells, then a light piece multiplied over every cell.
    for (int ty = 0; ty < ROWS; ++ty) {
        for (int tx = 0; tx < COLS; ++tx) {
            if (Rand(0, 4) > 0)
                sprite(tiles[Rand(1, 255)], camX + 32 * tx, camY + 32 * ty, ALPHABLEND);
            sprite(lights[(tx % 20) + 20 * (ty % 20)], camX + 32 * tx, camY + 32 * ty, SHADEBLEND,
                   0.5f);
        }
    }
    // The campaign menu's skinned boxes: hire buttons, roster slots, panels.
    for (int i = 0; i < 6; ++i) AddSkinnedBox(s, skin, 36, 106 + 100 * i, 80, 20);
    for (int k = 0; k < 8; ++k)
        AddSkinnedBox(s, skin, 360 + 130 * (k % 4), 320 + 90 * (k / 4), 130, 60);
    for (int i = 0; i < 8; ++i) AddSkinnedBox(s, skin, 940, 100 + 75 * i, 200 + 10 * i, 50);
    AddSkinnedBox(s, skin, 330, 520, 580, 230);
    for (int i = 0; i < 12; ++i) {
        s.lines.push_back("Fighter " + std::to_string(i) + ": health 100, ammo 30, 1,250 \xa4");
    }
    return s;
}

using Clock = std::chrono::steady_clock;

// Frames per second of n frames of draw.
template <typename Frame> double FramesPerSecond(int frames, Frame draw) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) draw();
    return frames / std::chrono::duration<double>(Clock::now() - start).count();
}

// Prints how many pixels of b differ from a (any colour channel by more than one level, for
// rounding) and the largest difference.
void Compare(const char* what, const uint8_t* a, const uint8_t* b) {
    long differ = 0;
    int most = 0;
    for (long i = 0; i < long{W} * H; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[4 * i + c] - b[4 * i + c]));
        if (d > 1) differ++;
        most = std::max(most, d);
    }
    std::printf("pixels against the platform layer: %s: %ld of %d differ (%.3f%%), largest "
                "difference %d\n",
                what, differ, W * H, 100.0 * differ / (W * H), most);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The frame through this platform layer.
class PlatformPath {
  public:
    explicit PlatformPath(const Scene& s) : s_(s) {
        Graphics(W, H, 0, 60, 0, "bench: platform layer");
        window_ = SDL_GL_GetCurrentWindow();
        context_ = SDL_GL_GetCurrentContext();
        for (size_t i = 0; i < s.pixels.size(); ++i) {
            images_.push_back(LoadImage(s.pixels[i]));
            if (s.midHandle[i]) MidHandleImage(images_.back());
        }
        font_ = LoadImageFont(FONT, 14);
    }

    void Frame() {
        Draw();
        GrabPixmap(0, 0, 1, 1); // wait for the frame
        Flip(0);
    }

    // A frame with nothing drawn: what clearing, finishing and presenting cost on their own.
    void EmptyFrame() {
        SDL_GL_MakeCurrent(window_, context_);
        Cls();
        GrabPixmap(0, 0, 1, 1);
        Flip(0);
    }

    // The whole frame, read back before it is presented.
    Pixmap Picture() {
        Draw();
        Pixmap p = GrabPixmap(0, 0, W, H);
        Flip(0);
        return p;
    }

  private:
    void Draw() {
        SDL_GL_MakeCurrent(window_, context_); // the SDL renderer has its own context
        SetClsColor(40, 60, 90);
        Cls();
        for (const Sprite& sp : s_.sprites) {
            SetBlend(sp.blend);
            SetAlpha(sp.alpha);
            SetColor(sp.r, sp.g, sp.b);
            SetRotation(sp.rotation);
            SetScale(sp.scaleX, sp.scaleY);
            if (sp.clip.w > 0) SetViewport(sp.clip.x, sp.clip.y, sp.clip.w, sp.clip.h);
            DrawImage(images_[sp.image], sp.x, sp.y);
            if (sp.clip.w > 0) SetViewport(0, 0, W, H);
        }
        SetRotation(0);
        SetScale(1, 1);
        SetAlpha(1);
        SetBlend(ALPHABLEND);
        SetImageFont(font_);
        for (size_t i = 0; i < s_.lines.size(); ++i) {
            SetColor(0, 0, 0);
            DrawRect(18, 18 + 18.0f * i, 300, 16);
            SetColor(255, 255, 255);
            DrawText(s_.lines[i], 20, 20 + 18.0f * i);
        }
        SetImageFont(nullptr);
    }

    const Scene& s_;
    SDL_Window* window_;
    SDL_GLContext context_;
    std::vector<Image> images_;
    ImageFont font_;
};

SDL_Texture* ToTexture(SDL_Renderer* r, const Pixmap& p) {
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p->pixels.data()), p->width,
                                           p->height, 32, p->width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
    SDL_FreeSurface(surf);
    return t;
}

SDL_BlendMode SdlBlend(int blend) {
    switch (blend) {
    case LIGHTBLEND:
        return SDL_BLENDMODE_ADD;
    case SHADEBLEND:
        return SDL_BLENDMODE_MOD;
    case SOLIDBLEND:
    case MASKBLEND:
        return SDL_BLENDMODE_NONE;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

// The same frame through SDL's renderer, in its own window: one texture per image, as a port
// would load them, or (sheets) the small images drawn from a few sheet textures; the glyphs of
// the same font as textures.
class SdlPath {
  public:
    explicit SdlPath(const Scene& s) : s_(s) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // Bilinear, as the platform layer draws these (filtered) images.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow("bench: SDL renderer", 0, 0, W, H, SDL_WINDOW_OPENGL);
        r_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!r_) {
            std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        for (const Pixmap& p : s.pixels) textures_.push_back(ToTexture(r_, p));
        for (const Pixmap& p : s.sheets) sheets_.push_back(ToTexture(r_, p));
        font_ = LoadImageFont(FONT, 14);
        glyphs_.assign(256, nullptr);
        for (int c = 0; c < 256; ++c) {
            const Image& g = font_->glyphs[c].image;
            if (g) glyphs_[c] = ToTexture(r_, LockImage(g));
        }
    }

    void Frame(bool sheets) {
        Draw(sheets);
        uint8_t px[4];
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ABGR8888, px, 4); // wait for the frame
        SDL_RenderPresent(r_);
    }

    // The whole frame as RGBA bytes, read back before it is presented.
    std::vector<uint8_t> Picture(bool sheets) {
        Draw(sheets);
        std::vector<uint8_t> px(size_t{W} * H * 4);
        SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), W * 4);
        SDL_RenderPresent(r_);
        return px;
    }

  private:
    void Draw(bool sheets) {
        SDL_SetRenderDrawColor(r_, 40, 60, 90, 255);
        SDL_RenderClear(r_);
        for (const Sprite& sp : s_.sprites) {
            if (sp.clip.w > 0) SDL_RenderSetClipRect(r_, &sp.clip);
            DrawSprite(sp, sheets);
            if (sp.clip.w > 0) SDL_RenderSetClipRect(r_, nullptr);
        }
        for (size_t i = 0; i < s_.lines.size(); ++i) DrawLine(i);
    }

    void DrawSprite(const Sprite& sp, bool sheets) {
        const SheetSpot& spot = s_.spots[sp.image];
        const bool fromSheet = sheets && spot.sheet >= 0;
        SDL_Texture* t = fromSheet ? sheets_[spot.sheet] : textures_[sp.image];
        const SDL_Rect src{spot.x, spot.y, static_cast<int>(sp.w), static_cast<int>(sp.h)};
        SDL_SetTextureBlendMode(t, SdlBlend(sp.blend));
        SDL_SetTextureColorMod(t, sp.r, sp.g, sp.b);
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(sp.alpha * 255)));
        const bool mid = s_.midHandle[sp.image];
        const float w = sp.w * std::fabs(sp.scaleX), h = sp.h * std::fabs(sp.scaleY);
        const SDL_FRect dst{mid ? sp.x - w / 2 : sp.x, mid ? sp.y - h / 2 : sp.y, w, h};
        const SDL_FPoint centre{mid ? w / 2 : 0, mid ? h / 2 : 0};
        SDL_RenderCopyExF(r_, t, fromSheet ? &src : nullptr, &dst, sp.rotation, &centre,
                          sp.scaleX < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }

    void DrawLine(size_t i) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        const SDL_FRect box{18, 18 + 18.0f * i, 300, 16};
        SDL_RenderFillRectF(r_, &box);
        float pen = 20;
        for (unsigned char c : s_.lines[i]) {
            const Glyph& g = font_->glyphs[c];
            if (glyphs_[c]) {
                const ImageData& d = g.image.Data();
                const SDL_FRect dst{pen + g.left, 20 + 18.0f * i + g.top, float(d.width),
                                    float(d.height)};
                SDL_SetTextureBlendMode(glyphs_[c], SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(r_, glyphs_[c], nullptr, &dst);
            }
            pen += g.advance;
        }
    }

    const Scene& s_;
    SDL_Window* window_;
    SDL_Renderer* r_;
    std::vector<SDL_Texture*> textures_, sheets_, glyphs_;
    ImageFont font_;
};

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    const int frames = argc > 1 ? std::atoi(argv[1]) : 100;
    constexpr int ROUNDS = 5;
    const Scene scene = BuildScene();
    std::printf("frame: %zu images drawn, %zu text lines, %dx%d; %d rounds of %d frames\n",
                scene.sprites.size(), scene.lines.size(), W, H, ROUNDS, frames / ROUNDS);
    PlatformPath ours(scene);
    SdlPath sdl(scene);
    // Warm-up (uploads), then the paths take turns so that a busy machine slows them alike.
    ours.Frame();
    sdl.Frame(false);
    sdl.Frame(true);
    const Pixmap mine = ours.Picture();
    const std::vector<uint8_t> textures = sdl.Picture(false), sheets = sdl.Picture(true);
    Compare("SDL, a texture per image", mine->pixels.data(), textures.data());
    Compare("SDL, small images from sheets", mine->pixels.data(), sheets.data());
    std::vector<double> a, b, c;
    for (int round = 0; round < ROUNDS; ++round) {
        a.push_back(FramesPerSecond(frames / ROUNDS, [&] { ours.Frame(); }));
        b.push_back(FramesPerSecond(frames / ROUNDS, [&] { sdl.Frame(false); }));
        c.push_back(FramesPerSecond(frames / ROUNDS, [&] { sdl.Frame(true); }));
    }
    const double fa = Median(a), fb = Median(b), fc = Median(c);
    std::printf("platform layer: %.1f fps\n", fa);
    std::printf("SDL renderer (opengl, batching), a texture per image: %.1f fps\n", fb);
    std::printf("SDL renderer (opengl, batching), small images from sheets: %.1f fps\n", fc);
    std::printf("ratio platform / SDL: %.2f (texture per image), %.2f (sheets)\n", fa / fb,
                fa / fc);
    // Round by round, the paths side by side in time: what a drifting machine moves least.
    std::vector<double> rb, rc;
    for (int round = 0; round < ROUNDS; ++round) {
        rb.push_back(a[round] / b[round]);
        rc.push_back(a[round] / c[round]);
    }
    std::sort(rb.begin(), rb.end());
    std::sort(rc.begin(), rc.end());
    std::printf("ratio per round, min / median / max: %.2f / %.2f / %.2f (texture per image), "
                "%.2f / %.2f / %.2f (sheets)\n",
                rb.front(), rb[ROUNDS / 2], rb.back(), rc.front(), rc[ROUNDS / 2], rc.back());
    // The floor under both: a frame that only clears, finishes and presents.
    std::vector<double> e;
    for (int round = 0; round < ROUNDS; ++round)
        e.push_back(FramesPerSecond(frames / ROUNDS, [&] { ours.EmptyFrame(); }));
    std::printf("platform layer, an empty frame (clear, finish, present): %.1f fps\n", Median(e));
    return 0;
}
