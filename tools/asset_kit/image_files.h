#pragma once
// PNG and JPEG files through libpng and libjpeg. Writers produce the same bytes for the same
// pixels (no time stamps, fixed settings); readers give 8-bit RGBA.
#include <cstdint>
#include <string>
#include <vector>

class Canvas;

struct Picture {
    int width = 0, height = 0;
    int channels = 0;          // of the file: 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    bool jpeg = false;         // JPEG rather than PNG
    std::vector<uint8_t> rgba; // width x height x 4, straight alpha
    uint8_t R(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    uint8_t G(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 1]; }
    uint8_t B(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 2]; }
    uint8_t A(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Writes RGBA (or, with alpha false, RGB) PNG; throws std::runtime_error on failure.
void WritePng(const std::string& path, const Canvas& canvas, bool alpha = true);
void WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
void WriteJpeg(const std::string& path, const Canvas& canvas, int quality = 90);

// Reads a PNG or JPEG (by its signature); throws std::runtime_error naming the file on failure.
Picture ReadPicture(const std::string& path);
