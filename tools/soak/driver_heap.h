#pragma once
// The heap blocks the GL driver allocates while it draws, counted apart from the game's own.
// The software driver keeps compiled shader variants and scene buffers in blocks it takes with
// malloc, so they sit in the same heap as the game's and rise and fall with what is drawn.
#include <cstddef>

// Starts counting (once per process); false where the allocator offers no hooks, and then
// DriverHeapBytes stays 0.
bool CountDriverHeap();
// The bytes of the blocks allocated inside a DriverHeapScope and not yet freed.
size_t DriverHeapBytes();

// While one lives, the blocks this thread allocates are the driver's.
class DriverHeapScope {
  public:
    DriverHeapScope();
    ~DriverHeapScope();
    DriverHeapScope(const DriverHeapScope&) = delete;
    DriverHeapScope& operator=(const DriverHeapScope&) = delete;

  private:
    bool outer_;
};
