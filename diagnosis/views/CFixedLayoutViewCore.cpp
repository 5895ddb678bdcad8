#include "diagnosis/views/CFixedLayoutViewCore.h"

void CFixedLayoutViewCore::ScrollOverDialog() {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    SetContentSize(SIZE{client.right, client.bottom});
}

win::Result CFixedLayoutViewCore::OnMessage(const win::Message& message) {
    if (message.id == WM_SIZE) {
        Scroll().OnMessage(message);
        InvalidateRect(Hwnd(), nullptr, TRUE);
        return win::Handled(0);
    }
    return CApplicationViewCore::OnMessage(message);
}
