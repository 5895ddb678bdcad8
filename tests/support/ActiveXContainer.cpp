/*
 * Hosts an ActiveX control in a test window and records what the control asks of its container.
 * With Kind::Own the control gets a ContainerSite and is taken through the OLE calls one by one;
 * otherwise atl.dll's container does the hosting, and site_ being null marks that case throughout.
 * The host window holds parent_, the child window the control is activated in. Site and frame
 * write their calls into lists that the tests read back through the container.
 */
#include "tests/support/ActiveXContainer.h"

#include <ocidl.h>

#include <algorithm>
#include <utility>

#include "platform/win/Handles.h"

namespace testing_support {

namespace {

using AttachControl = HRESULT(WINAPI*)(IUnknown* control, HWND window, IUnknown** container);

// Looked up on the first call and kept in statics, so the library stays loaded as long as the
// function pointer is in use. Null when the library or the function is not there, which Attach
// turns into E_NOINTERFACE.
AttachControl SystemContainer() {
    static const win::UniqueModule library(LoadLibraryW(L"atl.dll"));
    static const auto attach = library ? reinterpret_cast<AttachControl>(reinterpret_cast<void*>(
                                             GetProcAddress(library.Get(), "AtlAxAttachControl")))
                                       : nullptr;
    return attach;
}

}  // namespace

// The frame window of a container: it records which object the control makes active.
class ContainerFrame : public com::Object<IOleInPlaceFrame> {
public:
    // Not owned: OfferFrame points it at the site's controlCalls. It must be set before a control
    // can reach SetActiveObject, which writes to it unchecked.
    std::vector<std::string>* calls = nullptr;
    com::Ptr<IOleInPlaceActiveObject> active;
    HWND window = nullptr;

    STDMETHODIMP GetWindow(HWND* out) noexcept override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = window;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) noexcept override { return S_OK; }
    // Refuses border space, here and in RequestBorderSpace, so a control has no room for toolbars
    // of its own in the frame.
    STDMETHODIMP GetBorder(LPRECT) noexcept override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) noexcept override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) noexcept override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) noexcept override {
        // Null arrives when the control gives up being active; the log entry tells the two cases
        // apart.
        active = object;
        calls->emplace_back(object != nullptr ? "SetActiveObject" : "SetActiveObject(null)");
        return S_OK;
    }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) noexcept override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) noexcept override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) noexcept override { return S_FALSE; }

protected:
    // Answers for the interfaces that IOleInPlaceFrame derives from, as the template argument
    // names only the most derived one.
    void* QueryOther(REFIID iid) noexcept override {
        if (iid == __uuidof(IOleWindow)) {
            return static_cast<IOleWindow*>(this);
        }
        return iid == __uuidof(IOleInPlaceUIWindow) ? static_cast<IOleInPlaceUIWindow*>(this) : nullptr;
    }
};

// A window-only site without document window: what a plain dialog or form host offers; a frame window
// only when the test asks for one.
class ContainerSite : public com::Object<IOleClientSite, IOleInPlaceSite, IOleControlSite> {
public:
    HWND parent = nullptr;
    std::vector<std::string> calls;
    // Holds focus changes, UI activation and the frame's SetActiveObject in one list, so that a
    // test can check their order among each other. OnUIActivate goes into both lists.
    std::vector<std::string> controlCalls;
    ContainerFrame* frame = nullptr;  // owned through frameObject
    com::Ptr<IUnknown> frameObject;
    // Virtual-key codes, compared with a message's wParam.
    std::vector<UINT> takenKeys;
    std::vector<MSG> offeredKeys;

    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() noexcept override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** control) noexcept override {
        if (control != nullptr) {
            *control = nullptr;
        }
        return E_NOTIMPL;
    }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* message, DWORD) noexcept override {
        if (message == nullptr) {
            return E_POINTER;
        }
        // Recorded before the decision, so keys the site turns down appear in the list too.
        offeredKeys.push_back(*message);
        const bool taken = std::find(takenKeys.begin(), takenKeys.end(),
                                     static_cast<UINT>(message->wParam)) != takenKeys.end();
        return taken ? S_OK : S_FALSE;
    }
    STDMETHODIMP OnFocus(BOOL gained) noexcept override {
        controlCalls.emplace_back(gained ? "OnFocus(TRUE)" : "OnFocus(FALSE)");
        return S_OK;
    }
    STDMETHODIMP ShowPropertyFrame() noexcept override { return E_NOTIMPL; }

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
    STDMETHODIMP OnUIActivate() noexcept override {
        controlCalls.emplace_back("OnUIActivate");
        return Record("OnUIActivate");
    }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) noexcept override {
        // All outputs but info are required, and nothing is written when one of them is missing.
        if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr) {
            return E_POINTER;
        }
        *frame = nullptr;
        if (this->frame != nullptr) {
            // Set anew on each request, because the parent can change between activations. The
            // frame goes out with a reference added, which the caller has to release.
            this->frame->window = GetAncestor(parent, GA_ROOT);
            *frame = this->frame;
            (*frame)->AddRef();
        }
        *document = nullptr;
        // The control gets the parent's whole client area, both as its position and as its
        // clipping rectangle.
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
    // IOleWindow is reached through IOleInPlaceSite, the one base here that derives from it.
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

// Resize comes before NewParent, which takes its size from the host's client area. siteObject_
// keeps the site alive; site_ is a plain pointer into the same object.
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

// The own site must be set before the verb, since the control asks it for the window and rectangle
// to activate in. When setting it fails, the verb is not sent and that failure is returned. The
// system's container takes the host window itself and does both steps alone.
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

// Sets the client area to width by height, not the outer window. The adjusted rectangle starts at
// negative coordinates, hence the differences: with side borders of 8, a width of 400 spans -8 to
// 408 and the window becomes 416 wide. parent_ is not resized with it.
void ActiveXContainer::Resize(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(host_.Hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(host_.Hwnd(), GWL_EXSTYLE)));
    SetWindowPos(host_.Hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes the control down in reverse: out of its window, closed, parted from the site, and only
// then released, with the windows still there until the end. Failures along the way are ignored so
// that the later steps still run. As control_ is empty afterwards, a second call, such as the
// destructor's, skips these steps.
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

// control_ is kept even when the control rejects the site, so Close still takes it down. An object
// without IOleObject leaves control_ empty.
HRESULT ActiveXContainer::SetClientSite(IUnknown* control) {
    control_ = com::Query<IOleObject>(control);
    return control_ ? control_->SetClientSite(Site().Get()) : E_NOINTERFACE;
}

// The temporary site pointer lives until the call has returned, so the control gets a valid site
// for the whole verb. E_UNEXPECTED means that no control is held.
HRESULT ActiveXContainer::DoVerb(LONG verb) {
    RECT place{};
    GetClientRect(parent_, &place);
    return control_ ? control_->DoVerb(verb, nullptr, Site().Get(), 0, parent_, &place) : E_UNEXPECTED;
}

// Asks for the interface on each call; E_UNEXPECTED also covers a control that does not offer
// IOleInPlaceObject.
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

// Only parts control and site: control_ stays held, so further calls can follow.
HRESULT ActiveXContainer::DropClientSite() {
    return control_ ? control_->SetClientSite(nullptr) : E_UNEXPECTED;
}

// The short way in: the site travels inside the structure, so SetClientSite is not called
// separately. No verb is sent, so the control becomes active in place only when the test calls
// DoVerb.
HRESULT ActiveXContainer::QuickActivate(IUnknown* control) {
    const auto quick = com::Query<IQuickActivate>(control);
    if (!quick) {
        return E_NOINTERFACE;
    }
    control_ = com::Query<IOleObject>(control);
    // Held in a local because the structure carries only a plain pointer, which must stay valid
    // during the call.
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

// The size is in hundredths of a millimetre, so 2540 is one inch.
HRESULT ActiveXContainer::SetExtent(SIZEL himetric) {
    return control_ ? control_->SetExtent(DVASPECT_CONTENT, &himetric) : E_UNEXPECTED;
}

// The new window is made and given to the site before the old one goes, so the site does not name
// a destroyed window in between. Destroying the old parent also destroys the windows still inside
// it, including the control's if it was not moved out before.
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

// A second call changes nothing. The control finds the frame only when it next asks
// GetWindowContext, so this belongs before the activation that should see it.
void ActiveXContainer::OfferFrame() {
    if (site_ != nullptr && site_->frame == nullptr) {
        auto frame = com::Make<ContainerFrame>();
        site_->frame = frame.Get();
        site_->frame->calls = &site_->controlCalls;
        site_->frameObject = site_->frame->Unknown();
    }
}

// Null without an own site or an offered frame, and also while no object is active.
com::Ptr<IOleInPlaceActiveObject> ActiveXContainer::ActiveObject() const {
    return site_ != nullptr && site_->frame != nullptr ? site_->frame->active : nullptr;
}

// Replaces the earlier list rather than adding to it; an empty list makes the site turn every key
// down.
void ActiveXContainer::TakeKeys(std::vector<UINT> keys) {
    if (site_ != nullptr) {
        site_->takenKeys = std::move(keys);
    }
}

const std::vector<MSG>& ActiveXContainer::OfferedKeys() const {
    // A static empty list, so that the returned reference stays valid when there is no own site.
    static const std::vector<MSG> none;
    return site_ != nullptr ? site_->offeredKeys : none;
}

const std::vector<std::string>& ActiveXContainer::ControlSiteCalls() const {
    static const std::vector<std::string> none;
    return site_ != nullptr ? site_->controlCalls : none;
}

// Forgets the offered keys as well, but keeps the keys to take and the SiteCalls list.
void ActiveXContainer::ClearControlSiteCalls() {
    if (site_ != nullptr) {
        site_->controlCalls.clear();
        site_->offeredKeys.clear();
    }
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
