// Images: CPU pixels after masking, handles, and the Image handle's missing-file rule.
#include "platform/image.h"

#include <algorithm>

#include "platform/fatal.h"
#include "platform/internal/image_data.h"

namespace {
// One hook for all images, called from each ImageData destructor while it is set;
// SetGpuReleaseHook replaces it, and nullptr turns it off.
GpuReleaseHook releaseHook = nullptr;

// Masks (or makes opaque) the pixels of a buffer without alpha in place.
void FinishPixels(PixmapData& p, int flags) {
    // Only buffers without alpha get their alpha bytes rewritten; RGBA buffers keep theirs, and
    // both leave tagged PF_RGBA8888.
    if (p.format == PF_RGB888) {
        if (NormalImageFlags(flags) & MASKEDIMAGE) {
            MaskBlack(p.pixels);
        } else {
            for (size_t i = 3; i < p.pixels.size(); i += 4) p.pixels[i] = 255;
        }
    }
    p.format = PF_RGBA8888;
}

// The image takes the buffer itself: decoded pixels are neither copied nor cleared first.
std::shared_ptr<ImageData> FromPixels(Pixmap p, int flags) {
    // The caller's buffer is changed in place, which is why LoadImage from a Pixmap copies it
    // first.
    FinishPixels(*p, flags);
    return std::make_shared<ImageData>(std::move(p), flags);
}
} // namespace

Image Image::Missing(const std::string& path) {
    Image image;
    image.missing_ = path;
    return image;
}

ImageData& Image::Data() const {
    if (!data_) {
        // An empty handle with no path gets the plain null message; one from a failed load names
        // its file.
        if (missing_.empty()) NullError();
        NullError("image \"" + missing_ + "\" could not be loaded");
    }
    return *data_;
}

ImageData::ImageData(int w, int h, int frameCount, int f)
    : width(std::max(w, 0)), height(std::max(h, 0)), flags(NormalImageFlags(f)) {
    // Negative sizes become 0 and the frame count at least 1; each frame gets its own buffer,
    // version 1 and an empty GPU slot.
    frameCount = std::max(frameCount, 1);
    for (int i = 0; i < frameCount; ++i) frames_.push_back(CreatePixmap(width, height));
    versions_.assign(frameCount, 1);
    gpu.assign(frameCount, GpuFrame{});
}

ImageData::ImageData(Pixmap frame, int f)
    : width(frame->width), height(frame->height), flags(NormalImageFlags(f)) {
    frames_.push_back(std::move(frame));
    versions_.assign(1, 1);
    gpu.assign(1, GpuFrame{});
}

ImageData::~ImageData() {
    if (releaseHook) releaseHook(*this);
}

void SetGpuReleaseHook(GpuReleaseHook hook) {
    releaseHook = hook;
}

int NormalImageFlags(int flags) {
    // -1 becomes MASKEDIMAGE | FILTEREDIMAGE (3); any other value, 0 included, passes unchanged.
    return flags == -1 ? (MASKEDIMAGE | FILTEREDIMAGE) : flags;
}

void MaskBlack(PixelBytes& rgba) {
    // Every alpha byte is overwritten: 0 for exact (0, 0, 0), 255 otherwise, so any earlier alpha
    // is lost; a trailing partial pixel is skipped by i + 3 < size.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const bool black = rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
        rgba[i + 3] = black ? 0 : 255;
    }
}

Image LoadImage(const std::string& path, int flags) {
    Pixmap p = LoadPixmap(path);
    // A failed decode is not an error here: the missing handle stops only when it is used.
    if (!p) return Image::Missing(path);
    auto d = FromPixels(std::move(p), flags);
    d->path = path;
    return Image(d);
}

Image LoadImage(const Pixmap& pixmap, int flags) {
    if (!pixmap) NullError("pixel buffer");
    return Image(FromPixels(CopyPixmap(pixmap), flags));
}

Image CreateImage(int width, int height, int frames, int flags) {
    return Image(std::make_shared<ImageData>(width, height, frames, flags));
}

int ImageWidth(const Image& image) {
    return image.Data().width;
}

int ImageHeight(const Image& image) {
    return image.Data().height;
}

void MidHandleImage(const Image& image) {
    ImageData& d = image.Data();
    // Halves as floats, so an odd size lands between pixels: width 33 gives 16.5.
    d.handleX = d.width / 2.0f;
    d.handleY = d.height / 2.0f;
}

Pixmap LockImage(const Image& image, int frame, bool, bool) {
    ImageData& d = image.Data();
    // The read and write flags are ignored; every lock hands out what FrameBuffer gives for the
    // frame.
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    return FrameBuffer(d, frame);
}

void UnlockImage(const Image& image, int frame) {
    ImageData& d = image.Data();
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    FramePixels(d, frame); // the next upload reads them
    d.Touch(frame);
}

void GetImageHandle(const Image& image, float& x, float& y) {
    const ImageData& d = image.Data();
    x = d.handleX;
    y = d.handleY;
}

uint32_t ImagePixelsVersion(const Image& image, int frame) {
    const ImageData& d = image.Data();
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    return d.Version(frame);
}

bool ImageOpaque(const Image& image, int frame) {
    const ImageData& d = image.Data();
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    return FrameOpaque(d, frame);
}

const PixelBytes& PeekImagePixels(const Image& image, int frame, PixelBytes& scratch) {
    const ImageData& d = image.Data();
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    return PeekFramePixels(d, frame, scratch);
}
