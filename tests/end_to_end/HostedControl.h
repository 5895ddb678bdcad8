#pragma once
// One diagnosis control as a frame application holds it: made by the module's class object, embedded in
// the system's ActiveX container, initialised with a business object and released at the end.

#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <string_view>

#include "Fdt100.h"
#include "platform/com/Object.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/support/ActiveXContainer.h"

namespace end_to_end {

inline constexpr wchar_t kFunctionCall[] =
    L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml'><FunctionCall name='Diagnosis'/></FDT>";
inline constexpr wchar_t kInvokeId[] = L"{0D1F6A52-7E0B-4C1A-9F3B-2A5C7D9E1B40}";

// What a call of IDtmActiveXControl answers: its HRESULT and its flag.
struct FdtAnswer {
    HRESULT code = E_UNEXPECTED;
    VARIANT_BOOL result = VARIANT_FALSE;
};

class HostedControl {
public:
    // Makes the control; it is not embedded yet.
    explicit HostedControl(
        int width = 805, int height = 600,
        testing_support::ActiveXContainer::Kind host = testing_support::ActiveXContainer::Kind::System);
    ~HostedControl();
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    // The calls below hold no reference of their own while they run, as a caller that lets go of the
    // control from inside the call (through the business object) holds none: the control must stay alive
    // by itself until it returns.

    // The container sets its site and activates the control in place.
    HRESULT Embed();
    FdtAnswer Init(IUnknown* business, std::wstring_view functionCall = kFunctionCall,
                   std::wstring_view invokeId = kInvokeId);
    FdtAnswer PrepareToRelease();
    HRESULT UpdateUI(long kind, const VARIANT& data);
    HRESULT UpdateUI(long kind, std::wstring_view text);
    // The container closes and releases the control and its window goes; this object's references go too.
    void Close();

    bool IsOpen() const noexcept { return control_ != nullptr; }
    IUnknown* Unknown() const noexcept { return control_.Get(); }
    IDtmActiveXControl* Fdt() const noexcept { return fdt_.Get(); }
    // The control's own window; null while it is not active in place.
    HWND Window() const;
    FrameWindows Frame() const { return FindFrameWindows(Window()); }
    testing_support::ActiveXContainer& Container() noexcept { return *container_; }

private:
    std::unique_ptr<testing_support::ActiveXContainer> container_;
    com::Ptr<IUnknown> control_;
    com::Ptr<IDtmActiveXControl> fdt_;
};

}  // namespace end_to_end
