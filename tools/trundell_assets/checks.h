#pragma once
// The validator's checks, one function per group of files. Each takes the game folder (with
// GFX/, SFX/ and "levels.ini") and records its results in the report.
#include <string>

class Report;

void CheckImages(const std::string& root, Report& r);
void CheckSounds(const std::string& root, Report& r);
void CheckLevels(const std::string& root, Report& r);
// Preview pictures for a person to look at, written into out.
void WritePreviews(const std::string& root, const std::string& out);
