#pragma once
// Keeps a COM object (the ActiveX control) alive while any window below its window handles a message.
// The host may release the control from inside a handler (through a call to the business object); the
// reference taken by the outermost dispatch makes the release take effect once that handler has returned.

#include <windows.h>
#include <unknwn.h>

namespace win {

// Marks window as the root of the windows that keep object alive; null removes the mark. The object must
// remove it before it starts to destroy itself.
void SetLifetimeAnchor(HWND window, IUnknown* object) noexcept;

// Taken by the window procedures at the outermost dispatch of the thread.
class AnchorScope {
public:
    explicit AnchorScope(HWND window) noexcept;
    ~AnchorScope();
    AnchorScope(const AnchorScope&) = delete;
    AnchorScope& operator=(const AnchorScope&) = delete;

private:
    IUnknown* held_ = nullptr;
};

}  // namespace win
