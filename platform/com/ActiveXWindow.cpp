#include "platform/com/ActiveXWindow.h"

#include "platform/com/ActiveXControl.h"

namespace com {

win::Result ActiveXWindow::OnMessage(const win::Message& message) {
    return owner_.RouteMessage(message);
}

void ActiveXWindow::OnFinalMessage() noexcept {
    owner_.OnWindowDestroyed();
}

}  // namespace com
