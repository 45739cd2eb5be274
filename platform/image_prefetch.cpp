/*
 * Runs DecodeImageFile ahead on UsableCores workers; TakePrefetchedImage simply forwards to the
 * live scope's Take.
 */
#include "platform/image_prefetch.h"

ImagePrefetch::ImagePrefetch(const std::vector<std::string>& paths)
    : DecodeAheadScope(DecodeImageFile, paths, UsableCores()) {}

bool TakePrefetchedImage(const std::string& path, Pixmap& out) {
    return ImagePrefetch::Take(path, out);
}
