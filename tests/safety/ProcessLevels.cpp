#include "tests/safety/ProcessLevels.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/AllocationTags.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

constexpr std::size_t kCheckedHeapNoise = std::size_t{256} * 1024;
constexpr std::size_t kHeapNoise = std::size_t{16} * 1024;
// Which of a tagged block's return addresses names it: the first is operator new's caller, often inside the
// standard library's string and container code, the next the code that used them.
constexpr unsigned long kTaggedFrame = 1;
// Marks a tagged block's address in the census's raw list; no code address has the top bit set.
constexpr std::uintptr_t kTaggedBit = std::uintptr_t{1} << (sizeof(std::uintptr_t) * 8 - 1);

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

// Every heap of the process but the censuses' own.
std::vector<HANDLE> ProcessHeaps() {
    std::vector<HANDLE> heaps(64);
    for (;;) {
        const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        if (count <= heaps.size()) {
            heaps.resize(count);
            break;
        }
        heaps.resize(std::size_t{count} * 2);
    }
    std::erase(heaps, CensusHeap());
    return heaps;
}

std::size_t HeapBytes() {
    std::size_t bytes = 0;
    for (const HANDLE heap : ProcessHeaps()) {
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

struct ModuleRange {
    std::uintptr_t end = 0;
    std::string_view name;
};

// The names of the modules seen so far.
std::string_view KeptName(std::string_view name) {
    static std::set<std::string, std::less<>> names;
    const auto found = names.find(name);
    return found != names.end() ? *found : *names.emplace(name).first;
}

// The loaded modules' images by their start.
std::map<std::uintptr_t, ModuleRange> ModuleRanges() {
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!K32EnumProcessModules(GetCurrentProcess(), modules.data(),
                               static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
        return {};
    }
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    std::map<std::uintptr_t, ModuleRange> ranges;
    for (const HMODULE module : modules) {
        MODULEINFO info{};
        char path[MAX_PATH] = {};
        if (!K32GetModuleInformation(GetCurrentProcess(), module, &info, sizeof info) ||
            GetModuleFileNameA(module, path, sizeof path) == 0) {
            continue;
        }
        const std::string_view full(path);
        const std::size_t slash = full.find_last_of("\\/");
        const auto base = reinterpret_cast<std::uintptr_t>(info.lpBaseOfDll);
        ranges[base] = {base + info.SizeOfImage,
                        KeptName(slash == std::string_view::npos ? full : full.substr(slash + 1))};
    }
    return ranges;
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

HANDLE CensusHeap() {
    static const HANDLE heap = HeapCreate(0, 0, 0);
    return heap;
}

BlockCensus TakeBlockCensus() {
    struct Block {
        std::uintptr_t start;
        std::size_t size;
        std::uintptr_t first;
    };
    // Nothing may be allocated while a heap is locked and walked: the walk would see its own blocks come.
    constexpr std::size_t kMostBlocks = 1 << 18;
    std::vector<Block, CensusAllocator<Block>> blocks;
    blocks.reserve(kMostBlocks);
    const std::vector<HANDLE> heaps = ProcessHeaps();
    for (const HANDLE heap : heaps) {
        FlushHeldBlocks(heap);
        if (!HeapLock(heap)) {
            continue;
        }
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry) && blocks.size() < kMostBlocks) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) == 0) {
                continue;
            }
            std::uintptr_t first = 0;
            if (entry.cbData >= sizeof first) {
                std::memcpy(&first, entry.lpData, sizeof first);
            }
            // A block of a build with allocation tags: its first word is the mark, the code that asked
            // follows.
            platform::AllocationTag tag{};
            if (entry.cbData >= sizeof tag) {
                std::memcpy(&tag, entry.lpData, sizeof tag);
                if (tag.mark == platform::AllocationTag::kMark) {
                    first = reinterpret_cast<std::uintptr_t>(tag.frames[kTaggedFrame]) | kTaggedBit;
                }
            }
            blocks.push_back({reinterpret_cast<std::uintptr_t>(entry.lpData), entry.cbData, first});
        }
        HeapUnlock(heap);
    }
    const std::map<std::uintptr_t, ModuleRange> modules = ModuleRanges();
    BlockCensus census;
    for (const Block& block : blocks) {
        BlockKind kind{block.size, {}, 0};
        const bool tagged = (block.first & kTaggedBit) != 0;
        const std::uintptr_t first = block.first & ~kTaggedBit;
        if (auto after = modules.upper_bound(first); after != modules.begin()) {
            const auto& [base, range] = *std::prev(after);
            if (first < range.end) {
                kind.module = tagged ? KeptName(std::string(range.name) + " new from") : range.name;
                kind.offset = first - base;
            }
        }
        ++census.counts[kind];
        census.blocks.emplace(block.start, block.size);
    }
    return census;
}

std::string CensusGrowth(const BlockCensus& before, const BlockCensus& after, std::size_t most) {
    struct Rise {
        const BlockKind* kind;
        long count;
    };
    std::vector<Rise> rises;
    for (const auto& [kind, count] : after.counts) {
        const auto was = before.counts.find(kind);
        const long rise = count - (was == before.counts.end() ? 0 : was->second);
        if (rise > 0) {
            rises.push_back({&kind, rise});
        }
    }
    std::sort(rises.begin(), rises.end(), [](const Rise& left, const Rise& right) {
        return left.count * static_cast<long long>(left.kind->size) >
               right.count * static_cast<long long>(right.kind->size);
    });
    std::string lines;
    for (std::size_t at = 0; at < rises.size() && at < most; ++at) {
        const Rise& rise = rises[at];
        char line[256] = {};
        std::snprintf(line, sizeof line, "+%ld x %zu bytes (+%lld) %s+0x%llx\n", rise.count, rise.kind->size,
                      rise.count * static_cast<long long>(rise.kind->size),
                      rise.kind->module.empty() ? "-" : std::string(rise.kind->module).c_str(),
                      static_cast<unsigned long long>(rise.kind->offset));
        lines += line;
    }
    return lines;
}

std::string NewBlockContents(const BlockCensus& before, const BlockCensus& after, std::size_t size,
                             std::size_t most) {
    constexpr std::size_t kShownBytes = 64;
    std::string lines;
    std::size_t shown = 0;
    for (const auto& [start, blockSize] : after.blocks) {
        if (blockSize != size || before.blocks.contains(start)) {
            continue;
        }
        if (shown++ == most) {
            break;
        }
        // The block may have gone since the census; the memory of a heap stays committed.
        const auto* bytes = reinterpret_cast<const unsigned char*>(start);
        std::string hex;
        std::string text;
        for (std::size_t at = 0; at < std::min(size, kShownBytes); ++at) {
            char pair[4] = {};
            std::snprintf(pair, sizeof pair, "%02x", bytes[at]);
            hex += pair;
            hex += at % 8 == 7 ? " " : "";
            text += bytes[at] >= 0x20 && bytes[at] < 0x7F ? static_cast<char>(bytes[at]) : '.';
        }
        lines.append("  ").append(hex).append(" ").append(text).append("\n");
    }
    return lines;
}

std::map<std::string, long long> GrowthByModule(const BlockCensus& before, const BlockCensus& after) {
    std::map<std::string, long long> bytes;
    const auto add = [&](const BlockCensus& census, long long sign) {
        for (const auto& [kind, count] : census.counts) {
            bytes[std::string(kind.module)] += sign * count * static_cast<long long>(kind.size);
        }
    };
    add(after, 1);
    add(before, -1);
    return bytes;
}

}  // namespace safety
