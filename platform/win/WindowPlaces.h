#pragma once
// Places of windows: rectangles from outside brought within what the system can hold, and several
// windows of one parent moved at once.

#include <windows.h>

#include <vector>

namespace win {

// A window's width or height travels in 16 bits of WM_SIZE, read as signed by the system's controls.
inline constexpr int kLargestWindowSide = 32767;
// Corners stay well within the range GDI draws in, with room for a window of the largest side.
inline constexpr int kFarthestCorner = 1 << 26;

// The rectangle with its top-left corner within kFarthestCorner of the origin and its width and height
// within 0 and largestSide; an inside-out rectangle comes back empty at its left and top.
RECT BoundedRect(const RECT& rect, int largestSide = kLargestWindowSide) noexcept;

// Moves windows of one parent together when the object goes, so that the system places them in one step
// and each area that shows anew is painted once. Should the system refuse the batch, each window is
// moved by itself.
class WindowMoves {
public:
    WindowMoves() = default;
    ~WindowMoves();
    WindowMoves(const WindowMoves&) = delete;
    WindowMoves& operator=(const WindowMoves&) = delete;

    // The window goes to place, in its parent's client coordinates; nothing for a window that does not
    // exist.
    void Move(HWND window, const RECT& place, UINT flags = 0);

private:
    struct Place {
        HWND window;
        RECT rect;
        UINT flags;
    };
    std::vector<Place> places_;
};

}  // namespace win
