#pragma once
// The window of an ActiveX control: a dialog from the control's template. Each of its messages goes to the
// control; what the control leaves unhandled goes on to the dialog manager.

#include "platform/win/Dialog.h"

namespace com {

class ActiveXControl;

class ActiveXWindow final : public win::Dialog {
public:
    explicit ActiveXWindow(ActiveXControl& owner) noexcept : owner_(owner) {}

protected:
    win::Result OnMessage(const win::Message& message) override;
    void OnFinalMessage() noexcept override;

private:
    ActiveXControl& owner_;
};

}  // namespace com
