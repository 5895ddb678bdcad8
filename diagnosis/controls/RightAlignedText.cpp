#include "diagnosis/controls/RightAlignedText.h"

#include <algorithm>
#include <string>

#include "platform/win/Handles.h"

namespace {

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

constexpr UINT kFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;

// How far right of where it starts the text's last ink reaches, drawn as the renderer draws it: a run may
// come out a few pixels longer than its measured width, so the measure alone would put its end past the edge.
int InkEnd(HDC dc, HFONT font, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int slack = 2 * metrics.tmMaxCharWidth;
    const int width = size.cx + 2 * slack;
    const win::UniqueMemoryDC memory(CreateCompatibleDC(dc));
    const win::UniqueBitmap picture(CreateBitmap(width, metrics.tmHeight, 1, 1, nullptr));
    if (!memory || !picture) {
        return size.cx;
    }
    const win::SelectObjectScope selectedPicture(memory.Get(), picture.Get());
    const win::SelectObjectScope selectedFont(memory.Get(), font);
    RECT room{0, 0, width, metrics.tmHeight};
    FillRect(memory.Get(), &room, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory.Get(), RGB(0, 0, 0));
    SetBkMode(memory.Get(), TRANSPARENT);
    room.left = slack;
    DrawTextW(memory.Get(), text.c_str(), static_cast<int>(text.size()), &room, kFormat);
    for (int x = width - 1; x >= 0; --x) {
        for (int y = 0; y < metrics.tmHeight; ++y) {
            if (GetPixel(memory.Get(), x, y) == RGB(0, 0, 0)) {
                return x + 1 - slack;
            }
        }
    }
    return size.cx;
}

// The blank the last letter keeps after its ink, by the font's own measure.
int TrailingBlank(HDC dc, wchar_t last) {
    GLYPHMETRICS glyph{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (GetGlyphOutlineW(dc, last, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR) {
        return 0;
    }
    return std::max(0, static_cast<int>(glyph.gmCellIncX - glyph.gmptGlyphOrigin.x) -
                           static_cast<int>(glyph.gmBlackBoxX));
}

void Paint(HWND window, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    const HWND parent = GetParent(window);
    const auto wParam = reinterpret_cast<WPARAM>(dc);
    const auto lParam = reinterpret_cast<LPARAM>(window);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, wParam, lParam));
    if (brush == nullptr) {
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(parent, WM_CTLCOLORSTATIC, wParam, lParam));
    }
    FillRect(dc, &client, brush);
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (font == nullptr) {
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    const win::SelectObjectScope selected(dc, font);
    const std::wstring text = TextOf(window);
    if (text.empty()) {
        return;
    }
    client.left = client.right - TrailingBlank(dc, text.back()) - InkEnd(dc, font, text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, kFormat);
}

}  // namespace

win::Result RightAlignedTextMessage(const win::Message& message) {
    switch (message.id) {
        case WM_PAINT: {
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
        default: return win::NotHandled();
    }
}
