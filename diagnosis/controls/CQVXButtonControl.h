#pragma once
#include <optional>
#include <string>

#include "framework/controls/CFdtControlBase.h"
#include "platform/win/Window.h"

// A push button of a device page (a superclassed "BUTTON"); a click sends an action whose id is the
// parameter the button stands for. The page enables it while the device is online and editing is allowed.
class CQVXButtonControl : public win::Window, public CFdtControlBase {
public:
    CQVXButtonControl(int controlId, IApplicationView* hostView, IUIController* controller,
                      bool iconTooltips);

    void Create() override;
    void Destroy() override { DestroyWindowNow(); }
    // The button shows as much of the label as fits on it, again whenever its size changes.
    void SetLabel(const std::wstring& label) override;
    std::wstring GetTypeName() override { return L"QVXButtonControl"; }
    void ApplyControlData(IXMLDOMNode* node) override;

    SIZE GetSize() override;
    POINT GetPosition() override;
    void SetLocation(int x, int y) override;

    // The button takes the value column's place at y.
    void AlignToColumns(HWND labelColumn, HWND valueColumn, int y);
    // Enabled exactly when the data enable it, the device is online and the user may edit.
    void ApplyEditState(bool online, bool editable);
    const std::wstring& GetActionTag() const noexcept { return actionTag_; }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void OnClicked();
    void ShowLabel();

    std::optional<std::wstring> label_;  // as given: the window's text may be cut to fit

    std::wstring actionTag_;
};
