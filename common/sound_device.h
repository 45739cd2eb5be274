#pragma once
// The games open their sound device at start, so a player without one reads "no sound device:
// playing silently" then, not at the first sound of a match (or never, where none plays).
void ChooseSoundOutput();
