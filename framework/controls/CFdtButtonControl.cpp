#include "framework/controls/CFdtButtonControl.h"

#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/ElementReader.h"
#include "framework/controls/WindowPlacement.h"
#include "framework/support/Conversions.h"
#include "platform/win/FittedText.h"

namespace {

constexpr int kButtonWidth = 300;
constexpr int kButtonHeight = 40;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | BS_MULTILINE;

}  // namespace

CFdtButtonControl::CFdtButtonControl(int controlId, IApplicationView* hostView, IUIController* controller)
    : CFdtControlBase(controlId, hostView, controller, false) {
    controlWidth_ = kButtonWidth;
    controlHeight_ = kButtonHeight;
}

CFdtButtonControl::~CFdtButtonControl() {
    // An attached button goes back to its dialog untouched; the window base puts its procedure back.
    if (!attached_) {
        DestroyWindowNow();
    }
}

void CFdtButtonControl::Create() {
    if (attached_) {
        return;
    }
    const HWND parent = HostWindow();
    Window::Create(win::WindowClass::Superclass(L"BUTTON"),
                   {parent, RECT{0, 0, controlWidth_, controlHeight_}, kButtonStyle, 0, L"", 0});
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

void CFdtButtonControl::Destroy() {
    if (!attached_) {
        DestroyWindowNow();
    }
}

void CFdtButtonControl::ApplyControlData(IXMLDOMNode* node) {
    const ElementReader reader(node);
    ApplyTooltip(node, Hwnd());
    const auto enabled = reader.Attribute(L"enabled");
    enabled_ = enabled ? ParseBool(*enabled) : true;
    if (const auto label = reader.Attribute(L"label")) {
        SetLabel(*label);
    }
    UpdateEnableState();
}

void CFdtButtonControl::SetLabel(const std::wstring& label) {
    label_ = label;
    ShowLabel();
}

void CFdtButtonControl::ShowLabel() {
    if (label_ && IsWindow()) {
        WriteWindowText(Hwnd(), win::FittedLines(Hwnd(), *label_, win::kButtonTextInset));
    }
}

void CFdtButtonControl::UpdateEnableState() {
    if (IsWindow()) {
        EnableWindow(Hwnd(), IsEditable() ? TRUE : FALSE);
    }
}

SIZE CFdtButtonControl::GetSize() {
    return WindowSize(Hwnd());
}

POINT CFdtButtonControl::GetPosition() {
    return WindowPosition(Hwnd(), HostWindow());
}

void CFdtButtonControl::SetLocation(int x, int y) {
    MoveWindowTo(Hwnd(), x, y);
}

void CFdtButtonControl::AttachToDialogItem(HWND button) {
    if (::IsWindow(button) && Subclass(button)) {
        attached_ = true;
    }
}

void CFdtButtonControl::OnClicked() {
    if (controller_ == nullptr) {
        return;
    }
    CActionEventImpl event(kActionId);
    event.SetTag(tag_);
    // The handler may remove the view and this button; nothing here is touched after it returns.
    controller_->RaiseEvent(&event);
}

win::Result CFdtButtonControl::OnMessage(const win::Message& message) {
    if (message.id == WM_SIZE) {
        ShowLabel();
        return win::NotHandled();
    }
    if (message.id == win::Reflected(WM_COMMAND) && HIWORD(message.wParam) == BN_CLICKED) {
        OnClicked();
        return win::Handled(0);
    }
    return win::NotHandled();
}
