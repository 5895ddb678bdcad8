#pragma once
// The head of every block that operator new gives out in a build with R512K_ALLOCATION_TAGS on: a mark, and
// the return addresses of the code that asked for the block, nearest first. A heap walk reads it.

#include <cstdint>

namespace platform {

struct alignas(16) AllocationTag {
    static constexpr std::uint64_t kMark = 0x5441'4747'4544'2021;
    static constexpr unsigned long kFrames = 4;

    std::uint64_t mark;
    void* frames[kFrames];
};

}  // namespace platform
