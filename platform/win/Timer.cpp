#include "platform/win/Timer.h"

#include "platform/win/LifetimeAnchor.h"

namespace win {

Timer::~Timer() {
    if (Hwnd() != nullptr) {
        win::SetLifetimeAnchor(Hwnd(), nullptr);
    }
    DestroyWindowNow();
}

void Timer::SetLifetimeAnchor(IUnknown* anchor) noexcept {
    anchor_ = anchor;
    if (Hwnd() != nullptr) {
        win::SetLifetimeAnchor(Hwnd(), anchor_);
    }
}

bool Timer::Open() {
    if (Hwnd() != nullptr) {
        return true;
    }
    CreateArgs args;
    args.parent = HWND_MESSAGE;
    args.style = 0;
    if (Create(WindowClass::Own(L"Timer"), args) == nullptr) {
        return false;
    }
    if (anchor_ != nullptr) {
        win::SetLifetimeAnchor(Hwnd(), anchor_);
    }
    return true;
}

UINT_PTR Timer::Start(UINT_PTR id, UINT periodMs) {
    return Open() ? SetTimer(Hwnd(), id, periodMs, nullptr) : 0;
}

void Timer::Stop(UINT_PTR id) noexcept {
    if (Hwnd() != nullptr) {
        KillTimer(Hwnd(), id);
    }
}

Result Timer::OnMessage(const Message& message) {
    if (message.id == WM_TIMER) {
        if (tick_) {
            tick_(static_cast<UINT_PTR>(message.wParam));
        }
        return Handled(0);
    }
    return Window::OnMessage(message);
}

}  // namespace win
