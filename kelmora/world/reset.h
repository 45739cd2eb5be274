#pragma once
// The world layer back to where a fresh program starts: its settings and frame globals, the
// shared sounds and images, the map, its tiles and spawn points, the shadow lines, the
// backgrounds and fog, and the sun. A global added to this folder is reset here.
void ResetWorld();
