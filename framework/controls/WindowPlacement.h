#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

// Measuring and placing the windows of a field control in its host view's client area. Handles that are no
// windows are skipped, so a control answers sensibly before Create and after its windows went.

// The window's size, (0, 0) when it is no window.
SIZE WindowSize(HWND window);
// The window's top-left corner in host's client coordinates, (0, 0) when it is no window.
POINT WindowPosition(HWND window, HWND host);
// Moves the window to (x, y) in its parent's client area; its size stays.
void MoveWindowTo(HWND window, int x, int y);

// The union of the windows' screen rectangles; the first window found starts it.
RECT BoundingRect(std::initializer_list<HWND> windows);
// The top-left corner of a screen rectangle in host's client coordinates.
POINT CornerIn(const RECT& screenRect, HWND host);
// Moves every window by the same offset, so that a group whose screen rectangle is bounds keeps its inner
// offsets and lands with its top-left corner at (x, y) of host's client area.
void MoveGroupTo(const std::vector<HWND>& windows, const RECT& bounds, HWND host, int x, int y);

// A static window of a field control's row (label, status icon, unit) at (x, 0) of parent, in the stock GUI
// font.
HWND CreateRowStatic(HWND parent, DWORD style, int x, int width, int height);
// Shows or hides each of the windows that is one.
void ShowWindows(std::initializer_list<HWND> windows, bool visible);
// Destroys the window when it is one, and forgets the handle.
void DestroyIfWindow(HWND& window) noexcept;
