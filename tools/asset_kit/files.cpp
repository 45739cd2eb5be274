/*
 * Provides whole-file reads and writes, folder helpers, line splitting and little-endian 32-bit
 * packing; file errors become std::runtime_error carrying the path.
 */
#include "tools/asset_kit/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    // Binary mode avoids newline translation, and rdbuf copies the whole stream.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be opened");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::string s = ReadText(path);
    return {s.begin(), s.end()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error(path + ": cannot be written");
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A second check catches failures during the write itself, not just at open.
    if (!out) throw std::runtime_error(path + ": write failed");
}

void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, {text.begin(), text.end()});
}

void CopyFile(const std::string& from, const std::string& to) {
    WriteBytes(to, ReadBytes(from));
}

void MakeDirs(const std::string& path) {
    std::error_code ec;
    // A folder that already exists is not an error.
    fs::create_directories(path, ec);
    if (ec) throw std::runtime_error(path + ": cannot create folder: " + ec.message());
}

bool Exists(const std::string& path) {
    return fs::exists(path);
}

std::vector<std::string> ListDir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // Only the bare file names are kept, and sorting gives an order that does not depend on the
    // filesystem.
    for (const auto& e : fs::directory_iterator(path, ec)) names.push_back(e.path().filename());
    if (ec) throw std::runtime_error(path + ": cannot list folder: " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

// "a\r\nb\n\nc" gives "a", "b", "", "c". A final piece without a line feed is kept only when it is
// not empty.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    // Bytes are written low byte first, so -1 becomes FF FF FF FF and 1 becomes 01 00 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

int32_t GetInt32(const std::vector<uint8_t>& in, size_t at) {
    uint32_t u = 0;
    // at() throws std::out_of_range when fewer than four bytes remain after the offset.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in.at(at + i)) << (8 * i);
    return static_cast<int32_t>(u);
}
