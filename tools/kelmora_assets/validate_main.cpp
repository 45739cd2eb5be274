// kelmora_assets_validate: checks the generated Kelmora tree against the rules the game's
// loaders and drawing rely on, and writes preview pictures for a person to look at.
// Usage: kelmora_assets_validate <game folder> <assets/kelmora> <preview folder>
#include "tools/asset_kit/validator.h"
#include "tools/kelmora_assets/checks.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <game folder> <assets/kelmora> <preview folder>\n",
                     argv[0]);
        return 2;
    }
    return RunValidator("kelmora_assets_validate", argv[1],
                        {{"files", CheckFiles},
                         {"map", CheckMap},
                         {"movement", CheckMovement},
                         {"routes", CheckRoutes},
                         {"kinds", CheckKinds},
                         {"keyframes", CheckKeyframes}},
                        WritePreviews, argv[3]);
}
