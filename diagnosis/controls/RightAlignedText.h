#pragma once
// The painting of the device pages' right-aligned labels (superclassed statics), done by us: the system
// static places such a text by its measured width, and a run drawn longer than measured loses the end of its
// last letter at the window's edge.

#include <windows.h>

#include <string>

#include "platform/win/Message.h"

// Paints and repaints one window's text, right-aligned and vertically centred, in the window's font and
// the colours its parent gives for a static; other messages are not handled. Where a text's ink ends is
// found once for each text and font the window shows, not again at each paint.
class RightAlignedText {
public:
    win::Result OnMessage(const win::Message& message);

private:
    void Paint(HWND window, HDC dc);
    // How far left of the window's right edge the text starts.
    int Indent(HDC dc, HFONT font, const std::wstring& text);

    std::wstring measuredText_;
    HFONT measuredFont_ = nullptr;
    int indent_ = 0;
    bool measured_ = false;
};
