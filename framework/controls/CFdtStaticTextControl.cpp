#include "framework/controls/CFdtStaticTextControl.h"

#include "framework/controls/WindowPlacement.h"
#include "framework/support/GuiFont.h"

namespace {

constexpr int kTextWidth = 400;
constexpr int kTextHeight = 200;
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_LEFT | SS_NOPREFIX;

}  // namespace

CFdtStaticTextControl::CFdtStaticTextControl(int controlId, IApplicationView* hostView,
                                             IUIController* controller)
    : CFdtControlBase(controlId, hostView, controller, false) {
    controlWidth_ = kTextWidth;
    controlHeight_ = kTextHeight;
}

CFdtStaticTextControl::~CFdtStaticTextControl() {
    // The window goes before the font it shows.
    DestroyWindowNow();
}

void CFdtStaticTextControl::Create() {
    const HWND parent = HostWindow();
    if (Window::Create(win::WindowClass::Superclass(L"STATIC"),
                       {parent, RECT{0, 0, controlWidth_, controlHeight_}, kTextStyle, 0, L"", 0}) ==
        nullptr) {
        return;
    }
    win::UniqueFont font = CreateGuiFont();
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    font_ = std::move(font);
}

SIZE CFdtStaticTextControl::GetSize() {
    return WindowSize(Hwnd());
}

POINT CFdtStaticTextControl::GetPosition() {
    return WindowPosition(Hwnd(), HostWindow());
}

void CFdtStaticTextControl::SetLocation(int x, int y) {
    MoveWindowTo(Hwnd(), x, y);
}
