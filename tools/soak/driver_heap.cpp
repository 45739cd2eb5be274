#include "driver_heap.h"

#include "address_sanitizer.h"

#include <atomic>
#include <cstdint>

#if ADDRESS_SANITIZER
// AddressSanitizer calls these on every allocation and free, in every thread.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

thread_local bool inDriver = false;

// The driver's live blocks, by address. The hooks run inside malloc and free, so the table
// allocates nothing: open addressing over a fixed array, deleted entries shifted back.
constexpr size_t SLOTS = size_t{1} << 20;
struct Slot {
    uintptr_t block; // 0: empty
    size_t bytes;
};
Slot table[SLOTS];
std::atomic<size_t> used{0};
std::atomic<size_t> bytes{0};
std::atomic_flag lock = ATOMIC_FLAG_INIT;

struct Locked {
    Locked() {
        while (lock.test_and_set(std::memory_order_acquire)) {}
    }
    ~Locked() { lock.clear(std::memory_order_release); }
};

size_t Home(uintptr_t block) {
    return static_cast<size_t>((block >> 4) * 0x9E3779B97F4A7C15ull >> 44) & (SLOTS - 1);
}

void Add(uintptr_t block, size_t size) {
    Locked l;
    // Kept under three quarters full; beyond that blocks go uncounted, which can only make the
    // game's share look larger.
    if (used >= SLOTS / 4 * 3) return;
    size_t i = Home(block);
    while (table[i].block) i = (i + 1) & (SLOTS - 1);
    table[i] = {block, size};
    used++;
    bytes += size;
}

void Remove(uintptr_t block) {
    Locked l;
    size_t i = Home(block);
    while (table[i].block != block) {
        if (!table[i].block) return; // the game's block
        i = (i + 1) & (SLOTS - 1);
    }
    bytes -= table[i].bytes;
    used--;
    // Backward shift: move later entries of the run into the hole where their home allows.
    size_t hole = i;
    for (size_t j = (i + 1) & (SLOTS - 1); table[j].block; j = (j + 1) & (SLOTS - 1)) {
        const size_t home = Home(table[j].block);
        const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (between) continue;
        table[hole] = table[j];
        hole = j;
    }
    table[hole] = {0, 0};
}

[[maybe_unused]] void OnMalloc(const volatile void* p, size_t size) {
    if (inDriver && p) Add(reinterpret_cast<uintptr_t>(p), size);
}

[[maybe_unused]] void OnFree(const volatile void* p) {
    if (p && used.load(std::memory_order_relaxed)) Remove(reinterpret_cast<uintptr_t>(p));
}

} // namespace

bool CountDriverHeap() {
#if ADDRESS_SANITIZER
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return installed;
#else
    return false;
#endif
}

size_t DriverHeapBytes() {
    return bytes;
}

DriverHeapScope::DriverHeapScope() : outer_(inDriver) {
    inDriver = true;
}
DriverHeapScope::~DriverHeapScope() {
    inDriver = outer_;
}
