#pragma once
// Scrolling of a window whose content is larger than its client area: scroll bars, mouse wheel and the
// navigation keys. The child windows move with the content; the window paints nothing of its own. The
// owner forwards its messages to OnMessage after its own handlers.

#include <windows.h>

#include "platform/win/Message.h"

namespace win {

// Sent to each window around one that took the keyboard focus (wParam): a scrolling window brings it whole
// into view.
UINT ShowChildMessage() noexcept;
// Sent to each window around one that lost the keyboard focus (wParam); lParam is the window that takes it,
// null when none of this thread does.
UINT FocusLeftMessage() noexcept;

class ScrollSupport {
public:
    // Returns to the origin, then makes size the scrollable content size.
    void SetContentSize(HWND window, SIZE size) noexcept;
    SIZE ContentSize() const noexcept { return content_; }
    // The content point shown at the client area's top-left corner.
    POINT Offset() const noexcept { return offset_; }
    // Scrolls so that the content point lands at the top-left corner, as far as the content allows.
    void ScrollTo(HWND window, POINT offset) noexcept;
    // Scrolls as little as brings child (a window below window) whole into the client area; a child larger
    // than the client area shows its top-left part.
    void ShowChild(HWND window, HWND child) noexcept;

    Result OnMessage(const Message& message) noexcept;

private:
    enum class Axis { Horizontal, Vertical };

    void UpdateBars(HWND window) noexcept;
    void OnScroll(HWND window, Axis axis, UINT request) noexcept;
    void OnWheel(HWND window, Axis axis, int delta) noexcept;
    bool OnKey(HWND window, UINT key) noexcept;
    LONG Page(Axis axis) const noexcept { return axis == Axis::Horizontal ? page_.cx : page_.cy; }
    LONG Line(Axis axis) const noexcept;
    LONG Position(Axis axis) const noexcept { return axis == Axis::Horizontal ? offset_.x : offset_.y; }
    void ScrollBy(HWND window, Axis axis, LONG delta) noexcept;

    SIZE content_{};
    SIZE page_{};
    POINT offset_{};
    int wheelRemainder_ = 0;
    int horizontalWheelRemainder_ = 0;
};

}  // namespace win
