#include "framework/frame/CFdtSplitterWindow.h"

HWND CFdtSplitterWindow::Create(HWND parent) {
    const HWND window = VerticalSplitter::Create(parent, RECT{}, kStyle, kExStyle);
    SetFullDrag(false);
    return window;
}

win::Result CFdtSplitterWindow::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_LBUTTONDBLCLK: return win::Handled(0);
        case WM_LBUTTONUP:
            if (const HWND right = GetPane(kRightPane); ::IsWindow(right)) {
                ShowWindow(right, SW_HIDE);
                ShowWindow(right, SW_SHOW);
            }
            return VerticalSplitter::OnMessage(message);
        default: return VerticalSplitter::OnMessage(message);
    }
}
