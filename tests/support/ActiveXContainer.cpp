#include "tests/support/ActiveXContainer.h"

#include <oleidl.h>

#include "platform/win/Handles.h"

namespace testing_support {

namespace {

using AttachControl = HRESULT(WINAPI*)(IUnknown* control, HWND window, IUnknown** container);

AttachControl SystemContainer() {
    static const win::UniqueModule library(LoadLibraryW(L"atl.dll"));
    static const auto attach = library ? reinterpret_cast<AttachControl>(reinterpret_cast<void*>(
                                             GetProcAddress(library.Get(), "AtlAxAttachControl")))
                                       : nullptr;
    return attach;
}

}  // namespace

ActiveXContainer::ActiveXContainer(int width, int height) : host_(width, height) {
    Resize(width, height);
}

HRESULT ActiveXContainer::Attach(IUnknown* control) {
    const AttachControl attach = SystemContainer();
    if (attach == nullptr) {
        return E_NOINTERFACE;
    }
    return attach(control, host_.Hwnd(), container_.ReleaseAndGetAddressOf());
}

com::Ptr<IOleClientSite> ActiveXContainer::Site() const {
    return com::Query<IOleClientSite>(container_.Get());
}

void ActiveXContainer::Resize(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(host_.Hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(host_.Hwnd(), GWL_EXSTYLE)));
    SetWindowPos(host_.Hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ActiveXContainer::Close() {
    container_.Reset();
    host_.DestroyWindowNow();
}

}  // namespace testing_support
