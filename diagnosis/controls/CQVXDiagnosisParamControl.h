#pragma once
#include "diagnosis/controls/CQVXParamRowControl.h"

// A row of the diagnosis pages: a measured value with the alert icons and texts of its alert mode. The
// value is never validated.
class CQVXDiagnosisParamControl : public CQVXParamRowControl {
public:
    CQVXDiagnosisParamControl(unsigned long alertMode, int controlId, IApplicationView* hostView,
                              IUIController* controller, bool isAddress, bool isTag, bool columnTitle,
                              bool iconTooltips);

    void Create() override;
    std::wstring GetTypeName() override { return L"QVXDiagnosisParamControl"; }
    void SetValidator(std::shared_ptr<IValidator>) override {}

    // Under the label, value, pre-alert and alert columns at y; with a column title the column windows
    // come to row y first and the row goes below them.
    void AlignToColumns(HWND labelColumn, HWND valueColumn, HWND preAlertColumn, HWND alertColumn, int y);
    // Only a tag value follows the edit permission; the online state does not matter here.
    void ApplyEditState(bool online, bool editable);
    // State NotAvailable shows the not-available icon with the modification tooltip, any other the normal
    // one.
    void ShowModifiedIcon(int state);
};
