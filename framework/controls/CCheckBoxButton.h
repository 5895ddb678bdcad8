#pragma once
#include "framework/controls/CBitCheckBox.h"
#include "framework/controls/CBitEntry.h"

// The check box of one named bit of a bit-enumeration control. It knows the bit it stands for; a box of a
// negative bit index shows the bit the index wraps to and ignores clicks.
class CCheckBoxButton : public CBitCheckBox {
public:
    CCheckBoxButton(CBitControlBase* owner, const CBitEntry& entry) noexcept
        : CBitCheckBox(owner, entry.Mask(), entry.bitIndex >= 0), bitIndex_(entry.bitIndex) {}

    int GetBitIndex() const noexcept { return bitIndex_; }

private:
    int bitIndex_;
};
