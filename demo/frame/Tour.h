#pragma once
// Visits every entry of the control's navigation tree without a user: selects each item, waits until the
// view on the right has changed and shows, and writes a picture of the whole window for each.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "demo/business/BusinessObject.h"
#include "demo/frame/MessagePump.h"

namespace demo {

struct TourStop {
    std::wstring label;
    std::wstring file;
    bool shown = false;
};

class Tour {
public:
    using Log = std::function<void(const std::wstring&)>;

    Tour(HWND topWindow, HWND controlWindow, const BusinessObject& business, MessagePump& pump, Log log);

    // Visits every entry and writes its picture into folder, which is made when missing. Raises DemoError
    // when the control shows no tree at all.
    std::vector<TourStop> Run(const std::wstring& folder);

    // How long one view may take to appear.
    void SetViewTimeout(DWORD milliseconds) noexcept { viewTimeoutMs_ = milliseconds; }
    static constexpr DWORD kViewTimeoutMs = 15000;

private:
    HWND FindTree() const;
    // The visible window right of the tree that shows the selected entry's view, or null.
    HWND RightHandView(HWND tree) const;
    bool Visit(HWND tree, HTREEITEM item, TourStop& stop);

    HWND top_;
    HWND control_;
    const BusinessObject& business_;
    MessagePump& pump_;
    Log log_;
    DWORD viewTimeoutMs_ = kViewTimeoutMs;
};

// The items of a tree in the order a reader meets them: each item, then its children.
std::vector<HTREEITEM> TreeItemsInOrder(HWND tree);
// The text of a tree item.
std::wstring TreeItemText(HWND tree, HTREEITEM item);
// A file name for the n-th stop: "07-segment-4.png" for number 7 and the label "Segment 4".
std::wstring StopFileName(int number, int count, std::wstring_view label);
// Whether a window class is the tree view, also when superclassed under a name that keeps the system's.
bool IsTreeViewClass(std::wstring_view className);

}  // namespace demo
