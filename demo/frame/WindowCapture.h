#pragma once
// Pictures of windows as PNG files, written with the system's imaging component (windowscodecs.dll).

#include <windows.h>

#include <string>

namespace demo {

// Writes what the window shows, frame included, to path. Raises DemoError on failure.
void SaveWindowAsPng(HWND window, const std::wstring& path);

}  // namespace demo
