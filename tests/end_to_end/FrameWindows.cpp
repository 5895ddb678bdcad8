/*
 * Locates the windows of the control's frame and reads their state through Win32 calls and control
 * messages. FindFrameWindows sorts the control's direct children into roles by class name and by
 * the dialog items they hold; the other finders start from the handles it returns. Children
 * supplies the one-level walk that most searches share, while ClassName, WindowText and
 * TreeItemLabel supply the strings they compare. Nothing is cached, so a result describes the
 * windows as they were at the moment of the call.
 */
#include "tests/end_to_end/FrameWindows.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/win/Handles.h"

#include "resource.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kLongestText = 1024;

// Lists direct children in z-order, topmost first. The handles are gathered before the caller
// looks at them, so its loop does not depend on the sibling chain staying unchanged.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// Looks one level down for a dialog that has the item as its own direct child; GetDlgItem does not
// search deeper.
HWND DialogChildWithItem(HWND parent, int item) {
    for (const HWND child : Children(parent)) {
        if (ClassName(child) == kDialogClass && GetDlgItem(child, item) != nullptr) {
            return child;
        }
    }
    return nullptr;
}

BOOL CALLBACK CollectTooltip(HWND candidate, LPARAM found) {
    if (ClassName(candidate) == TOOLTIPS_CLASSW) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(candidate);
    }
    // TRUE keeps the enumeration going, so several tooltips can be collected.
    return TRUE;
}

}  // namespace

bool FrameWindows::Complete() const noexcept {
    // The home view is left out of the test because it may not have been made yet.
    return control != nullptr && identification != nullptr && toolbar != nullptr && splitter != nullptr &&
           action != nullptr && status != nullptr && navigationHost != nullptr && tree != nullptr &&
           tabs != nullptr;
}

FrameWindows FindFrameWindows(HWND control) {
    FrameWindows frame;
    frame.control = control;
    if (control == nullptr) {
        return frame;
    }
    // The order of the tests matters: the toolbar is whatever is left after the status bar, the
    // dialogs and the splitter have been recognised. A new kind of child in the frame would
    // therefore be taken for the toolbar, and where two children fit one role the later one wins.
    for (const HWND child : Children(control)) {
        const std::wstring name = ClassName(child);
        if (name == STATUSCLASSNAMEW) {
            frame.status = child;
        } else if (name == kDialogClass) {
            (GetDlgItem(child, IDC_IDENT_LINE1) != nullptr ? frame.identification : frame.action) = child;
        } else if (const HWND host = DialogChildWithItem(child, IDC_NAVIGATION_TABS)) {
            frame.splitter = child;
            frame.navigationHost = host;
        } else {
            frame.toolbar = child;
        }
    }
    if (frame.navigationHost != nullptr) {
        frame.tabs = GetDlgItem(frame.navigationHost, IDC_NAVIGATION_TABS);
        for (const HWND child : Children(frame.navigationHost)) {
            // The tree is a superclass of the system's, under a name of the module's own.
            if (ClassName(child).find(WC_TREEVIEWW) != std::wstring::npos) {
                frame.tree = child;
            }
        }
        frame.home = DialogChildWithItem(frame.splitter, IDC_HOME_TITLE);
    }
    return frame;
}

HWND FindView(HWND splitter, std::wstring_view text) {
    for (const HWND child : Children(splitter)) {
        if (ClassName(child) != kDialogClass) {
            continue;
        }
        for (const HWND item : Children(child)) {
            // The text must match exactly, and the dialog is returned, not the item that carries
            // the text.
            if (WindowText(item) == text) {
                return child;
            }
        }
    }
    return nullptr;
}

std::vector<HWND> FieldWindows(HWND view, std::wstring_view systemClass) {
    // The controls superclass the system's classes under generated names that carry the system's name.
    const std::wstring marker = L"." + std::wstring(systemClass) + L".";
    std::vector<HWND> found;
    for (const HWND child : Children(view)) {
        if (ClassName(child).find(marker) != std::wstring::npos) {
            found.push_back(child);
        }
    }
    // Reading order by exact pixel: a field at top 20, left 300 comes before one at top 21, left
    // 10. The left edge decides only between equal tops.
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
        const RECT ra = PlaceInParent(a);
        const RECT rb = PlaceInParent(b);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return found;
}

namespace {

BOOL CALLBACK FindAnchor(HWND, LPWSTR name, HANDLE value, ULONG_PTR found) {
    // Atom-named properties come as numbers, not as text.
    if (!IS_INTRESOURCE(name) && std::wstring_view(name).find(L".Anchor.") != std::wstring_view::npos) {
        *reinterpret_cast<HANDLE*>(found) = value;
        // FALSE ends the enumeration at the first matching property.
        return FALSE;
    }
    return TRUE;
}

// The value of the property through which a window keeps its control alive; null without one.
HANDLE AnchorOf(HWND window) {
    HANDLE found = nullptr;
    EnumPropsExW(window, FindAnchor, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

HWND TimerWindow(const FrameWindows& frame) {
    // The model's timers live on a message-only window that keeps the same control alive as the frame.
    const HANDLE control = frame.control != nullptr ? AnchorOf(frame.control) : nullptr;
    if (control == nullptr) {
        return nullptr;
    }
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        DWORD process = 0;
        // An anchor is compared by its bare value, which means something only within one process.
        // The thread test comes first, so windows of other threads are passed over before their
        // properties are read.
        if (GetWindowThreadProcessId(window, &process) == GetCurrentThreadId() &&
            AnchorOf(window) == control) {
            return window;
        }
    }
    return nullptr;
}

HWND ProgressBar(HWND statusBar) {
    return FindWindowExW(statusBar, nullptr, PROGRESS_CLASSW, nullptr);
}

HTREEITEM FindTreeItem(HWND tree, std::wstring_view label) {
    // An explicit stack replaces recursion. An empty tree starts it with a null root, which the
    // loop skips before returning null.
    std::vector<HTREEITEM> pending{TreeView_GetRoot(tree)};
    while (!pending.empty()) {
        const HTREEITEM item = pending.back();
        pending.pop_back();
        if (item == nullptr) {
            continue;
        }
        if (TreeItemLabel(tree, item) == label) {
            return item;
        }
        // The sibling goes in first so that the child comes out first. With A holding A1, and B
        // after A, the visits run A, A1, B; among equal labels the uppermost item is found.
        pending.push_back(TreeView_GetNextSibling(tree, item));
        pending.push_back(TreeView_GetChild(tree, item));
    }
    return nullptr;
}

std::wstring SelectedTreeLabel(HWND tree) {
    const HTREEITEM item = TreeView_GetSelection(tree);
    return item != nullptr ? TreeItemLabel(tree, item) : L"";
}

std::wstring TreeItemLabel(HWND tree, HTREEITEM item) {
    wchar_t text[256] = {};
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text;
    // The size counts the terminator, so a label is cut after 255 characters and a longer one
    // cannot be matched in full by FindTreeItem.
    query.cchTextMax = static_cast<int>(std::size(text));
    TreeView_GetItem(tree, &query);
    return text;
}

int ToolbarImage(HWND toolbar, int command) {
    return static_cast<int>(SendMessageW(toolbar, TB_GETBITMAP, static_cast<WPARAM>(command), 0));
}

bool ToolbarChecked(HWND toolbar, int command) {
    return SendMessageW(toolbar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(command), 0) != 0;
}

HWND FindButton(HWND actionPane, std::wstring_view caption) {
    for (const HWND child : Children(actionPane)) {
        if (WindowText(child) == caption) {
            return child;
        }
    }
    return nullptr;
}

std::vector<HWND> ThreadTooltips() {
    std::vector<HWND> tooltips;
    EnumThreadWindows(GetCurrentThreadId(), &CollectTooltip, reinterpret_cast<LPARAM>(&tooltips));
    return tooltips;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

std::wstring WindowText(HWND window) {
    std::wstring text(kLongestText, L'\0');
    // GetWindowTextW returns the length without the terminator, and 0 on failure, so a failed read
    // gives an empty string. At most 1023 characters fit.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), kLongestText)));
    return text;
}

std::wstring ItemText(HWND dialog, int item) {
    return WindowText(GetDlgItem(dialog, item));
}

std::wstring PaneText(HWND statusBar, int pane) {
    // The low word is the length and the high word the drawing style. The message writes a
    // terminator too: a text of 5 characters needs a buffer of 6, then shrinks back to 5.
    const auto length = LOWORD(SendMessageW(statusBar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(pane), 0));
    std::wstring text(length + 1u, L'\0');
    SendMessageW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

std::wstring PaneTip(HWND statusBar, int pane) {
    std::wstring text(kLongestText, L'\0');
    // The high word of the WPARAM tells the control how large the buffer is. The text's length is
    // not taken from the reply, so the string is cut at the first null.
    SendMessageW(statusBar, SB_GETTIPTEXTW, MAKEWPARAM(pane, kLongestText),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.find(L'\0'));
    return text;
}

HICON PaneIcon(HWND statusBar, int pane) {
    return reinterpret_cast<HICON>(SendMessageW(statusBar, SB_GETICON, static_cast<WPARAM>(pane), 0));
}

std::vector<std::uint32_t> IconPixels(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return {};
    }
    // GetIconInfo creates both bitmaps for the caller, so each gets an owner before any early
    // return. A monochrome icon has no colour bitmap and yields an empty result.
    const win::UniqueBitmap colour(info.hbmColor);
    const win::UniqueBitmap mask(info.hbmMask);
    BITMAP bitmap{};
    if (!colour || GetObjectW(colour.Get(), sizeof bitmap, &bitmap) == 0) {
        return {};
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    // A negative height asks for rows from the top down. At 32 bits a pixel fills one element and
    // rows need no padding, so a 16 by 16 icon gives exactly 256 values.
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    const win::WindowDC screen(nullptr);
    const int rows = GetDIBits(screen.Get(), colour.Get(), 0, static_cast<UINT>(bitmap.bmHeight),
                               pixels.data(), &format, DIB_RGB_COLORS);
    // A partial copy counts as failure, so callers never compare half-filled pixels.
    return rows == bitmap.bmHeight ? pixels : std::vector<std::uint32_t>{};
}

RECT PlaceInParent(HWND window) {
    return testing_support::RectInParent(window);
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

}  // namespace end_to_end
