#include "platform/win/FittedText.h"

#include <algorithm>
#include <vector>

#include "platform/win/Handles.h"

namespace win {

namespace {

constexpr wchar_t kCutMark[] = L"...";

// Measures texts in a window's own font.
class TextMeasure {
public:
    explicit TextMeasure(HWND window)
        : dc_(window), font_(dc_.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0))) {}

    int Width(const std::wstring& text) const {
        SIZE extent{};
        GetTextExtentPoint32W(dc_.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    }

    int LineHeight() const {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_.Get(), &metrics);
        return std::max(1, static_cast<int>(metrics.tmHeight));
    }

    // The longest start of the text that fits the room, followed by the cut mark.
    std::wstring Cut(const std::wstring& text, int room) const {
        const auto cut = [&](std::size_t length) {
            std::wstring start = text.substr(0, length);
            while (!start.empty() && start.back() == L' ') {
                start.pop_back();
            }
            return start + kCutMark;
        };
        std::size_t fits = 0;
        std::size_t tooLong = text.size();
        while (tooLong - fits > 1) {
            const std::size_t middle = fits + (tooLong - fits) / 2;
            (Width(cut(middle)) <= room ? fits : tooLong) = middle;
        }
        return cut(fits);
    }

    // The lines the text breaks into at the room's width: at blanks where it can, inside a word too long
    // for a line of its own where it must; a line break in the text starts a new line.
    std::vector<std::wstring> Wrap(const std::wstring& text, int room) const {
        std::vector<std::wstring> lines;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find(L'\n', start);
            if (end == std::wstring::npos) {
                end = text.size();
            }
            std::wstring paragraph = text.substr(start, end - start);
            if (!paragraph.empty() && paragraph.back() == L'\r') {
                paragraph.pop_back();
            }
            WrapParagraph(paragraph, room, lines);
            start = end + 1;
        }
        return lines;
    }

private:
    void WrapParagraph(const std::wstring& paragraph, int room, std::vector<std::wstring>& lines) const {
        std::size_t position = 0;
        do {
            std::size_t taken = 0;
            // Whole words while they fit.
            for (std::size_t next = position; next <= paragraph.size();) {
                std::size_t blank = paragraph.find(L' ', next);
                if (blank == std::wstring::npos) {
                    blank = paragraph.size();
                }
                if (Width(paragraph.substr(position, blank - position)) > room) {
                    break;
                }
                taken = blank - position;
                next = blank + 1;
            }
            if (taken == 0 && position < paragraph.size()) {
                // A word wider than the line: as many of its letters as fit, one at least.
                taken = 1;
                while (position + taken < paragraph.size() && paragraph[position + taken] != L' ' &&
                       Width(paragraph.substr(position, taken + 1)) <= room) {
                    ++taken;
                }
            }
            std::wstring line = paragraph.substr(position, taken);
            while (!line.empty() && line.back() == L' ') {
                line.pop_back();
            }
            lines.push_back(std::move(line));
            position += taken;
            while (position < paragraph.size() && paragraph[position] == L' ') {
                ++position;
            }
        } while (position < paragraph.size());
    }

    WindowDC dc_;
    SelectObjectScope font_;
};

}  // namespace

std::wstring FittedButtonCaption(HWND button, const std::wstring& caption) {
    RECT client{};
    GetClientRect(button, &client);
    // A button not placed yet has no room to measure against: it keeps its caption until it is.
    return FittedLine(button, caption, client.right - client.left - 2 * kButtonTextInset);
}

std::wstring FittedLine(HWND window, const std::wstring& text, int room) {
    const TextMeasure measure(window);
    if (room <= 0 || measure.Width(text) <= room) {
        return text;
    }
    return measure.Cut(text, room);
}

std::wstring FittedLines(HWND window, const std::wstring& text, int inset) {
    RECT client{};
    GetClientRect(window, &client);
    const int room = client.right - client.left - 2 * inset;
    const int height = client.bottom - client.top - 2 * inset;
    // A window not given its size yet keeps the text until it is.
    if (room <= 0 || height <= 0 || text.empty()) {
        return text;
    }
    const TextMeasure measure(window);
    const auto fitting = static_cast<std::size_t>(std::max(1, height / measure.LineHeight()));
    const std::vector<std::wstring> lines = measure.Wrap(text, room);
    if (lines.size() <= fitting) {
        return text;
    }
    std::wstring fitted;
    for (std::size_t line = 0; line + 1 < fitting; ++line) {
        fitted += lines[line] + L"\r\n";
    }
    // The last line that fits carries on with what follows it, so that it is cut with the mark.
    std::wstring last = lines[fitting - 1];
    for (std::size_t line = fitting; line < lines.size(); ++line) {
        last += L" " + lines[line];
    }
    return fitted + measure.Cut(last, room);
}

}  // namespace win
