#pragma once
// Loading the start-up's images and sounds: a file that is missing or cannot be decoded stops
// the program at once with a message naming it, rather than at its first use.
#include <string>

#include "platform/image.h"
#include "platform/sound.h"

// Masked and filtered; with midHandle the handle goes to the image's centre.
Image LoadStartupImage(const std::string& path, bool midHandle = false);
Sound LoadStartupSound(const std::string& path);
