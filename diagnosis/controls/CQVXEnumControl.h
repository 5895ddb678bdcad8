#pragma once
#include <string>

#include "framework/controls/CComboRowControl.h"

// The device pages' drop-down row for a parameter chosen from named values: label, status icon, list and
// unit, placed under the page's columns. Its choices and unit come from the view data only; a choice is
// sent under the control's parameter id.
class CQVXEnumControl : public CComboRowControl {
public:
    CQVXEnumControl(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);

    // The row's windows start hidden; the data or the page's alignment show them.
    void Create() override;
    std::wstring GetTypeName() override { return L"QVXEnumControl"; }
    // Raises nothing while it runs; a malformed attribute ends it there and reaches the caller.
    void ApplyControlData(IXMLDOMNode* node) override;

    // The list takes the value column; the wide form takes twice its width.
    void AlignToColumns(HWND labelColumn, HWND valueColumn, int y) { Align(labelColumn, valueColumn, y, 1); }
    void AlignToColumnsWide(HWND labelColumn, HWND valueColumn, int y) {
        Align(labelColumn, valueColumn, y, 2);
    }
    // The data's own icon tip if it gave one, else the numbered status text.
    std::wstring GetStatusText(int status) const;
    const std::wstring& GetIconTooltip() const noexcept { return iconTooltip_; }

protected:
    std::wstring SelectionTag() override;
    std::wstring IconTooltipFor(int status) override { return GetStatusText(status); }

private:
    void Align(HWND labelColumn, HWND valueColumn, int y, int widths);

    std::wstring iconTooltip_;
};
