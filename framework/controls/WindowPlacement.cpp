#include "framework/controls/WindowPlacement.h"

#include "platform/core/Module.h"

#include "framework/controls/CFdtControlBase.h"

SIZE WindowSize(HWND window) {
    RECT rect{};
    if (::IsWindow(window)) {
        GetWindowRect(window, &rect);
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

POINT WindowPosition(HWND window, HWND host) {
    if (!::IsWindow(window)) {
        return POINT{0, 0};
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    return CornerIn(rect, host);
}

void MoveWindowTo(HWND window, int x, int y) {
    if (::IsWindow(window)) {
        const SIZE size = WindowSize(window);
        MoveWindow(window, x, y, size.cx, size.cy, TRUE);
    }
}

RECT BoundingRect(std::initializer_list<HWND> windows) {
    RECT bounds{};
    for (const HWND window : windows) {
        CFdtControlBase::UnionWindowRect(bounds, window);
    }
    return bounds;
}

POINT CornerIn(const RECT& screenRect, HWND host) {
    POINT corner{screenRect.left, screenRect.top};
    if (::IsWindow(host)) {
        ScreenToClient(host, &corner);
    }
    return corner;
}

void MoveGroupTo(const std::vector<HWND>& windows, const RECT& bounds, HWND host, int x, int y) {
    const POINT corner = CornerIn(bounds, host);
    const int dx = x - corner.x;
    const int dy = y - corner.y;
    for (const HWND window : windows) {
        if (!::IsWindow(window)) {
            continue;
        }
        RECT rect{};
        GetWindowRect(window, &rect);
        POINT topLeft{rect.left, rect.top};
        ScreenToClient(GetParent(window), &topLeft);
        MoveWindow(window, topLeft.x + dx, topLeft.y + dy, rect.right - rect.left, rect.bottom - rect.top,
                   TRUE);
    }
}

HWND CreateRowStatic(HWND parent, DWORD style, int x, int width, int height) {
    // Texts come from documents and are shown as they stand: "&" marks no mnemonic.
    const HWND window = CreateWindowExW(0, L"STATIC", L"", style | SS_NOPREFIX, x, 0, width, height, parent,
                                        nullptr, platform::ThisModule(), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return window;
}

void ShowWindows(std::initializer_list<HWND> windows, bool visible) {
    for (const HWND window : windows) {
        // A window already as asked is left alone, so that a refresh does not make it repaint.
        if (::IsWindow(window) && ((GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0) != visible) {
            ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
        }
    }
}

void DestroyIfWindow(HWND& window) noexcept {
    if (window != nullptr && ::IsWindow(window)) {
        ::DestroyWindow(window);
    }
    window = nullptr;
}
