#include "platform/win/MessageHook.h"

#include "platform/core/DeferredDelete.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"

namespace win {

LRESULT RunGetMessageHook(int code, WPARAM wParam, LPARAM lParam, GetMessageHandler handler) noexcept {
    if (code >= 0 && lParam != 0) {
        const platform::DispatchScope scope;
        platform::DropErrors([&] { handler(wParam, *reinterpret_cast<MSG*>(lParam)); });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

UniqueHook InstallGetMessageHook(HOOKPROC procedure) noexcept {
    return UniqueHook(
        SetWindowsHookExW(WH_GETMESSAGE, procedure, platform::ThisModule(), GetCurrentThreadId()));
}

}  // namespace win
