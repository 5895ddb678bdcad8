#pragma once
#include <windows.h>

#include <string>

#include "framework/controls/CFdtControlBase.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

// A block of plain text that wraps at the control's width and is cut at its height.
class CFdtStaticTextControl : public win::Window, public CFdtControlBase {
public:
    CFdtStaticTextControl(int controlId, IApplicationView* hostView, IUIController* controller);
    ~CFdtStaticTextControl() override;

    void Create() override;
    void Destroy() override { DestroyWindowNow(); }
    void SetLabel(const std::wstring& label) override { WriteLabelText(Hwnd(), label); }
    std::wstring GetTypeName() override { return L"FdtStaticTextControl"; }
    void ApplyControlData(IXMLDOMNode* node) override { ApplyLabel(node, Hwnd()); }

    SIZE GetSize() override;
    POINT GetPosition() override;
    void SetLocation(int x, int y) override;

private:
    win::UniqueFont font_;
};
