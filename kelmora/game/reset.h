#pragma once
// Kelmora's whole state back to where a fresh program starts: every object list empty, every
// global at its start value, no loaded image, sound or font, and the toolkit's globals and
// popups cleared. Each layer resets its own globals (kelmora/*/reset.h); this calls them from
// the top down. Tests call it between cases so that none sees what another left behind.
void ResetKelmora();
// The game's own settings and frame globals at their start values: the window's 60 Hz, the frame
// clock at 0, no frame counted, the pointer's previous y 0, the debug prompt not wanted. The
// start-up sets them so with the world's (ResetKelmoraGlobals).
void ResetGameGlobals();
