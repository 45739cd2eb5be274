#pragma once
// Writes the small RGB PNG files that the image tests load.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <png.h>

// A PNG without an alpha channel: w x h RGB pixels, written to path; gives the path.
inline std::string WriteRgbPngFile(const std::string& path, int w, int h,
                                   const std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGB;
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
    return path;
}
