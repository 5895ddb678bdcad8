#pragma once
// Pictures of a control's window for containers that draw it themselves: printing, metafiles, previews.

#include <windows.h>

#include <string_view>

#include "platform/win/Handles.h"

namespace com {

// A 32-bit top-down picture in memory.
class Picture {
public:
    Picture() = default;
    // An all-black picture of the given size; empty when the size is not positive or memory is short.
    Picture(int width, int height);

    explicit operator bool() const noexcept { return static_cast<bool>(bitmap_); }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    HBITMAP Bitmap() const noexcept { return bitmap_.Get(); }
    const void* Bits() const noexcept { return bits_; }
    const BITMAPINFO& Format() const noexcept { return format_; }

private:
    int width_ = 0;
    int height_ = 0;
    BITMAPINFO format_{};
    void* bits_ = nullptr;
    win::UniqueBitmap bitmap_;
};

// What window and its visible descendants show of its client area, each window painting itself through
// WM_PRINT, so that a window covered or off screen, or a hidden control window, is drawn as well.
Picture PrintWindowTree(HWND window);

// Draws picture stretched into bounds (logical units of target). Into a metafile, or smaller than the
// picture, it is scaled first to the device size asked, so that a thumbnail carries a thumbnail's bitmap.
void DrawPicture(const Picture& picture, HDC target, const RECT& bounds);

// What a control shows in bounds when it has never been shown: its face, framed, with its name.
void DrawPlaceholder(HDC target, const RECT& bounds, std::wstring_view name);

}  // namespace com
