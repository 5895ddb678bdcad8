#pragma once
// Pictures of windows for a person to look at: a window and all its visible descendants drawn into a bitmap
// through WM_PRINT, written as a PNG file.

#include <windows.h>

#include <string>

namespace testing_support {

// Draws window with its children and writes the picture to path; false when any step fails.
bool SaveWindowImage(HWND window, const std::wstring& path);

// The folder named by the environment variable R512K_IMAGE_DIR, with a trailing backslash, or the empty
// text when it is not set: tests write pictures only when asked to.
std::wstring ImageFolder();

}  // namespace testing_support
