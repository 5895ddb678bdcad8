#pragma once
#include "framework/controls/CBitControlBase.h"
#include "framework/controls/CBitEnumCheckBox.h"
#include "framework/controls/CBitEnumerator.h"

// A bit-field value as one check box per named mask; toggling a box sets or clears all bits of its mask.
class CFdtBitEnumeratedControl : public CBitControlBase {
public:
    CFdtBitEnumeratedControl(int controlId, IApplicationView* hostView, IUIController* controller,
                             bool iconTooltips);

    // The entries become copies of list; boxes made for earlier entries go.
    void SetEnumerators(const CBitEnumeratorList& list);
    // The entry at index, or an entry of all bits without texts outside the list.
    const CBitEnumerator& GetEnumerator(int index) const noexcept;

    void Create() override;
    std::wstring GetTypeName() override { return L"FdtBitEnumeratedControl"; }

protected:
    platform::Owned<CBitCheckBox> MakeBox(std::size_t index, const BoxContent& content) override;

private:
    CBitEnumeratorList enumerators_;
};
