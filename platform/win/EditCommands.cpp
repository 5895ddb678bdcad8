#include "platform/win/EditCommands.h"

namespace win {

Result HandleEditCommand(HWND edit, const Message& message) noexcept {
    if (message.id != WM_COMMAND) {
        return NotHandled();
    }
    switch (LOWORD(message.wParam)) {
        case kEditClear: SendMessageW(edit, WM_CLEAR, 0, 0); break;
        case kEditClearAll:
            SendMessageW(edit, EM_SETSEL, 0, -1);
            SendMessageW(edit, WM_CLEAR, 0, 0);
            break;
        case kEditCopy: SendMessageW(edit, WM_COPY, 0, 0); break;
        case kEditCut: SendMessageW(edit, WM_CUT, 0, 0); break;
        case kEditPaste: SendMessageW(edit, WM_PASTE, 0, 0); break;
        case kEditSelectAll: SendMessageW(edit, EM_SETSEL, 0, -1); break;
        case kEditUndo: SendMessageW(edit, EM_UNDO, 0, 0); break;
        default: return NotHandled();
    }
    return Handled();
}

}  // namespace win
