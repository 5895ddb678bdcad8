#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One named bit of a bit-enumeration control. Only the low five bits of the index count; a negative index
// marks an entry whose box ignores clicks.
struct CBitEntry {
    static constexpr int kNoBit = -1;
    // The part of the index that names the bit.
    static constexpr unsigned kBitNumberMask = 31;

    CBitEntry(const std::wstring& label, int bitIndex) : label(label), bitIndex(bitIndex) {}
    explicit CBitEntry(int bitIndex) : bitIndex(bitIndex) {}

    std::uint32_t Mask() const noexcept {
        return std::uint32_t{1} << (static_cast<unsigned>(bitIndex) & kBitNumberMask);
    }

    std::wstring label;
    int bitIndex = kNoBit;
};
