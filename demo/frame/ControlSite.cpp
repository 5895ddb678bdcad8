#include "demo/frame/ControlSite.h"

#include "demo/frame/DemoError.h"
#include "platform/com/Bstr.h"

namespace demo {

namespace {

using AttachControl = HRESULT(WINAPI*)(IUnknown* control, HWND window, IUnknown** container);

AttachControl AttachFunction(HMODULE atl) {
    return reinterpret_cast<AttachControl>(
        reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxAttachControl")));
}

}  // namespace

CLSID ClassIdOfProgId(std::wstring_view progId) {
    CLSID id{};
    const std::wstring name(progId);
    Check(CLSIDFromProgID(name.c_str(), &id), L"The control " + name + L" is not registered");
    return id;
}

ControlSite::ControlSite(const CLSID& controlClass, HWND parent, const RECT& rect)
    : atl_(LoadLibraryW(L"atl.dll")) {
    if (!atl_ || AttachFunction(atl_.Get()) == nullptr) {
        throw DemoError(L"The system's ActiveX container (atl.dll, AtlAxAttachControl) is not available");
    }
    const win::CreateArgs args{parent, rect, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                               0,      L"",  0};
    if (host_.Create(win::WindowClass::Own(L"DemoControlHost"), args) == nullptr) {
        throw DemoError(L"The window for the control could not be created",
                        HRESULT_FROM_WIN32(GetLastError()));
    }
    Check(CoCreateInstance(controlClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control_)),
          L"The control could not be created");
    fdtControl_ = com::Query<IDtmActiveXControl>(control_.Get());
    if (fdtControl_ == nullptr) {
        throw DemoError(L"The control does not offer IDtmActiveXControl", E_NOINTERFACE);
    }
    // The container activates the control in place: from here on it has its window inside ours.
    Check(AttachFunction(atl_.Get())(control_.Get(), host_.Hwnd(), container_.GetAddressOf()),
          L"The control could not be embedded");
}

ControlSite::~ControlSite() {
    Release();
}

void ControlSite::Init(std::wstring_view invokeId, std::wstring_view functionCall, IUnknown* businessObject) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    Check(fdtControl_->Init(com::Bstr(invokeId).Get(), com::Bstr(functionCall).Get(), businessObject,
                            &accepted),
          L"The control failed to initialise");
    if (accepted != VARIANT_TRUE) {
        throw DemoError(L"The control declined the function call and the business object");
    }
}

bool ControlSite::PrepareToRelease() {
    if (fdtControl_ == nullptr) {
        return true;
    }
    VARIANT_BOOL agreed = VARIANT_FALSE;
    return SUCCEEDED(fdtControl_->PrepareToRelease(&agreed)) && agreed == VARIANT_TRUE;
}

void ControlSite::Release() noexcept {
    // The container closes the control and lets go of it when its window goes.
    host_.DestroyWindowNow();
    container_.Reset();
    fdtControl_.Reset();
    control_.Reset();
}

void ControlSite::Move(const RECT& rect) noexcept {
    if (host_.IsWindow()) {
        MoveWindow(host_.Hwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

bool ControlSite::TranslateAccelerator(MSG& message) noexcept {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !host_.IsWindow() ||
        IsChild(host_.Hwnd(), message.hwnd) == FALSE) {
        return false;
    }
    const auto active = com::Query<IOleInPlaceActiveObject>(control_.Get());
    return active != nullptr && active->TranslateAccelerator(&message) == S_OK;
}

void ControlSite::OnFrameWindowActivate(bool active) noexcept {
    if (const auto object = com::Query<IOleInPlaceActiveObject>(control_.Get()); object != nullptr) {
        object->OnFrameWindowActivate(active ? TRUE : FALSE);
    }
}

bool ControlSite::HasFocus() const noexcept {
    const HWND focus = GetFocus();
    return host_.IsWindow() && focus != nullptr && IsChild(host_.Hwnd(), focus) != FALSE;
}

HWND ControlSite::ControlWindow() const noexcept {
    HWND window = nullptr;
    if (const auto oleWindow = com::Query<IOleWindow>(control_.Get()); oleWindow != nullptr) {
        oleWindow->GetWindow(&window);
    }
    return window != nullptr ? window : GetWindow(host_.Hwnd(), GW_CHILD);
}

}  // namespace demo
