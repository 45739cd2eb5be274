#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "driver_heap.h"

namespace {

// The count relies on the allocator's hooks, which only the sanitizer build has: only it builds
// these tests (tests/CMakeLists.txt).

// Seen by the compiler as used, so that it keeps every allocation and its free.
void* Allocate(size_t size) {
    void* p = std::malloc(size);
    asm volatile("" : : "r"(p) : "memory");
    return p;
}

TEST(DriverHeap, CountsOnlyTheLiveBlocksAllocatedInsideAScope) {
    ASSERT_TRUE(CountDriverHeap()) << "the allocator's hooks would not install";
    const size_t before = DriverHeapBytes();
    std::vector<void*> driver, game;
    driver.reserve(20000);
    game.reserve(20000);
    size_t expected = 0;
    {
        DriverHeapScope scope;
        // Many blocks, so that their table entries collide and deletions shift runs back.
        for (int i = 0; i < 20000; i++) {
            const size_t size = 16 + static_cast<size_t>(i % 97) * 8;
            driver.push_back(Allocate(size));
            expected += size;
        }
    }
    for (int i = 0; i < 20000; i++) game.push_back(Allocate(64));
    EXPECT_EQ(DriverHeapBytes() - before, expected);

    // Freed in a scrambled order, half of them, with the game's blocks freed in between.
    std::mt19937 shuffle(7);
    std::vector<size_t> order(driver.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    std::shuffle(order.begin(), order.end(), shuffle);
    for (size_t k = 0; k < order.size() / 2; k++) {
        const size_t i = order[k];
        expected -= 16 + (i % 97) * 8;
        std::free(driver[i]);
        driver[i] = nullptr;
        std::free(game[i]);
        game[i] = nullptr;
    }
    EXPECT_EQ(DriverHeapBytes() - before, expected);
    for (void* p : driver) std::free(p);
    for (void* p : game) std::free(p);
    EXPECT_EQ(DriverHeapBytes(), before);
}

TEST(DriverHeap, AScopeCoversOnlyItsOwnThreadAndNestsCleanly) {
    ASSERT_TRUE(CountDriverHeap()) << "the allocator's hooks would not install";
    // Made before the scope: starting a thread allocates blocks of the C library's own.
    std::atomic<int> step{0};
    void* elsewhere = nullptr;
    std::thread other([&] {
        while (step != 1) std::this_thread::yield();
        elsewhere = Allocate(5000);
        step = 2;
    });
    const size_t before = DriverHeapBytes();
    void* inner = nullptr;
    void* outer = nullptr;
    {
        DriverHeapScope scope;
        {
            DriverHeapScope nested;
            inner = Allocate(1000);
        }
        // Still inside the outer scope after the nested one ends.
        outer = Allocate(3000);
        step = 1;
        while (step != 2) std::this_thread::yield();
    }
    other.join();
    void* after = Allocate(7000);
    EXPECT_EQ(DriverHeapBytes() - before, 4000u);
    // A block freed and allocated again at the same address outside a scope is the game's.
    std::free(inner);
    void* again = Allocate(1000);
    EXPECT_EQ(DriverHeapBytes() - before, 3000u);
    for (void* p : {outer, elsewhere, after, again}) std::free(p);
    EXPECT_EQ(DriverHeapBytes(), before);
}

} // namespace
