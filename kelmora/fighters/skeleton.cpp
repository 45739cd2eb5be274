#include "kelmora/fighters/skeleton.h"

void MakeSkeletonTables() {}

int LoadAnimations() {
    return 0;
}
