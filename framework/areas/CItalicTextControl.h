#pragma once
#include <windows.h>
#include <richedit.h>

#include "platform/win/Handles.h"
#include "platform/win/Window.h"

// Identification line three with an italic part: a read-only rich edit that keeps the text and its
// formats, and paints the line itself, so that the slant of the italic run never runs into what follows.
class CItalicTextControl : public win::Window {
public:
    CItalicTextControl();
    HWND Create(HWND parent);
    // The characters shown in italics; an empty range for none.
    void SetItalicRange(const CHARRANGE& range);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void Paint(HDC dc);

    HFONT font_ = nullptr;  // the caller's
    win::UniqueFont italicFont_;
    CHARRANGE italic_{0, 0};
};
