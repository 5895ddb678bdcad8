#pragma once
// Pictures of a control's window for containers that draw it themselves: printing, metafiles, previews.

#include <windows.h>

namespace com {

// Paints window and its visible descendants into dc, with the window's client origin at the dc's (0, 0).
// Each window paints itself through WM_PRINT, so a window that is covered or off screen paints as well.
void PrintWindowTree(HWND window, HDC dc);

// Draws window's client area stretched into bounds on target; target may be a metafile.
void DrawWindowPicture(HWND window, HDC target, const RECT& bounds);

// What a control shows in bounds while it has no window: its face, framed.
void DrawPlaceholder(HDC target, const RECT& bounds);

}  // namespace com
