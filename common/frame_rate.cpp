/*
 * Counts frames in one-second windows, publishing each finished window's count as fps.
 */
#include "common/frame_rate.h"

#include "platform/clock.h"

void CountFrame(int& fps, int& elapsedLoops, int& checkTime) {
    if (Millisecs() > checkTime) {
        fps = elapsedLoops;
        elapsedLoops = 0;
        checkTime = Millisecs() + 1000;
    }
    elapsedLoops += 1;
}
