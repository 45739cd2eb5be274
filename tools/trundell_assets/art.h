#pragma once
// Trundell's picture and sound makers, one per group of game files. Each writes its files
// under the game folder given as root (which holds GFX/ and SFX/).
#include "tools/asset_kit/canvas.h"

#include <string>

void MakeCharacters(const std::string& root); // GFX/druid, GFX/goblin, GFX/troll
void MakeObjects(const std::string& root);    // boulders, particles, the stone, weapons
void MakeLandscape(const std::string& root);  // ground, grass, wall, cloud
void MakeMenuArt(const std::string& root);    // parchment, frame, buttons, cursor, tick
void MakeSounds(const std::string& root);

// Fills a shape with a line of the given width round it.
void Lined(Canvas& c, const Shape& s, const Paint& fill, Rgba line, float width = 1.5f);
void Lined(Canvas& c, const Shape& s, Rgba fill, Rgba line, float width = 1.5f);
// A paint that lights the colour from the upper left of the box: lighter there, darker at the
// opposite side, with a little grain from the seed.
Paint Lit(Rgba base, Box box, float contrast = 0.35f, uint32_t grain = 0);
