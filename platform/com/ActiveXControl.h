#pragma once
// The base of a composite ActiveX control. Its window is a dialog from a template of this module: made on
// in-place activation, destroyed on deactivation or Close, at the latest with the object. The control
// always has a window of its own; it is never windowless.
//
// A derived class names its class, type library, template and status (ActiveXClass), writes the
// QueryInterface table of the object (calling FindControlInterface for the interfaces here), answers
// SupportsErrorInfo, and handles its window's messages in OnControlMessage, which sees each message first.
//
// Lifetime: every COM method holds a reference for its duration, and the window is a lifetime anchor while
// any window below it handles a message. A host that releases the control from inside a call or a message
// (through the business object) frees it only after that call or message has returned.

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>
#include <olectl.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/com/ActiveXDrawing.h"
#include "platform/com/ActiveXMnemonics.h"
#include "platform/com/ActiveXWindow.h"
#include "platform/com/Guard.h"
#include "platform/com/Module.h"
#include "platform/com/Object.h"
#include "platform/win/Message.h"

namespace com {

// What a derived control tells its base.
struct ActiveXClass {
    CLSID classId;
    // TYPELIB resource of this module that describes the class (its coclass carries the class id).
    int typeLibraryIndex;
    // DIALOG resource of this module: the control's window. The template must make a child window.
    UINT dialogTemplate;
    // OLEMISC_* flags of the content aspect.
    DWORD miscStatus;
};

class ActiveXControl : public IOleObject,
                       public IOleInPlaceObjectWindowless,
                       public IOleInPlaceActiveObject,
                       public IOleControl,
                       public IViewObjectEx,
                       public IPersistStreamInit,
                       public IPersistStorage,
                       public IQuickActivate,
                       public IDataObject,
                       public IProvideClassInfo2,
                       public ISpecifyPropertyPages,
                       public ISupportErrorInfo {
public:
    ActiveXControl(const ActiveXControl&) = delete;
    ActiveXControl& operator=(const ActiveXControl&) = delete;

    // IUnknown: the count lives here; QueryInterface is the derived class's table.
    STDMETHODIMP_(ULONG) AddRef() noexcept override;
    STDMETHODIMP_(ULONG) Release() noexcept override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) noexcept override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) noexcept override;
    STDMETHODIMP SetHostNames(LPCOLESTR application, LPCOLESTR object) noexcept override;
    STDMETHODIMP Close(DWORD saveOption) noexcept override;
    STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) noexcept override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) noexcept override;
    STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) noexcept override;
    STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) noexcept override;
    STDMETHODIMP DoVerb(LONG verb, LPMSG message, IOleClientSite* activeSite, LONG index, HWND parent,
                        LPCRECT position) noexcept override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) noexcept override;
    STDMETHODIMP Update() noexcept override;
    STDMETHODIMP IsUpToDate() noexcept override;
    STDMETHODIMP GetUserClassID(CLSID* classId) noexcept override;
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* userType) noexcept override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) noexcept override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) noexcept override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) noexcept override;
    STDMETHODIMP Unadvise(DWORD connection) noexcept override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** connections) noexcept override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) noexcept override;
    STDMETHODIMP SetColorScheme(LOGPALETTE* palette) noexcept override;

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) noexcept override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) noexcept override;

    // IOleInPlaceObject, IOleInPlaceObjectWindowless
    STDMETHODIMP InPlaceDeactivate() noexcept override;
    STDMETHODIMP UIDeactivate() noexcept override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) noexcept override;
    STDMETHODIMP ReactivateAndUndo() noexcept override;
    STDMETHODIMP OnWindowMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result) noexcept override;
    STDMETHODIMP GetDropTarget(IDropTarget** target) noexcept override;

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(LPMSG message) noexcept override;
    STDMETHODIMP OnFrameWindowActivate(BOOL activate) noexcept override;
    STDMETHODIMP OnDocWindowActivate(BOOL activate) noexcept override;
    STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window,
                              BOOL frameWindow) noexcept override;
    STDMETHODIMP EnableModeless(BOOL enable) noexcept override;

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) noexcept override;
    STDMETHODIMP OnMnemonic(MSG* message) noexcept override;
    STDMETHODIMP OnAmbientPropertyChange(DISPID id) noexcept override;
    STDMETHODIMP FreezeEvents(BOOL freeze) noexcept override;

    // IViewObject, IViewObject2, IViewObjectEx
    STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC deviceInfo,
                      HDC dc, LPCRECTL bounds, LPCRECTL windowBounds,
                      BOOL(STDMETHODCALLTYPE* proceed)(ULONG_PTR),
                      ULONG_PTR proceedArgument) noexcept override;
    STDMETHODIMP GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device,
                             HDC deviceInfo, LOGPALETTE** colors) noexcept override;
    STDMETHODIMP Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) noexcept override;
    STDMETHODIMP Unfreeze(DWORD freeze) noexcept override;
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) noexcept override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) noexcept override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, LPSIZEL size) noexcept override;
    STDMETHODIMP GetRect(DWORD aspect, LPRECTL rect) noexcept override;
    STDMETHODIMP GetViewStatus(DWORD* status) noexcept override;
    STDMETHODIMP QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG closeHint,
                               DWORD* hit) noexcept override;
    STDMETHODIMP QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG closeHint,
                              DWORD* hit) noexcept override;
    STDMETHODIMP GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, HDC deviceInfo,
                                  DVEXTENTINFO* info, LPSIZEL size) noexcept override;

    // IPersist, IPersistStreamInit, IPersistStorage
    STDMETHODIMP GetClassID(CLSID* classId) noexcept override;
    STDMETHODIMP IsDirty() noexcept override;
    STDMETHODIMP Load(LPSTREAM stream) noexcept override;
    STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) noexcept override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) noexcept override;
    STDMETHODIMP InitNew() noexcept override;
    STDMETHODIMP InitNew(IStorage* storage) noexcept override;
    STDMETHODIMP Load(IStorage* storage) noexcept override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) noexcept override;
    STDMETHODIMP SaveCompleted(IStorage* storage) noexcept override;
    STDMETHODIMP HandsOffStorage() noexcept override;

    // IQuickActivate
    STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) noexcept override;
    STDMETHODIMP SetContentExtent(LPSIZEL size) noexcept override;
    STDMETHODIMP GetContentExtent(LPSIZEL size) noexcept override;

    // IDataObject
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) noexcept override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) noexcept override;
    STDMETHODIMP QueryGetData(FORMATETC* format) noexcept override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) noexcept override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) noexcept override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) noexcept override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                         DWORD* connection) noexcept override;
    STDMETHODIMP DUnadvise(DWORD connection) noexcept override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** connections) noexcept override;

    // IProvideClassInfo, IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** info) noexcept override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) noexcept override;

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* pages) noexcept override;

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) noexcept override;

protected:
    // Raises com::Error when the dialog template is not in this module.
    explicit ActiveXControl(const ActiveXClass& description);
    virtual ~ActiveXControl();

    // The interfaces of this base, for the derived class's QueryInterface table; null for any other id.
    // IUnknown is left to the derived table, which chooses the object's identity.
    void* FindControlInterface(REFIID iid) noexcept;
    // Ends a QueryInterface: hands out found with a reference, or answers E_NOINTERFACE.
    static HRESULT AnswerInterface(void* found, void** out) noexcept;

    // Sees every message of the control's window first; what it leaves goes to the focus and activation
    // handling of this base, then to the reflection of child notifications, then to the dialog manager.
    virtual win::Result OnControlMessage(const win::Message& message);
    // Whether the interface iid sets rich error information.
    virtual bool SupportsErrorInfo(REFIID iid) const noexcept = 0;
    // After the container said that an ambient property changed (DISPID_UNKNOWN: any of them).
    virtual void OnAmbientChanged(DISPID) {}
    // The container closed the control or took its client site away; the window is gone already.
    virtual void OnLeftContainer() noexcept {}

    // The keyboard order of the control's windows. A control made of several dialogs (panes) answers for
    // its own order; the defaults follow the dialog manager's order of the control's window.
    // The stop that Tab goes to from window, skipping what is disabled; null when there is none.
    virtual HWND NextTabStop(HWND window);
    // Whether Tab (Shift+Tab) at focus leaves the control's order, where the container may take it.
    virtual bool AtTabEdge(HWND focus, bool backwards);
    // Moves the focus on as Tab (Shift+Tab) does inside the control; false when nothing moved.
    virtual bool MoveTab(HWND focus, bool backwards);

    // The dialog window; null while the control is not active in place.
    HWND ControlWindow() const noexcept { return window_.Hwnd(); }
    IOleClientSite* ClientSite() const noexcept { return clientSite_.Get(); }
    bool IsInPlaceActive() const noexcept { return activation_ != Activation::Passive; }
    bool IsUIActive() const noexcept { return activation_ == Activation::UIActive; }
    // The container's user mode (true unless it says it is designing).
    bool UserMode() const noexcept { return userMode_; }
    // True while the container has frozen the control's events.
    bool EventsFrozen() const noexcept { return freezeCount_ > 0; }
    // True while the window goes because the container deactivates the control in place; a window
    // destroyed at any other time was destroyed from outside or goes with the object.
    bool IsDeactivatingWindow() const noexcept { return deactivating_; }
    SIZEL Extent() const noexcept { return extent_; }
    SIZEL NaturalExtent() const noexcept { return naturalExtent_; }

    // Tells the container that the control's picture has changed.
    void FireViewChange() noexcept;
    // Tells the container that the mnemonics (the texts of buttons and labels) have changed.
    void ControlInfoChanged() noexcept;

    // Runs a COM method's body guarded, holding a reference for its duration: the one guard of each COM
    // method of the control.
    // An exception answers failure, or its own code when failure is S_OK.
    template <class Body>
    HRESULT Call(Body&& body, HRESULT failure = S_OK) noexcept {
        AddRef();
        const HRESULT result = GuardAs(failure, std::forward<Body>(body));
        Release();
        return result;
    }

private:
    friend class ActiveXWindow;

    win::Result RouteMessage(const win::Message& message);
    win::Result OnOwnMessage(const win::Message& message);
    void OnWindowDestroyed() noexcept;

    // The activation state, in order: without a window, active in place with its window, and the
    // container's active object as well.
    enum class Activation { Passive, InPlaceActive, UIActive };
    // Where the container wants the control when it activates it.
    struct Placement {
        IOleClientSite* activeSite = nullptr;
        HWND parent = nullptr;
        LPCRECT position = nullptr;
    };
    // The one way the activation state changes: upwards through every state in between, downwards too.
    // Moving up answers what the container's refusal or the window's creation gave.
    HRESULT ChangeActivation(Activation target, const Placement& placement);
    HRESULT ChangeActivation(Activation target);
    HRESULT EnterInPlace(const Placement& placement);
    HRESULT EnterUI();
    void LeaveUI();
    void LeaveInPlace();
    void DestroyControlWindow() noexcept;
    void PlaceWindow(const RECT& position, const RECT& clip);
    void AnnounceActiveObject(bool active);

    bool Contains(HWND window) const noexcept;
    // Keeps what the windows show, for Draw while the control has none.
    void KeepLastPicture() noexcept;
    // The class's name as a container shows it ("... Class").
    std::wstring UserTypeName() const;
    // The focus watch: every window of the control, whichever of them has the focus.
    friend LRESULT CALLBACK FocusWatchProc(int code, WPARAM wParam, LPARAM lParam);
    void WatchFocus(bool watch);
    // The thread's focus is about to move from losing to gaining (either may be null).
    void OnFocusChanging(HWND gaining, HWND losing);
    void OnFocusMoved(UINT message, HWND window, HWND other);
    void HandOnFocus(HWND from);
    // The window inside that had the focus last, while it can take it again; null otherwise.
    HWND RememberedFocus() const noexcept;
    bool ReturnFocus();
    // The innermost dialog of the control around window: the pane whose keyboard handling it belongs to.
    HWND DialogAround(HWND window) const noexcept;
    bool OfferToSite(MSG& message) const;
    void NotifyFocus(bool gained) const;
    void ReadAmbients();
    void SetExtentNow(const SIZEL& size);
    bool Dirty() const noexcept { return extent_.cx != savedExtent_.cx || extent_.cy != savedExtent_.cy; }
    void MarkInitialised() noexcept;
    void ReadExtent(IStream* stream);
    void WriteExtent(IStream* stream) const;
    Ptr<ITypeInfo> ClassTypeInfo() const;

    ActiveXClass class_;
    SIZEL naturalExtent_;
    SIZEL extent_;
    // The extent as last loaded, saved or made new: what the container's copy holds.
    SIZEL savedExtent_;
    // InitNew or Load has run; either may run only once.
    bool initialised_ = false;
    ULONG references_ = 0;
    ModuleLock moduleLock_;
    Activation activation_ = Activation::Passive;
    bool deactivating_ = false;
    bool userMode_ = true;
    long freezeCount_ = 0;

    Ptr<IOleClientSite> clientSite_;
    Ptr<IOleAdviseHolder> adviseHolder_;
    Ptr<IDataAdviseHolder> dataAdviseHolder_;
    Picture lastPicture_;
    Ptr<IAdviseSink> viewSink_;
    DWORD viewAspects_ = 0;
    DWORD viewFlags_ = 0;

    Ptr<IOleInPlaceSite> inPlaceSite_;
    Ptr<IOleInPlaceFrame> frame_;
    Ptr<IOleInPlaceUIWindow> document_;

    HWND lastFocus_ = nullptr;
    // The window the focus is moving into while the control hears of the move, before it arrives.
    HWND arrivingFocus_ = nullptr;
    bool focusInside_ = false;

    std::vector<ACCEL> acceleratorEntries_;
    UniqueAccelerators accelerators_;

    // Last: its window goes before anything the window's messages might use.
    ActiveXWindow window_{*this};
};

}  // namespace com
