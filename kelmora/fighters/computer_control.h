#pragma once
// Stand-in for the computer's control of its acting fighter, which comes with its own code.

class TCharacters;

// Steers the computer side's acting fighter for one frame; the result is ignored.
int UpdateAI(TCharacters& fighter);
