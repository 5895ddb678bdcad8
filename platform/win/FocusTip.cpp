#include "platform/win/FocusTip.h"

#include <commctrl.h>

#include "platform/core/Module.h"

namespace win {

namespace {
constexpr UINT_PTR kToolId = 1;
constexpr int kMaxTipWidth = 300;
}  // namespace

TTTOOLINFOW FocusTip::Tool() const noexcept {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner_;
    tool.uId = kToolId;
    return tool;
}

void FocusTip::Show(HWND owner, const std::wstring& text, POINT screen) noexcept {
    if (tip_ && (owner != owner_ || ::IsWindow(tip_.Get()) == FALSE)) {
        Destroy();
    }
    owner_ = owner;
    TTTOOLINFOW tool = Tool();
    std::wstring copy = text;
    tool.lpszText = copy.data();
    if (!tip_) {
        tip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                   platform::ThisModule(), nullptr));
        if (!tip_) {
            return;
        }
        SendMessageW(tip_.Get(), TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
        SendMessageW(tip_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_.Get(), TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
    SendMessageW(tip_.Get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    shown_ = true;
}

void FocusTip::Hide() noexcept {
    if (shown_ && tip_ && ::IsWindow(tip_.Get()) != FALSE) {
        TTTOOLINFOW tool = Tool();
        SendMessageW(tip_.Get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
    shown_ = false;
}

void FocusTip::Destroy() noexcept {
    if (tip_ && ::IsWindow(tip_.Get()) == FALSE) {
        static_cast<void>(tip_.Release());
    }
    tip_.Reset();
    shown_ = false;
}

}  // namespace win
