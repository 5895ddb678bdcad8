#pragma once
// A modeless dialog created from a template in a module's resources, with this object as its dialog
// procedure. An unhandled message goes on to the dialog manager.

#include <windows.h>

#include "platform/win/Window.h"

namespace win {

class Dialog : public Window {
public:
    // Creates the dialog as a child (or owned window) of parent; null on failure.
    HWND Create(HMODULE module, UINT templateId, HWND parent);

    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    static Window* FromDialogHandle(HWND window) noexcept;

protected:
    LRESULT DefaultProcedure(const Message&) noexcept override { return 0; }
};

}  // namespace win
