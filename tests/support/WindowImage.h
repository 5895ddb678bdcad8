#pragma once
// Pictures of windows for a person to look at: a window and all its visible descendants drawn into a bitmap
// through WM_PRINT, written as a PNG file.

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// Draws window with its children and writes the picture to path; false when any step fails.
bool SaveWindowImage(HWND window, const std::wstring& path);

// The folder named by the environment variable R512K_IMAGE_DIR, with a trailing backslash, or the empty
// text when it is not set: tests write pictures only when asked to.
std::wstring ImageFolder();

// The pixels an icon draws at size x size on black (top-down rows), to tell icons apart by what they show.
std::vector<DWORD> IconPixels(HICON icon, int size);

// The same for one of this module's icon resources, loaded at that size.
std::vector<DWORD> ModuleIconPixels(int id, int size);

}  // namespace testing_support
