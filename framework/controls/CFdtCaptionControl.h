#pragma once
#include <windows.h>

#include <string>

#include "framework/controls/CFdtControlBase.h"
#include "framework/controls/CSeparator.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

// A bold one-line heading followed on its line by an etched rule to the control's right edge. The rule
// starts after the text wherever the text changes and whenever the caption moves.
class CFdtCaptionControl : public win::Window, public CFdtControlBase {
public:
    CFdtCaptionControl(int controlId, IApplicationView* hostView, IUIController* controller);
    ~CFdtCaptionControl() override;

    void Create() override;
    void Destroy() override { DestroyWindowNow(); }
    void SetLabel(const std::wstring& label) override;
    std::wstring GetTypeName() override { return L"FdtCaptionControl"; }
    void ApplyControlData(IXMLDOMNode* node) override;

    SIZE GetSize() override;
    POINT GetPosition() override;
    void SetLocation(int x, int y) override;

    HWND GetSeparatorWindow() const noexcept { return separator_.Hwnd(); }

private:
    void LayoutSeparator();

    win::UniqueFont font_;
    CSeparator separator_;
};
