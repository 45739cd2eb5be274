#pragma once
// Inside the platform: what an Image holds, its frames' pixels on the CPU (after masking) and
// where the GL backend keeps their uploaded copies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"

// Where one frame lives on the GPU; owned and interpreted by the GL backend.
struct GpuFrame {
    uint32_t context = 0; // the GL context it belongs to; 0: not uploaded
    uint32_t version = 0; // the pixel version it was uploaded from
    unsigned texture = 0; // GL texture name (an atlas page or the image's own)
    int page = -1;        // atlas page index, -1 for an own texture
    int x = 0, y = 0;     // top-left texel of the frame inside the texture
    float u0 = 0, v0 = 0; // texture coordinates of texel (0, 0)
    float su = 0, sv = 0; // texture coordinates per texel
    // The texels with any alpha, columns seenX0..seenX1-1 and rows seenY0..seenY1-1 (empty when
    // none): outside them the frame adds nothing where blending weighs it by its alpha.
    int seenX0 = 0, seenY0 = 0, seenX1 = 0, seenY1 = 0;
    // Every texel has alpha 255: drawn at full alpha, blending would give the texel itself.
    bool opaque = false;
};

// The frames' pixel buffers are the image's own: while a frame's copy is dropped its buffer is
// empty, so they are reached only through the functions below, which read the pixels back first.
class ImageData {
  public:
    int width = 0, height = 0;
    int flags = 0;
    float handleX = 0, handleY = 0;
    std::string path;                  // the file it came from, if any
    mutable std::vector<GpuFrame> gpu; // the GL backend updates it while drawing

    ImageData(int width, int height, int frameCount, int flags);
    // One frame that takes over the buffer's pixels, which must already be RGBA after masking.
    ImageData(Pixmap frame, int flags);
    ~ImageData();
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    bool Masked() const { return flags & MASKEDIMAGE; }
    bool Filtered() const { return flags & FILTEREDIMAGE; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // Changes whenever the frame gets new pixels.
    uint32_t Version(int frame) const { return versions_[frame]; }
    // The frame's pixels changed: upload again before the next draw.
    void Touch(int frame) { ++versions_[frame]; }

  private:
    std::vector<Pixmap> frames_; // RGBA, after masking; empty pixels while dropped
    std::vector<uint32_t> versions_;
    // Frames whose pixels were once read back after a drop: kept from then on, so that a game
    // that edits an image again and again does not read it back every time.
    mutable std::vector<bool> pixelsKept_;

    friend void DropUploadedPixels(const ImageData& image, int frame);
    friend bool PixelsHeld(const ImageData& image, int frame);
    friend PixelBytes& FramePixels(const ImageData& image, int frame);
    friend const Pixmap& FrameBuffer(const ImageData& image, int frame);
    friend const PixelBytes& PeekFramePixels(const ImageData& image, int frame,
                                             PixelBytes& scratch);
};

// Called when an image goes away so that the GPU copy can be released; set by the GL backend.
using GpuReleaseHook = void (*)(ImageData&);
void SetGpuReleaseHook(GpuReleaseHook hook);

// The flags as stored: -1 (the default) becomes masked and filtered.
int NormalImageFlags(int flags);
// Masks pixels without an alpha channel in place: pure black becomes transparent, every other
// pixel opaque.
void MaskBlack(PixelBytes& rgba);

// The CPU copy of a frame's pixels. Under a software GL driver a texture is itself CPU memory,
// so a copy kept after the upload only doubles the image: the GL backend drops it once the
// frame is uploaded, and whatever asks for the pixels again gets them read back from the
// texture, byte for byte.
using GpuReadHook = bool (*)(const ImageData& image, int frame, uint8_t* rgba);
void SetGpuReadHook(GpuReadHook hook);
// Whether every texel of the frame's uploaded copy has alpha 255, as the upload found it; none
// when the GL side holds no copy of the frame's current pixels.
using GpuOpaqueHook = std::optional<bool> (*)(const ImageData& image, int frame);
void SetGpuOpaqueHook(GpuOpaqueHook hook);
// Drops the frame's pixels unless someone else holds its buffer (a caller of LockImage may
// still write through it and unlock later).
void DropUploadedPixels(const ImageData& image, int frame);
bool PixelsHeld(const ImageData& image, int frame);
// The frame's pixels, read back from its texture first when they were dropped.
PixelBytes& FramePixels(const ImageData& image, int frame);
// The frame's buffer itself (LockImage hands it out), its pixels read back first.
const Pixmap& FrameBuffer(const ImageData& image, int frame);
// The frame's pixels for a one-off look: the CPU copy while there is one, else a read back into
// `scratch` that is not kept, so a dropped copy stays dropped.
const PixelBytes& PeekFramePixels(const ImageData& image, int frame, PixelBytes& scratch);
// Whether all width x height RGBA texels have alpha 255 (none: no).
bool AllTexelsOpaque(const PixelBytes& rgba, int width, int height);
// Whether every texel of the frame has alpha 255: from its CPU copy while there is one, else as
// the upload found it (a dropped copy means the texture holds the frame's current pixels).
bool FrameOpaque(const ImageData& image, int frame);
