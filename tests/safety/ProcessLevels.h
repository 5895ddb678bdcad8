#pragma once
// What a process's use of the DLL can leave behind, measured from inside the process: the bytes in use on
// all of its heaps, its live GDI objects and the windows of this thread.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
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

}  // namespace safety
