#include "platform/win/DrawingPause.h"

namespace win {

DrawingPause::DrawingPause(HWND window) noexcept {
    if (::IsWindow(window) && IsWindowVisible(window)) {
        window_ = window;
        SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
    }
}

DrawingPause::~DrawingPause() {
    if (window_ == nullptr || !::IsWindow(window_)) {
        return;
    }
    SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace win
