#pragma once
// A static control that shows an icon of its own: the window holds it, and the one it replaces is freed.
// A static that shows a bitmap may show a copy of its own instead (one with alpha, on newer common
// controls) and hands that copy back when it gets another bitmap.

#include <windows.h>

#include "platform/win/Handles.h"

namespace win {

// Hands the icon to the static window and destroys the one it showed before; without a window the icon
// is destroyed here.
void ShowOwnedIcon(HWND window, UniqueIcon icon) noexcept;
// Destroys the icon the static window shows and leaves it showing none; nothing without a window.
void DestroyShownIcon(HWND window) noexcept;
// Shows next (null: none) in the static window and deletes what the window hands back unless it is next
// or current, the caller's own bitmaps; nothing without a window.
void ShowBitmap(HWND window, HBITMAP next, HBITMAP current) noexcept;

}  // namespace win
