#pragma once
// A static control that shows an icon of its own: the window holds it, and the one it replaces is freed.

#include <windows.h>

#include "platform/win/Handles.h"

namespace win {

// Hands the icon to the static window and destroys the one it showed before; without a window the icon
// is destroyed here.
void ShowOwnedIcon(HWND window, UniqueIcon icon) noexcept;
// Destroys the icon the static window shows and leaves it showing none; nothing without a window.
void DestroyShownIcon(HWND window) noexcept;

}  // namespace win
