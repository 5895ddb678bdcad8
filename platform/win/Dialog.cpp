/*
 * Binds a dialog made from a template to its Window object and passes the dialog's messages to
 * Route. Create leaves the object in CreatingWindow(), the dialog procedure claims it with the
 * first message that arrives, and later messages find it in DWLP_USER.
 */
#include "platform/win/Dialog.h"

#include <utility>

#include "platform/core/DeferredDelete.h"
#include "platform/win/LifetimeAnchor.h"

namespace win {

namespace {
// Messages whose result a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool ReturnsDirectly(UINT id) noexcept {
    switch (id) {
        case WM_INITDIALOG:
        case WM_CHARTOITEM:
        case WM_VKEYTOITEM:
        case WM_COMPAREITEM:
        case WM_QUERYDRAGICON:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: return true;
        default: return false;
    }
}
}  // namespace

HWND Dialog::Create(HMODULE module, UINT templateId, HWND parent) {
    if (window_ != nullptr) {
        return nullptr;
    }
    binding_ = Binding::Dialog;
    CreatingWindow() = this;
    const HWND window =
        CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), parent, &Dialog::DialogProcedure, 0);
    // Still set if no message reached the procedure, as with a missing template. Left in place, it
    // would be bound to the next dialog created.
    if (CreatingWindow() == this) {
        CreatingWindow() = nullptr;
    }
    if (window == nullptr) {
        Forget();
    }
    return window_;
}

Window* Dialog::FromDialogHandle(HWND window) noexcept {
    // Another procedure may keep anything in DWLP_USER, so the slot is read as a Window only for
    // dialogs run by this one.
    if (GetWindowLongPtrW(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&Dialog::DialogProcedure)) {
        return nullptr;
    }
    return reinterpret_cast<Window*>(GetWindowLongPtrW(window, DWLP_USER));
}

INT_PTR CALLBACK Dialog::DialogProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, DWLP_USER));
    Window*& creating = CreatingWindow();
    // Binding does not wait for WM_INITDIALOG, because messages such as WM_SETFONT come earlier.
    // Taking the object out of the slot keeps a dialog created by a handler from claiming it too.
    if (self == nullptr && creating != nullptr && creating->binding_ == Binding::Dialog &&
        creating->window_ == nullptr) {
        self = std::exchange(creating, nullptr);
        self->window_ = window;
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    }
    if (self == nullptr) {
        return FALSE;
    }
    // The order matters: scope is destroyed first, so objects retired during an outermost dispatch
    // are freed while the anchor still exists.
    const AnchorScope anchor(window);
    const platform::DispatchScope scope;
    bool handled = false;
    const LRESULT value = self->Route({window, id, wParam, lParam}, handled);
    if (!handled) {
        return FALSE;
    }
    if (ReturnsDirectly(id)) {
        return static_cast<INT_PTR>(value);
    }
    // Stored after Route has returned, since a nested message to the same dialog would overwrite
    // the slot.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, value);
    return TRUE;
}

}  // namespace win
