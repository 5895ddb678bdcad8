#include "framework/controls/CFdtBitEnumControl.h"

CFdtBitEnumControl::CFdtBitEnumControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                       bool iconTooltips)
    : CBitControlBase(controlId, hostView, controller, iconTooltips) {}

void CFdtBitEnumControl::SetBits(const std::vector<CBitEntry>& bits) {
    DestroyBoxes();
    bits_ = bits;
}

const CBitEntry& CFdtBitEnumControl::GetBit(int index) const noexcept {
    static const CBitEntry kNone(CBitEntry::kNoBit);
    return index >= 0 && static_cast<std::size_t>(index) < bits_.size()
               ? bits_[static_cast<std::size_t>(index)]
               : kNone;
}

platform::Owned<CBitCheckBox> CFdtBitEnumControl::MakeBox(std::size_t index, const BoxContent&) {
    return platform::MakeOwned<CCheckBoxButton>(this, GetBit(static_cast<int>(index)));
}

void CFdtBitEnumControl::Create() {
    std::vector<BoxContent> boxes;
    for (const CBitEntry& bit : bits_) {
        // A box without a bit shows the bit its index wraps to but ignores clicks.
        boxes.push_back({bit.label, L"", bit.Mask(), bit.bitIndex >= 0});
    }
    CreateRow(kLibraryRow, boxes);
}
