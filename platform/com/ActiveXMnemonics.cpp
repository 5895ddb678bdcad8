#include "platform/com/ActiveXMnemonics.h"

#include <algorithm>
#include <string>

#include "platform/core/Guard.h"

namespace com {

namespace {

constexpr wchar_t kPrefix = L'&';
constexpr SHORT kNoKey = -1;

wchar_t Upper(wchar_t character) noexcept {
    return static_cast<wchar_t>(
        reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(character)))));
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

LRESULT DialogCode(HWND window) noexcept {
    return SendMessageW(window, WM_GETDLGCODE, 0, 0);
}

bool CarriesMnemonics(HWND window) noexcept {
    const LRESULT code = DialogCode(window);
    if ((code & DLGC_STATIC) != 0) {
        return (GetWindowLongPtrW(window, GWL_STYLE) & SS_NOPREFIX) == 0;
    }
    return (code & DLGC_BUTTON) != 0;
}

BOOL CALLBACK CollectMnemonic(HWND window, LPARAM parameter) noexcept {
    auto& found = *reinterpret_cast<std::vector<Mnemonic>*>(parameter);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) || !CarriesMnemonics(window)) {
        return TRUE;
    }
    // Out of memory ends the search; the mnemonics found so far stand.
    return platform::DropErrors([&] {
        const wchar_t character = MnemonicOf(WindowText(window));
        const SHORT key = character != 0 ? VkKeyScanW(character) : kNoKey;
        if (key != kNoKey) {
            found.push_back({window, character, LOBYTE(key)});
        }
    })
               ? TRUE
               : FALSE;
}

}  // namespace

wchar_t MnemonicOf(std::wstring_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != kPrefix) {
            continue;
        }
        if (text[i + 1] == kPrefix) {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        return Upper(text[i + 1]);
    }
    return 0;
}

std::vector<Mnemonic> FindMnemonics(HWND dialog) {
    std::vector<Mnemonic> found;
    EnumChildWindows(dialog, &CollectMnemonic, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<ACCEL> MnemonicAccelerators(const std::vector<Mnemonic>& mnemonics) {
    std::vector<ACCEL> entries;
    for (const Mnemonic& mnemonic : mnemonics) {
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const ACCEL& entry) { return entry.key == mnemonic.virtualKey; });
        if (!known) {
            entries.push_back({FALT | FVIRTKEY, mnemonic.virtualKey, 0});
        }
    }
    return entries;
}

const Mnemonic* MatchMnemonic(const std::vector<Mnemonic>& mnemonics, const MSG& keystroke) {
    const bool isCharacter = keystroke.message == WM_CHAR || keystroke.message == WM_SYSCHAR;
    const bool isKey = keystroke.message == WM_KEYDOWN || keystroke.message == WM_SYSKEYDOWN;
    for (const Mnemonic& mnemonic : mnemonics) {
        if ((isCharacter && Upper(static_cast<wchar_t>(keystroke.wParam)) == mnemonic.character) ||
            (isKey && LOBYTE(keystroke.wParam) == mnemonic.virtualKey)) {
            return &mnemonic;
        }
    }
    return nullptr;
}

void ActivateMnemonic(HWND dialog, const Mnemonic& mnemonic) {
    if ((DialogCode(mnemonic.window) & DLGC_BUTTON) != 0) {
        SendMessageW(mnemonic.window, BM_CLICK, 0, 0);
        return;
    }
    const HWND next = GetNextDlgTabItem(GetParent(mnemonic.window), mnemonic.window, FALSE);
    if (next != nullptr) {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    }
}

}  // namespace com
