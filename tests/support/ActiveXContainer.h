#pragma once
// A real ActiveX container for tests: the system's own host (AtlAxAttachControl of atl.dll) on a top-level
// window of its own. Attaching sets the control's client site and activates it in place; closing destroys
// the host window, on which the container closes the control, drops its site and releases it.

#include <windows.h>
#include <unknwn.h>

#include "platform/com/Object.h"
#include "tests/support/WindowFixtures.h"

namespace testing_support {

class ActiveXContainer {
public:
    explicit ActiveXContainer(int width = 480, int height = 320);

    // Embeds control; answers the container's HRESULT (E_NOINTERFACE when the system has no container).
    HRESULT Attach(IUnknown* control);
    HWND Host() const noexcept { return host_.Hwnd(); }
    // The container's client site, as the control sees it.
    com::Ptr<IOleClientSite> Site() const;
    // Sizes the host's client area; the container moves the control with it.
    void Resize(int width, int height);
    // The host goes away and releases the control.
    void Close();

private:
    HostWindow host_;
    com::Ptr<IUnknown> container_;
};

}  // namespace testing_support
