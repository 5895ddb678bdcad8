#pragma once
// Pictures of windows for a person to look at: a window as the screen shows it, saved as a PNG file in the
// "renders" folder beside the test program.

#include <windows.h>

#include <string>

namespace testing_support {

// Brings the window's top-level window to the front, paints it and copies the window from the screen (the
// system draws no child windows into a picture of its own); answers the file written, or the empty text
// when that failed. Windows of other programs that cover it at that moment show in the picture.
std::wstring SaveWindowPicture(HWND window, const std::wstring& name);

}  // namespace testing_support
