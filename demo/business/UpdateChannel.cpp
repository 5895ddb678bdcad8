#include "demo/business/UpdateChannel.h"

#include "platform/com/Variant.h"

namespace demo {

namespace {

constexpr UINT_PTR kDeliveryTimer = 1;
constexpr UINT_PTR kClockTimer = 2;
// Queued updates follow each other this far apart: quick, yet each one is drawn before the next.
constexpr UINT kDeliveryPeriodMs = 150;

}  // namespace

UpdateChannel::~UpdateChannel() {
    DestroyWindowNow();
}

bool UpdateChannel::EnsureWindow() {
    if (IsWindow()) {
        return true;
    }
    // A message-only window: it is never shown and only carries the timers.
    const win::CreateArgs args{HWND_MESSAGE, RECT{}, 0, 0, L"", 0};
    return Create(win::WindowClass::Own(L"DemoUpdateChannel"), args) != nullptr;
}

void UpdateChannel::Connect(IUnknown* control) {
    target_ = com::Query<IUpdateUI>(control);
    if (target_ == nullptr) {
        queue_.clear();
    }
}

void UpdateChannel::Push(Update kind, const std::wstring& text) {
    // The control may unregister, and so disconnect, from inside its own handling.
    const com::Ptr<IUpdateUI> target = target_;
    if (target == nullptr) {
        return;
    }
    DropOldestHalfWhenFull(pushed_);
    pushed_.push_back({kind, text});
    target->UpdateUI(static_cast<long>(kind), com::Variant(std::wstring_view(text)).Get());
}

void UpdateChannel::Queue(Update kind, std::wstring text) {
    if (target_ == nullptr || !EnsureWindow()) {
        return;
    }
    queue_.push_back({kind, std::move(text)});
    SetTimer(Hwnd(), kDeliveryTimer, kDeliveryPeriodMs, nullptr);
}

void UpdateChannel::DeliverNext() {
    if (queue_.empty()) {
        KillTimer(Hwnd(), kDeliveryTimer);
        return;
    }
    PushedUpdate next = std::move(queue_.front());
    queue_.pop_front();
    if (queue_.empty()) {
        KillTimer(Hwnd(), kDeliveryTimer);
    }
    Push(next.kind, next.text);
}

void UpdateChannel::StartClock(UINT periodMs, std::function<void()> tick) {
    if (!EnsureWindow()) {
        return;
    }
    tick_ = std::move(tick);
    clockRunning_ = SetTimer(Hwnd(), kClockTimer, periodMs, nullptr) != 0;
}

void UpdateChannel::StopClock() noexcept {
    if (IsWindow()) {
        KillTimer(Hwnd(), kClockTimer);
    }
    clockRunning_ = false;
}

win::Result UpdateChannel::OnMessage(const win::Message& message) {
    if (message.id == WM_TIMER) {
        if (message.wParam == kDeliveryTimer) {
            DeliverNext();
        } else if (message.wParam == kClockTimer && clockRunning_ && tick_) {
            tick_();
        }
        return win::Handled();
    }
    return win::Window::OnMessage(message);
}

}  // namespace demo
