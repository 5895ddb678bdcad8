#include "tests/diagnosis/PageLayoutCheck.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win/Handles.h"
#include "tests/support/WindowFixtures.h"

namespace device_testing {

namespace {

// Our superclasses carry the system class in their generated names.
std::wstring KindOf(HWND window) {
    wchar_t name[128]{};
    GetClassNameW(window, name, 128);
    std::wstring text = name;
    for (const wchar_t* kind : {L"EDIT", L"STATIC", L"BUTTON", L"COMBOBOX", L"SysTabControl32"}) {
        if (text.find(L"Super." + std::wstring(kind)) != std::wstring::npos || _wcsicmp(name, kind) == 0) {
            return kind;
        }
    }
    return text;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring Describe(HWND window) {
    const RECT rect = testing_support::RectInParent(window);
    return KindOf(window) + L" '" + TextOf(window) + L"' at " + std::to_wstring(rect.left) + L"," +
           std::to_wstring(rect.top) + L" " + std::to_wstring(rect.right - rect.left) + L"x" +
           std::to_wstring(rect.bottom - rect.top);
}

struct Drawn {
    HFONT font;
    DWORD style;
    std::wstring text;
};

Drawn DrawnText(HWND window) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (font == nullptr) {
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    return {font, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), TextOf(window)};
}

bool Wraps(const std::wstring& kind, DWORD style) {
    return kind == L"STATIC" && (style & SS_TYPEMASK) == SS_LEFT && (style & SS_CENTERIMAGE) == 0;
}

// The room the text takes in the window's font: one line, or as many as the width gives when it wraps.
RECT TextExtent(HWND window, const std::wstring& kind, int room) {
    const Drawn drawn = DrawnText(window);
    const win::WindowDC dc(window);
    const win::SelectObjectScope selected(dc.Get(), drawn.font);
    RECT needed{0, 0, room, 0};
    DrawTextW(dc.Get(), drawn.text.c_str(), static_cast<int>(drawn.text.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | (Wraps(kind, drawn.style) ? DT_WORDBREAK : DT_SINGLELINE));
    return needed;
}

int TextRoom(HWND window, const std::wstring& kind) {
    RECT client{};
    GetClientRect(window, &client);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    if (kind == L"BUTTON" && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
        return client.right - GetSystemMetrics(SM_CXMENUCHECK) - 4;
    }
    return kind == L"BUTTON" ? client.right - 4 : client.right;
}

bool TextFits(HWND window, const std::wstring& kind) {
    if (TextOf(window).empty()) {
        return true;
    }
    RECT client{};
    GetClientRect(window, &client);
    const int room = TextRoom(window, kind);
    const RECT needed = TextExtent(window, kind, room);
    return needed.right <= room && needed.bottom <= client.bottom;
}

bool IsFrame(DWORD style) {
    const DWORD type = style & SS_TYPEMASK;
    return type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME || type == SS_ETCHEDFRAME;
}

// What of the window a person sees, in its parent's client coordinates: the text of a static where its
// alignment puts it, an icon, or the whole window. Empty for a static that shows nothing.
RECT Footprint(HWND window, const std::wstring& kind) {
    RECT rect = testing_support::RectInParent(window);
    if (kind == L"SysTabControl32") {
        // The page area below the tabs belongs to the page shown there.
        RECT strip{};
        const int count = static_cast<int>(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            RECT item{};
            SendMessageW(window, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&item));
            UnionRect(&strip, &strip, &item);
        }
        OffsetRect(&strip, rect.left, rect.top);
        return strip;
    }
    if (kind != L"STATIC") {
        return rect;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    if ((style & WS_BORDER) != 0) {
        return rect;
    }
    if ((style & SS_TYPEMASK) == SS_ICON) {
        return SendMessageW(window, STM_GETICON, 0, 0) != 0 ? rect : RECT{};
    }
    if (IsFrame(style) || TextOf(window).empty()) {
        return RECT{};
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const RECT text = TextExtent(window, kind, width);
    const int textWidth = std::min<int>(text.right, width);
    const int textHeight = std::min<int>(text.bottom, height);
    const DWORD type = style & SS_TYPEMASK;
    const int left = type == SS_RIGHT ? width - textWidth : type == SS_CENTER ? (width - textWidth) / 2 : 0;
    const int top = (style & SS_CENTERIMAGE) != 0 ? (height - textHeight) / 2 : 0;
    return RECT{rect.left + left, rect.top + top, rect.left + left + textWidth, rect.top + top + textHeight};
}

bool ShowsIcon(HWND window) {
    return KindOf(window) == L"STATIC" && (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
           SendMessageW(window, STM_GETICON, 0, 0) != 0;
}

bool ShowsText(HWND window) {
    return KindOf(window) == L"STATIC" && (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
           !TextOf(window).empty();
}

}  // namespace

std::vector<std::wstring> LayoutProblems(HWND window) {
    std::vector<HWND> shown;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        // A window without width or height shows nothing.
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0 && !IsRectEmpty(&rect)) {
            shown.push_back(child);
        }
    }
    std::vector<std::wstring> problems;
    for (const HWND child : shown) {
        const std::wstring kind = KindOf(child);
        if (kind == L"tooltips_class32") {
            continue;
        }
        if (TextOf(child).starts_with(L"##")) {
            problems.push_back(L"key without text: " + Describe(child));
        }
        if ((kind == L"STATIC" || kind == L"BUTTON" || kind == L"EDIT") && !TextFits(child, kind)) {
            problems.push_back(L"cut off: " + Describe(child));
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const RECT a = Footprint(shown[i], KindOf(shown[i]));
            const RECT b = Footprint(shown[j], KindOf(shown[j]));
            // Two windows that show the same text in the same place read as one.
            if (EqualRect(&a, &b) && TextOf(shown[i]) == TextOf(shown[j])) {
                continue;
            }
            RECT both{};
            if (IntersectRect(&both, &a, &b)) {
                problems.push_back(L"overlap: " + Describe(shown[i]) + L" and " + Describe(shown[j]));
                continue;
            }
            // A static paints its whole window: an icon within a text's window wipes part of the text.
            const RECT first = testing_support::RectInParent(shown[i]);
            const RECT second = testing_support::RectInParent(shown[j]);
            if (((ShowsIcon(shown[i]) && ShowsText(shown[j])) ||
                 (ShowsText(shown[i]) && ShowsIcon(shown[j]))) &&
                IntersectRect(&both, &first, &second)) {
                problems.push_back(L"covers: " + Describe(shown[i]) + L" and " + Describe(shown[j]));
            }
        }
    }
    return problems;
}

}  // namespace device_testing
