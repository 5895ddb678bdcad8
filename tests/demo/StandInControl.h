#pragma once
// A small ActiveX control that stands in for the diagnosis control while the demo frame is tested: it is
// embedded by the system's container, takes Init and PrepareToRelease, builds a navigation tree from the
// business object's navigation and shows a view beside it that asks for the selected entry's data. Like
// the real one it has two view-mode tabs and a HEX tool-bar button, shows the page's buttons and a field
// for each row's first limit, and runs a method whose views the business object pushes through IUpdateUI.

#include <windows.h>
#include <ole2.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "DtmUiInterfaces.h"
#include "Fdt100.h"
#include "platform/com/Object.h"
#include "platform/win/Window.h"

namespace testing_support {

// {6C0E2B9A-3D51-4E0F-9A77-1F2B8D4C6E10}
inline constexpr CLSID kStandInControlClass = {
    0x6c0e2b9a, 0x3d51, 0x4e0f, {0x9a, 0x77, 0x1f, 0x2b, 0x8d, 0x4c, 0x6e, 0x10}};

class StandInControl : public com::Object<IDtmActiveXControl, IOleObject, IOleInPlaceObject, IUpdateUI> {
public:
    // What the tests set before the control is made, and what they read afterwards.
    struct Script {
        std::wstring viewThatNeverShows;
        bool refuseRelease = false;
        bool failInit = false;
        std::vector<std::wstring> events;
        int live = 0;
    };
    static Script& Shared();

    StandInControl();
    ~StandInControl() override;

    // IDispatch: the demo binds early.
    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) noexcept override {
        return E_NOTIMPL;
    }
    // IDtmActiveXControl
    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm,
                      VARIANT_BOOL* result) noexcept override;
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) noexcept override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) noexcept override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) noexcept override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) noexcept override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) noexcept override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                        LPCRECT rect) noexcept override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Update() noexcept override { return S_OK; }
    STDMETHODIMP IsUpToDate() noexcept override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) noexcept override;
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) noexcept override { return S_OK; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) noexcept override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) noexcept override { return E_NOTIMPL; }

    // IOleWindow and IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* window) noexcept override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() noexcept override;
    STDMETHODIMP UIDeactivate() noexcept override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) noexcept override;
    STDMETHODIMP ReactivateAndUndo() noexcept override { return E_NOTIMPL; }

    // IUpdateUI
    STDMETHODIMP UpdateUI(long kind, VARIANT data) noexcept override;

protected:
    void* QueryOther(REFIID iid) noexcept override;

private:
    class Surface : public win::Window {
    public:
        explicit Surface(StandInControl& owner) : owner_(owner) {}
        ~Surface() override { DestroyWindowNow(); }

    protected:
        win::Result OnMessage(const win::Message& message) override;

    private:
        StandInControl& owner_;
    };

    // A field of the page: Enter writes its text to the business object.
    class Field : public win::Window {
    public:
        Field(StandInControl& owner, long parameterId) : owner_(owner), parameterId_(parameterId) {}
        ~Field() override { DestroyWindowNow(); }

    protected:
        win::Result OnMessage(const win::Message& message) override;

    private:
        StandInControl& owner_;
        long parameterId_;
    };
    // A button of the page or of the method view.
    struct Button {
        HWND window;
        std::wstring tag;
        long actionId;
    };

    void Layout();
    void OnSelectionChanged(HTREEITEM item);
    void FillTree(const std::wstring& navigation);
    void ClearPage();
    void ShowPage(const std::wstring& viewData);
    void ShowMethodView(const std::wstring& layout);
    void OnButton(HWND window);
    void Write(long parameterId, const std::wstring& value);
    HWND AddButton(const std::wstring& label, const std::wstring& tag, long actionId, bool enabled);

    Surface surface_{*this};
    HWND tree_ = nullptr;
    HWND view_ = nullptr;
    HWND tabs_ = nullptr;
    HWND toolbar_ = nullptr;
    int dataMode_ = 2;
    std::vector<Button> buttons_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::wstring methodView_;
    com::Ptr<IOleClientSite> site_;
    com::Ptr<IUnknown> dtm_;
    std::wstring invokeId_;
};

}  // namespace testing_support
