#pragma once
// What a user does to the control's windows, as the windows themselves report it: clicks, typing and
// choices arrive through the same messages that the system's controls send.

#include <windows.h>

#include <array>
#include <string_view>

namespace end_to_end {

// A click on a push button or check box.
void Click(HWND button);
// A click with the mouse on the tool bar's button for command.
void ClickToolbarButton(HWND toolbar, int command);
// A click with the mouse on the tab at index of a tab control.
void ClickTab(HWND tabs, int index);
// A click on a picture.
void ClickPicture(HWND picture);
// Selects the whole text of the field, types text over it and releases Enter, which commits it.
void Type(HWND edit, std::wstring_view text);
// Picks the entry at index from a drop-down list.
void Choose(HWND comboBox, int index);
// Selects the tree item with this text, as a click on it does; false when there is none.
bool SelectTreeItem(HWND tree, std::wstring_view label);

// Holds a key (Shift, Alt) down in this thread's key state for the scope, as the control reads it while it
// handles a keystroke; held false, it changes nothing.
class HeldKey {
public:
    explicit HeldKey(int key, bool held = true);
    ~HeldKey();
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    bool held_;
    std::array<BYTE, 256> saved_{};
};

}  // namespace end_to_end
