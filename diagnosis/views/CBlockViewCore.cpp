#include "diagnosis/views/CBlockViewCore.h"

#include "diagnosis/pages/CCommonPageCore.h"

CBlockViewCore::CBlockViewCore(UINT templateId, com::Ptr<IDtmUiServices2> dtm, int target, int dataMode,
                               int blockIndex, int deviceIndex)
    : CApplicationViewCore(templateId),
      CQVXAppViewCore(std::move(dtm), target, dataMode, blockIndex, deviceIndex) {}

platform::Owned<ICommonPage> CBlockViewCore::AdoptPage(platform::Owned<CCommonPageCore> page,
                                                       const wchar_t* titleKey, int helpContextId) {
    page->Adopt(textResource, GetUIController(), titleKey, Hwnd(), helpContextId);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    MoveWindow(page->Hwnd(), 0, 0, client.right, client.bottom, TRUE);
    return page;
}

win::Result CBlockViewCore::OnMessage(const win::Message& message) {
    if (message.id == WM_SIZE) {
        Scroll().OnMessage(message);
        ResizeToClient();
        InvalidateRect(Hwnd(), nullptr, TRUE);
        return win::Handled(0);
    }
    return CApplicationViewCore::OnMessage(message);
}
