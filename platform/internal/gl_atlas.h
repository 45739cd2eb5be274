#pragma once
// Texture atlas pages for small images: many images in one GL texture, so that consecutive
// draws of different small images (tiles, light pieces, limbs, glyphs) go out in one batch.
// Each image gets a one-texel border copied from its edge pixels, so bilinear filtering reads
// as with clamp-to-edge and never bleeds into a neighbour. Every page also holds a white
// block that flat-colour primitives sample, so they join the batch of the page in use.
#include <SDL_opengl.h>

#include <vector>

struct AtlasPlace {
    int page = -1;
    int x = 0, y = 0; // top-left texel of the image (inside its border)
};

class TextureAtlas {
  public:
    static constexpr int PAGE_WIDTH = 2048;
    // The driver fills a new texture with zeros, so a page costs its whole size in memory at
    // once: half as high as wide, as the games' small images fill a few hundred rows of one.
    static constexpr int PAGE_HEIGHT = 1024;
    static constexpr int MAX_IMAGE = 256; // larger images get their own texture
    static constexpr int WHITE = 4;       // the white block's size, at the page's (0, 0)

    // Space for a width x height image on a page of that filtering; page -1 when it doesn't
    // fit an atlas.
    AtlasPlace Allocate(int width, int height, bool filtered);
    void Release(int page);
    GLuint Texture(int page) const { return pages_[page].texture; }
    // The texture of some page, for flat-colour primitives drawn before any image.
    int AnyPage();
    // Page textures made so far (a page emptied and needed again is made anew).
    int PagesMade() const { return pagesMade_; }

  private:
    struct Page {
        GLuint texture = 0;
        bool filtered = false;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
        int live = 0;
    };
    int NewPage(bool filtered);
    void Reset(Page& page);
    bool Fit(Page& page, int w, int h, AtlasPlace& place);
    std::vector<Page> pages_;
    int pagesMade_ = 0;
};

// Creates a texture with clamp-to-edge and the given filtering, no pixels yet.
GLuint NewTexture(int width, int height, bool filtered);
