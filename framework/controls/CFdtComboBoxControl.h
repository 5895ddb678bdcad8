#pragma once
#include "framework/controls/CComboRowControl.h"

// A value picked from given choices, in a row with its label, icon and unit.
class CFdtComboBoxControl : public CComboRowControl {
public:
    CFdtComboBoxControl(int controlId, IApplicationView* hostView, IUIController* controller,
                        bool iconTooltips);

    void Create() override;
    std::wstring GetTypeName() override { return L"FdtComboBoxControl"; }
    // Raises nothing while it runs; a malformed attribute ends it there and reaches the caller.
    void ApplyControlData(IXMLDOMNode* node) override;
};
