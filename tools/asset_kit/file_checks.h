#pragma once
// Checks that the validators of both games make on generated pictures and sounds.
#include "tools/asset_kit/image_files.h"
#include "tools/asset_kit/ogg_files.h"

#include <optional>
#include <string>

class Report;

// Reads root/rel and checks that its format (PNG or JPEG) matches its name; a file that does
// not decode fails the check with the reader's message.
std::optional<Picture> Load(const std::string& root, const std::string& rel, Report& r);
int Luma(const Picture& p, int x, int y);
// The wrap-around seam is no rougher than the picture's own neighbouring lines.
bool Seamless(const Picture& p);
// The lowest colour channel of any pixel.
int MinChannel(const Picture& p);
// A visible pixel of pure black (which a masked picture would cut away).
bool HasPureBlack(const Picture& p);
// Reads root/rel and checks: mono, from 0.05 s to maxSeconds long, its peak within full scale
// and audible, and with quiet about -12 dBFS. Gives the sound when it decodes.
std::optional<Sound> CheckSoundFile(const std::string& root, const std::string& rel,
                                    float maxSeconds, bool quiet, Report& r);
