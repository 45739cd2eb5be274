// Images decoded ahead on worker threads: a load takes exactly what it would have decoded
// itself, failures included, in any order and any number of times.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fatal.h"
#include "platform/image.h"
#include "platform/image_prefetch.h"
#include "png_writer.h"
#include "test_folders.h"

namespace {

// In a folder of the running test's own: ctest runs the tests side by side.
std::string PrefetchPath(const std::string& name) {
    return (TestFolder("platform_draw/prefetch") / name).string();
}

// An RGB picture (masked black included) of w x h pixels whose colours depend on seed.
std::string WritePicture(const std::string& name, int w, int h, int seed) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3); // the first pixel black
    for (size_t i = 3; i < rgb.size(); i++) rgb[i] = static_cast<uint8_t>((i * seed) % 7 * 40);
    return WriteRgbPngFile(PrefetchPath(name), w, h, rgb);
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = PrefetchPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

struct Files {
    std::string big = WritePicture("big.png", 700, 500, 3);
    std::string small = WritePicture("small.png", 9, 5, 5);
    std::string other = WritePicture("other.png", 40, 30, 11);
    std::string missing = PrefetchPath("missing.png");
    std::string damaged = WriteBytes("damaged.png", "\x89PNG\r\n\x1a\nnot a picture at all");
};

TEST(ImagePrefetch, LoadsTakeTheSamePixelsAndFailuresInAnyOrder) {
    const Files f;
    // The loads in a different order from the list, one file twice, one beyond the list.
    const std::vector<std::string> listed = {f.big, f.small, f.small, f.missing, f.damaged, f.big};
    const std::vector<std::string> loads = {f.small,   f.damaged, f.big, f.small,
                                            f.missing, f.other,   f.big, f.big};
    std::vector<Pixmap> direct;
    for (const auto& path : loads) direct.push_back(LoadPixmap(path));
    std::vector<Pixmap> ahead;
    {
        ImagePrefetch prefetch(listed);
        for (const auto& path : loads) ahead.push_back(LoadPixmap(path));
        const ImagePrefetch::Counts c = prefetch.Tally();
        EXPECT_EQ(c.listed, 6);
        EXPECT_EQ(c.taken, 6);
        EXPECT_EQ(c.notListed, 2) << "the other file and the third load of the big one";
    }
    for (size_t i = 0; i < loads.size(); i++) {
        SCOPED_TRACE(loads[i] + " load " + std::to_string(i));
        ASSERT_EQ(ahead[i] == nullptr, direct[i] == nullptr);
        if (!direct[i]) continue;
        EXPECT_EQ(ahead[i]->width, direct[i]->width);
        EXPECT_EQ(ahead[i]->format, direct[i]->format);
        EXPECT_TRUE(ahead[i]->pixels == direct[i]->pixels);
        for (size_t j = 0; j < i; j++) EXPECT_NE(ahead[i], ahead[j]) << "a buffer given twice";
    }
    // After its end the prefetch serves nothing.
    EXPECT_TRUE(LoadPixmap(f.small) != nullptr);
    EXPECT_EQ(ImagePrefetch::LastTally().taken, 6);
}

TEST(ImagePrefetch, AnImageThatFailsStopsWithTheSameMessageAtItsUse) {
    ThrowOnFatal();
    const Files f;
    for (const std::string& bad : {f.missing, f.damaged}) {
        std::string alone, ahead;
        try {
            ImageWidth(LoadImage(bad));
        } catch (const FatalError& e) {
            alone = e.what();
        }
        try {
            ImagePrefetch prefetch({f.big, bad, f.other});
            EXPECT_EQ(ImageWidth(LoadImage(f.big)), 700);
            ImageWidth(LoadImage(bad));
        } catch (const FatalError& e) {
            ahead = e.what();
        }
        EXPECT_NE(alone, "");
        EXPECT_EQ(ahead, alone);
    }
}

TEST(ImagePrefetch, ImagesFromPrefetchedPixelsAreMaskedLikeAnyOther) {
    const Files f;
    const Image direct = LoadImage(f.small);
    Image ahead;
    {
        ImagePrefetch prefetch({f.small});
        ahead = LoadImage(f.small);
    }
    const Pixmap a = LockImage(ahead), d = LockImage(direct);
    EXPECT_TRUE(a->pixels == d->pixels);
    EXPECT_EQ(ReadPixel(a, 0, 0), 0u) << "black is masked";
}

} // namespace
