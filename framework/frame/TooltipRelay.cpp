#include "framework/frame/TooltipRelay.h"

#include <commctrl.h>

#include <map>

#include "platform/win/MessageHook.h"

namespace {

std::map<HWND, HWND> relays;  // tooltip control -> owner window
win::UniqueHook relayHook;
int hookUsers = 0;

void RemoveRelayHook() {
    relayHook.Reset();
    relays.clear();
}

void RelayMouse(WPARAM removal, MSG& message) {
    if (removal != PM_REMOVE || message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) {
        return;
    }
    for (const auto& [tooltip, owner] : relays) {
        if (::IsWindow(owner) && message.hwnd != owner && IsChild(owner, message.hwnd)) {
            SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
            return;
        }
    }
}

}  // namespace

LRESULT CALLBACK TooltipRelayHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return win::RunGetMessageHook(code, wParam, lParam, RelayMouse);
}

bool InstallTooltipRelayHook() {
    if (!relayHook) {
        relayHook = win::InstallGetMessageHook(TooltipRelayHookProc);
    }
    if (!relayHook) {
        return false;
    }
    ++hookUsers;
    return true;
}

void UninstallTooltipRelayHook() {
    if (hookUsers > 0) {
        --hookUsers;
        if (hookUsers == 0) {
            RemoveRelayHook();
        }
        return;
    }
    RemoveRelayHook();
}

bool RegisterTooltipRelay(HWND owner, HWND tooltip) {
    // A tooltip that went without being unregistered is forgotten here, so that the relays of a control kept
    // open for days do not pile up; a handle that the system gave out again names its new owner.
    std::erase_if(relays, [](const auto& relay) { return !::IsWindow(relay.first); });
    return relays.insert_or_assign(tooltip, owner).second;
}

bool UnregisterTooltipRelay(HWND tooltip) {
    return relays.erase(tooltip) != 0;
}
