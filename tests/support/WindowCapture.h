#pragma once
// Pictures of windows for a person to look at, saved as PNG files in the "renders" folder beside the test
// program.

#include <windows.h>

#include <string>

namespace testing_support {

// Brings the window's top-level window above all others, paints it and copies the window from the screen
// (the system draws no child windows into a picture of a window of its own); answers the file written, or
// the empty text when that failed. The test programs take their pictures one at a time.
std::wstring SaveWindowPicture(HWND window, const std::wstring& name);

}  // namespace testing_support
