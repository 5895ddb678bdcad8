#include "platform/win/ScrollSupport.h"

#include <algorithm>

namespace win {

namespace {

constexpr LONG kMinimumLine = 8;
constexpr LONG kLinesPerContent = 100;

LONG Clamp(LONG value, LONG content, LONG page) noexcept {
    return std::clamp(value, 0L, std::max(0L, content - page));
}

UINT WheelLines() noexcept {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines;
}

}  // namespace

void ScrollSupport::SetContentSize(HWND window, SIZE size) noexcept {
    ScrollTo(window, POINT{0, 0});
    content_ = SIZE{std::max(0L, size.cx), std::max(0L, size.cy)};
    UpdateBars(window);
    InvalidateRect(window, nullptr, TRUE);
}

void ScrollSupport::ScrollTo(HWND window, POINT offset) noexcept {
    const POINT target{Clamp(offset.x, content_.cx, page_.cx), Clamp(offset.y, content_.cy, page_.cy)};
    const LONG dx = offset_.x - target.x;
    const LONG dy = offset_.y - target.y;
    offset_ = target;
    if (dx != 0 || dy != 0) {
        ScrollWindowEx(window, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
    }
    SetScrollPos(window, SB_HORZ, offset_.x, TRUE);
    SetScrollPos(window, SB_VERT, offset_.y, TRUE);
}

void ScrollSupport::UpdateBars(HWND window) noexcept {
    RECT client{};
    GetClientRect(window, &client);
    page_ = SIZE{client.right, client.bottom};
    const auto apply = [window](int bar, LONG content, LONG page, LONG position) {
        SCROLLINFO info{sizeof info, SIF_PAGE | SIF_RANGE | SIF_POS};
        info.nMin = 0;
        info.nMax = content > 0 ? content - 1 : 0;
        info.nPage = static_cast<UINT>(content > page ? page : content + 1);
        info.nPos = position;
        SetScrollInfo(window, bar, &info, TRUE);
    };
    apply(SB_HORZ, content_.cx, page_.cx, offset_.x);
    apply(SB_VERT, content_.cy, page_.cy, offset_.y);
    // A bar that came or went changed the client area; the WM_SIZE it caused has updated page_ already.
    ScrollTo(window, offset_);
}

LONG ScrollSupport::Line(Axis axis) const noexcept {
    const LONG content = axis == Axis::Horizontal ? content_.cx : content_.cy;
    return std::max(kMinimumLine, content / kLinesPerContent);
}

void ScrollSupport::ScrollBy(HWND window, Axis axis, LONG delta) noexcept {
    POINT target = offset_;
    (axis == Axis::Horizontal ? target.x : target.y) += delta;
    ScrollTo(window, target);
}

void ScrollSupport::OnScroll(HWND window, Axis axis, UINT request) noexcept {
    const int bar = axis == Axis::Horizontal ? SB_HORZ : SB_VERT;
    switch (request) {
        case SB_LINEUP: ScrollBy(window, axis, -Line(axis)); break;
        case SB_LINEDOWN: ScrollBy(window, axis, Line(axis)); break;
        case SB_PAGEUP: ScrollBy(window, axis, -Page(axis)); break;
        case SB_PAGEDOWN: ScrollBy(window, axis, Page(axis)); break;
        case SB_TOP: ScrollBy(window, axis, -Position(axis)); break;
        case SB_BOTTOM: ScrollBy(window, axis, axis == Axis::Horizontal ? content_.cx : content_.cy); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 32-bit track position; the message carries only 16 bits of it.
            SCROLLINFO info{sizeof info, SIF_TRACKPOS};
            if (GetScrollInfo(window, bar, &info)) {
                ScrollBy(window, axis, info.nTrackPos - Position(axis));
            }
            break;
        }
        default: break;
    }
}

void ScrollSupport::OnWheel(HWND window, Axis axis, int delta) noexcept {
    int& remainder = axis == Axis::Horizontal ? horizontalWheelRemainder_ : wheelRemainder_;
    remainder += delta;
    const int notches = remainder / WHEEL_DELTA;
    remainder -= notches * WHEEL_DELTA;
    if (notches == 0) {
        return;
    }
    const UINT lines = WheelLines();
    // Wheel up (positive) moves the content down, that is towards the top; horizontal wheel right scrolls
    // right.
    const LONG step = lines == WHEEL_PAGESCROLL ? Page(axis) : static_cast<LONG>(lines) * Line(axis);
    ScrollBy(window, axis, (axis == Axis::Vertical ? -notches : notches) * step);
}

bool ScrollSupport::OnKey(HWND window, UINT key) noexcept {
    switch (key) {
        case VK_UP: ScrollBy(window, Axis::Vertical, -Line(Axis::Vertical)); return true;
        case VK_DOWN: ScrollBy(window, Axis::Vertical, Line(Axis::Vertical)); return true;
        case VK_LEFT: ScrollBy(window, Axis::Horizontal, -Line(Axis::Horizontal)); return true;
        case VK_RIGHT: ScrollBy(window, Axis::Horizontal, Line(Axis::Horizontal)); return true;
        case VK_PRIOR: ScrollBy(window, Axis::Vertical, -Page(Axis::Vertical)); return true;
        case VK_NEXT: ScrollBy(window, Axis::Vertical, Page(Axis::Vertical)); return true;
        case VK_HOME: ScrollTo(window, POINT{0, 0}); return true;
        case VK_END: ScrollTo(window, POINT{offset_.x, content_.cy}); return true;
        default: return false;
    }
}

UINT ShowChildMessage() noexcept {
    static const UINT id = RegisterWindowMessageW(L"R512K.ShowChildInView");
    return id;
}

UINT FocusLeftMessage() noexcept {
    static const UINT id = RegisterWindowMessageW(L"R512K.FocusLeftChild");
    return id;
}

namespace {

// How far to move the view along one axis so that [low, high) lies inside [first, last).
LONG Shift(LONG low, LONG high, LONG first, LONG last) noexcept {
    if (high > last) {
        return std::min(high - last, low - first);  // the start stays in view when the window is too large
    }
    return low < first ? low - first : 0;
}

}  // namespace

void ScrollSupport::ShowChild(HWND window, HWND child) noexcept {
    if (child == nullptr || IsChild(window, child) == FALSE) {
        return;
    }
    RECT client{};
    GetClientRect(window, &client);
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    const POINT target{offset_.x + Shift(place.left, place.right, client.left, client.right),
                       offset_.y + Shift(place.top, place.bottom, client.top, client.bottom)};
    if (target.x != offset_.x || target.y != offset_.y) {
        ScrollTo(window, target);
    }
}

Result ScrollSupport::OnMessage(const Message& message) noexcept {
    if (message.id == ShowChildMessage() && message.id != 0) {
        ShowChild(message.window, reinterpret_cast<HWND>(message.wParam));
        return Handled();
    }
    switch (message.id) {
        case WM_SIZE: UpdateBars(message.window); return NotHandled();
        case WM_HSCROLL:
            if (message.lParam != 0) {
                return NotHandled();  // a scroll bar control of the content, not the window's own bar
            }
            OnScroll(message.window, Axis::Horizontal, LOWORD(message.wParam));
            return Handled();
        case WM_VSCROLL:
            if (message.lParam != 0) {
                return NotHandled();
            }
            OnScroll(message.window, Axis::Vertical, LOWORD(message.wParam));
            return Handled();
        case WM_MOUSEWHEEL:
            OnWheel(message.window, Axis::Vertical, GET_WHEEL_DELTA_WPARAM(message.wParam));
            return Handled();
        case WM_MOUSEHWHEEL:
            OnWheel(message.window, Axis::Horizontal, GET_WHEEL_DELTA_WPARAM(message.wParam));
            return Handled(TRUE);
        case WM_SETTINGCHANGE:
            wheelRemainder_ = 0;
            horizontalWheelRemainder_ = 0;
            return NotHandled();
        case WM_KEYDOWN:
            return OnKey(message.window, static_cast<UINT>(message.wParam)) ? Handled() : NotHandled();
        default: return NotHandled();
    }
}

}  // namespace win
