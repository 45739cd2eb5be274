// Loading and masking images, pixel buffers, and the missing-image rule; no window needed.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/fatal.h"
#include "platform/image.h"
#include "platform/internal/image_data.h"
#include "png_writer.h"

namespace {

std::string OutPath(const std::string& name) {
    const auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "platform_draw";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A PNG without an alpha channel: RGB pixels.
std::string WriteRgbPng(const std::string& name, int w, int h, const std::vector<uint8_t>& rgb) {
    return WriteRgbPngFile(OutPath(name), w, h, rgb);
}

// How a JPEG stores its picture: all at once, in libjpeg's ten progressive scans, or in a
// valid but absurd progression of one scan per coefficient of every component (190 scans).
enum class Scans { Baseline, Progressive, PerCoefficient };

std::vector<jpeg_scan_info> ScanPerCoefficient() {
    std::vector<jpeg_scan_info> scans(1 + 3 * 63);
    scans[0] = {3, {0, 1, 2, 0}, 0, 0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        for (int k = 1; k < 64; ++k) scans[1 + c * 63 + k - 1] = {1, {c, 0, 0, 0}, k, k, 0, 0};
    }
    return scans;
}

std::string WriteJpeg(const std::string& name, int w, int h, const std::vector<uint8_t>& rgb,
                      Scans scans = Scans::Baseline) {
    const std::string path = OutPath(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    const std::vector<jpeg_scan_info> script = ScanPerCoefficient();
    if (scans == Scans::Progressive) jpeg_simple_progression(&info);
    if (scans == Scans::PerCoefficient) {
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < h; ++y) {
        JSAMPROW row = const_cast<uint8_t*>(&rgb[static_cast<size_t>(y) * w * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
    return path;
}

// 16 x 16: black left half, grey right half (big flat areas survive JPEG exactly).
std::vector<uint8_t> HalfBlack() {
    std::vector<uint8_t> rgb(16 * 16 * 3);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            for (int c = 0; c < 3; ++c) rgb[(y * 16 + x) * 3 + c] = 128;
        }
    }
    return rgb;
}

TEST(Images, ImagesWithoutAlphaMaskPureBlack) {
    for (const std::string& path : {WriteRgbPng("half_black.png", 16, 16, HalfBlack()),
                                    WriteJpeg("half_black.jpg", 16, 16, HalfBlack())}) {
        const Image img = LoadImage(path);
        ASSERT_TRUE(img) << path;
        EXPECT_EQ(ImageWidth(img), 16);
        EXPECT_EQ(ImageHeight(img), 16);
        const Pixmap p = LockImage(img);
        EXPECT_EQ(ReadPixel(p, 1, 8) >> 24, 0u) << path;
        EXPECT_EQ(ReadPixel(p, 14, 8) >> 24, 255u) << path;
        EXPECT_NEAR(static_cast<int>(ReadPixel(p, 14, 8) & 255), 128, 2) << path;
        // Unmasked: every pixel opaque.
        EXPECT_EQ(ReadPixel(LockImage(LoadImage(path, FILTEREDIMAGE)), 1, 8), 0xff000000u);
    }
}

TEST(Images, ImagesWithAlphaKeepIt) {
    Pixmap p = CreatePixmap(2, 1);
    WritePixel(p, 0, 0, 0x40000000u); // black at alpha 64 stays as it is
    WritePixel(p, 1, 0, 0x80ff8000u);
    const std::string path = OutPath("alpha.png");
    ASSERT_TRUE(SavePixmapPNG(p, path));
    const Pixmap loaded = LockImage(LoadImage(path));
    EXPECT_EQ(ReadPixel(loaded, 0, 0), 0x40000000u);
    EXPECT_EQ(ReadPixel(loaded, 1, 0), 0x80ff8000u);
}

// Pixel bytes of a few megabytes come from memory of their own (huge pages) and smaller ones
// from the heap: buffers that grow and shrink across that size keep their bytes and free each
// block the way it was taken (the sanitizer build checks the pairing).
TEST(Images, PixelBytesKeepTheirBytesAcrossTheLargeBufferSize) {
    constexpr size_t MIB = size_t(1) << 20;
    for (size_t size : {size_t(4096), 2 * MIB - 1, 2 * MIB, 5 * MIB + 3}) {
        PixelBytes bytes(size);
        for (size_t i = 0; i < size; i += 4093) bytes[i] = static_cast<uint8_t>(i * 7);
        bytes.back() = 0xa5;
        PixelBytes copy = bytes;
        copy.resize(size * 2 + 1); // moves into a larger block
        for (size_t i = 0; i < size; i += 4093)
            ASSERT_EQ(copy[i], static_cast<uint8_t>(i * 7)) << size << " at " << i;
        EXPECT_EQ(copy[size - 1], 0xa5) << size;
        copy.resize(16);
        copy.shrink_to_fit(); // and back into a small one
        EXPECT_EQ(copy[0], bytes[0]) << size;
    }
    const Pixmap big = CreatePixmap(1380, 800);
    WritePixel(big, 1379, 799, 0xff102030u);
    EXPECT_EQ(ReadPixel(big, 1379, 799), 0xff102030u);
}

TEST(Images, PixelBuffersBecomeImages) {
    // Without alpha (RGB888): masked like a file without alpha.
    Pixmap rgb = CreatePixmap(3, 1, PF_RGB888, 4);
    WritePixel(rgb, 1, 0, 0x00102030u);
    EXPECT_EQ(ReadPixel(rgb, 0, 0), 0xff000000u);
    const Pixmap masked = LockImage(LoadImage(rgb));
    EXPECT_EQ(ReadPixel(masked, 0, 0) >> 24, 0u);
    EXPECT_EQ(ReadPixel(masked, 1, 0), 0xff102030u);
    // The image copies the buffer: later writes to the buffer do not reach it.
    WritePixel(rgb, 2, 0, 0xffffffffu);
    EXPECT_EQ(ReadPixel(masked, 2, 0) >> 24, 0u);
}

TEST(Images, FlippedCopiesAndConversion) {
    Pixmap p = CreatePixmap(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) WritePixel(p, x, y, 0xff000000u | (y * 3 + x));
    }
    const Pixmap fx = XFlipPixmap(p), fy = YFlipPixmap(p);
    EXPECT_EQ(ReadPixel(fx, 0, 0) & 255, 2u);
    EXPECT_EQ(ReadPixel(fx, 2, 1) & 255, 3u);
    EXPECT_EQ(ReadPixel(fy, 0, 0) & 255, 3u);
    EXPECT_EQ(ReadPixel(p, 0, 0) & 255, 0u); // the source is untouched
    const Pixmap c = ConvertPixmap(CreatePixmap(1, 1, PF_RGB888), PF_RGBA8888);
    EXPECT_EQ(c->format, PF_RGBA8888);
    EXPECT_EQ(ReadPixel(c, 0, 0), 0xff000000u);
    WritePixel(p, 5, 5, 0xffffffffu); // outside: ignored
    EXPECT_EQ(ReadPixel(p, -1, 0), 0u);
}

TEST(Images, LockedPixelsAreTheImagesOwn) {
    const Image img = CreateImage(4, 4, 2);
    const Pixmap frame1 = LockImage(img, 1);
    WritePixel(frame1, 0, 0, 0xffffffffu);
    const uint32_t before = img.Data().Version(1);
    UnlockImage(img, 1);
    EXPECT_NE(img.Data().Version(1), before);
    EXPECT_EQ(ReadPixel(LockImage(img, 1), 0, 0), 0xffffffffu);
    EXPECT_EQ(ReadPixel(LockImage(img, 0), 0, 0), 0u);
}

TEST(Images, HandlesDefaultToTheTopLeft) {
    const Image img = CreateImage(31, 10);
    EXPECT_EQ(img.Data().handleX, 0.0f);
    MidHandleImage(img);
    EXPECT_EQ(img.Data().handleX, 15.5f);
    EXPECT_EQ(img.Data().handleY, 5.0f);
    EXPECT_EQ(img.Data().flags, MASKEDIMAGE | FILTEREDIMAGE);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Saved(const std::string& name, const std::string& bytes) {
    const std::string path = OutPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void PutBe(std::string& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

// A small valid PNG whose header claims another size (its checksum made to match).
std::string PngClaiming(uint32_t w, uint32_t h) {
    std::string b = ReadBytes(WriteRgbPng("claim.png", 16, 16, HalfBlack()));
    PutBe(b, 16, w, 4);
    PutBe(b, 20, h, 4);
    const auto* type = reinterpret_cast<const Bytef*>(b.data() + 12);
    PutBe(b, 29, static_cast<uint32_t>(crc32(0, type, 17)), 4);
    return b;
}

// A small valid JPEG whose frame header claims another size.
std::string JpegClaiming(uint16_t w, uint16_t h) {
    std::string b = ReadBytes(WriteJpeg("claim.jpg", 16, 16, HalfBlack()));
    const size_t sof = b.find("\xff\xc0");
    PutBe(b, sof + 5, h, 2);
    PutBe(b, sof + 7, w, 2);
    return b;
}

std::string PngChunk(const std::string& type, const std::string& data) {
    std::string c(4, '\0');
    PutBe(c, 0, static_cast<uint32_t>(data.size()), 4);
    c += type + data;
    const auto* checked = reinterpret_cast<const Bytef*>(c.data() + 4);
    std::string crc(4, '\0');
    PutBe(crc, 0, static_cast<uint32_t>(crc32(0, checked, static_cast<uInt>(c.size() - 4))), 4);
    return c + crc;
}

// A PNG file from raw scanlines (each with its filter byte) and extra chunks before the data.
std::string PngFile(int w, int h, int depth, int colourType, bool interlaced,
                    const std::string& chunks, const std::vector<uint8_t>& raw) {
    std::string header(13, '\0');
    PutBe(header, 0, w, 4);
    PutBe(header, 4, h, 4);
    header[8] = static_cast<char>(depth);
    header[9] = static_cast<char>(colourType);
    header[12] = interlaced;
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string data(size, '\0');
    compress(reinterpret_cast<Bytef*>(data.data()), &size, raw.data(),
             static_cast<uLong>(raw.size()));
    data.resize(size);
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) + chunks + PngChunk("IDAT", data) +
           PngChunk("IEND", "");
}

// Pixels come out as the file stores them, whatever the bit depth, layout or gamma note.
TEST(Images, PngSamplesLoadAsStored) {
    const std::string linearGamma = PngChunk("gAMA", std::string("\x00\x01\x86\xa0", 4));
    const std::string palette = PngChunk("PLTE", std::string("\x00\x00\x00\x0a\x14\x1e", 6));
    const std::string firstEntryClear = PngChunk("tRNS", std::string(1, '\0'));
    const struct {
        const char* name;
        std::string file;
        int format;
        std::vector<uint32_t> pixels; // ARGB, left to right, top to bottom
    } cases[] = {
        {"16-bit RGB",
         PngFile(2, 1, 16, 2, false, "", {0, 128, 0, 128, 0, 128, 0, 255, 255, 0, 0, 0, 0}),
         PF_RGB888,
         {0xff808080u, 0xffff0000u}},
        {"16-bit grey and alpha",
         PngFile(1, 1, 16, 4, false, "", {0, 128, 0, 128, 0}),
         PF_RGBA8888,
         {0x80808080u}},
        {"8-bit RGB noted as linear",
         PngFile(2, 1, 8, 2, false, linearGamma, {0, 128, 128, 128, 200, 50, 10}),
         PF_RGB888,
         {0xff808080u, 0xffc8320au}},
        {"palette with a clear entry",
         PngFile(2, 1, 8, 3, false, palette + firstEntryClear, {0, 0, 1}),
         PF_RGBA8888,
         {0x00000000u, 0xff0a141eu}},
        {"2-bit grey",
         PngFile(2, 1, 2, 0, false, "", {0, 0x30}),
         PF_RGB888,
         {0xff000000u, 0xffffffffu}},
        // Adam7 passes of a 2 x 2 picture: (0, 0), then (1, 0), then the second row.
        {"interlaced",
         PngFile(2, 2, 8, 2, true, "", {0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12}),
         PF_RGB888,
         {0xff010203u, 0xff040506u, 0xff070809u, 0xff0a0b0cu}},
    };
    for (const auto& c : cases) {
        const Pixmap p = LoadPixmap(Saved("stored.png", c.file));
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->format, c.format) << c.name;
        std::vector<uint32_t> got;
        for (int y = 0; y < p->height; ++y) {
            for (int x = 0; x < p->width; ++x) got.push_back(ReadPixel(p, x, y));
        }
        EXPECT_EQ(got, c.pixels) << c.name;
    }
    // Cut short inside its data: no picture.
    const std::string whole = PngFile(2, 1, 8, 2, false, "", {0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(LoadPixmap(Saved("cut.png", whole.substr(0, whole.size() - 20))), nullptr);
}

// Damaged headers must not make the loader reserve memory for pixels that are not there.
TEST(Images, ImplausibleSizesGiveAMissingImage) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"png_million.png", PngClaiming(1000000, 1000000)},
        {"jpeg_large.jpg", JpegClaiming(65000, 65000)},
    };
    for (const auto& c : cases) {
        const std::string path = Saved(c.name, c.bytes);
        EXPECT_FALSE(LoadImage(path)) << c.name;
        EXPECT_EQ(LoadPixmap(path), nullptr) << c.name;
    }
    // The same files at their true size still load.
    EXPECT_TRUE(LoadImage(Saved("png_true.png", PngClaiming(16, 16))));
    EXPECT_TRUE(LoadImage(Saved("jpeg_true.jpg", JpegClaiming(16, 16))));
}

// libjpeg pads a file that ends early with grey; a damaged file must not load as a picture.
TEST(Images, JpegFilesCutShortGiveAMissingImage) {
    const std::string whole = ReadBytes(WriteJpeg("whole.jpg", 16, 16, HalfBlack()));
    for (size_t cut : {whole.size() / 2, whole.size() - 12, whole.size() - 2}) {
        EXPECT_FALSE(LoadImage(Saved("cut.jpg", whole.substr(0, cut)))) << cut << " bytes";
    }
    EXPECT_TRUE(LoadImage(Saved("whole.jpg", whole)));
}

// A grey progressive JPEG of the given size whose first scan is followed by empty scans: each
// holds no data, so the picture stays grey. 118 bytes with one scan.
std::string JpegOfEmptyScans(uint16_t w, uint16_t h, int scans) {
    std::string b = "\xff\xd8";
    b += std::string("\xff\xdb\x00\x43\x00", 5) + std::string(64, '\x01'); // quantisation
    std::string frame("\xff\xc2\x00\x0b\x08....\x01\x01\x11\x00", 13);     // progressive
    PutBe(frame, 5, h, 2);
    PutBe(frame, 7, w, 2);
    b += frame;
    b += std::string("\xff\xc4\x00\x14\x00\x01", 6) + std::string(15, '\0') + '\0'; // one code
    for (int i = 0; i < scans; ++i)
        b += std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x00\x00", 10);
    return b + "\xff\xd9";
}

// Pictures whose scans leave them incomplete are damaged, whatever size they claim, and a file
// of absurdly many scans is refused before they take seconds; well-made progressive files load.
TEST(Images, JpegScansThatLeaveThePictureIncompleteGiveAMissingImage) {
    ASSERT_EQ(JpegOfEmptyScans(16384, 4096, 1).size(), 118u);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"scan_huge.jpg", JpegOfEmptyScans(16384, 4096, 1)},
        {"scan_one.jpg", JpegOfEmptyScans(64, 64, 1)},
        {"scan_thousand.jpg", JpegOfEmptyScans(4096, 4096, 1000)},
        {"scan_190.jpg",
         ReadBytes(WriteJpeg("scan_190.jpg", 16, 16, HalfBlack(), Scans::PerCoefficient))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadPixmap(Saved(c.name, c.bytes)), nullptr) << c.name;
    }
    const Pixmap baseline = LoadPixmap(WriteJpeg("scan_baseline.jpg", 16, 16, HalfBlack()));
    const Pixmap progressive =
        LoadPixmap(WriteJpeg("scan_ten.jpg", 16, 16, HalfBlack(), Scans::Progressive));
    ASSERT_NE(baseline, nullptr);
    ASSERT_NE(progressive, nullptr);
    EXPECT_EQ(progressive->pixels, baseline->pixels);
    EXPECT_EQ(ReadPixel(progressive, 12, 3), 0xff808080u);
}

TEST(Images, FilesThatCannotLoadGiveAMissingImage) {
    ThrowOnFatal();
    const std::string junk = OutPath("junk.png");
    FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\nnot really", f);
    std::fclose(f);
    for (const std::string& path : {junk, OutPath("absent.png")}) {
        const Image img = LoadImage(path);
        EXPECT_FALSE(img);
        EXPECT_EQ(img.MissingPath(), path);
        try {
            ImageHeight(img);
            FAIL() << "using a missing image must stop";
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(LoadPixmap(junk), nullptr);
    EXPECT_THROW(LockImage(Image()), FatalError);
    EXPECT_THROW(LockImage(CreateImage(2, 2), 1), FatalError); // no frame 1
}

} // namespace
