#include "diagnosis/module/CUICtrl.h"

#include "diagnosis/model/DtmCommand.h"

CUICtrl::CUICtrl() : com::ActiveXControl({__uuidof(UICtrl), IDR_TYPELIB_MODULE, IDD_UICTRL, kMiscStatus}) {}

CUICtrl::~CUICtrl() = default;

HRESULT CUICtrl::FinalConstruct() {
    SetProgId(kProgId);
    SetEditModel(&editModel_);
    // A timer tick keeps the control alive as its window's messages do.
    editModel_.SetLifetimeAnchor(static_cast<IOleObject*>(this));
    // A container drawing the control hears when another view shows or a view is refreshed.
    editModel_.SetPictureChanged([this] { FireViewChange(); });
    return S_OK;
}

STDMETHODIMP CUICtrl::QueryInterface(REFIID iid, void** out) noexcept {
    if (out == nullptr) {
        return E_POINTER;
    }
    void* found = nullptr;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IUICtrl)) {
        found = static_cast<IUICtrl*>(this);
    } else if (iid == __uuidof(IDispatch) || iid == __uuidof(IUpdateUI)) {
        // A business object calling back late-bound reaches IUpdateUI::UpdateUI.
        found = static_cast<IUpdateUI*>(this);
    } else if (iid == __uuidof(IDtmActiveXControl)) {
        found = static_cast<IDtmActiveXControl*>(this);
    } else {
        found = FindControlInterface(iid);
    }
    return AnswerInterface(found, out);
}

STDMETHODIMP CUICtrl::Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm, VARIANT_BOOL* result) noexcept {
    return Call(
        [&] {
            // Whatever the frame decides, the navigation pane carries the frame's help context.
            struct HelpContext {
                CUICtrl& control;
                ~HelpContext() {
                    if (::IsWindow(control.NavigationHost().Hwnd())) {
                        SetWindowContextHelpId(control.NavigationHost().Hwnd(), kHelpFrame);
                    }
                }
            } help{*this};
            const HRESULT answer = _Init(invokeId, functionCall, dtm, result);
            FireViewChange();
            return answer;
        },
        E_FAIL);
}

STDMETHODIMP CUICtrl::PrepareToRelease(VARIANT_BOOL* result) noexcept {
    return Call([&] { return CFdtActiveXImpl::PrepareToRelease(result); });
}

STDMETHODIMP CUICtrl::UpdateUI(long kind, VARIANT data) noexcept {
    return Call(
        [&] {
            const HRESULT answer = CFdtActiveXImpl::UpdateUI(kind, data);
            if (answer == S_OK) {
                FireViewChange();  // a push changes what the panes show
            }
            return answer;
        },
        E_FAIL);
}

com::Ptr<IUnknown> CUICtrl::GetControlUnknown() {
    com::Ptr<IUnknown> unknown;
    const HRESULT code = QueryInterface(IID_PPV_ARGS(&unknown));
    if (FAILED(code) && code != E_NOINTERFACE) {
        com::Throw(code);
    }
    return unknown;
}

// The frame's map first: what it handles ends there, so WM_INITDIALOG is the frame's alone. The rest goes
// to the base's focus and activation handling, then to the reflection of child notifications.
win::Result CUICtrl::ProcessWindowMessage(const win::Message& message) {
    if (const win::Result frame = OnFrameMessage(message); frame.handled) {
        return frame;
    }
    return ActiveXControl::OnControlMessage(message);
}
