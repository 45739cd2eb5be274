/*
 * Each loader calls the platform loader and reports a failure through FileError with the file's
 * path.
 */
#include "common/startup_files.h"

#include "platform/fatal.h"
#include "platform/sound_decode.h"

Image LoadStartupImage(const std::string& path, bool midHandle) {
    Image image = LoadImage(path, DEFAULT_IMAGE_FLAGS);
    if (!image) FileError(path, "cannot be loaded as an image");
    if (midHandle) MidHandleImage(image);
    return image;
}

Sound LoadStartupSound(const std::string& path) {
    Sound sound = LoadSound(path, 0);
    // When the platform reports a sound budget problem, that message is given before the generic
    // one.
    if (!sound && !SoundBudgetProblem().empty()) FileError(path, SoundBudgetProblem());
    if (!sound) FileError(path, "cannot be loaded as a sound");
    return sound;
}
