#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One named mask of a bit-enumerated control: its box is checked when all bits of the mask are set.
struct CBitEnumerator {
    CBitEnumerator(std::wstring label, std::wstring tooltip, std::uint32_t mask)
        : label(std::move(label)), tooltip(std::move(tooltip)), mask(mask) {}
    explicit CBitEnumerator(std::uint32_t mask) : mask(mask) {}

    std::wstring label;
    std::wstring tooltip;
    std::uint32_t mask = 0;
};

// The entries are values; the check boxes belong to the control that shows them, never to a copy.
using CBitEnumeratorList = std::vector<CBitEnumerator>;
