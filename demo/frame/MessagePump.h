#pragma once
// The demo's message loop. The tour runs on the same loop: it waits for conditions by dispatching messages
// until they hold or a deadline passes.

#include <windows.h>

#include <functional>

namespace demo {

class MessagePump {
public:
    // Offered every message first; true means it was handled and is not dispatched.
    using Filter = std::function<bool(MSG&)>;

    void SetFilter(Filter filter) { filter_ = std::move(filter); }

    // Dispatches until WM_QUIT and answers its exit code.
    int Run();
    // Dispatches until condition holds, or until timeoutMs has passed; answers the condition.
    bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);
    // Dispatches until no message waits, or until timeoutMs has passed; answers whether the queue emptied.
    bool PumpUntilIdle(DWORD timeoutMs);

    bool QuitSeen() const noexcept { return quitSeen_; }

private:
    // Dispatches what waits; false once WM_QUIT arrived.
    bool DispatchWaiting();
    void Dispatch(MSG& message);

    Filter filter_;
    bool quitSeen_ = false;
    int exitCode_ = 0;
};

}  // namespace demo
