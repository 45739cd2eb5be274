#pragma once
// Images and pixel buffers.
//
// An image keeps its pixels on the CPU (after masking) until it is first drawn and uploaded to
// the GPU; the GL backend then drops that copy and reads it back from the texture whenever the
// pixels are asked for again (platform/internal/image_data.h). A load that fails gives an empty
// Image that remembers the file: any use of it stops with the runtime's null message naming that
// file (platform/fatal.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Image flags. -1 (the default) means masked and filtered.
enum ImageFlag { FILTEREDIMAGE = 1, MASKEDIMAGE = 2, DYNAMICIMAGE = 8 };
inline constexpr int DEFAULT_IMAGE_FLAGS = -1;

// Pixel formats of pixel buffers. PF_RGB888 has no alpha channel: its pixels read as opaque
// and an image made from it is masked (pure black becomes transparent).
enum PixelFormat { PF_RGBA8888 = 1, PF_RGB888 = 2 };

// Memory for pixel bytes: a buffer of some megabytes starts at a 2 MiB boundary and asks the
// kernel for huge pages, so that writing it takes one page fault per 2 MiB instead of one per
// 4 KiB; the start-up decodes tens of megabytes of images, and page faults were a large part of
// its time. Smaller buffers come from the heap as usual.
void* AllocatePixelBytes(std::size_t bytes);
void FreePixelBytes(void* p, std::size_t bytes);

// Bytes of pixels. A buffer that grows is not zero-filled first: whoever makes one writes every
// byte (the decoders write each row straight into it).
template <typename T> struct UninitializedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UninitializedAllocator<U>; };
    UninitializedAllocator() = default;
    template <typename U> UninitializedAllocator(const UninitializedAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixelBytes(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreePixelBytes(p, n * sizeof(T)); }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            ::new (static_cast<void*>(p)) U;
        } else {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    }
};
using PixelBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

// A pixel buffer: width x height pixels of 32-bit RGBA, rows top to bottom, bytes R, G, B, A.
// Every format is stored this way; format only tells whether the alpha bytes mean anything.
struct PixmapData {
    int width = 0, height = 0;
    PixelBytes pixels; // width * height * 4
    int format = PF_RGBA8888;
};
using Pixmap = std::shared_ptr<PixmapData>;

class ImageData; // defined by the implementation

// A handle to an image; copies share the image.
class Image {
  public:
    Image() = default;
    explicit Image(std::shared_ptr<ImageData> data) : data_(std::move(data)) {}
    // An empty handle for a file that could not be loaded.
    static Image Missing(const std::string& path);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Image& o) const { return data_ == o.data_; }
    // The image; stops with the null message (naming the missing file) when there is none.
    ImageData& Data() const;
    const std::string& MissingPath() const { return missing_; }

  private:
    friend class WeakImage;
    std::shared_ptr<ImageData> data_;
    std::string missing_;
};

// Names an image without keeping it alive: what is remembered about an image lets it go with
// its last handle.
class WeakImage {
  public:
    WeakImage() = default;
    explicit WeakImage(const Image& image) : data_(image.data_) {}
    // Whether this names that image: the very one, still alive (an empty handle and an image let
    // go are named by none).
    bool Names(const Image& image) const { return image.data_ && data_.lock() == image.data_; }
    // Whether the image it named is gone.
    bool Gone() const { return data_.expired(); }

  private:
    std::weak_ptr<ImageData> data_;
};

// PNG or JPEG. Without an alpha channel (JPEG, RGB or grey PNG): masked, pure black (0,0,0)
// becomes transparent and every other pixel opaque; unmasked, every pixel is opaque. With one
// (an alpha channel or a transparent palette entry), the alpha is kept.
Image LoadImage(const std::string& path, int flags = DEFAULT_IMAGE_FLAGS);
// From a copy of a pixel buffer: its alpha is kept (PF_RGB888 buffers are treated as above).
Image LoadImage(const Pixmap& pixmap, int flags = DEFAULT_IMAGE_FLAGS);
// A blank (transparent black) image to grab into.
Image CreateImage(int width, int height, int frames = 1, int flags = DEFAULT_IMAGE_FLAGS);
int ImageWidth(const Image& image);
int ImageHeight(const Image& image);
void MidHandleImage(const Image& image);
// The frame's pixels (the image's own buffer: writes show after UnlockImage).
Pixmap LockImage(const Image& image, int frame = 0, bool read = true, bool write = true);
void UnlockImage(const Image& image, int frame = 0);
// The point of the image that lands on the place it is drawn at: its top-left corner, or its
// middle after MidHandleImage.
void GetImageHandle(const Image& image, float& x, float& y);

// For code that judges a frame's pixels once per version (common/covers.h), without making the
// image keep a copy it has dropped:

// A number that changes whenever the frame gets new pixels: what was found in them holds while
// it stays.
uint32_t ImagePixelsVersion(const Image& image, int frame = 0);
// Whether every texel of the frame has alpha 255; once the frame is drawn, as its upload found
// it, without reading it back.
bool ImageOpaque(const Image& image, int frame = 0);
// The frame's RGBA pixels (width x height x 4 bytes): the image's own while it holds them, else
// read back into scratch and not kept, so that the image's memory stays as it was.
const PixelBytes& PeekImagePixels(const Image& image, int frame, PixelBytes& scratch);

// A new buffer of transparent black pixels (align is accepted and not needed).
Pixmap CreatePixmap(int width, int height, int format = PF_RGBA8888, int align = 0);
// ARGB as 0xAARRGGBB.
void ClearPixels(const Pixmap& pixmap, uint32_t argb);
void WritePixel(const Pixmap& pixmap, int x, int y, uint32_t argb);
uint32_t ReadPixel(const Pixmap& pixmap, int x, int y);
Pixmap ConvertPixmap(const Pixmap& pixmap, int format);
Pixmap CopyPixmap(const Pixmap& pixmap);
Pixmap XFlipPixmap(const Pixmap& pixmap); // a new buffer flipped left-right
Pixmap YFlipPixmap(const Pixmap& pixmap); // a new buffer flipped top-bottom
// Decodes a PNG or JPEG file into a pixel buffer; nullptr when it cannot.
Pixmap LoadPixmap(const std::string& path);
// Writes a PNG (for tests and tools); false on failure.
bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path);
