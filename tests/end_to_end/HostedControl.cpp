/*
 * Creates a control through DiagnosisModule, places it in an ActiveX container and forwards calls
 * to its interfaces. Init, PrepareToRelease and UpdateUI need the references that Close drops, so
 * they must come before it.
 */
#include "tests/end_to_end/HostedControl.h"

#include <oleidl.h>

#include "DtmUiInterfaces.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "tests/end_to_end/DiagnosisModule.h"

namespace end_to_end {

HostedControl::HostedControl(int width, int height, testing_support::ActiveXContainer::Kind host)
    : container_(std::make_unique<testing_support::ActiveXContainer>(width, height, host)),
      control_(DiagnosisModule::Get().CreateControl()),
      fdt_(com::Query<IDtmActiveXControl>(control_.Get())) {}

HostedControl::~HostedControl() {
    Close();
}

HRESULT HostedControl::Embed() {
    return container_->Attach(control_.Get());
}

FdtAnswer HostedControl::Init(IUnknown* business, std::wstring_view functionCall,
                              std::wstring_view invokeId) {
    FdtAnswer answer;
    // The interface takes the invoke id before the function call, the reverse of this method's
    // parameters. The temporary strings live until the call returns.
    answer.code =
        Fdt()->Init(com::Bstr(invokeId).Get(), com::Bstr(functionCall).Get(), business, &answer.result);
    return answer;
}

FdtAnswer HostedControl::PrepareToRelease() {
    FdtAnswer answer;
    answer.code = Fdt()->PrepareToRelease(&answer.result);
    return answer;
}

HRESULT HostedControl::UpdateUI(long kind, const VARIANT& data) {
    IUpdateUI* const update = com::Query<IUpdateUI>(control_.Get()).Get();
    return update->UpdateUI(kind, data);
}

HRESULT HostedControl::UpdateUI(long kind, std::wstring_view text) {
    const com::Variant data(text);
    return UpdateUI(kind, data.Get());
}

void HostedControl::Close() {
    if (container_) {
        // The container lets go first, while this object's references still hold the control.
        container_->Close();
    }
    fdt_.Reset();
    control_.Reset();
}

HWND HostedControl::Window() const {
    HWND window = nullptr;
    if (const auto oleWindow = com::Query<IOleWindow>(control_.Get())) {
        oleWindow->GetWindow(&window);
    }
    return window;
}

}  // namespace end_to_end
