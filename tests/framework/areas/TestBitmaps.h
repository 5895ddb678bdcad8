#pragma once
// Bitmaps for the area tests, drawn in memory and, for the file variants, written as .bmp files.

#include <windows.h>

#include <string>

#include "platform/win/Handles.h"

namespace area_tests {

// A 24-bit DIB section filled with fill and framed by a border of the given width.
win::UniqueBitmap MakeBitmap(int width, int height, COLORREF fill, COLORREF border, int borderWidth = 1);
// Writes a DIB section as a .bmp file; false when the bitmap is none or the file cannot be written.
bool WriteBitmapFile(HBITMAP dib, const std::wstring& path);
// A bitmap's width and height; zero for none.
SIZE BitmapSize(HBITMAP bitmap);
// The colour at a point of a window's client area as it shows on screen.
COLORREF ScreenPixel(HWND window, int x, int y);

}  // namespace area_tests
