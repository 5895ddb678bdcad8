#pragma once
// How the business object reaches the user interface that registered with it: through the control's
// IUpdateUI, either at once or queued and handed over one by one from the frame's message loop, so that
// the control has returned from the call that caused them. It also keeps the simulation's clock: a timer
// of a hidden window on the frame's thread, where the business object lives.

#include <windows.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DtmUiInterfaces.h"
#include "platform/com/Object.h"
#include "platform/win/Window.h"

namespace demo {

// The update kinds the business object pushes.
enum class Update : long {
    StateChanged = 1,
    DataChanged = 100,
    ApplyEnable = 502,
    MethodView = 5000,
    MethodEnd = 5001,
    OperationDone = 6004,
    Progress = 6014,
};

struct PushedUpdate {
    Update kind;
    std::wstring text;
};

// How many calls and updates the demo keeps on record: one left open for days drops the older half of them
// whenever it holds this many.
constexpr std::size_t kRecordsKept = 20000;
template <class Records>
void DropOldestHalfWhenFull(Records& records) {
    if (records.size() >= kRecordsKept) {
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kRecordsKept / 2));
    }
}

class UpdateChannel : public win::Window {
public:
    UpdateChannel() = default;
    ~UpdateChannel() override;

    // The control whose IUpdateUI receives the updates from now on; null stops them.
    void Connect(IUnknown* control);
    bool Connected() const noexcept { return target_ != nullptr; }

    // Hands the update over now; dropped when no control is connected.
    void Push(Update kind, const std::wstring& text);
    // Hands the update over later, after those queued before it.
    void Queue(Update kind, std::wstring text);
    bool QueueEmpty() const noexcept { return queue_.empty(); }

    // Calls tick every period until stopped.
    void StartClock(UINT periodMs, std::function<void()> tick);
    void StopClock() noexcept;
    bool ClockRunning() const noexcept { return clockRunning_; }

    // The updates handed over to a control, oldest first; a demo left open keeps the latest of them.
    const std::vector<PushedUpdate>& Pushed() const noexcept { return pushed_; }
    void ForgetPushed() noexcept {
        pushed_.clear();
        pushed_.shrink_to_fit();
    }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    bool EnsureWindow();
    void DeliverNext();

    com::Ptr<IUpdateUI> target_;
    std::deque<PushedUpdate> queue_;
    std::vector<PushedUpdate> pushed_;
    std::function<void()> tick_;
    bool clockRunning_ = false;
};

}  // namespace demo
