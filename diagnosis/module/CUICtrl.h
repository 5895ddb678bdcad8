/*
 * Joins three dispatch interfaces, the ActiveX plumbing and the FDT frame in one COM object.
 * References to it are counted by ActiveXControl, whichever interface they were taken through. The
 * frame base reaches the control's window and messages through the protected overrides, and
 * OnControlMessage leads on to ProcessWindowMessage. Keyboard moves are put to the frame's pane
 * navigator first.
 */
#pragma once
#include <windows.h>

#include "DtmUiInterfaces.h"
#include "Fdt100.h"
#include "QVXR512KDTM_DiagnosisUI.h"
#include "diagnosis/model/CEditModel.h"
#include "framework/frame/CFdtActiveXImpl.h"
#include "platform/com/ActiveXControl.h"
#include "platform/com/TypeInfoDispatch.h"
#include "resource.h"

// The module's one COM class, the ActiveX control a frame application hosts. It hands the frame its ProgID
// and model, and passes the FDT entry points on to it, each under the base's one guard.
class CUICtrl final : public com::TypeInfoDispatch<IUICtrl, IDR_TYPELIB_MODULE>,
                      public com::ActiveXControl,
                      public CFdtActiveXImpl,
                      public com::TypeInfoDispatch<IUpdateUI, IDR_TYPELIB_DTMUI>,
                      public com::TypeInfoDispatch<IDtmActiveXControl, IDR_TYPELIB_FDT100> {
public:
    static constexpr wchar_t kProgId[] = L"QVXR512KDTM_DiagnosisUI.UICtrl";
    // OLEMISC flags, as the registration writes them.
    static constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE |
                                         OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                                         OLEMISC_SETCLIENTSITEFIRST;

    CUICtrl();
    ~CUICtrl() override;

    HRESULT FinalConstruct();

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override;
    // Several bases bring an IUnknown of their own; one override for them all keeps a single
    // count.
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return ActiveXControl::AddRef(); }
    STDMETHODIMP_(ULONG) Release() noexcept override { return ActiveXControl::Release(); }

    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm,
                      VARIANT_BOOL* result) noexcept override;
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) noexcept override;
    STDMETHODIMP UpdateUI(long kind, VARIANT data) noexcept override;

protected:
    com::Ptr<IUnknown> GetControlUnknown() override;
    HWND GetControlWindow() override { return ControlWindow(); }
    bool IsDeactivatingInPlace() override { return IsDeactivatingWindow(); }
    void OnLeftContainer() noexcept override { LeaveContainer(); }
    win::Result OnControlMessage(const win::Message& message) override {
        return ProcessWindowMessage(message);
    }
    // A query for IUpdateUI or IDtmActiveXControl answers false here, as only IUICtrl is matched.
    bool SupportsErrorInfo(REFIID iid) const noexcept override { return iid == __uuidof(IUICtrl); }
    // The keyboard goes round the frame's panes in their order.
    HWND NextTabStop(HWND window) override {
        // A null from the navigator means it has no next stop for this window, and the base's
        // order then decides.
        const HWND next = PaneNavigator().NextStop(window);
        return next != nullptr ? next : ActiveXControl::NextTabStop(window);
    }
    bool AtTabEdge(HWND focus, bool backwards) override {
        return PaneNavigator().AtTabEdge(focus, backwards);
    }
    bool MoveTab(HWND focus, bool backwards) override {
        // The base is tried only when the navigator did not move the focus, so one key press never
        // moves it twice.
        return PaneNavigator().MoveTab(focus, backwards) || ActiveXControl::MoveTab(focus, backwards);
    }

private:
    win::Result ProcessWindowMessage(const win::Message& message);

    // Built after the bases and destroyed before them, so no base constructor or destructor may
    // use it.
    CEditModel editModel_;
};
