#pragma once
#include <cstdint>

#include "framework/controls/CBitCheckBox.h"

// The check box of one named mask of the device bit-enumerated control.
class CQVXBitEnumCheckBox : public CBitCheckBox {
public:
    CQVXBitEnumCheckBox(CBitControlBase* owner, std::uint32_t mask) noexcept
        : CBitCheckBox(owner, mask, true) {}
};
