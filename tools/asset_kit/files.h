#pragma once
// Small file helpers of the asset tools; every failure throws std::runtime_error naming the file.
#include <cstdint>
#include <string>
#include <vector>

std::string ReadText(const std::string& path);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
void CopyFile(const std::string& from, const std::string& to);
// Creates the folder and its parents.
void MakeDirs(const std::string& path);
bool Exists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> ListDir(const std::string& path);
// Lines split at line feeds with carriage returns dropped; a final line feed ends the last line.
std::vector<std::string> SplitLines(const std::string& text);

void PutInt32(std::vector<uint8_t>& out, int32_t v);
int32_t GetInt32(const std::vector<uint8_t>& in, size_t at);
