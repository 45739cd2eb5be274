#pragma once
// What was found in an image's pixels (whether it is opaque, its runs of one alpha), kept while
// the image keeps those pixels: asked again for the same image at the same pixel version it gives
// what it found, and finds anew for another image or new pixels. It names its image weakly, so it
// keeps no image alive: an image let go takes its pixels with it, and a new image at the same
// address is another image.
#include <cstdint>
#include <utility>

#include "common/covers.h"
#include "platform/image.h"

template <typename T> class PixelFinding {
  public:
    // What find(image) gives for the image's pixels as they are now.
    template <typename Find> const T& Of(const Image& image, Find&& find) {
        const uint32_t version = PixelsVersion(image);
        if (!image_.Names(image) || version_ != version) {
            found_ = std::forward<Find>(find)(image);
            image_ = WeakImage(image);
            version_ = version;
        }
        return found_;
    }
    // Nothing found any more, as at the program's start.
    void Forget() { *this = PixelFinding(); }

  private:
    WeakImage image_;
    uint32_t version_ = 0;
    T found_{};
};
