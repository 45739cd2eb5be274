/*
 * Reads PNG and JPEG files into 8-bit RGBA Pictures and writes Canvas contents as PNG or JPEG
 * through libpng and libjpeg. Both libraries report errors by longjmp. Each function sets its jump
 * point before its first library call and turns a jump into std::runtime_error naming the path.
 * Files are held in FilePtr, so they close when those exceptions unwind. ReadPicture chooses the
 * decoder from the file's first bytes, not from its name.
 */
#include "tools/asset_kit/image_files.h"

#include "tools/asset_kit/canvas.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <png.h>
#include <stdexcept>

namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Open throws on failure, so a returned FilePtr is never null.
FilePtr Open(const std::string& path, const char* mode) {
    FilePtr f(std::fopen(path.c_str(), mode));
    if (!f) throw std::runtime_error(path + ": cannot be opened");
    return f;
}

// data holds tightly packed rows of width·channels bytes with 8 bits per channel. A channel count
// of 4 writes RGBA, and any other count writes RGB.
void PngWrite(const std::string& path, int width, int height, const uint8_t* data, int channels) {
    FilePtr f = Open(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when libpng jumps back after an error. The structs are then freed and
    // the failure becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path + ": PNG write failed");
    }
    png_init_io(png, f.get());
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, width, height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, data + static_cast<size_t>(y) * width * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

Picture ReadPng(const std::string& path, FILE* f) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Picture pic;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error(path + ": not a readable PNG");
    }
    png_init_io(png, f);
    png_read_info(png, info);
    pic.width = static_cast<int>(png_get_image_width(png, info));
    pic.height = static_cast<int>(png_get_image_height(png, info));
    // channels records the count stored in the file, before the expansions below, while rgba
    // always holds four bytes per pixel.
    pic.channels = png_get_channels(png, info);
    // These transforms turn palette, low-depth, 16-bit and grey images into 8-bit RGB, and add an
    // opaque alpha where none exists. That makes every row match the RGBA buffer.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // The transforms take effect only once the info is updated, before any row is read.
    png_read_update_info(png, info);
    pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height * 4);
    // The row pointers aim into pic.rgba, so libpng decodes straight into the picture.
    std::vector<png_bytep> rows(pic.height);
    for (int y = 0; y < pic.height; ++y)
        rows[y] = &pic.rgba[static_cast<size_t>(y) * pic.width * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pic;
}

// mgr must stay the first member, so that the pointer libjpeg keeps to it can be cast back to the
// whole JpegError.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // Jumps back to the setjmp of the function that set up this handler instead of returning into
    // libjpeg.
    longjmp(err->jump, 1);
}

Picture ReadJpeg(const std::string& path, FILE* f) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    Picture pic;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw std::runtime_error(path + ": not a readable JPEG");
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // RGB output is requested after the header is read, so greyscale JPEGs also come out as three
    // components.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    pic.width = static_cast<int>(cinfo.output_width);
    pic.height = static_cast<int>(cinfo.output_height);
    pic.channels = 3;
    pic.jpeg = true;
    pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height * 4);
    std::vector<uint8_t> row(static_cast<size_t>(pic.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // y is taken before jpeg_read_scanlines advances output_scanline.
        int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
        for (int x = 0; x < pic.width; ++x) {
            uint8_t* p = &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
            p[0] = row[x * 3];
            p[1] = row[x * 3 + 1];
            p[2] = row[x * 3 + 2];
            p[3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pic;
}

} // namespace

void WritePng(const std::string& path, const Canvas& canvas, bool alpha) {
    // With alpha, the pixels go through ToRgba8 with its colour spreading. Without it, ToRgb8
    // composites them over black.
    if (alpha) {
        WritePngRgba(path, canvas.Width(), canvas.Height(), canvas.ToRgba8());
    } else {
        std::vector<uint8_t> rgb = canvas.ToRgb8();
        PngWrite(path, canvas.Width(), canvas.Height(), rgb.data(), 3);
    }
}

void WritePngRgba(const std::string& path, int width, int height,
                  const std::vector<uint8_t>& rgba) {
    PngWrite(path, width, height, rgba.data(), 4);
}

void WriteJpeg(const std::string& path, const Canvas& canvas, int quality) {
    std::vector<uint8_t> rgb = canvas.ToRgb8();
    FilePtr f = Open(path, "wb");
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        throw std::runtime_error(path + ": JPEG write failed");
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = static_cast<JDIMENSION>(canvas.Width());
    cinfo.image_height = static_cast<JDIMENSION>(canvas.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // in_color_space must already be set here, because jpeg_set_defaults reads it.
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are taken from the packed RGB data at the scanline libjpeg expects next.
        JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * canvas.Width() * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

Picture ReadPicture(const std::string& path) {
    FilePtr f = Open(path, "rb");
    unsigned char sig[8] = {};
    size_t got = std::fread(sig, 1, 8, f.get());
    // The rewind lets the chosen decoder read the signature again from byte 0.
    std::rewind(f.get());
    if (got == 8 && png_sig_cmp(sig, 0, 8) == 0) return ReadPng(path, f.get());
    // A JPEG is recognised by its start-of-image marker followed by another marker byte. Anything
    // else, including a file shorter than three bytes, is rejected.
    if (got >= 3 && sig[0] == 0xFF && sig[1] == 0xD8 && sig[2] == 0xFF)
        return ReadJpeg(path, f.get());
    throw std::runtime_error(path + ": neither PNG nor JPEG");
}
