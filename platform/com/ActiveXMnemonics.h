#pragma once
// Keyboard mnemonics of a control's dialog: the "&x" in the texts of its buttons and labels. The container
// learns them through the control's accelerator table and hands a matching keystroke back to the control.

#include <windows.h>

#include <string_view>
#include <vector>

#include "platform/win/Handles.h"

namespace com {

struct Mnemonic {
    HWND window;
    wchar_t character;  // upper case
    BYTE virtualKey;
};

struct AcceleratorTableTraits {
    static void Close(HACCEL table) noexcept { DestroyAcceleratorTable(table); }
};
using UniqueAccelerators = win::UniqueHandle<HACCEL, AcceleratorTableTraits>;

// The character after the first single '&' of text, in upper case; 0 when the text has none.
wchar_t MnemonicOf(std::wstring_view text);

// The mnemonics of the visible, enabled buttons and labels below dialog, in window order.
std::vector<Mnemonic> FindMnemonics(HWND dialog);

// The entries of an accelerator table for Alt and each mnemonic's key, without repeats.
std::vector<ACCEL> MnemonicAccelerators(const std::vector<Mnemonic>& mnemonics);

// The mnemonic that a keystroke (a key-down of its key or the character message of its letter) stands
// for, or null.
const Mnemonic* MatchMnemonic(const std::vector<Mnemonic>& mnemonics, const MSG& keystroke);

// Does what the dialog manager does for a mnemonic: a button is clicked, a label passes the focus to the
// next control in the tab order.
void ActivateMnemonic(HWND dialog, const Mnemonic& mnemonic);

}  // namespace com
