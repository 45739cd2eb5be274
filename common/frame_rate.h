#pragma once
// The frames-per-second count that both games show.

// Counts this frame: once the clock has passed checkTime, fps takes the frames counted since
// and the next count runs for one second.
void CountFrame(int& fps, int& elapsedLoops, int& checkTime);
