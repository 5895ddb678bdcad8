#pragma once
// The standard edit commands (cut, copy, paste, clear, select all, undo) that a menu or accelerator sends
// as WM_COMMAND, carried out on an edit window.

#include <windows.h>

#include "platform/win/Message.h"

namespace win {

enum EditCommand : UINT {
    kEditClear = 0xE120,
    kEditClearAll = 0xE121,
    kEditCopy = 0xE122,
    kEditCut = 0xE123,
    kEditPaste = 0xE125,
    kEditSelectAll = 0xE12A,
    kEditUndo = 0xE12B,
};

// Handles WM_COMMAND with one of the edit commands on edit; anything else is not handled.
Result HandleEditCommand(HWND edit, const Message& message) noexcept;

}  // namespace win
