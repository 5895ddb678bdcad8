/*
 * Wraps a Windows static control as a right-aligned label that a page places under one of its
 * columns. The constructor sets the initial size that Create reads, and afterwards AlignToColumns
 * takes place and size from the column window. Messages go through the text helper before the
 * window's own handling.
 */
#include "diagnosis/controls/CQVXLabelControl.h"

#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/controls/WindowPlacement.h"

namespace {
// Its place until the page aligns it under a column.
constexpr int kInitialHeight = 24;
}  // namespace

CQVXLabelControl::CQVXLabelControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                   bool iconTooltips)
    : CFdtControlBase(controlId, hostView, controller, iconTooltips) {
    labelWidth_ = DefaultLabelWidth;
    labelHeight_ = kInitialHeight;
}

void CQVXLabelControl::Create() {
    const HWND parent = HostWindow();
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter, and
    // SS_NOTIFY lets the label receive mouse messages, which a static control otherwise leaves to
    // the window beneath.
    Window::Create(
        win::WindowClass::Superclass(L"STATIC"),
        {parent, RECT{0, 0, labelWidth_, labelHeight_},
         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_CENTERIMAGE | SS_NOTIFY | SS_RIGHT | SS_NOPREFIX, 0,
         L"", 0});
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

SIZE CQVXLabelControl::GetSize() {
    return WindowSize(Hwnd());
}

POINT CQVXLabelControl::GetPosition() {
    return WindowPosition(Hwnd(), GetParent(Hwnd()));
}

void CQVXLabelControl::SetLocation(int x, int y) {
    MoveWindowTo(Hwnd(), x, y);
}

void CQVXLabelControl::AlignToColumns(HWND column, int y) {
    // The parent is asked of the window itself, so Create has to run first.
    const RECT rect = ColumnRect(column, GetParent(Hwnd()));
    PlaceWindow(Hwnd(), rect.left, y, Width(rect), Height(rect));
}

win::Result CQVXLabelControl::OnMessage(const win::Message& message) {
    const win::Result text = text_.OnMessage(message);
    return text.handled ? text : win::Window::OnMessage(message);
}
