#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "framework/controls/CFdtControlBase.h"
#include "platform/win/Window.h"

// The push button of layout-described views. Its click is an action event with the button's tag, which
// is how a handler knows which button of the view was pressed.
class CFdtButtonControl : public win::Window, public CFdtControlBase {
public:
    // The action id of every library button's events.
    static constexpr int kActionId = -1;

    CFdtButtonControl(int controlId, IApplicationView* hostView, IUIController* controller);
    ~CFdtButtonControl() override;

    void Create() override;
    void Destroy() override;
    // The button shows the whole lines of the label that fit on it, the last ending in "..." when more
    // follows; again whenever its size changes.
    void SetLabel(const std::wstring& label) override;
    std::wstring GetTypeName() override { return L"FdtButtonControl"; }
    // Tooltip, enabled flag and label, in this order.
    void ApplyControlData(IXMLDOMNode* node) override;
    void UpdateEnableState() override;

    SIZE GetSize() override;
    POINT GetPosition() override;
    void SetLocation(int x, int y) override;

    // Works on a button a dialog already holds; its procedure comes back when the window goes.
    void AttachToDialogItem(HWND button);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void OnClicked();
    void ShowLabel();

    std::optional<std::wstring> label_;  // as given: the window's text may be cut to fit
};
