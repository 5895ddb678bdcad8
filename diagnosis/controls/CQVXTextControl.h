#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "framework/controls/CFdtControlBase.h"
#include "diagnosis/controls/AlertTooltipKeys.h"
#include "diagnosis/controls/RightAlignedText.h"
#include "diagnosis/controls/RowResources.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

// A read-only text of a device page (a superclassed "STATIC") and a small icon for the alert state of what
// it names; the icon's tip comes from the text keys in the view data.
class CQVXTextControl : public win::Window, public CFdtControlBase {
public:
    CQVXTextControl(int controlId, IApplicationView* hostView, IUIController* controller);
    ~CQVXTextControl() override;

    void Create() override;
    void Destroy() override;
    void SetLabel(const std::wstring& label) override { WriteWindowText(Hwnd(), label); }
    std::wstring GetTypeName() override { return L"QVXTextControl"; }
    // A missing or malformed alertStatus raises, with the label, visibility and keys applied.
    void ApplyControlData(IXMLDOMNode* node) override;
    int GetStatus() override;

    SIZE GetSize() override { return SIZE{}; }
    POINT GetPosition() override { return POINT{}; }
    void SetLocation(int, int) override {}

    // The text takes the label column at y; the icon sits in the middle of the value column.
    void AlignToColumns(HWND labelColumn, HWND valueColumn, int y);
    void ShowAlertIcons(int alertStatus);

    HWND GetIconWindow() const noexcept { return iconWindow_; }
    int GetAlertStatus() const noexcept { return alertStatus_; }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void ShowIcon(HICON icon, const std::wstring* tooltipKey);

    win::UniqueFont font_;
    std::shared_ptr<const RowResources> icons_;
    HICON normalIcon_;  // the icon cache's
    HWND iconWindow_ = nullptr;
    HWND parent_ = nullptr;
    int alertStatus_ = 0;
    // Text keys of the icon's tooltip: PreLow, Low, PreHigh, High.
    AlertTooltipKeys tooltipKeys_;
    bool skipAlarmIcon_ = false;
    RightAlignedText text_;
};
