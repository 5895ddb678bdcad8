#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One named mask of a bit-enumerated control: its box is checked when all bits of the mask are set.
struct CBitEnumerator {
    CBitEnumerator(const std::wstring& label, const std::wstring& tooltip, std::uint32_t mask)
        : label(label), tooltip(tooltip), mask(mask) {}
    explicit CBitEnumerator(std::uint32_t mask) : mask(mask) {}

    std::wstring label;
    std::wstring tooltip;
    std::uint32_t mask = 0;
};

// The entries are values; the check boxes belong to the control that shows them, never to a copy.
using CBitEnumeratorList = std::vector<CBitEnumerator>;
