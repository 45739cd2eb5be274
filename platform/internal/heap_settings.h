#pragma once
// How the C heap hands memory back to the system while the games run.

// Mesa's software renderer takes its frame's working blocks (64 KB and more) from the heap and
// frees them when the frame is drawn. glibc gives the top of the heap back to the system as soon
// as 128 KB of it lie free, so every frame grew the heap again and touched each page anew: some
// hundreds of page faults a frame, a few milliseconds. This keeps up to 8 MB free at the top and
// serves blocks up to 1 MB from the heap; larger ones (images, sounds) still get pages of their
// own, which go back to the system when they are freed. Called once, when the window opens.
void KeepHeapForFrames();
