#pragma once
// Window timers that call back, carried by a hidden message-only window of their own. The window does not
// belong to any window a container may destroy, so the timers run on while their owner has no window on
// screen. Ticks arrive in the thread that started them, as WM_TIMER through its message loop.

#include <windows.h>
#include <unknwn.h>

#include <functional>

#include "platform/win/Window.h"

namespace win {

class Timer : private Window {
public:
    using Tick = std::function<void(UINT_PTR id)>;

    explicit Timer(Tick tick) : tick_(std::move(tick)) {}
    ~Timer() override;

    // The object kept alive while a tick is handled (the ActiveX control that owns the timers); the mark
    // goes with the window.
    void SetLifetimeAnchor(IUnknown* anchor) noexcept;
    // Makes the carrying window now rather than at the first start; false when it cannot be made.
    bool Open();
    // Starts or restarts timer id; the system's answer, 0 when no timer could be made.
    UINT_PTR Start(UINT_PTR id, UINT periodMs);
    void Stop(UINT_PTR id) noexcept;
    // The carrying window; null until it is opened or a timer is started.
    HWND Hwnd() const noexcept { return Window::Hwnd(); }

private:
    Result OnMessage(const Message& message) override;

    Tick tick_;
    IUnknown* anchor_ = nullptr;
};

}  // namespace win
