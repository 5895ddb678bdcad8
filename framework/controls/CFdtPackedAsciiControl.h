#pragma once
#include <windows.h>

#include <array>

#include "framework/controls/CFdtTextControl.h"

// The text control for values held in packed ASCII (space to underscore). The edit shows capitals and lets
// through only typed characters the set can hold; small letters pass and become capitals. Text that comes
// another way (paste, control data) skips the filter and meets the validator when it is sent.
class CFdtPackedAsciiControl : public CFdtTextControl {
public:
    CFdtPackedAsciiControl(int controlId, IApplicationView* hostView, IUIController* controller,
                           bool iconTooltips);

    // Whether a typed character with this code may reach the edit.
    static bool IsTypable(unsigned code) noexcept;

    void Create() override;
    std::wstring GetTypeName() override { return L"FdtPackedAsciiControl"; }
    void AttachToDialogItems(HWND label, HWND icon, HWND edit, HWND unit);

protected:
    // Decides one typed character: clearing swallowChar_ lets it through. Derived filters replace it.
    virtual void OnChar(unsigned code, unsigned repeat, unsigned flags);
    win::Result OnMessage(const win::Message& message) override;

    bool swallowChar_ = false;

private:
    void AddUppercaseStyle();
};
