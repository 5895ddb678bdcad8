#include "framework/controls/CFdtCaptionControl.h"

#include "framework/controls/WindowPlacement.h"
#include "framework/support/GuiFont.h"

#include <algorithm>

namespace {

constexpr int kCaptionWidth = 400;
constexpr int kCaptionHeight = 20;
constexpr DWORD kCaptionStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_ENDELLIPSIS | SS_NOPREFIX;
// Space kept between the end of the text and the rule.
constexpr wchar_t kTextToRule[] = L" ";

}  // namespace

CFdtCaptionControl::CFdtCaptionControl(int controlId, IApplicationView* hostView, IUIController* controller)
    : CFdtControlBase(controlId, hostView, controller, false) {
    controlWidth_ = kCaptionWidth;
    controlHeight_ = kCaptionHeight;
}

CFdtCaptionControl::~CFdtCaptionControl() {
    // The window goes before the font it shows.
    DestroyWindowNow();
}

void CFdtCaptionControl::Create() {
    const HWND parent = HostWindow();
    if (Window::Create(win::WindowClass::Superclass(L"STATIC"),
                       {parent, RECT{0, 0, controlWidth_, controlHeight_}, kCaptionStyle, 0, L"", 0}) ==
        nullptr) {
        return;
    }
    win::UniqueFont bold = CreateGuiFont(FW_BOLD);
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(bold.Get()), TRUE);
    font_ = std::move(bold);
}

void CFdtCaptionControl::SetLabel(const std::wstring& label) {
    WriteWindowText(Hwnd(), label);
    LayoutSeparator();
}

void CFdtCaptionControl::ApplyControlData(IXMLDOMNode* node) {
    const std::wstring before = ReadWindowText(Hwnd());
    ApplyLabel(node, Hwnd());
    // A longer text would otherwise end under the rule.
    if (ReadWindowText(Hwnd()) != before) {
        LayoutSeparator();
    }
}

SIZE CFdtCaptionControl::GetSize() {
    return WindowSize(Hwnd());
}

POINT CFdtCaptionControl::GetPosition() {
    return WindowPosition(Hwnd(), HostWindow());
}

void CFdtCaptionControl::SetLocation(int x, int y) {
    MoveWindowTo(Hwnd(), x, y);
    LayoutSeparator();
}

void CFdtCaptionControl::LayoutSeparator() {
    separator_.DestroyWindowNow();
    if (!IsWindow()) {
        return;
    }
    RECT rect{};
    GetClientRect(Hwnd(), &rect);
    std::wstring text = ReadWindowText(Hwnd());
    if (!text.empty()) {
        text += kTextToRule;
    }
    SIZE extent{};
    {
        const win::WindowDC dc(Hwnd());
        const win::SelectObjectScope selected(
            dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(Hwnd(), WM_GETFONT, 0, 0)));
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    }
    // A text wider than the control leaves the rule no room: it starts at the right edge, empty.
    rect.left = std::min(rect.left + extent.cx, rect.right);
    separator_.Create(Hwnd(), rect);
}
