/*
 * Turns the hidden window's WM_TIMER messages into CEditModel::OnTimer calls with the timer's id;
 * without a window, starting answers 0 and stopping does nothing.
 */
#include "diagnosis/model/CTimerView.h"

#include "diagnosis/model/CEditModel.h"

UINT_PTR CTimerView::StartTimer(UINT_PTR id, UINT periodMs) {
    return IsWindow() ? SetTimer(Hwnd(), id, periodMs, nullptr) : 0;
}

void CTimerView::StopTimer(UINT_PTR id) {
    if (IsWindow()) {
        KillTimer(Hwnd(), id);
    }
}

win::Result CTimerView::OnMessage(const win::Message& message) {
    if (message.id == WM_TIMER) {
        owner_->OnTimer(static_cast<UINT_PTR>(message.wParam));
        return win::Handled(0);
    }
    return CApplicationViewCore::OnMessage(message);
}
