#include "platform/win/StaticIcon.h"

namespace win {

void ShowOwnedIcon(HWND window, UniqueIcon icon) noexcept {
    if (!::IsWindow(window)) {
        return;
    }
    const UniqueIcon replaced(reinterpret_cast<HICON>(
        SendMessageW(window, STM_SETICON, reinterpret_cast<WPARAM>(icon.Release()), 0)));
}

void DestroyShownIcon(HWND window) noexcept {
    if (::IsWindow(window)) {
        const UniqueIcon shown(reinterpret_cast<HICON>(SendMessageW(window, STM_SETICON, 0, 0)));
    }
}

void ShowBitmap(HWND window, HBITMAP next, HBITMAP current) noexcept {
    if (!::IsWindow(window)) {
        return;
    }
    UniqueBitmap shown(reinterpret_cast<HBITMAP>(
        SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(next))));
    if (shown.Get() == current || shown.Get() == next) {
        static_cast<void>(shown.Release());
    }
}

}  // namespace win
