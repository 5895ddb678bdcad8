#include "platform/win/VerticalSplitter.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "platform/win/Handles.h"

namespace win {

namespace {

const WindowClass& SplitterClass() {
    return WindowClass::Own(L"Splitter", {CS_DBLCLKS, nullptr, nullptr});
}

}  // namespace

HWND VerticalSplitter::Create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle) {
    return Window::Create(SplitterClass(), {parent, rect, style, exStyle, L"", 0});
}

int VerticalSplitter::BarWidth() const noexcept {
    return std::max(4, GetSystemMetrics(SM_CXSIZEFRAME));
}

int VerticalSplitter::ClientWidth() const noexcept {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    return client.right;
}

int VerticalSplitter::ClampPosition(int position) const noexcept {
    return std::clamp(position, 0, std::max(0, ClientWidth() - BarWidth()));
}

void VerticalSplitter::StoreProportion() noexcept {
    const int span = ClientWidth() - BarWidth();
    if (span > 0 && position_ != kDefaultPosition) {
        proportion_ = static_cast<double>(position_) / span;
    }
}

RECT VerticalSplitter::BarRect() const noexcept {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    return RECT{position_, 0, position_ + BarWidth(), client.bottom};
}

void VerticalSplitter::SetPanes(HWND left, HWND right, bool update) noexcept {
    panes_[0] = left;
    panes_[1] = right;
    if (update) {
        UpdateLayout();
    }
}

void VerticalSplitter::SetPane(Pane pane, HWND window, bool update) noexcept {
    panes_[pane == kRightPane ? 1 : 0] = window;
    if (update) {
        UpdateLayout();
    }
}

void VerticalSplitter::SetSplitterPosition(int position, bool update) noexcept {
    if (position == kDefaultPosition) {
        proportion_ = 0.5;
        position_ = ClampPosition((ClientWidth() - BarWidth()) / 2);
    } else {
        position_ = ClampPosition(position);
        StoreProportion();
    }
    if (update) {
        UpdateLayout();
    }
}

void VerticalSplitter::SetSinglePaneMode(Pane pane) noexcept {
    if (pane == singlePane_) {
        return;
    }
    singlePane_ = pane;
    if (pane == kBothPanes) {
        for (HWND window : panes_) {
            if (window != nullptr) {
                ShowWindow(window, SW_SHOWNA);
            }
        }
    } else if (HWND other = GetPane(pane == kLeftPane ? kRightPane : kLeftPane)) {
        ShowWindow(other, SW_HIDE);
    }
    UpdateLayout();
}

void VerticalSplitter::UpdateLayout() noexcept {
    if (!IsWindow()) {
        return;
    }
    RECT client{};
    GetClientRect(Hwnd(), &client);
    if (position_ == kDefaultPosition) {
        position_ = ClampPosition((client.right - BarWidth()) / 2);
    }
    const auto place = [](HWND window, int left, int right, int height) {
        if (window != nullptr) {
            SetWindowPos(window, nullptr, left, 0, std::max(0, right - left), height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    };
    if (singlePane_ != kBothPanes) {
        place(GetPane(singlePane_), 0, client.right, client.bottom);
    } else {
        place(panes_[0], 0, position_, client.bottom);
        place(panes_[1], position_ + BarWidth(), client.right, client.bottom);
    }
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

void VerticalSplitter::DrawTrackingBar(int position) const noexcept {
    // Drawn over the panes too, so the device context does not clip the children.
    const HDC dc = GetDCEx(Hwnd(), nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (dc == nullptr) {
        return;
    }
    static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    UniqueBitmap bitmap(CreateBitmap(8, 8, 1, 1, pattern));
    UniqueBrush brush(CreatePatternBrush(bitmap.Get()));
    RECT client{};
    GetClientRect(Hwnd(), &client);
    {
        const SelectObjectScope select(dc, brush.Get());
        PatBlt(dc, position, 0, BarWidth(), client.bottom, PATINVERT);
    }
    ReleaseDC(Hwnd(), dc);
}

void VerticalSplitter::BeginDrag(int x) noexcept {
    dragging_ = true;
    dragOffset_ = x - position_;
    trackPosition_ = position_;
    SetCapture(Hwnd());
    if (!fullDrag_) {
        DrawTrackingBar(trackPosition_);
    }
}

void VerticalSplitter::EndDrag(bool apply) noexcept {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (!fullDrag_) {
        DrawTrackingBar(trackPosition_);
        if (apply) {
            SetSplitterPosition(trackPosition_);
        }
    }
    if (GetCapture() == Hwnd()) {
        ReleaseCapture();
    }
}

void VerticalSplitter::OnPaint() noexcept {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(Hwnd(), &paint);
    PaintBar(dc);
    EndPaint(Hwnd(), &paint);
}

void VerticalSplitter::PaintBar(HDC dc) const noexcept {
    if (singlePane_ == kBothPanes) {
        RECT bar = BarRect();
        FillRect(dc, &bar, GetSysColorBrush(COLOR_3DFACE));
    }
}

Result VerticalSplitter::OnMessage(const Message& message) {
    switch (message.id) {
        case WM_SIZE: {
            if (position_ != kDefaultPosition && message.wParam != SIZE_MINIMIZED) {
                const int span = LOWORD(message.lParam) - BarWidth();
                position_ = std::max(0, static_cast<int>(std::lround(proportion_ * std::max(0, span))));
            }
            UpdateLayout();
            return Handled();
        }
        case WM_ERASEBKGND: return Handled(1);
        case WM_PAINT: OnPaint(); return Handled();
        case WM_PRINTCLIENT: PaintBar(reinterpret_cast<HDC>(message.wParam)); return Handled();
        case WM_SETCURSOR: {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(Hwnd(), &cursor);
            const RECT bar = BarRect();
            if (reinterpret_cast<HWND>(message.wParam) == Hwnd() && singlePane_ == kBothPanes &&
                PtInRect(&bar, cursor)) {
                SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
                return Handled(TRUE);
            }
            return NotHandled();
        }
        case WM_LBUTTONDOWN: {
            const POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            const RECT bar = BarRect();
            if (singlePane_ == kBothPanes && PtInRect(&bar, point)) {
                BeginDrag(point.x);
            }
            return Handled();
        }
        case WM_MOUSEMOVE:
            if (dragging_) {
                const int position = ClampPosition(GET_X_LPARAM(message.lParam) - dragOffset_);
                if (fullDrag_) {
                    SetSplitterPosition(position);
                } else if (position != trackPosition_) {
                    DrawTrackingBar(trackPosition_);
                    trackPosition_ = position;
                    DrawTrackingBar(trackPosition_);
                }
            }
            return Handled();
        case WM_LBUTTONUP: EndDrag(true); return Handled();
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(message.lParam) != Hwnd()) {
                EndDrag(false);
            }
            return Handled();
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE && dragging_) {
                EndDrag(false);
                return Handled();
            }
            return NotHandled();
        case WM_LBUTTONDBLCLK: SetSplitterPosition(kDefaultPosition); return Handled();
        case WM_SETFOCUS: {
            const Pane pane = singlePane_ != kBothPanes ? singlePane_ : activePane_;
            if (HWND window = GetPane(pane); window != nullptr && ::IsWindowVisible(window)) {
                SetFocus(window);
            }
            return Handled();
        }
        default: return NotHandled();
    }
}

}  // namespace win
