#include "kelmora/fighters/skeleton.h"

#include "kelmora/world/startup_files.h"

void MakeSkeletonTables() {}

int LoadAnimations() {
    // Not read yet, but a missing keyframe file already stops the start-up.
    for (const char* file : {"DATA\\anim\\run.txt", "DATA\\anim\\jump.txt", "DATA\\anim\\stand.txt",
                             "DATA\\anim\\walk.txt"})
        RequireStartupFile(file);
    return 0;
}
