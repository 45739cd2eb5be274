// kelmora_assets_validate: checks the generated Kelmora tree against the rules the game's
// loaders and drawing rely on, and writes preview pictures for a person to look at.
// Usage: kelmora_assets_validate <game folder> <assets/kelmora> <preview folder>
#include "tools/asset_kit/check_report.h"
#include "tools/asset_kit/files.h"
#include "tools/kelmora_assets/checks.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <game folder> <assets/kelmora> <preview folder>\n",
                     argv[0]);
        return 2;
    }
    const std::string root = argv[1], out = argv[3];
    Report r;
    struct Step {
        const char* name;
        void (*run)(const std::string&, Report&);
    };
    for (const Step& step :
         {Step{"files", CheckFiles}, Step{"map", CheckMap}, Step{"movement", CheckMovement},
          Step{"kinds", CheckKinds}, Step{"keyframes", CheckKeyframes}}) {
        r.Section(step.name);
        try {
            step.run(root, r);
        } catch (const std::exception& e) {
            r.Check(false, std::string("stopped: ") + e.what());
        }
    }
    r.Section("previews");
    try {
        MakeDirs(out);
        WritePreviews(root, out);
        r.Check(true, "previews");
    } catch (const std::exception& e) {
        r.Check(false, std::string("previews: ") + e.what());
    }
    std::printf("kelmora_assets_validate: previews in %s\n", out.c_str());
    std::printf("%d passed, %d failed\n", r.Passed(), r.Failed());
    return r.Failed() == 0 ? 0 : 1;
}
