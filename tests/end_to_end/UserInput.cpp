#include "tests/end_to_end/UserInput.h"

#include <commctrl.h>
#include <windowsx.h>

#include <array>
#include <cstddef>

#include "tests/end_to_end/FrameWindows.h"

namespace end_to_end {

namespace {

LPARAM PointIn(const RECT& rect) {
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

}  // namespace

void Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
}

void ClickToolbarButton(HWND toolbar, int command) {
    RECT rect{};
    SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&rect));
    SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, PointIn(rect));
    SendMessageW(toolbar, WM_LBUTTONUP, 0, PointIn(rect));
}

void ClickTab(HWND tabs, int index) {
    RECT rect{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(tabs, WM_LBUTTONUP, 0, point);
}

void ClickPicture(HWND picture) {
    RECT rect{};
    GetClientRect(picture, &rect);
    SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, PointIn(rect));
    SendMessageW(picture, WM_LBUTTONUP, 0, PointIn(rect));
}

void Type(HWND edit, std::wstring_view text) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t c : text) {
        SendMessageW(edit, WM_CHAR, c, 1);
    }
    SendMessageW(edit, WM_KEYUP, VK_RETURN, 1);
}

void Choose(HWND comboBox, int index) {
    SendMessageW(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(comboBox), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(comboBox), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(comboBox));
}

bool SelectTreeItem(HWND tree, std::wstring_view label) {
    const HTREEITEM item = FindTreeItem(tree, label);
    return item != nullptr && TreeView_SelectItem(tree, item) != FALSE;
}

HeldKey::HeldKey(int key, bool held) : held_(held) {
    if (held_) {
        GetKeyboardState(saved_.data());
        std::array<BYTE, 256> state = saved_;
        state[static_cast<std::size_t>(key) & 0xFF] = 0x80;
        SetKeyboardState(state.data());
    }
}

HeldKey::~HeldKey() {
    if (held_) {
        SetKeyboardState(saved_.data());
    }
}

}  // namespace end_to_end
