#pragma once
// A tip that its owner places and shows for the window with the keyboard focus, where a keyboard user
// looks: a tooltip control of its own in tracking mode, so that it neither waits for the mouse nor follows
// it.

#include <windows.h>

#include <string>

#include "platform/win/Handles.h"

namespace win {

class FocusTip {
public:
    // Shows text with its top-left corner at the screen point; the tip window is made at the first call,
    // owned by owner.
    void Show(HWND owner, const std::wstring& text, POINT screen) noexcept;
    void Hide() noexcept;
    bool IsShown() const noexcept { return shown_; }
    HWND Hwnd() const noexcept { return tip_.Get(); }
    // The owner is being destroyed: the tip goes with it (or already went, as an owned window does).
    void Destroy() noexcept;

private:
    TTTOOLINFOW Tool() const noexcept;

    UniqueWindow tip_;
    HWND owner_ = nullptr;
    bool shown_ = false;
};

}  // namespace win
