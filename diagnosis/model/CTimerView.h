#pragma once
#include "framework/views/CApplicationViewBase.h"
#include "resource.h"

class CEditModel;

// The hidden window that carries the edit model's two timers; never registered with the controller.
class CTimerView : public CApplicationViewBase<CTimerView, IDD_TIMER_VIEW> {
public:
    explicit CTimerView(CEditModel* owner) noexcept : owner_(owner) {}

    // The window timer's answer; 0 when the window does not exist.
    UINT_PTR StartTimer(UINT_PTR id, UINT periodMs);
    void StopTimer(UINT_PTR id);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    CEditModel* owner_;
};
