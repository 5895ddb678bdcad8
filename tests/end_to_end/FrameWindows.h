#pragma once
// The windows of the control's frame, found the way a person or a test tool finds them: by class, by the
// items they hold and by their parents.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace end_to_end {

// The status bar's panes.
enum StatusPane : int { kConnectionPane = 0, kDataSourcePane = 2, kDataSetStatePane = 3, kMessagePane = 9 };

struct FrameWindows {
    HWND control = nullptr;
    HWND identification = nullptr;
    HWND toolbar = nullptr;
    HWND splitter = nullptr;
    HWND action = nullptr;
    HWND status = nullptr;
    HWND navigationHost = nullptr;
    HWND tree = nullptr;
    HWND tabs = nullptr;
    // The home view, once it has been made.
    HWND home = nullptr;

    bool Complete() const noexcept;
};

// The frame inside the control's window; members stay null for windows that are not there.
FrameWindows FindFrameWindows(HWND control);

// The action pane's button with that caption (the buttons carry no ids of their own).
HWND FindButton(HWND actionPane, std::wstring_view caption);
// The view among the splitter's children that holds a window with this text (a label, a caption).
HWND FindView(HWND splitter, std::wstring_view text);
// The windows of a view made from one system class ("EDIT", "BUTTON", "COMBOBOX"), top to bottom and left
// to right.
std::vector<HWND> FieldWindows(HWND view, std::wstring_view systemClass);
// The hidden window that carries the model's timers: the one child dialog of the splitter that holds no
// window and is never shown.
HWND TimerWindow(const FrameWindows& frame);
// The status bar's progress bar.
HWND ProgressBar(HWND statusBar);

// The tree item with this text, searched depth first; null when there is none.
HTREEITEM FindTreeItem(HWND tree, std::wstring_view label);
std::wstring SelectedTreeLabel(HWND tree);
std::wstring TreeItemLabel(HWND tree, HTREEITEM item);

// The tool bar button's image index and whether it is checked.
int ToolbarImage(HWND toolbar, int command);
bool ToolbarChecked(HWND toolbar, int command);

// The tooltip controls of this thread.
std::vector<HWND> ThreadTooltips();

std::wstring ClassName(HWND window);
std::wstring WindowText(HWND window);
std::wstring ItemText(HWND dialog, int item);
// A status bar pane's text and tip.
std::wstring PaneText(HWND statusBar, int pane);
std::wstring PaneTip(HWND statusBar, int pane);
HICON PaneIcon(HWND statusBar, int pane);
// The colour pixels of an icon, top row first; empty for a handle that is no icon (or no more).
std::vector<std::uint32_t> IconPixels(HICON icon);
// The window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND window);
int Height(const RECT& rect);

}  // namespace end_to_end
