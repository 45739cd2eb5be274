// Loads each named file, each in a child process, with the loader its name suggests (images,
// sounds, TrueType fonts at 30 pixels) and prints whether it loaded, the time taken and the
// child's peak memory: the figures behind the loaders' limits. Run by hand after the tests,
// which leave the hand-made hostile files in the test output folder:
//   cd build/test-output && ../tools/bench_loaders platform_draw/* sound_decode/*
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/font.h"
#include "platform/image.h"
#include "platform/sound_decode.h"
#include "tools/line_output.h"

namespace {

// True when the file loaded.
bool Load(const std::string& path) {
    if (path.ends_with(".ttf")) return LoadImageFont(path, 30) != nullptr;
    if (path.ends_with(".ogg") || path.ends_with(".wav")) return DecodeSoundFile(path) != nullptr;
    return LoadPixmap(path) != nullptr;
}

void Measure(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(Load(path) ? 0 : 1);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const char* result = !WIFEXITED(status)         ? "crashed"
                         : WEXITSTATUS(status) == 0 ? "loaded"
                                                    : "refused";
    std::printf("%-8s %9.1f ms %8.1f MB  %s\n", result, ms, usage.ru_maxrss / 1024.0, path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    PrintEachLineAsMade();
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_loaders FILE...\n");
        return 2;
    }
    std::printf("result        time    peak memory  file\n");
    for (int i = 1; i < argc; ++i) Measure(argv[i]);
    return 0;
}
