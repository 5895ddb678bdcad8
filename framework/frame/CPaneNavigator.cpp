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
    if (GetWindow(pane, GW_CHILD) == nullptr) {
        // A pane without windows inside that is a stop itself (the tool bar, whose arrows move among its
        // buttons).
        // Laid out to nothing (the frame hides the tool bar so), it is no stop.
        RECT client{};
        GetClientRect(pane, &client);
        const bool stop = IsWindowVisible(pane) != FALSE && IsWindowEnabled(pane) != FALSE &&
                          (GetWindowLongPtrW(pane, GWL_STYLE) & WS_TABSTOP) != 0 &&
                          IsRectEmpty(&client) == FALSE;
        return stop ? pane : nullptr;
    }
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

HWND LastTabStop(HWND pane) noexcept {
    const HWND first = FirstTabStop(pane);
    return first != nullptr && first != pane ? GetNextDlgTabItem(pane, first, TRUE) : first;
}

// Whether the focus at window leaves its pane on Tab (or Shift+Tab). Focus in a pane without a stop (its
// controls disabled meanwhile) is at both of its ends.
bool AtPaneEnd(HWND pane, HWND window, bool backwards) noexcept {
    const HWND first = FirstTabStop(pane);
    return first == nullptr || window == (backwards ? first : LastTabStop(pane));
}

// Gives the focus to the pane in slot index, at its first stop (or its last one, backwards).
void EnterPane(const Slots& slots, unsigned index, bool backwards) noexcept {
    const HWND target = slots[index];
    SetFocus(target);
    const HWND stop = backwards ? LastTabStop(target) : FirstTabStop(target);
    if (stop != nullptr) {
        SetFocus(stop);
    }
}

// Answers true when the Tab key crossed from one pane into the next.
bool CrossPaneBoundary(const Slots& slots, unsigned index, const MSG& message, bool backwards) {
    if (!AtPaneEnd(slots[index], message.hwnd, backwards)) {
        return false;
    }
    EnterPane(slots, NextPane(slots, index, backwards), backwards);
    return true;
}

// The slot of the pane that holds window; kSlots when none does.
unsigned PaneOf(const Slots& slots, HWND window) noexcept {
    for (unsigned index = 0; index < CPaneNavigator::kSlots; ++index) {
        if (IsLive(slots[index]) && window != nullptr && HoldsWindow(slots[index], window)) {
            return index;
        }
    }
    return CPaneNavigator::kSlots;
}

// Whether sibling a lies before sibling b in their parent's order.
bool ComesBefore(HWND a, HWND b) noexcept {
    if (a == nullptr || b == nullptr || GetParent(a) != GetParent(b)) {
        return false;
    }
    for (HWND next = GetWindow(a, GW_HWNDNEXT); next != nullptr; next = GetWindow(next, GW_HWNDNEXT)) {
        if (next == b) {
            return true;
        }
    }
    return false;
}

// While the host's menu, a move or a size loop has the keyboard, its keys are not the panes'.
bool HostLoopHasKeys() noexcept {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &info) == FALSE) {
        return false;
    }
    constexpr DWORD kModal = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE | GUI_INMOVESIZE;
    return (info.flags & kModal) != 0;
}

// Alt keys are mnemonics and the host's menus: they go on to the host's loop, which gives them to the
// control's accelerator handling first.
bool IsSystemKey(UINT message) noexcept {
    return message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR ||
           message == WM_SYSDEADCHAR;
}

void NavigatePanes(WPARAM removal, MSG& message) {
    if (removal != PM_REMOVE || message.message < WM_KEYFIRST || message.message > WM_KEYLAST ||
        IsSystemKey(message.message) || HostLoopHasKeys()) {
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
            if (tab && CrossPaneBoundary(slots, index, message, KeyIsDown(VK_SHIFT))) {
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

HWND CPaneNavigator::NextStop(HWND from) const {
    const auto entry = panes.find(this);
    if (entry == panes.end()) {
        return nullptr;
    }
    const Slots& slots = entry->second;
    if (from == nullptr) {
        for (const HWND pane : slots) {
            if (TakesFocus(pane)) {
                return FirstTabStop(pane);
            }
        }
        return nullptr;
    }
    const unsigned index = PaneOf(slots, from);
    if (index == kSlots) {
        return nullptr;
    }
    const HWND pane = slots[index];
    const HWND next = from != pane ? GetNextDlgTabItem(pane, from, FALSE) : nullptr;
    // The search wraps round to the pane's start after its last stop; Tab would go on to the next pane.
    const bool wrapped = next == FirstTabStop(pane) && ComesBefore(next, from);
    if (next != nullptr && next != from && next != pane && !wrapped && IsWindowEnabled(next) != FALSE) {
        return next;
    }
    const HWND target = slots[NextPane(slots, index, false)];
    return TakesFocus(target) ? FirstTabStop(target) : nullptr;
}

bool CPaneNavigator::AtTabEdge(HWND focus, bool backwards) const {
    const auto entry = panes.find(this);
    if (entry == panes.end()) {
        return false;
    }
    const Slots& slots = entry->second;
    const unsigned index = PaneOf(slots, focus);
    if (index == kSlots || !AtPaneEnd(slots[index], focus, backwards)) {
        return false;
    }
    // The edge is where Tab would come round: the last pane in slot order forwards, the first backwards.
    const unsigned next = NextPane(slots, index, backwards);
    return next == index || (backwards ? next > index : next < index);
}

bool CPaneNavigator::MoveTab(HWND focus, bool backwards) {
    const auto entry = panes.find(this);
    if (entry == panes.end()) {
        return false;
    }
    const Slots slots = entry->second;  // moving the focus may change the registrations
    const unsigned index = PaneOf(slots, focus);
    if (index == kSlots) {
        return false;
    }
    if (AtPaneEnd(slots[index], focus, backwards)) {
        EnterPane(slots, NextPane(slots, index, backwards), backwards);
        return true;
    }
    SendMessageW(slots[index], WM_NEXTDLGCTL, backwards ? 1 : 0, FALSE);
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
