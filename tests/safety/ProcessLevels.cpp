#include "tests/safety/ProcessLevels.h"

#include <vector>

#include "tests/platform/chart/ChartImages.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

constexpr std::size_t kCheckedHeapNoise = std::size_t{256} * 1024;
constexpr std::size_t kHeapNoise = std::size_t{16} * 1024;

// Under heap checking the heap holds freed blocks back for a while, to catch late writes into them; freeing
// enough small blocks of our own pushes the held ones out, so that what is counted is what is live.
void FlushHeldBlocks(HANDLE heap) {
    constexpr int kBlocks = 4096;
    constexpr SIZE_T kBlockSize = 16;
    for (int block = 0; block < kBlocks; ++block) {
        if (void* memory = HeapAlloc(heap, 0, kBlockSize)) {
            HeapFree(heap, 0, memory);
        }
    }
}

std::size_t HeapBytes() {
    std::vector<HANDLE> heaps(64);
    for (;;) {
        const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        if (count <= heaps.size()) {
            heaps.resize(count);
            break;
        }
        heaps.resize(std::size_t{count} * 2);
    }
    std::size_t bytes = 0;
    for (const HANDLE heap : heaps) {
        FlushHeldBlocks(heap);
        if (!HeapLock(heap)) {
            continue;
        }
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                bytes += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return bytes;
}

// Live GDI objects, from the process's shared handle table; none when Wine does not keep one.
std::optional<long> GdiObjects() {
    const long live = testing_support::LiveGdiObjects();
    return live >= 0 ? std::optional<long>(live) : std::nullopt;
}

long WithChildren(HWND window) {
    return 1 + testing_support::CountChildWindows(window);
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    *reinterpret_cast<long*>(count) += WithChildren(window);
    return TRUE;
}

long ThreadWindows() {
    long count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&count));
    // Message-only windows are not enumerated with the others.
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
            count += WithChildren(window);
        }
    }
    return count;
}

std::string Signed(long long value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

}  // namespace

std::size_t HeapNoise() {
    char setting[256] = {};
    const DWORD length = GetEnvironmentVariableA("WINEDEBUG", setting, sizeof setting);
    const std::string channels(setting, length < sizeof setting ? length : 0);
    return channels.find("heap") != std::string::npos ? kCheckedHeapNoise : kHeapNoise;
}

ProcessLevels MeasureLevels() {
    ProcessLevels levels;
    levels.windows = ThreadWindows();
    levels.gdiObjects = GdiObjects();
    levels.heapBytes = HeapBytes();
    return levels;
}

std::string Describe(const ProcessLevels& levels) {
    return "heap " + std::to_string(levels.heapBytes) + " bytes, " +
           (levels.gdiObjects ? std::to_string(*levels.gdiObjects) : std::string("unmeasured")) +
           " GDI objects, " + std::to_string(levels.windows) + " windows";
}

std::string Growth(const ProcessLevels& before, const ProcessLevels& after, const Slack& slack) {
    std::string growth;
    const auto add = [&](const char* what, long long from, long long to, long long allowed) {
        if (to - from > allowed) {
            growth += std::string(growth.empty() ? "" : "; ") + what + " " + std::to_string(from) + " -> " +
                      std::to_string(to) + " (" + Signed(to - from) + ", allowed +" +
                      std::to_string(allowed) + ")";
        }
    };
    add("heap bytes", static_cast<long long>(before.heapBytes), static_cast<long long>(after.heapBytes),
        static_cast<long long>(slack.heapBytes));
    if (before.gdiObjects && after.gdiObjects) {
        add("GDI objects", *before.gdiObjects, *after.gdiObjects, slack.gdiObjects);
    }
    add("windows", before.windows, after.windows, slack.windows);
    return growth;
}

}  // namespace safety
