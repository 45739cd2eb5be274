#pragma once
// For the fuzz targets of loaders that read files by name: a private folder per fuzzing process
// under TMPDIR (removed at a normal exit; libFuzzer's own ends skip that, so tools/fuzz/run sets
// TMPDIR to a folder of its own), and the input written there as a file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::filesystem::path& FuzzDir() {
    static const std::filesystem::path dir = [] {
        std::string name = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(FuzzDir()); });
        return std::filesystem::path(name);
    }();
    return dir;
}

// Writes the bytes to the file of that name (folders made as needed) and returns its path.
inline std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = FuzzDir() / name;
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path.string();
}
