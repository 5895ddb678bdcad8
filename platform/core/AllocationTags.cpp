// Built into the module only when R512K_ALLOCATION_TAGS is on, for a test build that looks for what holds
// the heap: every block that operator new gives out starts with a mark and the return addresses of the
// calls that asked for it, so that a walk of the process's heaps can name the code behind each block. The
// module that ships keeps the standard library's operator new.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/core/AllocationTags.h"

namespace {

using platform::AllocationTag;

void* Allocate(std::size_t size) {
    void* block = HeapAlloc(GetProcessHeap(), 0, sizeof(AllocationTag) + size);
    if (block == nullptr) {
        return nullptr;
    }
    auto* tag = static_cast<AllocationTag*>(block);
    tag->mark = AllocationTag::kMark;
    // From this function's caller on: operator new, or the code that asked where it was inlined.
    const USHORT captured = RtlCaptureStackBackTrace(1, AllocationTag::kFrames, tag->frames, nullptr);
    for (USHORT frame = captured; frame < AllocationTag::kFrames; ++frame) {
        tag->frames[frame] = nullptr;
    }
    return tag + 1;
}

void* AllocateOrThrow(std::size_t size) {
    void* memory = Allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void Free(void* memory) noexcept {
    if (memory != nullptr) {
        auto* tag = static_cast<AllocationTag*>(memory) - 1;
        tag->mark = 0;
        HeapFree(GetProcessHeap(), 0, tag);
    }
}

}  // namespace

// NOLINTBEGIN(misc-new-delete-overloads, cert-dcl54-cpp)
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    Free(memory);
}
void operator delete[](void* memory) noexcept {
    Free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Free(memory);
}
// NOLINTEND(misc-new-delete-overloads, cert-dcl54-cpp)
