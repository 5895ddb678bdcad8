#include "framework/controls/CSeparator.h"

#include "platform/win/Handles.h"

namespace {
// Room left free at either end of the line.
constexpr int kLineInset = 2;
}  // namespace

void CSeparator::Create(HWND parent, const RECT& rect) {
    DestroyWindowNow();
    Window::Create(win::WindowClass::Superclass(L"STATIC"), {parent, rect, WS_CHILD | WS_VISIBLE, 0, L"", 0});
}

void CSeparator::Paint(HDC dc) const {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const COLORREF previous = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    if (previous != CLR_INVALID) {
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
        SetBkColor(dc, previous);
    }
    const int x0 = client.left + kLineInset;
    const int x1 = client.right - kLineInset;
    const int y = client.top + (client.bottom - client.top - 1) / 2;
    const win::UniquePen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const win::UniquePen highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    const win::SelectObjectScope selected(dc, shadow.Get());
    MoveToEx(dc, x0, y, nullptr);
    LineTo(dc, x1, y);
    SelectObject(dc, highlight.Get());
    MoveToEx(dc, x0, y + 1, nullptr);
    LineTo(dc, x1, y + 1);
}

win::Result CSeparator::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(Hwnd(), &paint);
            Paint(dc);
            EndPaint(Hwnd(), &paint);
            return win::Handled(0);
        }
        case WM_PRINT:
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(message.wParam)); return win::Handled(0);
        default: return win::NotHandled();
    }
}
