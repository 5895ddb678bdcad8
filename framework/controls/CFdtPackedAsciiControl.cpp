#include "framework/controls/CFdtPackedAsciiControl.h"

namespace {

// The characters that may be typed: backspace, the packed-ASCII set from space to underscore, and the
// small letters, which the edit's upper-case style turns into capitals. Every other code is swallowed,
// the control characters of the edit's keyboard shortcuts included.
constexpr std::size_t kTypableCodes = 128;
constexpr unsigned kBackspace = 0x08;
constexpr unsigned kFirstPacked = 0x20;  // space
constexpr unsigned kLastPacked = 0x5F;   // underscore
constexpr unsigned kFirstSmall = 'a';
constexpr unsigned kLastSmall = 'z';

constexpr std::array<bool, kTypableCodes> MakeTypable() {
    std::array<bool, kTypableCodes> table{};
    table[kBackspace] = true;
    for (unsigned c = kFirstPacked; c <= kLastPacked; ++c) {
        table[c] = true;
    }
    for (unsigned c = kFirstSmall; c <= kLastSmall; ++c) {
        table[c] = true;
    }
    return table;
}

constexpr std::array<bool, kTypableCodes> kTypable = MakeTypable();

}  // namespace

CFdtPackedAsciiControl::CFdtPackedAsciiControl(int controlId, IApplicationView* hostView,
                                               IUIController* controller, bool iconTooltips)
    : CFdtTextControl(controlId, hostView, controller, iconTooltips) {}

bool CFdtPackedAsciiControl::IsTypable(unsigned code) noexcept {
    return code < kTypable.size() && kTypable[code];
}

void CFdtPackedAsciiControl::Create() {
    if (attached_) {
        return;
    }
    CFdtTextControl::Create();
    AddUppercaseStyle();
}

void CFdtPackedAsciiControl::AttachToDialogItems(HWND label, HWND icon, HWND edit, HWND unit) {
    CFdtTextControl::AttachToDialogItems(label, icon, edit, unit);
    AddUppercaseStyle();
}

void CFdtPackedAsciiControl::AddUppercaseStyle() {
    if (!IsWindow()) {
        return;
    }
    const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    if ((style & ES_UPPERCASE) == 0) {
        SetWindowLongPtrW(Hwnd(), GWL_STYLE, style | ES_UPPERCASE);
    }
}

void CFdtPackedAsciiControl::OnChar(unsigned code, unsigned, unsigned) {
    if (IsTypable(code)) {
        swallowChar_ = false;
    }
}

win::Result CFdtPackedAsciiControl::OnMessage(const win::Message& message) {
    if (message.id == WM_CHAR) {
        swallowChar_ = true;
        OnChar(LOWORD(message.wParam), LOWORD(message.lParam), HIWORD(message.lParam));
        if (swallowChar_) {
            return win::Handled(0);
        }
    }
    return CFdtTextControl::OnMessage(message);
}
