/*
 * Carries the control's identity, lifetime and message flow, and its notices to the container. The
 * derived class's QueryInterface finds an interface here and ends in AnswerInterface, which counts
 * the reference; the last Release destroys the window and then the object. Window messages enter
 * through RouteMessage, pass the derived class, then the focus and activation handling here, then
 * reflection. Changes of size or picture go out through FireViewChange to the view sink and the
 * data advise holder.
 */
#include "platform/com/ActiveXControl.h"

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/ActiveXControlDetail.h"
#include "platform/com/ActiveXDrawing.h"
#include "platform/com/Bstr.h"
#include "platform/com/TypeInfoDispatch.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/LifetimeAnchor.h"

namespace com {

// The natural extent is worked out first and copied to the current and saved extents, so a new
// control is not dirty. The reference count starts at zero: the creator must take the first
// reference.
ActiveXControl::ActiveXControl(const ActiveXClass& description)
    : class_(description),
      naturalExtent_(NaturalExtentOf(description.dialogTemplate)),
      extent_(naturalExtent_),
      savedExtent_(naturalExtent_) {}

ActiveXControl::~ActiveXControl() = default;

// The result is an untyped pointer, so each cast must select the base that really has the
// requested interface's method table; returning plain this would hand out the wrong table for most
// ids.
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
        // IOleWindow is inherited twice, through the in-place object and through the in-place
        // active object, so a direct cast would be ambiguous. The step through IOleInPlaceObject
        // picks one of them.
        return static_cast<IOleWindow*>(static_cast<IOleInPlaceObject*>(this));
    }
    if (iid == __uuidof(IOleInPlaceActiveObject)) {
        return static_cast<IOleInPlaceActiveObject*>(this);
    }
    if (iid == __uuidof(IOleControl)) {
        return static_cast<IOleControl*>(this);
    }
    // These three form a single inheritance chain, so the most derived table serves the older ids
    // too.
    if (iid == __uuidof(IViewObjectEx) || iid == __uuidof(IViewObject2) || iid == __uuidof(IViewObject)) {
        return static_cast<IViewObjectEx*>(this);
    }
    // IPersist is also a base of IPersistStorage; the stream side answers for it.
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
    // The cast from void adjusts nothing: found must already point to an interface, as
    // FindControlInterface returns it.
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
    // Destroying the window runs handlers that may take and drop references. From a count of zero,
    // one such pair would come back to zero and start a second deletion. RouteMessage also tests
    // for this value, to keep no last picture of a dying control.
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
    if (message.id == WM_DESTROY && references_ != kTearingDown) {
        KeepLastPicture();  // before the derived class takes its windows down
    }
    win::Result result = OnControlMessage(message);
    if (!result.handled) {
        result = OnOwnMessage(message);
    }
    if (!result.handled) {
        result = win::ReflectNotification(message);
    }
    if (message.id == WM_SIZE) {
        FireViewChange();  // the panes were laid out anew
    }
    return result;
}

// Activation changes made here still answer not handled, so that the default processing of the
// click goes on.
win::Result ActiveXControl::OnOwnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_SETFOCUS:
            // The focus came in from outside (the focus watch tells the container): it returns to the window
            // inside that had it; without one the dialog manager passes it on to a child.
            if (!Contains(reinterpret_cast<HWND>(message.wParam)) && RememberedFocus() != nullptr &&
                ReturnFocus()) {
                // Answering handled stops the dialog manager from moving the focus on from the
                // window that just got it back.
                return win::Handled(0);
            }
            return win::NotHandled();
        case kHandOnFocusMessage: HandOnFocus(reinterpret_cast<HWND>(message.wParam)); return win::Handled(0);
        // The low word also reports the creation and destruction of children. Those codes, 0x0001
        // and 0x0002, lie below WM_LBUTTONDOWN (0x0201) and are passed over; a right click,
        // 0x0204, is in range and activates the control.
        case WM_PARENTNOTIFY:
            // A click into any child window while only in place active.
            if (LOWORD(message.wParam) >= WM_LBUTTONDOWN && LOWORD(message.wParam) <= WM_XBUTTONDOWN &&
                activation_ == Activation::InPlaceActive && userMode_) {
                ChangeActivation(Activation::UIActive);
            }
            return win::NotHandled();
        case WM_MOUSEACTIVATE:
            if (activation_ == Activation::InPlaceActive && userMode_) {
                ChangeActivation(Activation::UIActive);
            }
            return win::NotHandled();
        // The last message a window gets, so the anchor is cleared even when the window was
        // destroyed from outside and not by DestroyControlWindow.
        case WM_NCDESTROY: win::SetLifetimeAnchor(message.window, nullptr); return win::NotHandled();
        default: return win::NotHandled();
    }
}

// Drops what was tied to the old window: a kept focus handle would name a window that is gone. The
// activation state is left alone.
void ActiveXControl::OnWindowDestroyed() noexcept {
    WatchFocus(false);
    lastFocus_ = nullptr;
    focusInside_ = false;
    // Destroyed from outside (with its parent), the control stays in place for the container until it
    // deactivates the control or activates it again.
    acceleratorEntries_.clear();
    accelerators_.Reset();
}

// IsChild covers descendants at any depth but not the window itself, hence the separate
// comparison. A null on either side answers false.
bool ActiveXControl::Contains(HWND window) const noexcept {
    const HWND own = window_.Hwnd();
    return own != nullptr && window != nullptr && (window == own || IsChild(own, window) != FALSE);
}

// Does nothing without a window, so Release can call it whether or not the control was deactivated
// before.
void ActiveXControl::DestroyControlWindow() noexcept {
    if (window_.Hwnd() != nullptr) {
        win::SetLifetimeAnchor(window_.Hwnd(), nullptr);
        window_.DestroyWindowNow();
    }
}

void ActiveXControl::KeepLastPicture() noexcept {
    platform::DropErrors([&] {
        if (window_.Hwnd() != nullptr) {
            // An empty result leaves the previous picture in place.
            if (Picture picture = PrintWindowTree(window_.Hwnd())) {
                lastPicture_ = std::move(picture);
            }
        }
    });
}

std::wstring ActiveXControl::UserTypeName() const {
    const Ptr<ITypeInfo> info = ClassTypeInfo();
    Bstr name;
    Bstr description;
    ThrowIfFailed(info->GetDocumentation(MEMBERID_NIL, name.Out(), description.Out(), nullptr, nullptr));
    // The type's description is preferred, and its plain name serves when the description is
    // empty. The text is copied before the two strings are freed.
    return std::wstring(description.Length() != 0 ? description.View() : name.View());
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
    // A failed call or a value that is not VT_BOOL leaves the user mode as it was. VARIANT_TRUE is
    // -1, so the test is against VARIANT_FALSE.
    if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, LOCALE_USER_DEFAULT,
                                  DISPATCH_PROPERTYGET, &none, value.Out(), nullptr, nullptr)) &&
        value.Type() == VT_BOOL) {
        userMode_ = value.Get().boolVal != VARIANT_FALSE;
    }
}

void ActiveXControl::FireViewChange() noexcept {
    platform::DropErrors([&] {
        if (viewSink_ && (viewAspects_ & DVASPECT_CONTENT) != 0) {
            // The local reference keeps the sink alive through the call, even if the sink replaces
            // or removes itself meanwhile. A one-time sink is dropped before it is called, so a
            // nested view change can't notify it twice.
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

// The container answers this by asking for the control info again, accelerators included.
void ActiveXControl::ControlInfoChanged() noexcept {
    platform::DropErrors([&] {
        if (const auto site = Query<IOleControlSite>(clientSite_.Get())) {
            site->OnControlInfoChanged();
        }
    });
}

// Zero is accepted and a negative side throws, so callers need a guard such as Call. An unchanged
// size sends no notice. The saved extent stays: going from a saved 5000 by 3000 to 6000 by 3000
// makes the control dirty, and going back makes it clean.
void ActiveXControl::SetExtentNow(const SIZEL& size) {
    if (size.cx < 0 || size.cy < 0) {
        Throw(E_INVALIDARG);
    }
    if (size.cx == extent_.cx && size.cy == extent_.cy) {
        return;
    }
    extent_ = size;
    FireViewChange();
}

}  // namespace com
