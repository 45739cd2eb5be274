/*
 * Packs images into shared page textures by shelves, and keeps filtered and unfiltered images on
 * separate pages. Each page holds a white block in its corner for flat colours. Each image gets a
 * one-texel border around its place. Release counts images off a page and reclaims the page only
 * when its count reaches zero.
 */
#include "platform/internal/gl_atlas.h"

#include <algorithm>

GLuint NewTexture(int width, int height, bool filtered) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}

AtlasPlace TextureAtlas::Allocate(int width, int height, bool filtered) {
    AtlasPlace place;
    if (width > MAX_IMAGE || height > MAX_IMAGE || width <= 0 || height <= 0) return place;
    // A one-texel border on each side, so a 10 x 6 image takes a 12 x 8 cell.
    const int w = width + 2, h = height + 2;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].filtered == filtered && Fit(pages_[i], w, h, place)) {
            place.page = static_cast<int>(i);
            return place;
        }
    }
    // No page with the same filtering had room, so the image opens a new page.
    const int page = NewPage(filtered);
    Fit(pages_[page], w, h, place);
    place.page = page;
    return place;
}

void TextureAtlas::Release(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return;
    // Space is reclaimed when a whole page empties: images are mostly loaded once and kept.
    if (--pages_[page].live == 0) Reset(pages_[page]);
}

int TextureAtlas::AnyPage() {
    return pages_.empty() ? NewPage(true) : 0;
}

int TextureAtlas::NewPage(bool filtered) {
    Page page;
    page.filtered = filtered;
    page.texture = NewTexture(PAGE_WIDTH, PAGE_HEIGHT, filtered);
    ++pagesMade_;
    // Opaque white texels for the block in the top-left corner.
    std::vector<unsigned char> white(WHITE * WHITE * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, WHITE, WHITE, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    Reset(page);
    pages_.push_back(page);
    return static_cast<int>(pages_.size()) - 1;
}

void TextureAtlas::Reset(Page& page) {
    // The first shelf starts beside the white block.
    page.shelfY = 0;
    page.shelfHeight = WHITE;
    page.cursorX = WHITE;
    page.live = 0;
}

// Shelf packing: images go left to right on the current shelf; a new shelf opens below when
// the row is full.
bool TextureAtlas::Fit(Page& page, int w, int h, AtlasPlace& place) {
    // The row is full, so a new shelf opens under the tallest image of the current one.
    if (page.cursorX + w > PAGE_WIDTH) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    // The shelf grows to its tallest image, so both that height and h must fit.
    if (page.shelfY + std::max(h, page.shelfHeight) > PAGE_HEIGHT) return false;
    page.shelfHeight = std::max(h, page.shelfHeight);
    // The place skips the border texel: a cursor at 20 on a shelf at 40 gives the place (21, 41).
    place.x = page.cursorX + 1;
    place.y = page.shelfY + 1;
    page.cursorX += w;
    // The live count is what Release counts down.
    ++page.live;
    return true;
}
