#pragma once
// Placing the windows of a device control under the column windows of its page.

#include <windows.h>

// The column window's rectangle in host's client coordinates; empty when it is no window.
RECT ColumnRect(HWND column, HWND host);
// Moves the window to the place in its parent's client area, repainting; nothing when it is no window.
void PlaceWindow(HWND window, int x, int y, int width, int height);
// Puts a row's label at the top y of the label column, a little left of it, and its 16 x 16 status icon just
// left of the value column, centred on the label's height.
void PlaceLabelAndIcon(HWND label, HWND icon, const RECT& labelColumn, const RECT& valueColumn, int y);
inline int Width(const RECT& rect) noexcept {
    return rect.right - rect.left;
}
inline int Height(const RECT& rect) noexcept {
    return rect.bottom - rect.top;
}
