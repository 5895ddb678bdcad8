#pragma once
#include <string>

#include "diagnosis/controls/CQVXBitEnumCheckBox.h"
#include "framework/controls/CBitControlBase.h"
#include "framework/controls/CBitEnumerator.h"

// One named mask of the device bit-enumerated control; its tooltip shows on its check box.
using CQVXBitEnumerator = CBitEnumerator;

// The device pages' row for a bit-field parameter: its label, its status icon and a box for each named
// mask, stacked in the value column. A toggle writes the new value to the row's parameter, and all boxes
// then show that value, those of overlapping masks included.
class CQVXBitEnumeratedControl : public CBitControlBase {
public:
    CQVXBitEnumeratedControl(int controlId, IApplicationView* hostView, IUIController* controller,
                             bool iconTooltips);

    // The entries become copies of list; boxes made for earlier entries go.
    void SetEnumerators(const CBitEnumeratorList& list);
    // The entry at index, or an entry of all bits without texts outside the list.
    const CBitEnumerator& GetEnumerator(int index) const noexcept;

    // The row's windows start hidden; the page's alignment shows them.
    void Create() override;
    std::wstring GetTypeName() override { return L"QVXBitEnumeratedControl"; }
    // Raises nothing while it runs; a malformed value or enabled text ends it there and reaches the caller.
    void ApplyControlData(IXMLDOMNode* node) override;

    // Label and icon on row y, the boxes stacked in the value column from y on; on return y is where the
    // last box starts.
    void AlignToColumns(HWND labelColumn, HWND valueColumn, int& y);
    void Show(bool visible);
    // The data's own icon tip if it gave one, else the numbered status text.
    std::wstring GetStatusText(int status) const;
    const std::wstring& GetIconTooltip() const noexcept { return iconTooltip_; }

protected:
    platform::Owned<CBitCheckBox> MakeBox(std::size_t index, const BoxContent& content) override;
    std::wstring EventTag() override;
    std::wstring IconTooltipFor(int status) override { return GetStatusText(status); }

private:
    CBitEnumeratorList enumerators_;
    std::wstring iconTooltip_;
};
