#include "framework/frame/CPaneNavigator.h"

#include <array>
#include <map>

#include "platform/win/MessageHook.h"

namespace {

using Slots = std::array<HWND, CPaneNavigator::kSlots>;

// One entry per navigator object; the hook lives while any entry does.
std::map<const CPaneNavigator*, Slots> panes;
win::UniqueHook paneHook;

bool IsLive(HWND window) noexcept {
    return window != nullptr && ::IsWindow(window) != FALSE;
}

bool HoldsWindow(HWND pane, HWND window) noexcept {
    return window == pane || (window != nullptr && IsChild(pane, window) != FALSE);
}

bool KeyIsDown(int key) noexcept {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The pane's first control that Tab can stop at: visible and enabled, with the tab-stop style. Null when
// there is none, whatever the platform's search hands back then.
HWND FirstTabStop(HWND pane) noexcept {
    const HWND first = GetNextDlgTabItem(pane, nullptr, FALSE);
    if (first == nullptr || first == pane || IsWindowVisible(first) == FALSE ||
        IsWindowEnabled(first) == FALSE || (GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP) == 0) {
        return nullptr;
    }
    return first;
}

// A pane that Tab may enter: shown, with a control to stop at. A hidden pane or one whose controls are all
// disabled would hold the focus where no key can move it on.
bool TakesFocus(HWND pane) noexcept {
    return IsLive(pane) && IsWindowVisible(pane) != FALSE && FirstTabStop(pane) != nullptr;
}

// The next slot after index, cyclically, whose pane takes the focus; index itself when no other does.
unsigned NextPane(const Slots& slots, unsigned index, bool backwards) noexcept {
    for (unsigned step = 1; step < CPaneNavigator::kSlots; ++step) {
        const unsigned candidate = backwards
                                       ? (index + CPaneNavigator::kSlots - step) % CPaneNavigator::kSlots
                                       : (index + step) % CPaneNavigator::kSlots;
        if (TakesFocus(slots[candidate])) {
            return candidate;
        }
    }
    return index;
}

void Swallow(MSG& message) noexcept {
    message.hwnd = nullptr;
    message.message = 0;
    message.wParam = 0;
    message.lParam = 0;
}

// Answers true when the Tab key crossed from one pane into the next.
bool CrossPaneBoundary(const Slots& slots, unsigned index, MSG& message) {
    const HWND pane = slots[index];
    const HWND first = FirstTabStop(pane);
    const HWND last = first != nullptr ? GetNextDlgTabItem(pane, first, TRUE) : nullptr;
    const bool backwards = KeyIsDown(VK_SHIFT);
    // Focus in a pane without a stop (its controls disabled meanwhile) is at both of its ends.
    if (first != nullptr && message.hwnd != (backwards ? first : last)) {
        return false;
    }
    const HWND target = slots[NextPane(slots, index, backwards)];
    SetFocus(target);
    const HWND targetFirst = FirstTabStop(target);
    const HWND stop =
        backwards && targetFirst != nullptr ? GetNextDlgTabItem(target, targetFirst, TRUE) : targetFirst;
    if (stop != nullptr) {
        SetFocus(stop);
    }
    return true;
}

void NavigatePanes(WPARAM removal, MSG& message) {
    if (removal != PM_REMOVE || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) {
        return;
    }
    // Work on a copy: moving the focus may make a pane register or go away.
    const auto owners = panes;
    for (const auto& [owner, slots] : owners) {
        for (unsigned index = 0; index < CPaneNavigator::kSlots; ++index) {
            const HWND pane = slots[index];
            if (!IsLive(pane) || message.hwnd == nullptr || !HoldsWindow(pane, message.hwnd)) {
                continue;
            }
            const bool tab =
                message.message == WM_KEYDOWN && message.wParam == VK_TAB && !KeyIsDown(VK_CONTROL);
            if (tab && CrossPaneBoundary(slots, index, message)) {
                Swallow(message);
                return;
            }
            if (IsDialogMessageW(pane, &message)) {
                Swallow(message);
                return;
            }
        }
    }
}

}  // namespace

LRESULT CALLBACK PaneNavigationHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return win::RunGetMessageHook(code, wParam, lParam, NavigatePanes);
}

CPaneNavigator::~CPaneNavigator() {
    if (panes.erase(this) != 0 && panes.empty()) {
        paneHook.Reset();
    }
}

bool CPaneNavigator::RegisterPane(unsigned index, HWND window) {
    if (index >= kSlots) {
        return false;
    }
    if (!paneHook) {
        paneHook = win::InstallGetMessageHook(PaneNavigationHookProc);
        if (!paneHook) {
            return false;
        }
    }
    panes.try_emplace(this, Slots{}).first->second[index] = window;
    return true;
}

void CPaneNavigator::UnregisterPane(unsigned index) {
    const auto entry = panes.find(this);
    if (index >= kSlots || entry == panes.end()) {
        return;
    }
    entry->second[index] = nullptr;
    bool anyLive = false;
    for (const HWND window : entry->second) {
        anyLive = anyLive || IsLive(window);
    }
    if (!anyLive) {
        panes.erase(entry);
    }
    if (panes.empty()) {
        paneHook.Reset();
    }
}
