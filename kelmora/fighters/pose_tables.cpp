/*
 * Builds each fighter kind's pose table: every frame of every loaded animation is solved into
 * body-point positions for that kind's own bone lengths.
 */
#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/skeleton.h"

void FillPoseTable(CharacterTemplates& kind) {
    for (int n = 0; n < static_cast<int>(AnimationFiles.size()); n++)
        for (int f = 0; f < AnimFrames[n]; f++)
            kind.Animation[n][f] = SolvePose(Animation[n][f], kind.BodyPartLength);
}

int LoadAnimations() {
    for (int n = 0; n < static_cast<int>(AnimationFiles.size()); n++)
        ReadKeyframeFile(AnimationFiles[n], n);
    // Kinds made after this get no poses.
    for (auto kind : CharacterTemplateList.Each()) FillPoseTable(*kind);
    return 0;
}
