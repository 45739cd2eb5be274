#pragma once
// Stand-in for the skeleton tables and keyframe files, which come with the fighters' animation:
// loading only checks that the four files are there.

// Makes the parent and constraint tables of the skeleton.
void MakeSkeletonTables();
// Reads the keyframe files into every fighter kind's pose table.
int LoadAnimations();
