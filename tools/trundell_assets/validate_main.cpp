// trundell_assets_validate: checks the generated Trundell tree against the rules the game's
// loaders and drawing rely on, and writes preview pictures for a person to look at.
// Usage: trundell_assets_validate <game folder> <preview folder>
#include "tools/asset_kit/validator.h"
#include "tools/trundell_assets/checks.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <preview folder>\n", argv[0]);
        return 2;
    }
    return RunValidator("trundell_assets_validate", argv[1],
                        {{"images", CheckImages}, {"sounds", CheckSounds}, {"levels", CheckLevels}},
                        WritePreviews, argv[2]);
}
