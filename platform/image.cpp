// Images: CPU pixels after masking, handles, and the Image handle's missing-file rule.
#include "platform/image.h"

#include <algorithm>

#include "platform/fatal.h"
#include "platform/image_data.h"

namespace {
GpuReleaseHook releaseHook = nullptr;

std::shared_ptr<ImageData> FromPixels(const PixmapData& p, int flags) {
    auto d = std::make_shared<ImageData>(p.width, p.height, 1, flags);
    std::vector<uint8_t>& pixels = d->frames[0]->pixels;
    pixels = p.pixels;
    if (p.format == PF_RGB888) {
        if (d->Masked()) {
            MaskBlack(pixels);
        } else {
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        }
    }
    return d;
}
} // namespace

Image Image::Missing(const std::string& path) {
    Image image;
    image.missing_ = path;
    return image;
}

ImageData& Image::Data() const {
    if (!data_) {
        if (missing_.empty()) NullError();
        NullError("image \"" + missing_ + "\" could not be loaded");
    }
    return *data_;
}

ImageData::ImageData(int w, int h, int frameCount, int f)
    : width(std::max(w, 0)), height(std::max(h, 0)), flags(NormalImageFlags(f)) {
    frameCount = std::max(frameCount, 1);
    for (int i = 0; i < frameCount; ++i) frames.push_back(CreatePixmap(width, height));
    versions.assign(frameCount, 1);
    gpu.assign(frameCount, GpuFrame{});
}

ImageData::~ImageData() {
    if (releaseHook) releaseHook(*this);
}

void SetGpuReleaseHook(GpuReleaseHook hook) {
    releaseHook = hook;
}

int NormalImageFlags(int flags) {
    return flags == -1 ? (MASKEDIMAGE | FILTEREDIMAGE) : flags;
}

void MaskBlack(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const bool black = rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
        rgba[i + 3] = black ? 0 : 255;
    }
}

Image LoadImage(const std::string& path, int flags) {
    Pixmap p = LoadPixmap(path);
    if (!p) return Image::Missing(path);
    auto d = FromPixels(*p, flags);
    d->path = path;
    return Image(d);
}

Image LoadImage(const Pixmap& pixmap, int flags) {
    if (!pixmap) NullError("pixel buffer");
    return Image(FromPixels(*pixmap, flags));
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
    d.handleX = d.width / 2.0f;
    d.handleY = d.height / 2.0f;
}

Pixmap LockImage(const Image& image, int frame, bool, bool) {
    ImageData& d = image.Data();
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    return d.frames[frame];
}

void UnlockImage(const Image& image, int frame) {
    ImageData& d = image.Data();
    if (frame < 0 || frame >= d.FrameCount()) IndexError();
    d.Touch(frame);
}
