// Dropping an uploaded frame's CPU pixels and getting them back from its texture.
#include <string>

#include "platform/fatal.h"
#include "platform/internal/image_data.h"

namespace {
// Set by the GL backend; while null, any read back of a dropped frame ends in RuntimeError.
GpuReadHook readHook = nullptr;
// While null, FrameOpaque always scans the pixels, reading them back when dropped.
GpuOpaqueHook opaqueHook = nullptr;

// A frame counts as held exactly when its buffer has this size: for example 3 x 2 pixels need 24
// bytes.
size_t FrameBytes(const ImageData& image) {
    return static_cast<size_t>(image.width) * image.height * 4;
}
} // namespace

void SetGpuReadHook(GpuReadHook hook) {
    readHook = hook;
}

void SetGpuOpaqueHook(GpuOpaqueHook hook) {
    opaqueHook = hook;
}

bool PixelsHeld(const ImageData& image, int frame) {
    return image.frames_[frame]->pixels.size() == FrameBytes(image);
}

void DropUploadedPixels(const ImageData& image, int frame) {
    const Pixmap& p = image.frames_[frame];
    // Another holder of the buffer may still write through it; with zero bytes an empty buffer
    // already counts as held.
    if (p.use_count() != 1 || FrameBytes(image) == 0) return;
    // pixelsKept_ may be shorter than the frame list, since FramePixels grows it only on a first
    // read back.
    if (frame < static_cast<int>(image.pixelsKept_.size()) && image.pixelsKept_[frame]) return;
    PixelBytes().swap(p->pixels); // frees the buffer, which clear() would keep
}

namespace {
void ReadBack(const ImageData& image, int frame, PixelBytes& pixels) {
    // The hook writes FrameBytes bytes straight into this buffer, so it must be sized first.
    pixels.resize(FrameBytes(image));
    if (!readHook || !readHook(image, frame, pixels.data())) {
        RuntimeError("The pixels of image \"" + image.path +
                     "\" could not be read back from the graphics driver");
    }
}
} // namespace

const PixelBytes& PeekFramePixels(const ImageData& image, int frame, PixelBytes& scratch) {
    const PixelBytes& pixels = image.frames_[frame]->pixels;
    if (pixels.size() == FrameBytes(image)) return pixels;
    // The read back goes into scratch, so the frame stays dropped and is not marked kept.
    ReadBack(image, frame, scratch);
    return scratch;
}

PixelBytes& FramePixels(const ImageData& image, int frame) {
    PixelBytes& pixels = image.frames_[frame]->pixels;
    if (pixels.size() == FrameBytes(image)) return pixels;
    ReadBack(image, frame, pixels);
    // Marking the frame makes every later DropUploadedPixels leave it alone.
    image.pixelsKept_.resize(image.frames_.size());
    image.pixelsKept_[frame] = true;
    return pixels;
}

const Pixmap& FrameBuffer(const ImageData& image, int frame) {
    // Called for its side effect: the shared buffer holds the pixels before LockImage hands it
    // out.
    FramePixels(image, frame);
    return image.frames_[frame];
}

bool AllTexelsOpaque(const PixelBytes& rgba, int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || rgba.size() < bytes) return false;
    // Alpha is the fourth byte of each RGBA pixel.
    for (size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

bool FrameOpaque(const ImageData& image, int frame) {
    if (!PixelsHeld(image, frame) && opaqueHook) {
        // An empty answer means the GL side holds no current copy, so the pixels are read back and
        // scanned instead.
        if (const std::optional<bool> opaque = opaqueHook(image, frame)) return *opaque;
    }
    PixelBytes scratch;
    return AllTexelsOpaque(PeekFramePixels(image, frame, scratch), image.width, image.height);
}
