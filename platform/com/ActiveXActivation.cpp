#include "platform/com/ActiveXControl.h"

#include <shlobj.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

#include "platform/com/ActiveXControlDetail.h"
#include "platform/com/ActiveXDrawing.h"
#include "platform/com/Bstr.h"
#include "platform/com/TypeInfoDispatch.h"
#include "platform/com/Variant.h"
#include "platform/com/VerbEnumerator.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/Handles.h"
#include "platform/win/LifetimeAnchor.h"
#include "platform/win/ScrollSupport.h"
#include "platform/win/WindowPlaces.h"

namespace com {

// ---- The focus watch
//
// A click or a focus change into a child window does not reach the control's own window, so one
// per-thread hook hears of every focus change of the thread, for each control that has its window. It is a
// computer-based-training hook, called at focus changes and at a window's birth and end only: a hook on
// every sent message would cost each message a round trip to the window server under Wine.

namespace {

// One hook for each thread with a control that has its window. No thread-local storage: its destructors
// would hold the module in the process.
struct FocusWatch {
    std::recursive_mutex lock;
    std::vector<std::pair<ActiveXControl*, DWORD>> controls;
    std::vector<std::pair<DWORD, win::UniqueHook>> hooks;
};

FocusWatch& Watch() {
    static FocusWatch watch;
    return watch;
}

// The controls of the calling thread.
std::vector<ActiveXControl*> ThreadControls() {
    FocusWatch& watch = Watch();
    const std::lock_guard<std::recursive_mutex> hold(watch.lock);
    std::vector<ActiveXControl*> found;
    for (const auto& [control, thread] : watch.controls) {
        if (thread == GetCurrentThreadId()) {
            found.push_back(control);
        }
    }
    return found;
}

bool IsWatched(ActiveXControl* control) {
    FocusWatch& watch = Watch();
    const std::lock_guard<std::recursive_mutex> hold(watch.lock);
    return std::any_of(watch.controls.begin(), watch.controls.end(),
                       [&](const auto& entry) { return entry.first == control; });
}

}  // namespace

LRESULT CALLBACK FocusWatchProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_SETFOCUS) {
        const auto gaining = reinterpret_cast<HWND>(wParam);
        const auto losing = reinterpret_cast<HWND>(lParam);
        platform::DropErrors([&] {
            // A copy: a control told of the move may go away, and with it its entry.
            for (ActiveXControl* control : ThreadControls()) {
                if (IsWatched(control)) {
                    control->OnFocusChanging(gaining, losing);
                }
            }
        });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ActiveXControl::WatchFocus(bool watch) {
    FocusWatch& all = Watch();
    const std::lock_guard<std::recursive_mutex> hold(all.lock);
    const DWORD thread = GetCurrentThreadId();
    auto& controls = all.controls;
    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                  [&](const auto& entry) { return entry.first == this; }),
                   controls.end());
    if (watch) {
        controls.emplace_back(this, thread);
    }
    const bool threadWatched = std::any_of(controls.begin(), controls.end(),
                                           [&](const auto& entry) { return entry.second == thread; });
    auto& hooks = all.hooks;
    const auto hook =
        std::find_if(hooks.begin(), hooks.end(), [&](const auto& entry) { return entry.first == thread; });
    if (!threadWatched && hook != hooks.end()) {
        hooks.erase(hook);
    } else if (threadWatched && hook == hooks.end()) {
        hooks.emplace_back(thread, win::UniqueHook(SetWindowsHookExW(WH_CBT, &FocusWatchProc,
                                                                     platform::ThisModule(), thread)));
    }
}

void ActiveXControl::OnFocusChanging(HWND gaining, HWND losing) {
    // Told before the change, in the order the two windows hear of it: the one losing the focus first.
    if (losing != nullptr) {
        OnFocusMoved(WM_KILLFOCUS, losing, gaining);
    }
    if (gaining != nullptr) {
        // Until the move is done the focus is not yet where it is going: UI activation must not take it.
        arrivingFocus_ = gaining;
        const struct Arrived {
            HWND& arriving;
            ~Arrived() { arriving = nullptr; }
        } arrived{arrivingFocus_};
        OnFocusMoved(WM_SETFOCUS, gaining, losing);
    }
}

void ActiveXControl::OnFocusMoved(UINT message, HWND window, HWND other) {
    if (!Contains(window)) {
        return;
    }
    const HWND own = window_.Hwnd();
    if (window != own) {
        // Every window around it hears of the move: a scrolling one brings the focused window whole into
        // view, a view shows or takes back what it shows for the focused field.
        const UINT notice = message == WM_SETFOCUS ? win::ShowChildMessage() : win::FocusLeftMessage();
        for (HWND around = GetParent(window); around != nullptr && around != own;
             around = GetParent(around)) {
            SendMessageW(around, notice, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(other));
        }
    }
    if (message == WM_SETFOCUS) {
        if (window != own) {
            lastFocus_ = window;
        }
        if (focusInside_ || Contains(other)) {
            return;
        }
        // The focus came in from outside, into any of our windows: the control becomes the container's
        // active object, so that the container hands it the keystrokes.
        focusInside_ = true;
        const Ptr<IUnknown> alive(static_cast<IOleObject*>(this));
        if (activation_ == Activation::InPlaceActive && userMode_) {
            ChangeActivation(Activation::UIActive);
        }
        NotifyFocus(true);
        return;
    }
    if (Contains(other)) {
        return;
    }
    if (other == nullptr && window != own && IsWindowEnabled(window) == FALSE) {
        // A window that was disabled while it had the focus leaves it to nobody: it goes on to the next
        // stop once the change is done, and the container is told only if none takes it.
        PostMessageW(own, kHandOnFocusMessage, reinterpret_cast<WPARAM>(window), 0);
        return;
    }
    if (focusInside_) {
        focusInside_ = false;
        const Ptr<IUnknown> alive(static_cast<IOleObject*>(this));
        NotifyFocus(false);
    }
}

void ActiveXControl::HandOnFocus(HWND from) {
    const HWND focus = GetFocus();
    if (focus != nullptr && focus != from) {
        return;  // the focus went elsewhere meanwhile
    }
    const HWND next = NextTabStop(from);
    if (next != nullptr && Contains(next) && IsWindowEnabled(next) != FALSE) {
        SetFocus(next);
        return;
    }
    if (focusInside_) {
        focusInside_ = false;
        NotifyFocus(false);
    }
}

HWND ActiveXControl::RememberedFocus() const noexcept {
    const HWND window = lastFocus_;
    if (window == nullptr || !Contains(window) || IsWindowVisible(window) == FALSE) {
        return nullptr;
    }
    for (HWND at = window; at != nullptr && at != window_.Hwnd(); at = GetParent(at)) {
        if (IsWindowEnabled(at) == FALSE) {
            return nullptr;
        }
    }
    return window;
}

bool ActiveXControl::ReturnFocus() {
    HWND target = RememberedFocus();
    if (target == nullptr && window_.Hwnd() != nullptr) {
        target = NextTabStop(nullptr);
    }
    if (target == nullptr || !Contains(target)) {
        return false;
    }
    SetFocus(target);
    return GetFocus() == target;
}

// ---- Activation

HRESULT ActiveXControl::ChangeActivation(Activation target, const Placement& placement) {
    if (activation_ != Activation::Passive && window_.Hwnd() == nullptr && target != Activation::Passive) {
        LeaveInPlace();  // its window went with its parent: start again
    }
    if (target < activation_) {
        if (activation_ == Activation::UIActive) {
            LeaveUI();
        }
        if (target == Activation::Passive) {
            LeaveInPlace();
        }
        return S_OK;
    }
    if (activation_ == Activation::Passive) {
        if (target == Activation::Passive) {
            return S_OK;
        }
        if (const HRESULT entered = EnterInPlace(placement); entered != S_OK) {
            return entered;
        }
    } else if (window_.Hwnd() != nullptr && !IsWindowVisible(window_.Hwnd())) {
        ShowWindow(window_.Hwnd(), SW_SHOWNA);  // shown again after it was hidden
    }
    return target == Activation::UIActive && activation_ != Activation::UIActive ? EnterUI() : S_OK;
}

HRESULT ActiveXControl::ChangeActivation(Activation target) {
    return ChangeActivation(target, Placement{});
}

HRESULT ActiveXControl::EnterInPlace(const Placement& placement) {
    const Ptr<IOleInPlaceSite> site =
        Query<IOleInPlaceSite>(clientSite_ ? clientSite_.Get() : placement.activeSite);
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
    activation_ = Activation::InPlaceActive;

    HWND container = nullptr;
    if (FAILED(site->GetWindow(&container)) || container == nullptr) {
        container = placement.parent;
    }
    RECT place = placement.position != nullptr ? *placement.position : RECT{};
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
        LeaveInPlace();
        Throw(E_FAIL);
    }
    win::SetLifetimeAnchor(window_.Hwnd(), static_cast<IOleObject*>(this));
    // The window draws itself again: the picture it left when it went is not needed until it goes once more.
    lastPicture_ = Picture();
    lastFocus_ = nullptr;
    focusInside_ = false;
    WatchFocus(true);
    PlaceWindow(place, clip);
    ShowWindow(window_.Hwnd(), SW_SHOWNA);
    if (clientSite_) {
        clientSite_->ShowObject();
    }
    return S_OK;
}

HRESULT ActiveXControl::EnterUI() {
    // Only a refusal counts: a container that does not implement the request leaves it to the control.
    const auto extended = Query<IOleInPlaceSiteEx>(inPlaceSite_.Get());
    if (extended && extended->RequestUIActivate() == S_FALSE) {
        return OLEOBJ_S_CANNOT_DOVERB_NOW;
    }
    // Set first: taking the focus below comes back through WM_SETFOCUS.
    activation_ = Activation::UIActive;
    inPlaceSite_->OnUIActivate();
    AnnounceActiveObject(true);
    if (!Contains(GetFocus()) && !Contains(arrivingFocus_)) {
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

void ActiveXControl::LeaveUI() {
    if (activation_ != Activation::UIActive) {
        return;
    }
    activation_ = Activation::InPlaceActive;
    AnnounceActiveObject(false);
    if (inPlaceSite_) {
        inPlaceSite_->OnUIDeactivate(FALSE);
    }
}

void ActiveXControl::LeaveInPlace() {
    LeaveUI();
    deactivating_ = true;
    DestroyControlWindow();
    deactivating_ = false;
    if (activation_ == Activation::Passive) {
        return;
    }
    activation_ = Activation::Passive;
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
    // A container may hand over any rectangle, computed with no care for its size or turned inside out.
    const RECT place = win::BoundedRect(position);
    RECT visible{};
    IntersectRect(&visible, &place, &clip);
    // Only the part inside the clip rectangle shows; the region is in the window's own coordinates. The
    // region changes only when the visible part does, since each change repaints the whole window.
    OffsetRect(&visible, -place.left, -place.top);
    const bool whole = visible.left == 0 && visible.top == 0 && visible.right == place.right - place.left &&
                       visible.bottom == place.bottom - place.top;
    RECT shown{};
    const int region = GetWindowRgnBox(window, &shown);
    if (whole) {
        if (region != ERROR) {
            SetWindowRgn(window, nullptr, TRUE);
        }
    } else if (region != SIMPLEREGION || !EqualRect(&shown, &visible)) {
        HRGN clipped = CreateRectRgnIndirect(&visible);
        if (clipped != nullptr && SetWindowRgn(window, clipped, TRUE) == 0) {
            DeleteObject(clipped);  // the system owns the region only when it took it
        }
    }
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- IOleObject

HRESULT ActiveXControl::SetClientSite(IOleClientSite* site) noexcept {
    return Call([&] {
        if (site == clientSite_.Get()) {
            return;
        }
        if (site == nullptr) {
            ChangeActivation(Activation::Passive);  // the site is leaving; the window cannot stay in it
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
        if (Dirty() && clientSite_ && saveOption != OLECLOSE_NOSAVE) {
            clientSite_->SaveObject();
        }
        ChangeActivation(Activation::Passive);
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
        const Placement placement{activeSite, parent, position};
        // Activating in place never takes the UI activation away; hiding does.
        const Activation inPlace = std::max(activation_, Activation::InPlaceActive);
        switch (verb) {
            case OLEIVERB_PRIMARY:
            case OLEIVERB_UIACTIVATE: return ChangeActivation(Activation::UIActive, placement);
            case OLEIVERB_SHOW:
            case OLEIVERB_INPLACEACTIVATE: return ChangeActivation(inPlace, placement);
            case OLEIVERB_HIDE:
                ChangeActivation(std::min(activation_, Activation::InPlaceActive));
                if (window_.Hwnd() != nullptr) {
                    ShowWindow(window_.Hwnd(), SW_HIDE);
                }
                return S_OK;
            case OLEIVERB_DISCARDUNDOSTATE: return S_OK;  // nothing to undo
            default: break;
        }
        if (verb > 0) {
            // A verb of our own we do not have: treated as the primary verb, as a container expects.
            const HRESULT result = ChangeActivation(Activation::UIActive, placement);
            return FAILED(result) ? result : OLEOBJ_S_INVALIDVERB;
        }
        return E_NOTIMPL;  // open editing and property pages: the control has neither
    });
}

HRESULT ActiveXControl::EnumVerbs(IEnumOLEVERB** verbs) noexcept {
    return Call([&] {
        RequireOut(verbs);
        *verbs = nullptr;
        // What DoVerb carries out; only the primary verb belongs on a container's menu.
        static constexpr DWORD kHidden = OLEVERBATTRIB_NEVERDIRTIES;
        static const OLEVERB kVerbs[] = {
            {OLEIVERB_PRIMARY, const_cast<LPOLESTR>(L"&Activate"), 0,
             OLEVERBATTRIB_NEVERDIRTIES | OLEVERBATTRIB_ONCONTAINERMENU},
            {OLEIVERB_SHOW, const_cast<LPOLESTR>(L"&Show"), 0, kHidden},
            {OLEIVERB_UIACTIVATE, const_cast<LPOLESTR>(L"&UI Activate"), 0, kHidden},
            {OLEIVERB_INPLACEACTIVATE, const_cast<LPOLESTR>(L"&In-place Activate"), 0, kHidden},
            {OLEIVERB_HIDE, const_cast<LPOLESTR>(L"&Hide"), 0, kHidden},
            {OLEIVERB_DISCARDUNDOSTATE, const_cast<LPOLESTR>(L"&Discard Undo State"), 0, kHidden},
        };
        *verbs = MakeVerbEnumerator(kVerbs).Detach();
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
    return Call([&] { ChangeActivation(Activation::Passive); });
}

HRESULT ActiveXControl::UIDeactivate() noexcept {
    return Call([&] { ChangeActivation(std::min(activation_, Activation::InPlaceActive)); });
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

}  // namespace com
