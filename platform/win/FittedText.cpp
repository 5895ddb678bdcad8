#include "platform/win/FittedText.h"

#include "platform/win/Handles.h"

namespace win {

namespace {

// A button's text keeps this far from each side of the button, clear of its frame and focus mark.
constexpr int kButtonTextInset = 6;
constexpr wchar_t kCutMark[] = L"...";

}  // namespace

std::wstring FittedButtonCaption(HWND button, const std::wstring& caption) {
    RECT client{};
    GetClientRect(button, &client);
    const int room = client.right - client.left - 2 * kButtonTextInset;
    const WindowDC dc(button);
    const SelectObjectScope select(dc.Get(),
                                   reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
    const auto width = [&](const std::wstring& text) {
        SIZE extent{};
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    };
    // A button not placed yet has no room to measure against: it keeps its caption until it is.
    if (room <= 0 || width(caption) <= room) {
        return caption;
    }
    const auto cut = [&](std::size_t length) {
        std::wstring text = caption.substr(0, length);
        while (!text.empty() && text.back() == L' ') {
            text.pop_back();
        }
        return text + kCutMark;
    };
    // The longest start that fits with the mark, found by halving.
    std::size_t fits = 0;
    std::size_t tooLong = caption.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        (width(cut(middle)) <= room ? fits : tooLong) = middle;
    }
    return cut(fits);
}

}  // namespace win
