#include "tests/safety/ProcessLevels.h"

#include <algorithm>
#include <vector>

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

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
    reinterpret_cast<WindowList*>(list)->push_back(window);
    return TRUE;
}

void AddWithChildren(HWND window, WindowList& list) {
    list.push_back(window);
    EnumChildWindows(window, &AddWindow, reinterpret_cast<LPARAM>(&list));
}

BOOL CALLBACK AddTopLevel(HWND window, LPARAM list) {
    AddWithChildren(window, *reinterpret_cast<WindowList*>(list));
    return TRUE;
}

WindowList ThreadWindows() {
    WindowList list;
    list.reserve(1024);
    EnumThreadWindows(GetCurrentThreadId(), &AddTopLevel, reinterpret_cast<LPARAM>(&list));
    // Message-only windows are not enumerated with the others.
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
            AddWithChildren(window, list);
        }
    }
    return list;
}

BOOL CALLBACK PaintNow(HWND window, LPARAM) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    std::string narrow;
    for (const wchar_t* letter = name; *letter != L'\0'; ++letter) {
        narrow += *letter < 0x80 ? static_cast<char>(*letter) : '?';
    }
    return narrow;
}

// "a "tooltips_class32" window, top-level; a "Button" window in a "#32770" one".
std::string DescribeNewWindows(const WindowList& before, const WindowList& after) {
    std::string text;
    for (const HWND window : after) {
        if (std::find(before.begin(), before.end(), window) != before.end()) {
            continue;
        }
        const HWND parent = GetAncestor(window, GA_PARENT);
        text += std::string(text.empty() ? "" : "; ") + "a \"" + ClassOf(window) + "\" window" +
                (parent == nullptr || parent == GetDesktopWindow() ? std::string(", top-level")
                                                                   : " in a \"" + ClassOf(parent) + "\" one");
    }
    return text;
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
    // Every window of this thread is painted first. A window under another program's window (the desktop is
    // every program's) is painted only once it is uncovered, and what a first painting makes, such as the
    // brush of a system colour or a cached DC's region, would otherwise count as growth whenever it falls
    // between two readings.
    EnumThreadWindows(GetCurrentThreadId(), &PaintNow, 0);
    // The system makes the brush of a system colour the first time anything asks for it, and keeps it: the
    // first painting of an active window's frame asks for the active border's. Which test first paints one
    // depends on which program the desktop activates when, so every one of them is made before the count.
    for (int colour = 0; colour <= COLOR_MENUBAR; ++colour) {
        GetSysColorBrush(colour);
    }
    ProcessLevels levels;
    levels.windowList = ThreadWindows();
    levels.windows = static_cast<long>(levels.windowList.size());
    levels.gdiList = testing_support::ListGdiObjects();
    // Without a table to read there is no figure; a process always holds its stock objects.
    if (!levels.gdiList.empty()) {
        levels.gdiObjects = static_cast<long>(levels.gdiList.size());
    }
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
        if (*after.gdiObjects - *before.gdiObjects > slack.gdiObjects) {
            growth += ", new: " + testing_support::DescribeNewGdiObjects(before.gdiList, after.gdiList);
        }
    }
    add("windows", before.windows, after.windows, slack.windows);
    if (after.windows - before.windows > slack.windows) {
        growth += ", new: " + DescribeNewWindows(before.windowList, after.windowList);
    }
    return growth;
}

}  // namespace safety
