#pragma once
#include <vector>

#include "framework/controls/CBitControlBase.h"
#include "framework/controls/CBitEntry.h"
#include "framework/controls/CCheckBoxButton.h"

// A bit-field value as one check box per named bit; toggling a box sets or clears its one bit.
class CFdtBitEnumControl : public CBitControlBase {
public:
    CFdtBitEnumControl(int controlId, IApplicationView* hostView, IUIController* controller,
                       bool iconTooltips);

    // The entries become copies of bits; boxes made for earlier entries go.
    void SetBits(const std::vector<CBitEntry>& bits);
    // The entry at index, or an entry without bit and label outside the list.
    const CBitEntry& GetBit(int index) const noexcept;

    void Create() override;
    std::wstring GetTypeName() override { return L"FdtBitEnumControl"; }

protected:
    platform::Owned<CBitCheckBox> MakeBox(std::size_t index, const BoxContent& content) override;

private:
    std::vector<CBitEntry> bits_;
};
