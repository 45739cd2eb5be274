#pragma once
// The validator's checks, one function per group of files. Each takes the game folder (with
// GFX/, SFX/, map/, DATA/) and records its results in the report.
#include <string>

class Report;
struct Kind;
struct MapLayers;

void CheckFiles(const std::string& root, Report& r);
void CheckMap(const std::string& root, Report& r);
void CheckKinds(const std::string& root, Report& r);
void CheckKeyframes(const std::string& root, Report& r);
// Fighters of every kind walked over the map's ladders, stairs and bridges.
void CheckMovement(const std::string& root, Report& r);
// The computer's path search between every two spawn points: found and through no locked door,
// and no diagonal step of it between two walls.
void CheckRoutes(const std::string& root, Report& r);
// Preview pictures for a person to look at, written into out.
void WritePreviews(const std::string& root, const std::string& out);
