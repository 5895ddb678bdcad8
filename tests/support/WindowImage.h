#pragma once
// Saves what a window shows on screen to a PNG file, so that a run can leave pictures of the screens it
// built for a person to look at.

#include <windows.h>

#include <string>

namespace testing_support {

// Repaints the window and its children, copies its client area as shown on screen and writes it as PNG.
bool SaveWindowImage(HWND window, const std::wstring& path);

// The folder named by the environment variable R512K_IMAGE_DIR, with a trailing backslash, or the empty
// text when it is not set: tests write pictures only when asked to.
std::wstring ImageFolder();

}  // namespace testing_support
