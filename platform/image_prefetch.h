#pragma once
// Decoding a program's start-up images ahead, on worker threads. The start-up still loads each
// file in its own order through LoadImage / LoadPixmap, which takes the pixels decoded ahead
// (or the failure to decode them) instead of decoding the file itself: the load order, what a
// missing or damaged file does and every message stay as they are. Textures are still made on
// the main thread when an image is first drawn.
#include <memory>
#include <string>
#include <vector>

#include "platform/decode_ahead.h"
#include "platform/image.h"

// While one lives, the listed files (a file loaded n times listed n times) are decoded ahead in
// list order, on as many workers as the process may use cores. Its end waits for the workers
// and drops whatever no load took.
class ImagePrefetch : public DecodeAheadScope<Pixmap> {
  public:
    explicit ImagePrefetch(const std::vector<std::string>& paths);
};

// For LoadPixmap: the decoded pixels of the path when the live prefetch lists it (and takes the
// entry); false when there is no prefetch or it does not list the path.
bool TakePrefetchedImage(const std::string& path, Pixmap& out);
// Decodes a PNG or JPEG file; nullptr when it cannot (LoadPixmap without the prefetch).
Pixmap DecodeImageFile(const std::string& path);
