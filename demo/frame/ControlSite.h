#pragma once
// Holds the diagnosis control the way an FDT frame application does: created by its class, embedded in a
// window of ours with the system's ActiveX container (atl.dll), initialised with the business object, and
// asked for its consent before it is released.

#include <windows.h>
#include <ole2.h>

#include <string>
#include <string_view>

#include "Fdt100.h"
#include "platform/com/Object.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

namespace demo {

// The class id registered for a ProgID; raises DemoError when nothing is registered under it.
CLSID ClassIdOfProgId(std::wstring_view progId);

class ControlSite {
public:
    // Creates the control and embeds it in a new child window of parent that fills rect.
    ControlSite(const CLSID& controlClass, HWND parent, const RECT& rect);
    ~ControlSite();
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;

    // IDtmActiveXControl::Init; raises DemoError when the control fails or declines.
    void Init(std::wstring_view invokeId, std::wstring_view functionCall, IUnknown* businessObject);
    // IDtmActiveXControl::PrepareToRelease: true when the control agrees to be released.
    bool PrepareToRelease();
    // Takes the control out of its container and releases it; the host window goes with it.
    void Release() noexcept;

    void Move(const RECT& rect) noexcept;
    // Lets the control's active object see keystrokes before the window they are meant for.
    bool TranslateAccelerator(MSG& message) noexcept;
    // Tells the control's active object that the frame window was activated or deactivated.
    void OnFrameWindowActivate(bool active) noexcept;
    // Whether the focus is in the control.
    bool HasFocus() const noexcept;

    // The window that holds the control, and the control's own window inside it.
    HWND HostWindow() const noexcept { return host_.Hwnd(); }
    HWND ControlWindow() const noexcept;

private:
    class Host : public win::Window {
    public:
        ~Host() override { DestroyWindowNow(); }
    };

    win::UniqueModule atl_;
    Host host_;
    com::Ptr<IUnknown> control_;
    com::Ptr<IDtmActiveXControl> fdtControl_;
    com::Ptr<IUnknown> container_;
};

}  // namespace demo
