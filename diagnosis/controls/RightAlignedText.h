#pragma once
// The painting of the device pages' right-aligned labels (superclassed statics), done by us: the system
// static places such a text by its measured width, and a run drawn longer than measured loses the end of its
// last letter at the window's edge.

#include <windows.h>

#include <string>

#include "platform/win/Message.h"

// Paints and repaints one window's text, right-aligned and vertically centred, in the window's font and
// the colours its parent gives for a static; other messages are not handled. Where a text's ink ends is
// found once for each text and font the window shows, not again at each paint. A text longer than the
// window shows its start followed by "...", found once for each text, font and width.
class RightAlignedText {
public:
    win::Result OnMessage(const win::Message& message);

private:
    void Paint(HWND window, HDC dc);
    // How far left of the window's right edge the text starts.
    int Indent(HDC dc, HFONT font, const std::wstring& text);
    // The start of a text too long for the width, with the mark, and how far left of the edge it starts.
    const std::wstring& Shortened(HDC dc, HFONT font, const std::wstring& text, int width, int& indent);

    std::wstring measuredText_;
    HFONT measuredFont_ = nullptr;
    int indent_ = 0;
    bool measured_ = false;

    struct Shortening {
        std::wstring text;
        HFONT font = nullptr;
        int width = 0;
        std::wstring shown;
        int indent = 0;
        bool valid = false;
    } shortening_;
};
