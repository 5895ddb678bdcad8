#pragma once
// What a process's use of the DLL can leave behind, measured from inside the process: the bytes in use on
// all of its heaps, its live GDI objects and the windows of this thread.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/support/GdiObjects.h"

namespace safety {

using WindowList = std::vector<HWND, testing_support::OutsideHeap<HWND>>;

struct ProcessLevels {
    // Bytes of the busy blocks of every process heap, as HeapWalk reports them.
    std::size_t heapBytes = 0;
    // Live GDI objects of the process, from its shared handle table; empty when the table is not filled.
    std::optional<long> gdiObjects;
    // Which they are, to name those that a growth adds.
    testing_support::GdiObjectList gdiList;
    // This thread's windows: top-level, message-only and every child below them.
    long windows = 0;
    // Which they are, to name those that a growth adds.
    WindowList windowList;
};

ProcessLevels MeasureLevels();

// How much one level may rise above another before it counts as growth.
struct Slack {
    std::size_t heapBytes = 0;
    long gdiObjects = 0;
    long windows = 0;
};

// What the heap's busy bytes may move by with nothing leaking. Wine's heap checking (WINEDEBUG=warn+heap)
// holds freed blocks back for a while, and HeapWalk counts them as busy; without it the level holds still.
std::size_t HeapNoise();

// Empty when after is within slack of before; otherwise the figures of every level that grew, and the GDI
// objects and windows that appeared when those grew.
std::string Growth(const ProcessLevels& before, const ProcessLevels& after, const Slack& slack);
// "heap 123456 bytes, 87 GDI objects, 42 windows".
std::string Describe(const ProcessLevels& levels);

// What a busy heap block is, as far as the heap walk can tell: its size and, when its first word points
// into a loaded module (an object's virtual table, a string literal, a function), that module and the
// offset in it. Blocks that start with anything else have no module.
struct BlockKind {
    std::size_t size = 0;
    // Kept by the census for the process's life, so that a census adds no blocks of its own later on.
    std::string_view module;
    std::uintptr_t offset = 0;
    bool operator<(const BlockKind& other) const noexcept {
        return std::tie(size, module, offset) < std::tie(other.size, other.module, other.offset);
    }
};
// The heap the censuses keep their records on, which no walk counts: a census kept for later would
// otherwise show up as growth in every level taken after it.
HANDLE CensusHeap();

template <class T>
struct CensusAllocator {
    using value_type = T;
    CensusAllocator() noexcept = default;
    template <class U>
    explicit CensusAllocator(const CensusAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        void* memory = HeapAlloc(CensusHeap(), 0, count * sizeof(T));
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { HeapFree(CensusHeap(), 0, memory); }
    template <class U>
    bool operator==(const CensusAllocator<U>&) const noexcept {
        return true;
    }
};

// The busy blocks of every process heap, counted by kind, and where each block lies.
struct BlockCensus {
    template <class Key, class Value>
    using Map = std::map<Key, Value, std::less<>, CensusAllocator<std::pair<const Key, Value>>>;
    Map<BlockKind, long> counts;
    // Start and size of every block, by start.
    Map<std::uintptr_t, std::size_t> blocks;
};
BlockCensus TakeBlockCensus();
// What the blocks of this size that after has and before had not hold, at most most of them: their first
// bytes in hexadecimal and as text, one block a line.
std::string NewBlockContents(const BlockCensus& before, const BlockCensus& after, std::size_t size,
                             std::size_t most);
// The kinds whose count rose from before to after, those that add the most bytes first, at most most of
// them, one a line: "+12 x 48 bytes (+576) msxml3.dll+0x1a2b0".
std::string CensusGrowth(const BlockCensus& before, const BlockCensus& after, std::size_t most);
// The bytes that rose from before to after, by the module the blocks point into ("" for none).
std::map<std::string, long long> GrowthByModule(const BlockCensus& before, const BlockCensus& after);

}  // namespace safety
