#pragma once
#include <windows.h>

namespace win {

// One window message as a handler sees it.
struct Message {
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

// What a handler answers: whether it handled the message and, if so, the message result.
struct Result {
    bool handled = false;
    LRESULT value = 0;
};

constexpr Result Handled(LRESULT value = 0) noexcept {
    return {true, value};
}
constexpr Result NotHandled() noexcept {
    return {false, 0};
}

// Reflected notifications arrive at the child at this offset from the original message id.
constexpr UINT kReflectedBase = WM_USER + 0x1C00;
constexpr UINT Reflected(UINT id) noexcept {
    return kReflectedBase + id;
}

}  // namespace win
