#pragma once
#include "framework/controls/CEditRowControl.h"

// A value the user types: label, status icon, edit field and unit.
class CFdtTextControl : public CEditRowControl {
public:
    CFdtTextControl(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);

    void Create() override;
    std::wstring GetTypeName() override { return L"FdtTextControl"; }
    void ApplyControlData(IXMLDOMNode* node) override;
    // Locks the edit by making it read-only (it stays enabled); a field the layout locked stays locked.
    void UpdateEnableState() override;

    // Works on windows a dialog already holds instead of creating its own.
    void AttachToDialogItems(HWND label, HWND icon, HWND edit, HWND unit);
    void UpdateStatus() override;
};
