/*
 * Takes messages from the thread's queue, offers them to the filter and dispatches those it
 * leaves. The three public loops share DispatchWaiting, which keeps WM_QUIT in quitSeen_ together
 * with its exit code; from then on nothing more is dispatched and waits end at once.
 */
#include "demo/frame/MessagePump.h"

namespace demo {

void MessagePump::Dispatch(MSG& message) {
    if (filter_ && filter_(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool MessagePump::DispatchWaiting() {
    MSG message;
    while (!quitSeen_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitSeen_ = true;
            exitCode_ = static_cast<int>(message.wParam);
            break;
        }
        Dispatch(message);
    }
    return !quitSeen_;
}

int MessagePump::Run() {
    while (DispatchWaiting()) {
        WaitMessage();
    }
    return exitCode_;
}

bool MessagePump::PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        // The condition is tested before the clock, so a timeout of 0 still gives an answer,
        // without dispatching anything.
        if (condition()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline || quitSeen_) {
            return condition();
        }
        // Sleeps only until the next message arrives or the deadline comes.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
        DispatchWaiting();
    }
}

bool MessagePump::PumpUntilIdle(DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    MSG message;
    // This only looks; DispatchWaiting removes the messages. It drains the queue in one go, so the
    // deadline is checked between such rounds and not after each message.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (GetTickCount64() >= deadline || !DispatchWaiting()) {
            return false;
        }
    }
    return true;
}

}  // namespace demo
