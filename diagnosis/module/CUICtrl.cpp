#include "diagnosis/module/CUICtrl.h"

#include "diagnosis/model/DtmCommand.h"

CUICtrl::CUICtrl() : com::ActiveXControl({__uuidof(UICtrl), IDR_TYPELIB_MODULE, IDD_UICTRL, kMiscStatus}) {}

CUICtrl::~CUICtrl() = default;

HRESULT CUICtrl::FinalConstruct() {
    SetProgId(kProgId);
    SetEditModel(&editModel_);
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
    HRESULT answer = E_FAIL;
    const HRESULT guarded = KeepAlive([&] {
        // Whatever the frame decides, the navigation pane carries the frame's help context.
        struct HelpContext {
            CUICtrl& control;
            ~HelpContext() {
                if (::IsWindow(control.NavigationHost().Hwnd())) {
                    SetWindowContextHelpId(control.NavigationHost().Hwnd(), kHelpFrame);
                }
            }
        } help{*this};
        answer = _Init(invokeId, functionCall, dtm, result);
    });
    return FAILED(guarded) ? E_FAIL : answer;
}

STDMETHODIMP CUICtrl::PrepareToRelease(VARIANT_BOOL* result) noexcept {
    HRESULT answer = E_FAIL;
    const HRESULT guarded = KeepAlive([&] { answer = CFdtActiveXImpl::PrepareToRelease(result); });
    return FAILED(guarded) ? E_FAIL : answer;
}

STDMETHODIMP CUICtrl::UpdateUI(long kind, VARIANT data) noexcept {
    HRESULT answer = E_FAIL;
    const HRESULT guarded = KeepAlive([&] { answer = CFdtActiveXImpl::UpdateUI(kind, data); });
    return FAILED(guarded) ? E_FAIL : answer;
}

com::Ptr<IUnknown> CUICtrl::GetControlUnknown() {
    com::Ptr<IUnknown> unknown;
    const HRESULT code = QueryInterface(IID_PPV_ARGS(&unknown));
    if (FAILED(code) && code != E_NOINTERFACE) {
        com::Throw(code);
    }
    return unknown;
}

win::Result CUICtrl::OnControlMessage(const win::Message& message) {
    if (const win::Result frame = OnFrameMessage(message); frame.handled) {
        return frame;
    }
    return ActiveXControl::OnControlMessage(message);
}
