#include "framework/areas/CItalicTextControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kRichEditLibrary[] = L"riched20.dll";
constexpr wchar_t kRichEditClass[] = L"RichEdit20W";
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | ES_READONLY;
// The room left between the last italic ink and the upright text after it, as a font leaves between
// two upright letters.
constexpr int kGapAfterSlant = 1;

// How far to the right of x the text in font reaches with its ink, advance or slant, whichever is further.
int InkEnd(HDC dc, HFONT font, const std::wstring& text) {
    const win::SelectObjectScope select(dc, font);
    SIZE advance{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Drawn on a scratch picture wide enough for any slant, the rightmost inked column is where it ends.
    const int width = advance.cx + metrics.tmHeight;
    const int height = metrics.tmHeight;
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win::UniqueBitmap scratch(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::UniqueMemoryDC scratchDc(CreateCompatibleDC(dc));
    if (!scratch || !scratchDc || bits == nullptr || width <= 0 || height <= 0) {
        return advance.cx;
    }
    const win::SelectObjectScope selectBitmap(scratchDc.Get(), scratch.Get());
    const win::SelectObjectScope selectFont(scratchDc.Get(), font);
    const RECT all{0, 0, width, height};
    FillRect(scratchDc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(scratchDc.Get(), RGB(0, 0, 0));
    SetBkMode(scratchDc.Get(), TRANSPARENT);
    TextOutW(scratchDc.Get(), 0, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int x = width - 1; x >= advance.cx; --x) {
        for (int y = 0; y < height; ++y) {
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                return x + 1 + kGapAfterSlant;
            }
        }
    }
    return advance.cx;
}

}  // namespace

CItalicTextControl::CItalicTextControl() {
    // The library stays loaded for the life of the process: our superclass calls into its window procedure.
    if (GetModuleHandleW(kRichEditLibrary) == nullptr) {
        LoadLibraryW(kRichEditLibrary);
    }
}

HWND CItalicTextControl::Create(HWND parent) {
    return Window::Create(win::WindowClass::Superclass(kRichEditClass), {parent, RECT{}, kStyle, 0, L"", 0});
}

void CItalicTextControl::SetItalicRange(const CHARRANGE& range) {
    italic_ = range;
    if (IsWindow()) {
        InvalidateRect(Hwnd(), nullptr, TRUE);
    }
}

void CItalicTextControl::Paint(HDC dc) {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const int length = GetWindowTextLengthW(Hwnd());
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    GetWindowTextW(Hwnd(), buffer.data(), length + 1);
    const std::wstring text(buffer.data());
    if (text.empty()) {
        return;
    }
    // Where the rich edit puts its first character.
    POINTL origin{};
    SendMessageW(Hwnd(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&origin), 0);
    const HFONT upright = font_ != nullptr ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const auto start =
        static_cast<std::size_t>(std::clamp<LONG>(italic_.cpMin, 0, static_cast<LONG>(text.size())));
    const auto end = static_cast<std::size_t>(
        std::clamp<LONG>(italic_.cpMax, static_cast<LONG>(start), static_cast<LONG>(text.size())));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int x = origin.x;
    const struct {
        std::size_t from;
        std::size_t to;
        HFONT font;
    } runs[] = {{0, start, upright},
                {start, end, italicFont_ ? italicFont_.Get() : upright},
                {end, text.size(), upright}};
    for (const auto& run : runs) {
        if (run.to <= run.from) {
            continue;
        }
        const std::wstring part = text.substr(run.from, run.to - run.from);
        {
            const win::SelectObjectScope select(dc, run.font);
            TextOutW(dc, x, origin.y, part.c_str(), static_cast<int>(part.size()));
        }
        x += InkEnd(dc, run.font, part);
    }
}

win::Result CItalicTextControl::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_SETCURSOR: return win::Handled(TRUE);
        // No click puts a caret or a selection into the line, a double click no more than a single one.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return win::Handled(0);
        case WM_SETFOCUS: {
            // A read-only line is no place for the keyboard: the focus goes back where it came from, and the
            // line never shows a caret.
            const auto from = reinterpret_cast<HWND>(message.wParam);
            if (from != nullptr && from != Hwnd() && ::IsWindow(from) != FALSE) {
                SetFocus(from);
            }
            return win::Handled(0);
        }
        case WM_SETFONT: {
            font_ = reinterpret_cast<HFONT>(message.wParam);
            LOGFONTW slanted{};
            if (font_ != nullptr && GetObjectW(font_, sizeof slanted, &slanted) != 0) {
                slanted.lfItalic = TRUE;
                italicFont_.Reset(CreateFontIndirectW(&slanted));
            }
            return Window::OnMessage(message);
        }
        case WM_ERASEBKGND: return win::Handled(1);
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(Hwnd(), &paint);
            Paint(dc);
            EndPaint(Hwnd(), &paint);
            return win::Handled(0);
        }
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(message.wParam)); return win::Handled(0);
        default: return Window::OnMessage(message);
    }
}
