#pragma once
#include <cstdint>

#include "framework/controls/CBitCheckBox.h"

// The check box of one named mask of a bit-enumerated control.
class CBitEnumCheckBox : public CBitCheckBox {
public:
    CBitEnumCheckBox(CBitControlBase* owner, std::uint32_t mask) noexcept : CBitCheckBox(owner, mask, true) {}
};
