/*
 * Wraps a Windows push button and passes its clicks on as action events. View data supply the
 * enabled flag, the action tag, the label and the parameter id; a reflected BN_CLICKED then leads
 * to OnClicked, which raises the tag under that id at the controller. The full label is kept apart
 * from the window text, so the fitted caption can be worked out anew from it after each size
 * change.
 */
#include "diagnosis/controls/CQVXButtonControl.h"

#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/controls/WindowPlacement.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "platform/win/FittedText.h"

namespace {
constexpr int kButtonWidth = 300;
constexpr int kButtonHeight = 40;
}  // namespace

CQVXButtonControl::CQVXButtonControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                     bool iconTooltips)
    : CFdtControlBase(controlId, hostView, controller, iconTooltips) {
    controlWidth_ = kButtonWidth;
    controlHeight_ = kButtonHeight;
}

void CQVXButtonControl::Create() {
    const HWND parent = HostWindow();
    // The base class is named because this class's own Create hides the one of Window.
    Window::Create(win::WindowClass::Superclass(L"BUTTON"),
                   {parent, RECT{0, 0, controlWidth_, controlHeight_},
                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, 0, L"", 0});
    // A new BUTTON draws in the system font until it is sent another. The stock font belongs to
    // the system, so nothing here has to delete it.
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

void CQVXButtonControl::ApplyControlData(IXMLDOMNode* node) {
    const ElementReader reader(node);
    ApplyTooltip(node, Hwnd());
    const auto enabled = reader.Attribute(L"enabled");
    // Data without the attribute enable the button, so a false from earlier data does not linger.
    enabled_ = enabled ? ParseBool(*enabled) : true;
    actionTag_ = reader.Text(L"tag");
    if (const auto label = reader.Attribute(L"label")) {
        SetLabel(*label);
    }
    ApplyParameterId(node);
    UpdateEnableState();
}

void CQVXButtonControl::ApplyEditState(bool online, bool editable) {
    if (IsWindow()) {
        // Neither argument is stored, so the page has to call this again whenever the online state
        // or the edit permission changes.
        EnableWindow(Hwnd(), enabled_ && online && editable ? TRUE : FALSE);
    }
}

void CQVXButtonControl::OnClicked() {
    if (controller_ == nullptr) {
        return;
    }
    // The event lives on the stack and its address is passed on, so it exists only until
    // RaiseEvent returns.
    CActionEventImpl action(static_cast<int>(parameterId_));
    action.SetTag(actionTag_);
    controller_->RaiseEvent(&action);
}

SIZE CQVXButtonControl::GetSize() {
    return WindowSize(Hwnd());
}

POINT CQVXButtonControl::GetPosition() {
    return WindowPosition(Hwnd(), GetParent(Hwnd()));
}

void CQVXButtonControl::SetLocation(int x, int y) {
    MoveWindowTo(Hwnd(), x, y);
}

void CQVXButtonControl::AlignToColumns(HWND, HWND valueColumn, int y) {
    const RECT rect = ColumnRect(valueColumn, GetParent(Hwnd()));
    PlaceWindow(Hwnd(), rect.left, y, Width(rect), Height(rect));
}

void CQVXButtonControl::SetLabel(const std::wstring& label) {
    label_ = label;
    ShowLabel();
}

void CQVXButtonControl::ShowLabel() {
    // No label given differs from an empty one: the first leaves the window text alone, the second
    // clears it. A label set before the window exists is only stored.
    if (label_ && IsWindow()) {
        WriteWindowText(Hwnd(), win::FittedButtonCaption(Hwnd(), *label_));
    }
}

win::Result CQVXButtonControl::OnMessage(const win::Message& message) {
    if (message.id == WM_SIZE) {
        // The caption is cut from the stored label, not from the window's text, so a button that
        // grows again regains the words it lost. The message stays unhandled so that the button's
        // own sizing still takes place.
        ShowLabel();
        return win::NotHandled();
    }
    if (message.id == win::Reflected(WM_COMMAND) && HIWORD(message.wParam) == BN_CLICKED) {
        OnClicked();
        return win::Handled(0);
    }
    return win::NotHandled();
}
