#include "framework/controls/CFdtBitEnumeratedControl.h"

CFdtBitEnumeratedControl::CFdtBitEnumeratedControl(int controlId, IApplicationView* hostView,
                                                   IUIController* controller, bool iconTooltips)
    : CBitControlBase(controlId, hostView, controller, iconTooltips) {}

void CFdtBitEnumeratedControl::SetEnumerators(const CBitEnumeratorList& list) {
    DestroyBoxes();
    enumerators_ = list;
}

const CBitEnumerator& CFdtBitEnumeratedControl::GetEnumerator(int index) const noexcept {
    static const CBitEnumerator kNone(~std::uint32_t{0});
    return index >= 0 && static_cast<std::size_t>(index) < enumerators_.size()
               ? enumerators_[static_cast<std::size_t>(index)]
               : kNone;
}

platform::Owned<CBitCheckBox> CFdtBitEnumeratedControl::MakeBox(std::size_t, const BoxContent& content) {
    return platform::MakeOwned<CBitEnumCheckBox>(this, content.mask);
}

void CFdtBitEnumeratedControl::Create() {
    std::vector<BoxContent> boxes;
    for (const CBitEnumerator& entry : enumerators_) {
        // The library control carries the entries' tooltips but does not show them.
        boxes.push_back({entry.label, L"", entry.mask, true});
    }
    CreateRow(kLibraryRow, boxes);
}
