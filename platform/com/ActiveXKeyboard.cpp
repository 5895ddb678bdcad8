#include "platform/com/ActiveXControl.h"

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/ActiveXControlDetail.h"
#include "platform/com/ActiveXDrawing.h"
#include "platform/com/Bstr.h"
#include "platform/com/TypeInfoDispatch.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/LifetimeAnchor.h"

namespace com {

// ---- IOleInPlaceActiveObject

HWND ActiveXControl::NextTabStop(HWND window) {
    const HWND own = window_.Hwnd();
    const HWND next = own != nullptr ? GetNextDlgTabItem(own, window, FALSE) : nullptr;
    return next != window && next != own ? next : nullptr;
}

bool ActiveXControl::AtTabEdge(HWND focus, bool backwards) {
    // Searching from nothing gives the first item forwards and the last one backwards.
    const HWND edge = GetNextDlgTabItem(window_.Hwnd(), nullptr, backwards ? FALSE : TRUE);
    return edge == nullptr || focus == edge || IsChild(edge, focus) != FALSE;
}

bool ActiveXControl::MoveTab(HWND focus, bool backwards) {
    const HWND dialog = DialogAround(focus);
    if (dialog == nullptr) {
        return false;
    }
    SendMessageW(dialog, WM_NEXTDLGCTL, backwards ? 1 : 0, FALSE);
    return true;
}

HWND ActiveXControl::DialogAround(HWND window) const noexcept {
    const HWND own = window_.Hwnd();
    if (!Contains(window)) {
        return own;
    }
    for (HWND at = window; at != nullptr && at != own; at = GetParent(at)) {
        wchar_t name[8]{};
        if (at != window && GetClassNameW(at, name, 8) > 0 && std::wstring_view(name) == L"#32770") {
            return at;
        }
    }
    return own;
}

bool ActiveXControl::OfferToSite(MSG& message) const {
    const auto site = Query<IOleControlSite>(clientSite_.Get());
    return site && site->TranslateAccelerator(&message, KeyModifiers()) == S_OK;
}

HRESULT ActiveXControl::TranslateAccelerator(LPMSG message) noexcept {
    return Call([&]() -> HRESULT {
        if (message == nullptr) {
            return E_INVALIDARG;
        }
        const HWND window = window_.Hwnd();
        if (!Contains(message->hwnd) || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) {
            return S_FALSE;
        }
        const LRESULT code =
            SendMessageW(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
        if ((code & DLGC_WANTMESSAGE) != 0) {
            return S_FALSE;  // the focused window takes the keystroke itself
        }
        if (message->message == WM_SYSKEYDOWN || message->message == WM_SYSCHAR) {
            // Alt and a letter: one of our mnemonics, or the container's menus. A container hands on the
            // key itself or, when it translated the key first, its character.
            const std::vector<Mnemonic> mnemonics = FindMnemonics(window);
            const Mnemonic* match = MatchMnemonic(mnemonics, *message);
            if (match == nullptr) {
                return S_FALSE;
            }
            ActivateMnemonic(window, *match);
            return S_OK;
        }
        if (message->message != WM_KEYDOWN) {
            return S_FALSE;
        }
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        switch (message->wParam) {
            case VK_TAB:
                if ((code & DLGC_WANTTAB) != 0 || (KeyModifiers() & (kModifierControl | kModifierAlt)) != 0) {
                    return S_FALSE;
                }
                // Past the last (or before the first) stop the focus belongs to the container, if it takes
                // it; otherwise it goes round the control's own order.
                if (AtTabEdge(message->hwnd, shift) && OfferToSite(*message)) {
                    return S_OK;
                }
                return MoveTab(message->hwnd, shift) ? S_OK : S_FALSE;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                if ((code & DLGC_WANTARROWS) != 0) {
                    return S_FALSE;
                }
                break;
            case VK_RETURN:
                // A focused push button is pressed, as the dialog manager does; the container's default
                // button comes second to it.
                if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
                    if (IsWindowEnabled(message->hwnd) != FALSE) {
                        SendMessageW(message->hwnd, BM_CLICK, 0, 0);
                    }
                    return S_OK;
                }
                if (OfferToSite(*message)) {
                    return S_OK;
                }
                break;
            case VK_ESCAPE:
            case VK_EXECUTE:
            case VK_CANCEL:
                // The container's default and cancel buttons come first.
                if (OfferToSite(*message)) {
                    return S_OK;
                }
                break;
            default: return S_FALSE;
        }
        return IsDialogMessageW(DialogAround(message->hwnd), message) ? S_OK : S_FALSE;
    });
}

HRESULT ActiveXControl::OnFrameWindowActivate(BOOL activate) noexcept {
    return Call([&] {
        // The frame came back: the focus returns to the window inside that had it.
        if (activate && activation_ == Activation::UIActive && window_.Hwnd() != nullptr &&
            !Contains(GetFocus()) && !ReturnFocus()) {
            SetFocus(window_.Hwnd());
        }
    });
}

HRESULT ActiveXControl::OnDocWindowActivate(BOOL activate) noexcept {
    return Call([&] {
        if (activation_ != Activation::UIActive || !frame_) {
            return;
        }
        frame_->SetActiveObject(activate ? static_cast<IOleInPlaceActiveObject*>(this) : nullptr, nullptr);
        if (activate) {
            frame_->SetBorderSpace(nullptr);
        }
    });
}

HRESULT ActiveXControl::ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL) noexcept {
    return Call([&]() -> HRESULT {
        if (border == nullptr || window == nullptr) {
            return E_INVALIDARG;
        }
        if (activation_ == Activation::UIActive) {
            window->SetBorderSpace(nullptr);  // still no tools to place
        }
        return S_OK;
    });
}

HRESULT ActiveXControl::EnableModeless(BOOL) noexcept {
    return Call([] {});  // the control opens no modeless windows of its own
}

// ---- IOleControl

HRESULT ActiveXControl::GetControlInfo(CONTROLINFO* info) noexcept {
    return Call([&] {
        RequireOut(info);
        std::vector<ACCEL> entries;
        if (window_.Hwnd() != nullptr) {
            entries = MnemonicAccelerators(FindMnemonics(window_.Hwnd()));
        }
        const auto same = [](const ACCEL& a, const ACCEL& b) { return a.fVirt == b.fVirt && a.key == b.key; };
        // The container keeps using the table it got; it changes only when the mnemonics do.
        if (!std::equal(entries.begin(), entries.end(), acceleratorEntries_.begin(),
                        acceleratorEntries_.end(), same)) {
            accelerators_.Reset(
                entries.empty() ? nullptr
                                : CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size())));
            acceleratorEntries_ = std::move(entries);
        }
        info->cb = sizeof *info;
        info->hAccel = accelerators_.Get();
        info->cAccel = accelerators_ ? static_cast<USHORT>(acceleratorEntries_.size()) : 0;
        info->dwFlags = 0;  // Return and Escape go to the container first
    });
}

HRESULT ActiveXControl::OnMnemonic(MSG* message) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(message);
        if (window_.Hwnd() == nullptr) {
            return S_FALSE;
        }
        const std::vector<Mnemonic> mnemonics = FindMnemonics(window_.Hwnd());
        const Mnemonic* match = MatchMnemonic(mnemonics, *message);
        if (match == nullptr) {
            return S_FALSE;
        }
        if (activation_ != Activation::UIActive) {
            ChangeActivation(Activation::UIActive);
        }
        if (IsWindow(match->window)) {
            ActivateMnemonic(window_.Hwnd(), *match);
        }
        return S_OK;
    });
}

HRESULT ActiveXControl::OnAmbientPropertyChange(DISPID id) noexcept {
    return Call([&] {
        if (id == DISPID_UNKNOWN || id == DISPID_AMBIENT_USERMODE) {
            ReadAmbients();
        }
        OnAmbientChanged(id);
    });
}

HRESULT ActiveXControl::FreezeEvents(BOOL freeze) noexcept {
    return Call([&] {
        if (freeze) {
            ++freezeCount_;
        } else if (freezeCount_ > 0) {
            --freezeCount_;
        }
    });
}

}  // namespace com
