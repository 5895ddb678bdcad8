#pragma once
// The GDI objects alive in this process, read from its shared handle table: how many there are and, for
// those that appear between two readings, what each one is, so that a level that grows names what grew.

#include <windows.h>

#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// One entry of the handle table in use, with what it held when the table was read: a handle may be gone
// and reused by the time two readings are compared.
struct GdiObject {
    HGDIOBJ handle = nullptr;
    // The table's own type byte, finer than GetObjectType (a memory DC is not a DC there).
    unsigned type = 0;
    // By type: a bitmap's width, height and bits per pixel (a DC's, of the bitmap it holds); a font's
    // height, weight and style; a brush's style and colour; a pen's colour and width; a region's box.
    long figures[4] = {};
    wchar_t face[LF_FACESIZE] = {};
};

// Memory for the lists outside every process heap: a test that measures the heap holds one list while it
// takes the next, and neither may count.
template <class T>
struct OutsideHeap {
    using value_type = T;
    OutsideHeap() = default;
    template <class U>
    explicit OutsideHeap(const OutsideHeap<U>&) noexcept {}
    T* allocate(std::size_t count) {
        // The element may itself be a pointer, such as a window handle: its size is what is meant.
        const std::size_t bytes = count * sizeof(T);  // NOLINT(bugprone-sizeof-expression)
        void* memory = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { VirtualFree(memory, 0, MEM_RELEASE); }
    friend bool operator==(const OutsideHeap&, const OutsideHeap&) noexcept { return true; }
};

using GdiObjectList = std::vector<GdiObject, OutsideHeap<GdiObject>>;

// Whether the object is a region: the system makes and drops those as windows move and paint, each with a
// box of its own, so that two readings of the same screen seldom hold the same ones.
bool IsRegion(const GdiObject& object) noexcept;

// GDI objects alive in this process, or -1 where the table cannot be read.
long LiveGdiObjects();

// Every GDI object alive in this process, in table order; empty where the table cannot be read.
GdiObjectList ListGdiObjects();

// The kinds of object that after holds more of than before, each with its type, what it holds and how many
// more: "1 more font \"Tahoma\" height -11 weight 400"; empty when no kind grew. With the lists swapped and
// "fewer" for "more", the kinds that went.
std::string DescribeNewGdiObjects(const GdiObjectList& before, const GdiObjectList& after,
                                  std::string_view more = "more");

}  // namespace testing_support
