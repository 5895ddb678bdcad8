#include "platform/win/LifetimeAnchor.h"

#include <string>

#include "platform/core/DeferredDelete.h"
#include "platform/win/ModuleNames.h"

namespace win {

namespace {
const wchar_t* AnchorProperty() {
    static const std::wstring name = ModuleScopedName({L"Anchor"});
    return name.c_str();
}
}  // namespace

void SetLifetimeAnchor(HWND window, IUnknown* object) noexcept {
    if (object != nullptr) {
        SetPropW(window, AnchorProperty(), object);
    } else {
        RemovePropW(window, AnchorProperty());
    }
}

AnchorScope::AnchorScope(HWND window) noexcept {
    if (platform::DispatchScope::Depth() != 0) {
        return;  // the outermost dispatch already holds what needs holding
    }
    for (HWND current = window; current != nullptr; current = GetAncestor(current, GA_PARENT)) {
        if (auto* object = static_cast<IUnknown*>(GetPropW(current, AnchorProperty()))) {
            held_ = object;
            held_->AddRef();
            return;
        }
    }
}

AnchorScope::~AnchorScope() {
    if (held_ != nullptr) {
        held_->Release();
    }
}

}  // namespace win
