// trundell_soak: Trundell played for many frames with seeded random input (see
// docs/development.md).
#include "trundell_soak.h"

int main(int argc, char** argv) {
    return SoakMain(TrundellSoakGame(), argc, argv);
}
