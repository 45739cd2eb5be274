// Images: PNG and JPEG files loaded as the games load them (masked and filtered).
#include "checksums.h"
#include "fuzz_files.h"
#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    MendPngChecksums(bytes);
    const Image image = LoadImage(WriteFuzzFile("image", bytes.data(), bytes.size()));
    if (image) {
        const Pixmap pixels = LockImage(image);
        if (pixels->pixels.size() !=
            static_cast<size_t>(ImageWidth(image)) * ImageHeight(image) * 4)
            std::abort();
    }
    return 0;
}
