// Decoding PNG (libpng) and JPEG (libjpeg) files into pixel buffers, and writing PNG files.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/image_prefetch.h"

namespace {

// No picture of these games comes near these sizes; a header that claims more is damaged, and
// believing it would exhaust memory before the missing pixel data shows. 4096 x 4096 pixels keep
// one decoded image, with the decoder's own buffers, within a few hundred MB.
constexpr uint64_t MAX_SIDE = 16384;
constexpr uint64_t MAX_PIXELS = uint64_t(1) << 24;
// A progressive JPEG stores a picture in about ten scans; thousands of them would take seconds
// each image while adding nothing.
constexpr int MAX_JPEG_SCANS = 100;
// libjpeg's whole-picture buffers (progressive files) for the largest plausible picture.
constexpr long MAX_JPEG_MEMORY = 256L << 20;

bool PlausibleSize(uint64_t width, uint64_t height) {
    return width <= MAX_SIDE && height <= MAX_SIDE && width * height <= MAX_PIXELS;
}

struct PngSource {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > source->bytes.size() - source->pos) png_error(png, "file ends early");
    std::memcpy(out, source->bytes.data() + source->pos, n);
    source->pos += n;
}

void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void PngQuiet(png_structp, png_const_charp) {}

// Decodes into *rgba (4 bytes a pixel) the samples as the file stores them: 16-bit samples
// scaled to 8 bits and no gamma correction, since a picture is drawn as its bytes say. Holds no
// C++ objects of its own, so that the error jump leaves nothing half-destroyed.
bool DecodePngRgba(const std::vector<uint8_t>& bytes, PixelBytes* rgba, int* w, int* h,
                   bool* alpha) {
    PngSource source{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!PlausibleSize(width, height)) png_error(png, "implausible size");
    // A palette with transparency, a transparent colour or an alpha channel count as alpha.
    *alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) ||
             png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "layout");
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    // Every row is written whole; the passes of an interlaced file fill in parts of rows, so
    // those start from zeros.
    if (passes > 1) {
        rgba->assign(static_cast<size_t>(width) * height * 4, 0);
    } else {
        rgba->resize(static_cast<size_t>(width) * height * 4);
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, rgba->data() + static_cast<size_t>(y) * width * 4, nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

Pixmap DecodePng(const std::vector<uint8_t>& bytes) {
    PixelBytes rgba;
    int w = 0, h = 0;
    bool alpha = false;
    if (!DecodePngRgba(bytes, &rgba, &w, &h, &alpha)) return nullptr;
    auto p = std::make_shared<PixmapData>();
    p->format = alpha ? PF_RGBA8888 : PF_RGB888;
    p->width = w;
    p->height = h;
    p->pixels = std::move(rgba);
    return p;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Any warning is damage: libjpeg warns of data that ends early or at a marker, of corrupt data
// and of bogus scans, pads the picture with grey and goes on, which would hide a damaged file.
// Trace messages (levels 0 and up) are not printed.
void JpegWarning(j_common_ptr info, int level) {
    if (level < 0) JpegFail(info);
}

void JpegProgress(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MAX_JPEG_SCANS) {
        JpegFail(info);
    }
}

// Decodes into *rgba (4 bytes a pixel, opaque) through the row buffer *row. Holds no C++
// objects of its own, so that the error jump leaves nothing half-destroyed.
bool DecodeJpegRgba(const std::vector<uint8_t>& bytes, PixelBytes* rgba, std::vector<uint8_t>* row,
                    int* w, int* h) {
    jpeg_decompress_struct info{};
    JpegError error{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegFail;
    error.mgr.emit_message = JpegWarning;
    progress.progress_monitor = JpegProgress;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    info.mem->max_memory_to_use = MAX_JPEG_MEMORY;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!PlausibleSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *w = static_cast<int>(info.output_width);
    *h = static_cast<int>(info.output_height);
    const size_t width = info.output_width;
    row->resize(width * 3);
    rgba->resize(width * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        uint8_t* out = rgba->data() + static_cast<size_t>(info.output_scanline) * width * 4;
        JSAMPROW in = row->data();
        jpeg_read_scanlines(&info, &in, 1);
        for (size_t x = 0; x < width; ++x) {
            out[x * 4] = in[x * 3];
            out[x * 4 + 1] = in[x * 3 + 1];
            out[x * 4 + 2] = in[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

Pixmap DecodeJpeg(const std::vector<uint8_t>& bytes) {
    PixelBytes rgba;
    std::vector<uint8_t> row;
    int w = 0, h = 0;
    if (!DecodeJpegRgba(bytes, &rgba, &row, &w, &h)) return nullptr;
    auto p = std::make_shared<PixmapData>();
    p->format = PF_RGB888;
    p->width = w;
    p->height = h;
    p->pixels = std::move(rgba);
    return p;
}

} // namespace

Pixmap LoadPixmap(const std::string& path) {
    Pixmap p;
    if (TakePrefetchedImage(path, p)) return p;
    return DecodeImageFile(path);
}

Pixmap DecodeImageFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return nullptr;
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        return DecodeJpeg(bytes);
    }
    return nullptr;
}

bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path) {
    if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = pixmap->width;
    image.height = pixmap->height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, NativePath(path).c_str(), 0, pixmap->pixels.data(), 0,
                                   nullptr) != 0;
}
