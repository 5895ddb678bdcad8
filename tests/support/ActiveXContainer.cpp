#include "tests/support/ActiveXContainer.h"

#include <ocidl.h>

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

// A window-only site without frame or document window: what a plain dialog or form host offers.
class ContainerSite : public com::Object<IOleClientSite, IOleInPlaceSite> {
public:
    HWND parent = nullptr;
    std::vector<std::string> calls;

    // IOleClientSite
    STDMETHODIMP SaveObject() noexcept override { return Record("SaveObject"); }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) noexcept override {
        if (moniker != nullptr) {
            *moniker = nullptr;
        }
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) noexcept override {
        if (container != nullptr) {
            *container = nullptr;
        }
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() noexcept override { return Record("ShowObject"); }
    STDMETHODIMP OnShowWindow(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() noexcept override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) noexcept override {
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = parent;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) noexcept override { return S_OK; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() noexcept override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() noexcept override { return Record("OnInPlaceActivate"); }
    STDMETHODIMP OnUIActivate() noexcept override { return Record("OnUIActivate"); }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) noexcept override {
        if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr) {
            return E_POINTER;
        }
        *frame = nullptr;
        *document = nullptr;
        GetClientRect(parent, position);
        *clip = *position;
        if (info != nullptr) {
            info->fMDIApp = FALSE;
            info->hwndFrame = parent;
            info->haccel = nullptr;
            info->cAccelEntries = 0;
        }
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) noexcept override { return Record("OnUIDeactivate"); }
    STDMETHODIMP OnInPlaceDeactivate() noexcept override { return Record("OnInPlaceDeactivate"); }
    STDMETHODIMP DiscardUndoState() noexcept override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() noexcept override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT) noexcept override { return S_OK; }

protected:
    void* QueryOther(REFIID iid) noexcept override {
        return iid == __uuidof(IOleWindow) ? static_cast<IOleWindow*>(static_cast<IOleInPlaceSite*>(this))
                                           : nullptr;
    }

private:
    HRESULT Record(const char* call) {
        calls.emplace_back(call);
        return S_OK;
    }
};

ActiveXContainer::ActiveXContainer(int width, int height, Kind kind) : host_(width, height) {
    Resize(width, height);
    if (kind == Kind::Own) {
        auto site = com::Make<ContainerSite>();
        site_ = site.Get();
        siteObject_ = site_->Unknown();
        NewParent();
    }
}

ActiveXContainer::~ActiveXContainer() {
    Close();
}

HRESULT ActiveXContainer::Attach(IUnknown* control) {
    if (site_ != nullptr) {
        const HRESULT site = SetClientSite(control);
        return FAILED(site) ? site : DoVerb(OLEIVERB_INPLACEACTIVATE);
    }
    const AttachControl attach = SystemContainer();
    if (attach == nullptr) {
        return E_NOINTERFACE;
    }
    return attach(control, host_.Hwnd(), container_.ReleaseAndGetAddressOf());
}

com::Ptr<IOleClientSite> ActiveXContainer::Site() const {
    return com::Query<IOleClientSite>(site_ != nullptr ? siteObject_.Get() : container_.Get());
}

void ActiveXContainer::Resize(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(host_.Hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(host_.Hwnd(), GWL_EXSTYLE)));
    SetWindowPos(host_.Hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ActiveXContainer::Close() {
    if (control_) {
        InPlaceDeactivate();
        CloseControl();
        DropClientSite();
        control_.Reset();
    }
    container_.Reset();
    host_.DestroyWindowNow();
}

HRESULT ActiveXContainer::SetClientSite(IUnknown* control) {
    control_ = com::Query<IOleObject>(control);
    return control_ ? control_->SetClientSite(Site().Get()) : E_NOINTERFACE;
}

HRESULT ActiveXContainer::DoVerb(LONG verb) {
    RECT place{};
    GetClientRect(parent_, &place);
    return control_ ? control_->DoVerb(verb, nullptr, Site().Get(), 0, parent_, &place) : E_UNEXPECTED;
}

HRESULT ActiveXContainer::UIDeactivate() {
    const auto object = com::Query<IOleInPlaceObject>(control_.Get());
    return object ? object->UIDeactivate() : E_UNEXPECTED;
}

HRESULT ActiveXContainer::InPlaceDeactivate() {
    const auto object = com::Query<IOleInPlaceObject>(control_.Get());
    return object ? object->InPlaceDeactivate() : E_UNEXPECTED;
}

HRESULT ActiveXContainer::CloseControl() {
    return control_ ? control_->Close(OLECLOSE_NOSAVE) : E_UNEXPECTED;
}

HRESULT ActiveXContainer::DropClientSite() {
    return control_ ? control_->SetClientSite(nullptr) : E_UNEXPECTED;
}

HRESULT ActiveXContainer::QuickActivate(IUnknown* control) {
    const auto quick = com::Query<IQuickActivate>(control);
    if (!quick) {
        return E_NOINTERFACE;
    }
    control_ = com::Query<IOleObject>(control);
    const com::Ptr<IOleClientSite> site = Site();
    QACONTAINER container{};
    container.cbSize = sizeof container;
    container.pClientSite = site.Get();
    container.dwAmbientFlags = QACONTAINER_USERMODE;
    container.colorFore = GetSysColor(COLOR_WINDOWTEXT);
    container.colorBack = GetSysColor(COLOR_WINDOW);
    QACONTROL answer{};
    answer.cbSize = sizeof answer;
    return quick->QuickActivate(&container, &answer);
}

HRESULT ActiveXContainer::SetExtent(SIZEL himetric) {
    return control_ ? control_->SetExtent(DVASPECT_CONTENT, &himetric) : E_UNEXPECTED;
}

HWND ActiveXContainer::NewParent() {
    const HWND old = parent_;
    RECT client{};
    GetClientRect(host_.Hwnd(), &client);
    parent_ = CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                              0, client.right, client.bottom, host_.Hwnd(), nullptr, nullptr, nullptr);
    if (site_ != nullptr) {
        site_->parent = parent_;
    }
    if (old != nullptr) {
        DestroyWindow(old);
    }
    return parent_;
}

const std::vector<std::string>& ActiveXContainer::SiteCalls() const {
    static const std::vector<std::string> none;
    return site_ != nullptr ? site_->calls : none;
}

void ActiveXContainer::ClearSiteCalls() {
    if (site_ != nullptr) {
        site_->calls.clear();
    }
}

}  // namespace testing_support
