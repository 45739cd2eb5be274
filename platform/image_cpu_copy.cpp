// Dropping an uploaded frame's CPU pixels and getting them back from its texture.
#include <string>

#include "platform/fatal.h"
#include "platform/image_data.h"

namespace {
GpuReadHook readHook = nullptr;

size_t FrameBytes(const ImageData& image) {
    return static_cast<size_t>(image.width) * image.height * 4;
}
} // namespace

void SetGpuReadHook(GpuReadHook hook) {
    readHook = hook;
}

bool PixelsHeld(const ImageData& image, int frame) {
    return image.frames[frame]->pixels.size() == FrameBytes(image);
}

void DropUploadedPixels(const ImageData& image, int frame) {
    const Pixmap& p = image.frames[frame];
    if (p.use_count() != 1 || FrameBytes(image) == 0) return;
    if (frame < static_cast<int>(image.pixelsKept.size()) && image.pixelsKept[frame]) return;
    PixelBytes().swap(p->pixels); // frees the buffer, which clear() would keep
}

namespace {
void ReadBack(const ImageData& image, int frame, PixelBytes& pixels) {
    pixels.resize(FrameBytes(image));
    if (!readHook || !readHook(image, frame, pixels.data())) {
        RuntimeError("The pixels of image \"" + image.path +
                     "\" could not be read back from the graphics driver");
    }
}
} // namespace

const PixelBytes& PeekFramePixels(const ImageData& image, int frame, PixelBytes& scratch) {
    const PixelBytes& pixels = image.frames[frame]->pixels;
    if (pixels.size() == FrameBytes(image)) return pixels;
    ReadBack(image, frame, scratch);
    return scratch;
}

PixelBytes& FramePixels(const ImageData& image, int frame) {
    PixelBytes& pixels = image.frames[frame]->pixels;
    if (pixels.size() == FrameBytes(image)) return pixels;
    ReadBack(image, frame, pixels);
    image.pixelsKept.resize(image.frames.size());
    image.pixelsKept[frame] = true;
    return pixels;
}

bool AllTexelsOpaque(const PixelBytes& rgba, int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || rgba.size() < bytes) return false;
    for (size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

bool FrameOpaque(const ImageData& image, int frame) {
    const GpuFrame* g = frame < static_cast<int>(image.gpu.size()) ? &image.gpu[frame] : nullptr;
    if (!PixelsHeld(image, frame) && g && g->context != 0 && g->version == image.versions[frame])
        return g->opaque;
    PixelBytes scratch;
    return AllTexelsOpaque(PeekFramePixels(image, frame, scratch), image.width, image.height);
}
