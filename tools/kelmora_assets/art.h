#pragma once
// The generator's picture and sound makers, one per group of game files. Each writes its files
// under the game folder given as root (which holds GFX/, SFX/, map/ and DATA/).
#include <string>
#include <vector>

struct Kind;
class Canvas;

void MakeTileSet(const std::string& root);
void MakeLightPatterns(const std::string& root); // backlight, overlay, sun, lightimage, fog
void MakeBackgrounds(const std::string& root);
void MakeFighter(const std::string& root, const Kind& kind);
void MakeWeapons(const std::string& root);
void MakeParticles(const std::string& root);
void MakeTitleArt(const std::string& root);
void MakeWidgets(const std::string& root);
void MakeSounds(const std::string& root);

// The tile set picture itself (also used by the validator's map preview).
Canvas DrawTileSet();
