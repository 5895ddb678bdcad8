#include "platform/com/ActiveXControl.h"

#include <shlobj.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/com/ActiveXDialogTemplate.h"
#include "platform/com/ActiveXDrawing.h"
#include "platform/com/Bstr.h"
#include "platform/com/TypeInfoDispatch.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/LifetimeAnchor.h"

namespace com {

namespace {

// While the object tears itself down, messages of its window may still take and drop references; a count
// this far from zero keeps them from freeing it a second time.
constexpr ULONG kTearingDown = ULONG_MAX / 2;
constexpr LONG kWholeObject = -1;  // the only index of the content aspect
constexpr DWORD kViewStatus = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND | VIEWSTATUS_DVASPECTOPAQUE;
// A stream holds a format word, then the extent in HIMETRIC.
constexpr DWORD kStreamFormat = 1;
constexpr wchar_t kContentsStream[] = L"Contents";
// The modifier flags of IOleControlSite::TranslateAccelerator (the toolchain's headers lack them).
constexpr DWORD kModifierShift = 0x1;
constexpr DWORD kModifierControl = 0x2;
constexpr DWORD kModifierAlt = 0x4;
constexpr std::array<CLIPFORMAT, 2> kPictureFormats = {CF_ENHMETAFILE, CF_METAFILEPICT};

struct ExtentRecord {
    DWORD format;
    LONG cx;
    LONG cy;
};
static_assert(sizeof(ExtentRecord) == 12);

SIZEL NaturalExtentOf(UINT dialogTemplate) {
    return PixelsToHimetric(DialogPixelSize(LoadDialogTemplate(platform::ThisModule(), dialogTemplate)));
}

bool IsContent(DWORD aspect) noexcept {
    return aspect == DVASPECT_CONTENT;
}

// The aspects the control draws: its content, which is opaque all over.
bool IsDrawnAspect(DWORD aspect) noexcept {
    return aspect == DVASPECT_CONTENT || aspect == DVASPECT_OPAQUE;
}

LPOLESTR TaskString(std::wstring_view text) {
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy == nullptr) {
        Throw(E_OUTOFMEMORY);
    }
    std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
    copy[text.size()] = L'\0';
    return copy;
}

DWORD KeyModifiers() noexcept {
    DWORD modifiers = 0;
    modifiers |= GetKeyState(VK_SHIFT) < 0 ? kModifierShift : 0;
    modifiers |= GetKeyState(VK_CONTROL) < 0 ? kModifierControl : 0;
    modifiers |= GetKeyState(VK_MENU) < 0 ? kModifierAlt : 0;
    return modifiers;
}

HRESULT CheckPictureFormat(const FORMATETC& format) noexcept {
    DWORD medium = 0;
    switch (format.cfFormat) {
        case CF_ENHMETAFILE: medium = TYMED_ENHMF; break;
        case CF_METAFILEPICT: medium = TYMED_MFPICT; break;
        default: return DV_E_FORMATETC;
    }
    if (!IsContent(format.dwAspect)) {
        return DV_E_DVASPECT;
    }
    if (format.lindex != kWholeObject) {
        return DV_E_LINDEX;
    }
    return (format.tymed & medium) != 0 ? S_OK : DV_E_TYMED;
}

// Holds the type attributes of a type description for the scope.
class TypeAttributes {
public:
    explicit TypeAttributes(ITypeInfo* info) : info_(info) { ThrowIfFailed(info->GetTypeAttr(&attributes_)); }
    ~TypeAttributes() { info_->ReleaseTypeAttr(attributes_); }
    TypeAttributes(const TypeAttributes&) = delete;
    TypeAttributes& operator=(const TypeAttributes&) = delete;
    const TYPEATTR* operator->() const noexcept { return attributes_; }

private:
    ITypeInfo* info_;
    TYPEATTR* attributes_ = nullptr;
};

struct MetafileTraits {
    static void Close(HMETAFILE metafile) noexcept { DeleteMetaFile(metafile); }
};
struct GlobalMemoryTraits {
    static void Close(HGLOBAL memory) noexcept { GlobalFree(memory); }
};

}  // namespace

ActiveXControl::ActiveXControl(const ActiveXClass& description)
    : class_(description),
      naturalExtent_(NaturalExtentOf(description.dialogTemplate)),
      extent_(naturalExtent_) {}

ActiveXControl::~ActiveXControl() = default;

void* ActiveXControl::FindControlInterface(REFIID iid) noexcept {
    if (iid == __uuidof(IOleObject)) {
        return static_cast<IOleObject*>(this);
    }
    if (iid == __uuidof(IOleInPlaceObjectWindowless)) {
        return static_cast<IOleInPlaceObjectWindowless*>(this);
    }
    if (iid == __uuidof(IOleInPlaceObject)) {
        return static_cast<IOleInPlaceObject*>(this);
    }
    if (iid == __uuidof(IOleWindow)) {
        return static_cast<IOleWindow*>(static_cast<IOleInPlaceObject*>(this));
    }
    if (iid == __uuidof(IOleInPlaceActiveObject)) {
        return static_cast<IOleInPlaceActiveObject*>(this);
    }
    if (iid == __uuidof(IOleControl)) {
        return static_cast<IOleControl*>(this);
    }
    if (iid == __uuidof(IViewObjectEx) || iid == __uuidof(IViewObject2) || iid == __uuidof(IViewObject)) {
        return static_cast<IViewObjectEx*>(this);
    }
    if (iid == __uuidof(IPersistStreamInit) || iid == __uuidof(IPersist)) {
        return static_cast<IPersistStreamInit*>(this);
    }
    if (iid == __uuidof(IPersistStorage)) {
        return static_cast<IPersistStorage*>(this);
    }
    if (iid == __uuidof(IQuickActivate)) {
        return static_cast<IQuickActivate*>(this);
    }
    if (iid == __uuidof(IDataObject)) {
        return static_cast<IDataObject*>(this);
    }
    if (iid == __uuidof(IProvideClassInfo2) || iid == __uuidof(IProvideClassInfo)) {
        return static_cast<IProvideClassInfo2*>(this);
    }
    if (iid == __uuidof(ISpecifyPropertyPages)) {
        return static_cast<ISpecifyPropertyPages*>(this);
    }
    if (iid == __uuidof(ISupportErrorInfo)) {
        return static_cast<ISupportErrorInfo*>(this);
    }
    return nullptr;
}

HRESULT ActiveXControl::AnswerInterface(void* found, void** out) noexcept {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = found;
    if (found == nullptr) {
        return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(found)->AddRef();
    return S_OK;
}

ULONG ActiveXControl::AddRef() noexcept {
    return ++references_;
}

ULONG ActiveXControl::Release() noexcept {
    const ULONG left = --references_;
    if (left != 0) {
        return left;
    }
    references_ = kTearingDown;
    // The window goes while the derived object is whole, so that its handlers see the destruction.
    DestroyControlWindow();
    delete this;
    return 0;
}

win::Result ActiveXControl::OnControlMessage(const win::Message&) {
    return win::NotHandled();
}

win::Result ActiveXControl::RouteMessage(const win::Message& message) {
    // Each stage answers with its own result, so a message sent from inside a handler leaves the outer
    // message's handled flag as it was.
    win::Result result = OnControlMessage(message);
    if (!result.handled) {
        result = OnOwnMessage(message);
    }
    if (!result.handled) {
        result = win::ReflectNotification(message);
    }
    return result;
}

win::Result ActiveXControl::OnOwnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_SETFOCUS:
            // The focus came in from outside: the control becomes the container's active object.
            if (!Contains(reinterpret_cast<HWND>(message.wParam))) {
                if (inPlaceActive_ && !uiActive_) {
                    ActivateUI(nullptr, nullptr, nullptr);
                }
                NotifyFocus(true);
            }
            return win::NotHandled();  // the dialog manager passes the focus on to a child
        case WM_KILLFOCUS:
            if (!Contains(reinterpret_cast<HWND>(message.wParam))) {
                NotifyFocus(false);
            }
            return win::NotHandled();
        case WM_MOUSEACTIVATE:
            if (inPlaceActive_ && !uiActive_ && userMode_) {
                ActivateUI(nullptr, nullptr, nullptr);
            }
            return win::NotHandled();
        case WM_NCDESTROY: win::SetLifetimeAnchor(message.window, nullptr); return win::NotHandled();
        default: return win::NotHandled();
    }
}

void ActiveXControl::OnWindowDestroyed() noexcept {
    // Destroyed from outside (with its parent), the control stays in place for the container until it
    // deactivates the control or activates it again.
    acceleratorEntries_.clear();
    accelerators_.Reset();
}

bool ActiveXControl::Contains(HWND window) const noexcept {
    const HWND own = window_.Hwnd();
    return own != nullptr && window != nullptr && (window == own || IsChild(own, window) != FALSE);
}

void ActiveXControl::DestroyControlWindow() noexcept {
    if (window_.Hwnd() != nullptr) {
        win::SetLifetimeAnchor(window_.Hwnd(), nullptr);
        window_.DestroyWindowNow();
    }
}

// ---- Activation

HRESULT ActiveXControl::ActivateInPlace(IOleClientSite* activeSite, HWND parent, LPCRECT position) {
    if (inPlaceActive_ && window_.Hwnd() == nullptr) {
        DeactivateInPlace();  // its window went with its parent: start again
    }
    if (inPlaceActive_) {
        if (window_.Hwnd() != nullptr && !IsWindowVisible(window_.Hwnd())) {
            ShowWindow(window_.Hwnd(), SW_SHOWNA);
        }
        return S_OK;
    }
    const Ptr<IOleInPlaceSite> site = Query<IOleInPlaceSite>(clientSite_ ? clientSite_.Get() : activeSite);
    if (!site) {
        return E_UNEXPECTED;
    }
    if (site->CanInPlaceActivate() != S_OK) {
        return OLEOBJ_S_CANNOT_DOVERB_NOW;
    }
    if (const auto extended = Query<IOleInPlaceSiteEx>(site.Get())) {
        BOOL noRedraw = FALSE;
        ThrowIfFailed(extended->OnInPlaceActivateEx(&noRedraw, 0));  // 0: with a window of its own
    } else {
        ThrowIfFailed(site->OnInPlaceActivate());
    }
    inPlaceSite_ = site;
    inPlaceActive_ = true;

    HWND container = nullptr;
    if (FAILED(site->GetWindow(&container)) || container == nullptr) {
        container = parent;
    }
    RECT place = position != nullptr ? *position : RECT{};
    RECT clip = place;
    Ptr<IOleInPlaceFrame> frame;
    Ptr<IOleInPlaceUIWindow> document;
    RECT sitePlace{};
    RECT siteClip{};
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof frameInfo;
    if (SUCCEEDED(site->GetWindowContext(frame.GetAddressOf(), document.GetAddressOf(), &sitePlace, &siteClip,
                                         &frameInfo))) {
        place = sitePlace;
        clip = siteClip;
    }
    frame_ = std::move(frame);
    document_ = std::move(document);

    if (container == nullptr ||
        window_.Create(platform::ThisModule(), class_.dialogTemplate, container) == nullptr) {
        DeactivateInPlace();
        Throw(E_FAIL);
    }
    win::SetLifetimeAnchor(window_.Hwnd(), static_cast<IOleObject*>(this));
    PlaceWindow(place, clip);
    ShowWindow(window_.Hwnd(), SW_SHOWNA);
    if (clientSite_) {
        clientSite_->ShowObject();
    }
    return S_OK;
}

HRESULT ActiveXControl::ActivateUI(IOleClientSite* activeSite, HWND parent, LPCRECT position) {
    const HRESULT inPlace = ActivateInPlace(activeSite, parent, position);
    if (inPlace != S_OK || uiActive_) {
        return inPlace;
    }
    // Only a refusal counts: a container that does not implement the request leaves it to the control.
    const auto extended = Query<IOleInPlaceSiteEx>(inPlaceSite_.Get());
    if (extended && extended->RequestUIActivate() == S_FALSE) {
        return OLEOBJ_S_CANNOT_DOVERB_NOW;
    }
    // Set first: taking the focus below comes back through WM_SETFOCUS.
    uiActive_ = true;
    inPlaceSite_->OnUIActivate();
    AnnounceActiveObject(true);
    if (!Contains(GetFocus())) {
        SetFocus(window_.Hwnd());
    }
    return S_OK;
}

void ActiveXControl::AnnounceActiveObject(bool active) {
    IOleInPlaceActiveObject* self = active ? static_cast<IOleInPlaceActiveObject*>(this) : nullptr;
    for (IOleInPlaceUIWindow* window : {static_cast<IOleInPlaceUIWindow*>(frame_.Get()), document_.Get()}) {
        if (window == nullptr) {
            continue;
        }
        window->SetActiveObject(self, nullptr);
        if (active) {
            window->SetBorderSpace(nullptr);  // no tools: the container keeps its own
        }
    }
}

void ActiveXControl::DeactivateUI() {
    if (!uiActive_) {
        return;
    }
    uiActive_ = false;
    AnnounceActiveObject(false);
    if (inPlaceSite_) {
        inPlaceSite_->OnUIDeactivate(FALSE);
    }
}

void ActiveXControl::DeactivateInPlace() {
    DeactivateUI();
    deactivating_ = true;
    DestroyControlWindow();
    deactivating_ = false;
    if (!inPlaceActive_) {
        return;
    }
    inPlaceActive_ = false;
    const Ptr<IOleInPlaceSite> site = std::move(inPlaceSite_);
    frame_.Reset();
    document_.Reset();
    if (const auto extended = Query<IOleInPlaceSiteEx>(site.Get())) {
        extended->OnInPlaceDeactivateEx(TRUE);
    } else if (site) {
        site->OnInPlaceDeactivate();
    }
}

void ActiveXControl::PlaceWindow(const RECT& position, const RECT& clip) {
    const HWND window = window_.Hwnd();
    if (window == nullptr) {
        return;
    }
    RECT visible{};
    IntersectRect(&visible, &position, &clip);
    if (EqualRect(&visible, &position)) {
        SetWindowRgn(window, nullptr, TRUE);
    } else {
        // Only the part inside the clip rectangle shows; the region is in the window's own coordinates.
        OffsetRect(&visible, -position.left, -position.top);
        HRGN region = CreateRectRgnIndirect(&visible);
        if (region != nullptr && SetWindowRgn(window, region, TRUE) == 0) {
            DeleteObject(region);  // the system owns the region only when it took it
        }
    }
    SetWindowPos(window, nullptr, position.left, position.top, position.right - position.left,
                 position.bottom - position.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ActiveXControl::NotifyFocus(bool gained) const {
    if (const auto site = Query<IOleControlSite>(clientSite_.Get())) {
        site->OnFocus(gained ? TRUE : FALSE);
    }
}

void ActiveXControl::ReadAmbients() {
    const auto ambient = Query<IDispatch>(clientSite_.Get());
    if (!ambient) {
        return;  // a container without ambient properties: what was known stays
    }
    Variant value;
    DISPPARAMS none{};
    if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, LOCALE_USER_DEFAULT,
                                  DISPATCH_PROPERTYGET, &none, value.Out(), nullptr, nullptr)) &&
        value.Type() == VT_BOOL) {
        userMode_ = value.Get().boolVal != VARIANT_FALSE;
    }
}

void ActiveXControl::FireViewChange() noexcept {
    platform::DropErrors([&] {
        if (viewSink_ && (viewAspects_ & DVASPECT_CONTENT) != 0) {
            const Ptr<IAdviseSink> sink = viewSink_;
            if ((viewFlags_ & ADVF_ONLYONCE) != 0) {
                viewSink_.Reset();
            }
            sink->OnViewChange(DVASPECT_CONTENT, kWholeObject);
        }
        if (dataAdviseHolder_) {
            dataAdviseHolder_->SendOnDataChange(static_cast<IDataObject*>(this), 0, 0);
        }
    });
}

void ActiveXControl::ControlInfoChanged() noexcept {
    platform::DropErrors([&] {
        if (const auto site = Query<IOleControlSite>(clientSite_.Get())) {
            site->OnControlInfoChanged();
        }
    });
}

void ActiveXControl::SetExtentNow(const SIZEL& size) {
    if (size.cx < 0 || size.cy < 0) {
        Throw(E_INVALIDARG);
    }
    if (size.cx == extent_.cx && size.cy == extent_.cy) {
        return;
    }
    extent_ = size;
    dirty_ = true;
    FireViewChange();
}

// ---- IOleObject

HRESULT ActiveXControl::SetClientSite(IOleClientSite* site) noexcept {
    return Call([&] {
        if (site == clientSite_.Get()) {
            return;
        }
        if (site == nullptr) {
            DeactivateInPlace();  // the site is leaving; the window cannot stay in its container
        }
        const bool leaving = site == nullptr && clientSite_;
        clientSite_ = site;
        ReadAmbients();
        if (leaving) {
            OnLeftContainer();
        }
    });
}

HRESULT ActiveXControl::GetClientSite(IOleClientSite** site) noexcept {
    return Call([&] {
        RequireOut(site);
        *site = clientSite_.Get();
        if (*site != nullptr) {
            (*site)->AddRef();
        }
    });
}

HRESULT ActiveXControl::SetHostNames(LPCOLESTR, LPCOLESTR) noexcept {
    return Call([] {});  // the control shows no title
}

HRESULT ActiveXControl::Close(DWORD saveOption) noexcept {
    return Call([&] {
        if (dirty_ && clientSite_ && saveOption != OLECLOSE_NOSAVE) {
            clientSite_->SaveObject();
        }
        DeactivateInPlace();
        OnLeftContainer();
        if (adviseHolder_) {
            adviseHolder_->SendOnClose();
        }
    });
}

// A control is embedded, never linked to, made from data or copied as data.
HRESULT ActiveXControl::SetMoniker(DWORD, IMoniker*) noexcept {
    return Call([] { return E_NOTIMPL; });
}
HRESULT ActiveXControl::GetMoniker(DWORD, DWORD, IMoniker** moniker) noexcept {
    return Call([&] {
        RequireOut(moniker);
        *moniker = nullptr;
        return E_NOTIMPL;
    });
}
HRESULT ActiveXControl::InitFromData(IDataObject*, BOOL, DWORD) noexcept {
    return Call([] { return E_NOTIMPL; });
}
HRESULT ActiveXControl::GetClipboardData(DWORD, IDataObject** data) noexcept {
    return Call([&] {
        RequireOut(data);
        *data = nullptr;
        return E_NOTIMPL;
    });
}

HRESULT ActiveXControl::DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND parent,
                               LPCRECT position) noexcept {
    return Call([&]() -> HRESULT {
        switch (verb) {
            case OLEIVERB_PRIMARY:
            case OLEIVERB_UIACTIVATE: return ActivateUI(activeSite, parent, position);
            case OLEIVERB_SHOW:
            case OLEIVERB_INPLACEACTIVATE: return ActivateInPlace(activeSite, parent, position);
            case OLEIVERB_HIDE:
                DeactivateUI();
                if (window_.Hwnd() != nullptr) {
                    ShowWindow(window_.Hwnd(), SW_HIDE);
                }
                return S_OK;
            case OLEIVERB_DISCARDUNDOSTATE: return S_OK;  // nothing to undo
            default: break;
        }
        if (verb > 0) {
            // A verb of our own we do not have: treated as the primary verb, as a container expects.
            const HRESULT result = ActivateUI(activeSite, parent, position);
            return FAILED(result) ? result : OLEOBJ_S_INVALIDVERB;
        }
        return E_NOTIMPL;  // open editing and property pages: the control has neither
    });
}

HRESULT ActiveXControl::EnumVerbs(IEnumOLEVERB** verbs) noexcept {
    return Call([&] {
        RequireOut(verbs);
        *verbs = nullptr;
        return OleRegEnumVerbs(class_.classId, verbs);
    });
}

HRESULT ActiveXControl::Update() noexcept {
    return Call([] {});  // the picture is drawn from the window, never cached
}

HRESULT ActiveXControl::IsUpToDate() noexcept {
    return Call([] {});
}

HRESULT ActiveXControl::GetUserClassID(CLSID* classId) noexcept {
    return Call([&] {
        RequireOut(classId);
        *classId = class_.classId;
    });
}

HRESULT ActiveXControl::GetUserType(DWORD form, LPOLESTR* userType) noexcept {
    return Call([&] {
        RequireOut(userType);
        *userType = nullptr;
        if (SUCCEEDED(OleRegGetUserType(class_.classId, form, userType)) && *userType != nullptr) {
            return;
        }
        // Not registered: the names the type library gives the class.
        const Ptr<ITypeInfo> info = ClassTypeInfo();
        Bstr name;
        Bstr description;
        ThrowIfFailed(info->GetDocumentation(MEMBERID_NIL, name.Out(), description.Out(), nullptr, nullptr));
        const bool full = form == USERCLASSTYPE_FULL && description.Length() != 0;
        *userType = TaskString(full ? description.View() : name.View());
    });
}

HRESULT ActiveXControl::SetExtent(DWORD aspect, SIZEL* size) noexcept {
    return Call([&]() -> HRESULT {
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        RequireOut(size);
        SetExtentNow(*size);
        return S_OK;
    });
}

HRESULT ActiveXControl::GetExtent(DWORD aspect, SIZEL* size) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(size);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        *size = extent_;
        return S_OK;
    });
}

HRESULT ActiveXControl::Advise(IAdviseSink* sink, DWORD* connection) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(connection);
        *connection = 0;
        if (sink == nullptr) {
            return E_INVALIDARG;
        }
        if (!adviseHolder_) {
            ThrowIfFailed(CreateOleAdviseHolder(adviseHolder_.GetAddressOf()));
        }
        return adviseHolder_->Advise(sink, connection);
    });
}

HRESULT ActiveXControl::Unadvise(DWORD connection) noexcept {
    return Call([&] { return adviseHolder_ ? adviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION; });
}

HRESULT ActiveXControl::EnumAdvise(IEnumSTATDATA** connections) noexcept {
    return Call([&] {
        RequireOut(connections);
        *connections = nullptr;
        if (!adviseHolder_) {
            ThrowIfFailed(CreateOleAdviseHolder(adviseHolder_.GetAddressOf()));
        }
        return adviseHolder_->EnumAdvise(connections);
    });
}

HRESULT ActiveXControl::GetMiscStatus(DWORD aspect, DWORD* status) noexcept {
    return Call([&] {
        RequireOut(status);
        // As the registration states it: the class's flags for the content, none for other aspects.
        *status = IsContent(aspect) ? class_.miscStatus : 0;
    });
}

HRESULT ActiveXControl::SetColorScheme(LOGPALETTE*) noexcept {
    return Call([] { return E_NOTIMPL; });  // the control draws in the system's colours
}

// ---- IOleWindow, IOleInPlaceObject, IOleInPlaceObjectWindowless

HRESULT ActiveXControl::GetWindow(HWND* window) noexcept {
    return Call([&] {
        RequireOut(window);
        *window = window_.Hwnd();
        return *window != nullptr ? S_OK : E_FAIL;
    });
}

HRESULT ActiveXControl::ContextSensitiveHelp(BOOL) noexcept {
    return Call([] {});  // help comes through the windows' own WM_HELP; there is no mode to enter
}

HRESULT ActiveXControl::InPlaceDeactivate() noexcept {
    return Call([&] { DeactivateInPlace(); });
}

HRESULT ActiveXControl::UIDeactivate() noexcept {
    return Call([&] { DeactivateUI(); });
}

HRESULT ActiveXControl::SetObjectRects(LPCRECT position, LPCRECT clip) noexcept {
    return Call([&] {
        RequireOut(position);
        RequireOut(clip);
        PlaceWindow(*position, *clip);
    });
}

HRESULT ActiveXControl::ReactivateAndUndo() noexcept {
    return Call([] { return INPLACE_E_NOTUNDOABLE; });
}

HRESULT ActiveXControl::OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT* result) noexcept {
    // Only a windowless object gets its messages from the container; this one has its own window.
    return Call([&] {
        RequireOut(result);
        *result = 0;
        return S_FALSE;
    });
}

HRESULT ActiveXControl::GetDropTarget(IDropTarget** target) noexcept {
    return Call([&] {
        RequireOut(target);
        *target = nullptr;
        return E_NOTIMPL;  // no drag and drop
    });
}

// ---- IOleInPlaceActiveObject

bool ActiveXControl::LeavesTabOrder(bool backward) const noexcept {
    const HWND window = window_.Hwnd();
    // Searching from nothing gives the first item forwards and the last one backwards.
    const HWND edge = GetNextDlgTabItem(window, nullptr, backward ? FALSE : TRUE);
    const HWND focus = GetFocus();
    return edge == nullptr || focus == edge || IsChild(edge, focus) != FALSE;
}

bool ActiveXControl::OfferToSite(MSG& message) const {
    const auto site = Query<IOleControlSite>(clientSite_.Get());
    return site && site->TranslateAccelerator(&message, KeyModifiers()) == S_OK;
}

HRESULT ActiveXControl::TranslateAccelerator(LPMSG message) noexcept {
    return Call([&]() -> HRESULT {
        if (message == nullptr) {
            return E_INVALIDARG;
        }
        const HWND window = window_.Hwnd();
        if (!Contains(message->hwnd) || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) {
            return S_FALSE;
        }
        const LRESULT code =
            SendMessageW(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
        if ((code & DLGC_WANTMESSAGE) != 0) {
            return S_FALSE;  // the focused window takes the keystroke itself
        }
        if (message->message == WM_SYSCHAR) {
            // Alt and a letter: one of our mnemonics, or the container's menus.
            const std::vector<Mnemonic> mnemonics = FindMnemonics(window);
            const Mnemonic* match = MatchMnemonic(mnemonics, *message);
            if (match == nullptr) {
                return S_FALSE;
            }
            ActivateMnemonic(window, *match);
            return S_OK;
        }
        if (message->message != WM_KEYDOWN) {
            return S_FALSE;
        }
        switch (message->wParam) {
            case VK_TAB:
                if ((code & DLGC_WANTTAB) != 0 || (KeyModifiers() & (kModifierControl | kModifierAlt)) != 0) {
                    return S_FALSE;
                }
                // Past the last (or first) control the focus belongs to the container, if it takes it.
                if (LeavesTabOrder(GetKeyState(VK_SHIFT) < 0) && OfferToSite(*message)) {
                    return S_OK;
                }
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                if ((code & DLGC_WANTARROWS) != 0) {
                    return S_FALSE;
                }
                break;
            case VK_RETURN:
            case VK_ESCAPE:
            case VK_EXECUTE:
            case VK_CANCEL:
                // The container's default and cancel buttons come first.
                if (OfferToSite(*message)) {
                    return S_OK;
                }
                break;
            default: return S_FALSE;
        }
        return IsDialogMessageW(window, message) ? S_OK : S_FALSE;
    });
}

HRESULT ActiveXControl::OnFrameWindowActivate(BOOL activate) noexcept {
    return Call([&] {
        // The frame came back: the focus returns into the control, where the dialog manager kept its place.
        if (activate && uiActive_ && window_.Hwnd() != nullptr && !Contains(GetFocus())) {
            SetFocus(window_.Hwnd());
        }
    });
}

HRESULT ActiveXControl::OnDocWindowActivate(BOOL activate) noexcept {
    return Call([&] {
        if (!uiActive_ || !frame_) {
            return;
        }
        frame_->SetActiveObject(activate ? static_cast<IOleInPlaceActiveObject*>(this) : nullptr, nullptr);
        if (activate) {
            frame_->SetBorderSpace(nullptr);
        }
    });
}

HRESULT ActiveXControl::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL) noexcept {
    return Call([&]() -> HRESULT {
        if (border == nullptr || window == nullptr) {
            return E_INVALIDARG;
        }
        if (uiActive_) {
            window->SetBorderSpace(nullptr);  // still no tools to place
        }
        return S_OK;
    });
}

HRESULT ActiveXControl::EnableModeless(BOOL) noexcept {
    return Call([] {});  // the control opens no modeless windows of its own
}

// ---- IOleControl

HRESULT ActiveXControl::GetControlInfo(CONTROLINFO* info) noexcept {
    return Call([&] {
        RequireOut(info);
        std::vector<ACCEL> entries;
        if (window_.Hwnd() != nullptr) {
            entries = MnemonicAccelerators(FindMnemonics(window_.Hwnd()));
        }
        const auto same = [](const ACCEL& a, const ACCEL& b) { return a.fVirt == b.fVirt && a.key == b.key; };
        // The container keeps using the table it got; it changes only when the mnemonics do.
        if (!std::equal(entries.begin(), entries.end(), acceleratorEntries_.begin(),
                        acceleratorEntries_.end(), same)) {
            accelerators_.Reset(
                entries.empty() ? nullptr
                                : CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size())));
            acceleratorEntries_ = std::move(entries);
        }
        info->cb = sizeof *info;
        info->hAccel = accelerators_.Get();
        info->cAccel = accelerators_ ? static_cast<USHORT>(acceleratorEntries_.size()) : 0;
        info->dwFlags = 0;  // Return and Escape go to the container first
    });
}

HRESULT ActiveXControl::OnMnemonic(MSG* message) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(message);
        if (window_.Hwnd() == nullptr) {
            return S_FALSE;
        }
        const std::vector<Mnemonic> mnemonics = FindMnemonics(window_.Hwnd());
        const Mnemonic* match = MatchMnemonic(mnemonics, *message);
        if (match == nullptr) {
            return S_FALSE;
        }
        if (!uiActive_) {
            ActivateUI(nullptr, nullptr, nullptr);
        }
        if (IsWindow(match->window)) {
            ActivateMnemonic(window_.Hwnd(), *match);
        }
        return S_OK;
    });
}

HRESULT ActiveXControl::OnAmbientPropertyChange(DISPID id) noexcept {
    return Call([&] {
        if (id == DISPID_UNKNOWN || id == DISPID_AMBIENT_USERMODE) {
            ReadAmbients();
        }
        OnAmbientChanged(id);
    });
}

HRESULT ActiveXControl::FreezeEvents(BOOL freeze) noexcept {
    return Call([&] {
        if (freeze) {
            ++freezeCount_;
        } else if (freezeCount_ > 0) {
            --freezeCount_;
        }
    });
}

// ---- IViewObject, IViewObject2, IViewObjectEx

HRESULT ActiveXControl::Draw(DWORD aspect, LONG index, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds,
                             LPCRECTL, BOOL(STDMETHODCALLTYPE* proceed)(ULONG_PTR),
                             ULONG_PTR proceedArgument) noexcept {
    return Call([&]() -> HRESULT {
        if (!IsDrawnAspect(aspect)) {
            return DV_E_DVASPECT;
        }
        if (index != kWholeObject) {
            return DV_E_LINDEX;
        }
        // Only a windowless object may be drawn without bounds.
        if (dc == nullptr || bounds == nullptr) {
            return E_INVALIDARG;
        }
        if (proceed != nullptr && !proceed(proceedArgument)) {
            return E_ABORT;
        }
        const RECT area{bounds->left, bounds->top, bounds->right, bounds->bottom};
        if (window_.Hwnd() != nullptr) {
            DrawWindowPicture(window_.Hwnd(), dc, area);
        } else {
            DrawPlaceholder(dc, area);
        }
        return S_OK;
    });
}

HRESULT ActiveXControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) noexcept {
    return Call([&] {
        RequireOut(colors);
        *colors = nullptr;
        return S_FALSE;  // drawn in the system's colours: no palette of its own
    });
}

// The picture is the live window's; there is no cached presentation to hold still.
HRESULT ActiveXControl::Freeze(DWORD, LONG, void*, DWORD* freeze) noexcept {
    return Call([&] {
        RequireOut(freeze);
        *freeze = 0;
        return E_NOTIMPL;
    });
}
HRESULT ActiveXControl::Unfreeze(DWORD) noexcept {
    return Call([] { return E_NOTIMPL; });
}

HRESULT ActiveXControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) noexcept {
    return Call([&] {
        viewSink_ = sink;
        viewAspects_ = aspects;
        viewFlags_ = flags;
        if (sink != nullptr && (flags & ADVF_PRIMEFIRST) != 0) {
            FireViewChange();
        }
    });
}

HRESULT ActiveXControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) noexcept {
    return Call([&] {
        if (aspects != nullptr) {
            *aspects = viewAspects_;
        }
        if (flags != nullptr) {
            *flags = viewFlags_;
        }
        if (sink != nullptr) {
            *sink = viewSink_.Get();
            if (*sink != nullptr) {
                (*sink)->AddRef();
            }
        }
    });
}

HRESULT ActiveXControl::GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE*, LPSIZEL size) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(size);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        if (index != kWholeObject) {
            return DV_E_LINDEX;
        }
        *size = extent_;
        return S_OK;
    });
}

HRESULT ActiveXControl::GetRect(DWORD aspect, LPRECTL rect) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(rect);
        if (!IsDrawnAspect(aspect)) {
            return DV_E_DVASPECT;  // nothing of the control is transparent
        }
        *rect = RECTL{0, 0, extent_.cx, extent_.cy};
        return S_OK;
    });
}

HRESULT ActiveXControl::GetViewStatus(DWORD* status) noexcept {
    return Call([&] {
        RequireOut(status);
        *status = kViewStatus;
    });
}

HRESULT ActiveXControl::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG, DWORD* hit) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(hit);
        RequireOut(bounds);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        *hit = PtInRect(bounds, point) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
        return S_OK;
    });
}

HRESULT ActiveXControl::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG, DWORD* hit) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(hit);
        RequireOut(bounds);
        RequireOut(rect);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        RECT common{};
        *hit = IntersectRect(&common, bounds, rect) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
        return S_OK;
    });
}

HRESULT ActiveXControl::GetNaturalExtent(DWORD aspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO* info,
                                         LPSIZEL size) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(size);
        RequireOut(info);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        switch (info->dwExtentMode) {
            case DVEXTENT_CONTENT: *size = naturalExtent_; return S_OK;
            case DVEXTENT_INTEGRAL: *size = info->sizelProposed; return S_OK;  // any size fits the dialog
            default: return E_INVALIDARG;
        }
    });
}

// ---- IPersist, IPersistStreamInit, IPersistStorage

void ActiveXControl::ReadExtent(IStream* stream) {
    ExtentRecord record{};
    ULONG read = 0;
    ThrowIfFailed(stream->Read(&record, sizeof record, &read));
    // A later format may add fields behind the extent; a cut record or a negative size is refused whole.
    if (read != sizeof record || record.format < kStreamFormat || record.cx < 0 || record.cy < 0) {
        Throw(E_FAIL);
    }
    extent_ = {record.cx, record.cy};
    dirty_ = false;
}

void ActiveXControl::WriteExtent(IStream* stream) const {
    const ExtentRecord record{kStreamFormat, extent_.cx, extent_.cy};
    ULONG written = 0;
    ThrowIfFailed(stream->Write(&record, sizeof record, &written));
    if (written != sizeof record) {
        Throw(STG_E_MEDIUMFULL);
    }
}

HRESULT ActiveXControl::GetClassID(CLSID* classId) noexcept {
    return Call([&] {
        RequireOut(classId);
        *classId = class_.classId;
    });
}

HRESULT ActiveXControl::IsDirty() noexcept {
    return Call([&] { return dirty_ ? S_OK : S_FALSE; });
}

HRESULT ActiveXControl::Load(LPSTREAM stream) noexcept {
    return Call([&] {
        RequireOut(stream);
        ReadExtent(stream);
    });
}

HRESULT ActiveXControl::Save(LPSTREAM stream, BOOL clearDirty) noexcept {
    return Call([&] {
        RequireOut(stream);
        WriteExtent(stream);
        if (clearDirty) {
            dirty_ = false;
        }
    });
}

HRESULT ActiveXControl::GetSizeMax(ULARGE_INTEGER* size) noexcept {
    return Call([&] {
        RequireOut(size);
        size->QuadPart = sizeof(ExtentRecord);
    });
}

HRESULT ActiveXControl::InitNew() noexcept {
    return Call([&] {
        extent_ = naturalExtent_;
        dirty_ = false;
    });
}

HRESULT ActiveXControl::InitNew(IStorage* storage) noexcept {
    return Call([&] {
        RequireOut(storage);
        extent_ = naturalExtent_;
        dirty_ = false;
    });
}

HRESULT ActiveXControl::Load(IStorage* storage) noexcept {
    return Call([&] {
        RequireOut(storage);
        Ptr<IStream> stream;
        ThrowIfFailed(storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                          stream.GetAddressOf()));
        ReadExtent(stream.Get());
    });
}

HRESULT ActiveXControl::Save(IStorage* storage, BOOL sameAsLoad) noexcept {
    return Call([&] {
        RequireOut(storage);
        Ptr<IStream> stream;
        ThrowIfFailed(storage->CreateStream(kContentsStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE,
                                            0, 0, stream.GetAddressOf()));
        WriteExtent(stream.Get());
        if (sameAsLoad) {
            dirty_ = false;
        }
    });
}

// The control keeps no storage between calls, so there is none to give up or take back.
HRESULT ActiveXControl::SaveCompleted(IStorage*) noexcept {
    return Call([] {});
}
HRESULT ActiveXControl::HandsOffStorage() noexcept {
    return Call([] {});
}

// ---- IQuickActivate

HRESULT ActiveXControl::QuickActivate(QACONTAINER* container, QACONTROL* control) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(container);
        RequireOut(control);
        // Older containers pass a shorter structure; what is used here is in every version of it.
        constexpr ULONG kContainerFieldsUsed = offsetof(QACONTAINER, dwAmbientFlags) + sizeof(DWORD);
        if (container->cbSize < kContainerFieldsUsed || control->cbSize < sizeof(QACONTROL)) {
            return E_INVALIDARG;
        }
        ThrowIfFailed(SetClientSite(container->pClientSite));
        userMode_ = (container->dwAmbientFlags & QACONTAINER_USERMODE) != 0;
        if (container->pAdviseSink != nullptr) {
            ThrowIfFailed(SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink));
        }
        *control = QACONTROL{};
        control->cbSize = sizeof(QACONTROL);
        control->dwMiscStatus = class_.miscStatus;
        control->dwViewStatus = kViewStatus;
        // No events and no property notifications: no connection is made, so the cookies stay 0.
        return S_OK;
    });
}

HRESULT ActiveXControl::SetContentExtent(LPSIZEL size) noexcept {
    return Call([&] {
        RequireOut(size);
        SetExtentNow(*size);
    });
}

HRESULT ActiveXControl::GetContentExtent(LPSIZEL size) noexcept {
    return Call([&] {
        RequireOut(size);
        *size = extent_;
    });
}

// ---- IDataObject: the control's picture, as a metafile of its extent

HRESULT ActiveXControl::GetData(FORMATETC* format, STGMEDIUM* medium) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(format);
        RequireOut(medium);
        *medium = STGMEDIUM{};
        const HRESULT supported = CheckPictureFormat(*format);
        if (supported != S_OK) {
            return supported;
        }
        const SIZE pixels = HimetricToPixels(extent_);
        const RECTL bounds{0, 0, pixels.cx, pixels.cy};
        if (format->cfFormat == CF_ENHMETAFILE) {
            const RECT frame{0, 0, extent_.cx, extent_.cy};
            HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
            if (dc == nullptr) {
                return E_OUTOFMEMORY;
            }
            Draw(DVASPECT_CONTENT, kWholeObject, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
            medium->hEnhMetaFile = CloseEnhMetaFile(dc);
            if (medium->hEnhMetaFile == nullptr) {
                return E_OUTOFMEMORY;
            }
            medium->tymed = TYMED_ENHMF;
            return S_OK;
        }
        HDC dc = CreateMetaFileW(nullptr);
        if (dc == nullptr) {
            return E_OUTOFMEMORY;
        }
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetWindowExtEx(dc, pixels.cx, pixels.cy, nullptr);
        Draw(DVASPECT_CONTENT, kWholeObject, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
        win::UniqueHandle<HMETAFILE, MetafileTraits> metafile(CloseMetaFile(dc));
        win::UniqueHandle<HGLOBAL, GlobalMemoryTraits> picture(
            GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)));
        auto* header = picture ? static_cast<METAFILEPICT*>(GlobalLock(picture.Get())) : nullptr;
        if (!metafile || header == nullptr) {
            return E_OUTOFMEMORY;
        }
        *header = METAFILEPICT{MM_ANISOTROPIC, extent_.cx, extent_.cy, metafile.Release()};
        GlobalUnlock(picture.Get());
        medium->tymed = TYMED_MFPICT;
        medium->hMetaFilePict = picture.Release();
        return S_OK;
    });
}

HRESULT ActiveXControl::GetDataHere(FORMATETC* format, STGMEDIUM* medium) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(format);
        RequireOut(medium);
        // Metafiles cannot be written into a medium the caller made.
        const HRESULT supported = CheckPictureFormat(*format);
        return supported == S_OK ? DV_E_TYMED : supported;
    });
}

HRESULT ActiveXControl::QueryGetData(FORMATETC* format) noexcept {
    return Call([&] {
        RequireOut(format);
        return CheckPictureFormat(*format);
    });
}

HRESULT ActiveXControl::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) noexcept {
    return Call([&] {
        RequireOut(format);
        RequireOut(canonical);
        *canonical = *format;
        canonical->ptd = nullptr;  // the picture does not depend on the target device
        return DATA_S_SAMEFORMATETC;
    });
}

HRESULT ActiveXControl::SetData(FORMATETC*, STGMEDIUM*, BOOL) noexcept {
    return Call([] { return E_NOTIMPL; });  // the control takes no data
}

HRESULT ActiveXControl::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(formats);
        *formats = nullptr;
        if (direction != DATADIR_GET) {
            return E_NOTIMPL;  // nothing can be set
        }
        std::array<FORMATETC, kPictureFormats.size()> offered{};
        for (std::size_t i = 0; i < offered.size(); ++i) {
            const DWORD medium = kPictureFormats[i] == CF_ENHMETAFILE ? TYMED_ENHMF : TYMED_MFPICT;
            offered[i] = FORMATETC{kPictureFormats[i], nullptr, DVASPECT_CONTENT, kWholeObject, medium};
        }
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
    });
}

HRESULT ActiveXControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                DWORD* connection) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(connection);
        *connection = 0;
        RequireOut(format);
        if (sink == nullptr) {
            return E_INVALIDARG;
        }
        if (!dataAdviseHolder_) {
            ThrowIfFailed(CreateDataAdviseHolder(dataAdviseHolder_.GetAddressOf()));
        }
        return dataAdviseHolder_->Advise(static_cast<IDataObject*>(this), format, flags, sink, connection);
    });
}

HRESULT ActiveXControl::DUnadvise(DWORD connection) noexcept {
    return Call(
        [&] { return dataAdviseHolder_ ? dataAdviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION; });
}

HRESULT ActiveXControl::EnumDAdvise(IEnumSTATDATA** connections) noexcept {
    return Call([&] {
        RequireOut(connections);
        *connections = nullptr;
        if (!dataAdviseHolder_) {
            ThrowIfFailed(CreateDataAdviseHolder(dataAdviseHolder_.GetAddressOf()));
        }
        return dataAdviseHolder_->EnumAdvise(connections);
    });
}

// ---- IProvideClassInfo, IProvideClassInfo2, ISpecifyPropertyPages, ISupportErrorInfo

Ptr<ITypeInfo> ActiveXControl::ClassTypeInfo() const {
    return LoadTypeInfo(platform::ThisModule(), class_.typeLibraryIndex, class_.classId);
}

HRESULT ActiveXControl::GetClassInfo(ITypeInfo** info) noexcept {
    return Call([&] {
        RequireOut(info);
        *info = nullptr;
        *info = ClassTypeInfo().Detach();
    });
}

HRESULT ActiveXControl::GetGUID(DWORD kind, GUID* guid) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(guid);
        *guid = GUID_NULL;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
            return E_INVALIDARG;
        }
        // The outgoing interface that the coclass marks as its default source.
        const Ptr<ITypeInfo> info = ClassTypeInfo();
        const TypeAttributes attributes(info.Get());
        for (UINT i = 0; i < attributes->cImplTypes; ++i) {
            INT flags = 0;
            constexpr INT kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
            if (FAILED(info->GetImplTypeFlags(i, &flags)) || (flags & kDefaultSource) != kDefaultSource) {
                continue;
            }
            HREFTYPE reference = 0;
            Ptr<ITypeInfo> source;
            ThrowIfFailed(info->GetRefTypeOfImplType(i, &reference));
            ThrowIfFailed(info->GetRefTypeInfo(reference, source.GetAddressOf()));
            *guid = TypeAttributes(source.Get())->guid;
            return S_OK;
        }
        return E_INVALIDARG;  // the class has no default source interface
    });
}

HRESULT ActiveXControl::GetPages(CAUUID* pages) noexcept {
    return Call([&] {
        RequireOut(pages);
        *pages = CAUUID{0, nullptr};  // the control has no property pages
    });
}

HRESULT ActiveXControl::InterfaceSupportsErrorInfo(REFIID iid) noexcept {
    return Call([&] { return SupportsErrorInfo(iid) ? S_OK : S_FALSE; });
}

}  // namespace com
