#pragma once
#include "diagnosis/controls/RightAlignedText.h"
#include "framework/controls/CFdtControlBase.h"
#include "platform/win/Window.h"

// A plain right-aligned label of a device page (a superclassed "STATIC"). Its text comes from the factory;
// view data change nothing on it.
class CQVXLabelControl : public win::Window, public CFdtControlBase {
public:
    CQVXLabelControl(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);

    void Create() override;
    void Destroy() override { DestroyWindowNow(); }
    void SetLabel(const std::wstring& label) override { WriteWindowText(Hwnd(), label); }
    std::wstring GetTypeName() override { return L"QVXLabelControl"; }

    SIZE GetSize() override;
    POINT GetPosition() override;
    void SetLocation(int x, int y) override;

    // The label takes the column window's place at y.
    void AlignToColumns(HWND column, int y);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    RightAlignedText text_;
};
