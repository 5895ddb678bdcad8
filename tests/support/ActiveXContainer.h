#pragma once
// Real ActiveX containers for tests, on a top-level window of their own.
//
// The system's host (AtlAxAttachControl of atl.dll): attaching sets the control's client site and activates
// it in place; closing destroys the host window, on which the container closes the control, drops its site
// and releases it.
//
// Our own host: a client site and in-place site that a test drives step by step, as the common containers
// do (dialog editors, form hosts, docking frames): every step is one call of the OLE protocol, and the site
// records what the control tells it.

#include <windows.h>
#include <oleidl.h>
#include <unknwn.h>

#include <string>
#include <vector>

#include "platform/com/Object.h"
#include "tests/support/WindowFixtures.h"

namespace testing_support {

class ContainerSite;

class ActiveXContainer {
public:
    enum class Kind { System, Own };

    explicit ActiveXContainer(int width = 480, int height = 320, Kind kind = Kind::System);
    ~ActiveXContainer();
    ActiveXContainer(const ActiveXContainer&) = delete;
    ActiveXContainer& operator=(const ActiveXContainer&) = delete;

    // Embeds control; answers the container's HRESULT (E_NOINTERFACE when the system has no container).
    // Our own host sets its client site and activates it in place in the current parent window.
    HRESULT Attach(IUnknown* control);
    HWND Host() const noexcept { return host_.Hwnd(); }
    // The container's client site, as the control sees it.
    com::Ptr<IOleClientSite> Site() const;
    // Sizes the host's client area; the container moves the control with it.
    void Resize(int width, int height);
    // The host goes away and releases the control. Our own host first deactivates the control, closes it
    // without saving and takes its site away.
    void Close();

    // The steps of our own host; each answers the control's HRESULT.
    HRESULT SetClientSite(IUnknown* control);
    HRESULT DoVerb(LONG verb);
    HRESULT UIDeactivate();
    HRESULT InPlaceDeactivate();
    HRESULT CloseControl();
    HRESULT DropClientSite();
    // IQuickActivate::QuickActivate with this host's site, as a form host starts a control.
    HRESULT QuickActivate(IUnknown* control);
    HRESULT SetExtent(SIZEL himetric);
    // The window the control is activated in next; NewParent replaces it by a new one and destroys the old.
    HWND Parent() const noexcept { return parent_; }
    HWND NewParent();
    // What the control told the site, oldest first ("OnInPlaceActivate", "OnUIActivate", ...).
    const std::vector<std::string>& SiteCalls() const;
    void ClearSiteCalls();

    // Our own host as a container with a frame window (before the control is activated): the frame records
    // the active object the control sets.
    void OfferFrame();
    com::Ptr<IOleInPlaceActiveObject> ActiveObject() const;
    // What the control told its control site and frame about focus and activation, oldest first:
    // "OnFocus(TRUE)", "OnFocus(FALSE)", "OnUIActivate", "SetActiveObject", "SetActiveObject(null)".
    const std::vector<std::string>& ControlSiteCalls() const;
    // Clears those and the keys offered.
    void ClearControlSiteCalls();
    // The keys (virtual-key codes) that the container takes when the control offers them to its site.
    void TakeKeys(std::vector<UINT> keys);
    // The keystrokes the control offered to IOleControlSite::TranslateAccelerator, oldest first.
    const std::vector<MSG>& OfferedKeys() const;

private:
    HostWindow host_;
    com::Ptr<IUnknown> container_;
    ContainerSite* site_ = nullptr;  // owned through siteObject_
    com::Ptr<IUnknown> siteObject_;
    com::Ptr<IOleObject> control_;
    HWND parent_ = nullptr;
};

}  // namespace testing_support
