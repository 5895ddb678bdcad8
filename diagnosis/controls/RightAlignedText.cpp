/*
 * Right-aligns a label by where its ink ends instead of by its measured width. OnMessage takes
 * over painting and text changes, Paint asks the parent for colours, and Indent or Shortened
 * supply the distance from the right edge at which DT_LEFT drawing starts. That distance is the
 * ink's end, found by drawing the text off screen and scanning the pixels, plus the last letter's
 * own blank. Both results are cached because the scan is costly. The caches hold until the text,
 * font or width differs or WM_SETFONT arrives.
 */
#include "diagnosis/controls/RightAlignedText.h"

#include <algorithm>
#include <string>

#include "platform/win/Handles.h"

namespace {

// The buffer has one place more than the reported length, for the terminator. The number of
// characters actually copied then sets the final size, which drops the terminator; a window
// without text gives an empty string.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Shared by the trial drawing in InkEnd and the real one in Paint: with different flags the
// measured ink would not be the ink shown. DT_NOPREFIX keeps an ampersand as a character.
constexpr UINT kFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;

// How far right of where it starts the text's last ink reaches, drawn as the renderer draws it: a run may
// come out a few pixels longer than its measured width, so the measure alone would put its end past the edge.
int InkEnd(HDC dc, HFONT font, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Room on both sides of the text, so that ink beyond the measured width still lands in the
    // picture. With a measured width of 100 and a widest character of 10, slack is 20 and the
    // picture 140 wide.
    const int slack = 2 * metrics.tmMaxCharWidth;
    const int width = size.cx + 2 * slack;
    const int height = metrics.tmHeight;
    // Drawn black on white into a two-colour picture whose bits are read directly: 0 is ink.
    struct {
        BITMAPINFOHEADER header;
        // The negative height makes the rows run from top to bottom.
        RGBQUAD colours[2];
    } format{{sizeof(BITMAPINFOHEADER), width, -height, 1, 1, BI_RGB}, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    void* bits = nullptr;
    const win::UniqueMemoryDC memory(CreateCompatibleDC(dc));
    const win::UniqueBitmap picture(CreateDIBSection(memory.Get(), reinterpret_cast<BITMAPINFO*>(&format),
                                                     DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !picture || bits == nullptr) {
        return size.cx;
    }
    // Declared after the DC and the bitmap, so the selections are undone before those two are
    // destroyed.
    const win::SelectObjectScope selectedPicture(memory.Get(), picture.Get());
    const win::SelectObjectScope selectedFont(memory.Get(), font);
    RECT room{0, 0, width, height};
    FillRect(memory.Get(), &room, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory.Get(), RGB(0, 0, 0));
    SetBkMode(memory.Get(), TRANSPARENT);
    room.left = slack;
    DrawTextW(memory.Get(), text.c_str(), static_cast<int>(text.size()), &room, kFormat);
    // GDI may batch drawing calls; the bits are complete only after the flush.
    GdiFlush();
    const auto* rows = static_cast<const BYTE*>(bits);
    // Rows of a bitmap are padded to 32 bits: a width of 140 gives (140 + 31) / 32 = 5 words, so
    // 20 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    // Searches from the right, so the first column with ink is the text's end. Ink at x = 117 with
    // a slack of 20 gives 117 + 1 - 20 = 98.
    for (int x = width - 1; x >= 0; --x) {
        const auto column = static_cast<std::size_t>(x);
        // The leftmost pixel of a byte is its highest bit: column 10 is in byte 1 under the mask
        // 0x20.
        const auto mask = static_cast<BYTE>(0x80U >> (column % 8));
        for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
            if ((rows[y * stride + column / 8] & mask) == 0) {
                return x + 1 - slack;
            }
        }
    }
    // A text of blanks leaves no ink; its measured width stands in.
    return size.cx;
}

// The blank the last letter keeps after its ink, by the font's own measure.
int TrailingBlank(HDC dc, wchar_t last) {
    GLYPHMETRICS glyph{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (GetGlyphOutlineW(dc, last, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR) {
        return 0;
    }
    // Advance less left bearing less box width: 8 - 1 - 6 leaves 1. A letter that overhangs its
    // advance counts as 0.
    return std::max(0, static_cast<int>(glyph.gmCellIncX - glyph.gmptGlyphOrigin.x) -
                           static_cast<int>(glyph.gmBlackBoxX));
}

}  // namespace

void RightAlignedText::Paint(HWND window, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    const HWND parent = GetParent(window);
    const auto wParam = reinterpret_cast<WPARAM>(dc);
    const auto lParam = reinterpret_cast<LPARAM>(window);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, wParam, lParam));
    // The parent's answer also sets the text colours in the DC, so it is asked before anything is
    // drawn. Without a brush from it, the system's default answer is used.
    if (brush == nullptr) {
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(parent, WM_CTLCOLORSTATIC, wParam, lParam));
    }
    FillRect(dc, &client, brush);
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (font == nullptr) {
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    // Selected before measuring, because the text and glyph measures read the font from the DC.
    const win::SelectObjectScope selected(dc, font);
    const std::wstring text = TextOf(window);
    // The background is already filled, so a cleared text disappears; the measuring below needs a
    // last character.
    if (text.empty()) {
        return;
    }
    int indent = Indent(dc, font, text);
    const std::wstring* shown = &text;
    const int width = client.right - client.left;
    if (indent > width) {
        shown = &Shortened(dc, font, text, width, indent);
    }
    // With a right edge of 200 and an indent of 99 the text starts at 101.
    client.left = client.right - indent;
    DrawTextW(dc, shown->c_str(), static_cast<int>(shown->size()), &client, kFormat);
}

int RightAlignedText::Indent(HDC dc, HFONT font, const std::wstring& text) {
    if (!measured_ || font != measuredFont_ || text != measuredText_) {
        indent_ = TrailingBlank(dc, text.back()) + InkEnd(dc, font, text);
        measuredText_ = text;
        measuredFont_ = font;
        measured_ = true;
    }
    return indent_;
}

const std::wstring& RightAlignedText::Shortened(HDC dc, HFONT font, const std::wstring& text, int width,
                                                int& indent) {
    Shortening& cut = shortening_;
    if (!cut.valid || cut.font != font || cut.width != width || cut.text != text) {
        const auto start = [&](std::size_t length) {
            std::wstring shown = text.substr(0, length);
            while (!shown.empty() && shown.back() == L' ') {
                shown.pop_back();
            }
            return shown + L"...";
        };
        const auto indentOf = [&](const std::wstring& shown) {
            return TrailingBlank(dc, shown.back()) + InkEnd(dc, font, shown);
        };
        // The longest start whose ink fits with the mark, found by halving.
        std::size_t fits = 0;
        // The whole text is known not to fit. For 10 characters the first trial is 5; if it fits,
        // 7 is next, until the bounds are neighbours. Zero is never tried, so a very narrow window
        // still gets the mark alone.
        std::size_t tooLong = text.size();
        while (tooLong - fits > 1) {
            const std::size_t middle = fits + (tooLong - fits) / 2;
            (indentOf(start(middle)) <= width ? fits : tooLong) = middle;
        }
        cut = {text, font, width, start(fits), 0, true};
        cut.indent = indentOf(cut.shown);
    }
    indent = cut.indent;
    return cut.shown;
}

win::Result RightAlignedText::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_PAINT: {
            // A DC passed in wParam is drawn on directly, without BeginPaint and EndPaint.
            if (message.wParam != 0) {
                Paint(message.window, reinterpret_cast<HDC>(message.wParam));
                return win::Handled(0);
            }
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(message.window, &paint);
            Paint(message.window, dc);
            EndPaint(message.window, &paint);
            return win::Handled(0);
        }
        case WM_PRINTCLIENT:
            Paint(message.window, reinterpret_cast<HDC>(message.wParam));
            return win::Handled(0);
        case WM_SETTEXT: {
            // The system static would draw the new text at once, its own way.
            const LRESULT result = DefWindowProcW(message.window, message.id, message.wParam, message.lParam);
            InvalidateRect(message.window, nullptr, TRUE);
            return win::Handled(result);
        }
        case WM_SETFONT:
            // A new font is measured anew, even under the handle of one measured before.
            measured_ = false;
            shortening_.valid = false;
            // Passed on so that the static itself keeps the font, which Paint asks for with
            // WM_GETFONT.
            return win::NotHandled();
        default: return win::NotHandled();
    }
}
