// kelmora_soak: Kelmora played for many frames with seeded random input (see docs/development.md).
#include "kelmora_soak.h"

int main(int argc, char** argv) {
    return SoakMain(KelmoraSoakGame(), argc, argv);
}
