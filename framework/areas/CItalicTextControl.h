#pragma once
#include "platform/win/Window.h"

// A read-only rich edit line that shows part of its text in italics; the mouse neither changes the cursor
// over it nor puts a caret into it.
class CItalicTextControl : public win::Window {
public:
    CItalicTextControl();
    HWND Create(HWND parent);

protected:
    win::Result OnMessage(const win::Message& message) override;
};
