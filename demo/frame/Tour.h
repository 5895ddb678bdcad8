#pragma once
// Visits every entry of the control's navigation tree without a user: selects each item, waits until the
// view on the right has changed and shows, and writes a picture of the whole window for each. Then it uses
// the control as a user would: it shows a segment's graph overview, runs its alarm optimisation (a picture of
// every step), types a limit the business object refuses, switches the hexadecimal display on, and goes
// from the tree to the tool bar's hexadecimal button with the keyboard alone.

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
    // The control shows nothing to start the stop from (this version has no such page); no picture.
    bool skipped = false;
};

class Tour {
public:
    using Log = std::function<void(const std::wstring&)>;

    Tour(HWND topWindow, HWND controlWindow, const BusinessObject& business, MessagePump& pump, Log log);

    // Visits every entry and then uses the control, writing the pictures into folder, which is made when
    // missing. Raises DemoError when the control shows no tree at all.
    std::vector<TourStop> Run(const std::wstring& folder);

    // How long one view, or one answer of the control, may take to appear.
    void SetViewTimeout(DWORD milliseconds) noexcept { viewTimeoutMs_ = milliseconds; }
    static constexpr DWORD kViewTimeoutMs = 15000;

    // The segment whose pages the tour uses, by its entry's label.
    static constexpr std::wstring_view kSegmentLabel = L"Segment 3";
    // What the tour types as a limit: above the measuring range of every quantity.
    static constexpr std::wstring_view kRefusedLimit = L"99999";

private:
    HWND FindTree() const;
    // The visible window right of the tree that shows the selected entry's view, or null.
    HWND RightHandView(HWND tree) const;
    // Selects the item and waits until its view shows.
    bool Select(HWND tree, HTREEITEM item);
    // Writes the next picture, named after the stop.
    void TakePicture(TourStop& stop);
    void Report(TourStop stop, const std::wstring& why = {});

    // A tab of the control's tab controls, by its caption.
    struct Tab {
        HWND window = nullptr;
        int index = -1;
    };
    Tab FindTab(std::wstring_view text) const;
    void ClickTab(const Tab& tab);

    void ShowGraph(HWND tree);
    void RunMethod(HWND tree);
    void RefuseValue(HWND tree);
    void ShowHexadecimal();
    // Reaches the tool bar's hexadecimal button from the tree with the keyboard alone.
    void WalkByKeyboard(HWND tree);
    // The control's tool bar with the hexadecimal button, or null.
    HWND FindToolbar() const;
    HTREEITEM FindSegment(HWND tree) const;
    // Waits for condition; answers it.
    bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs);

    HWND top_;
    HWND control_;
    const BusinessObject& business_;
    MessagePump& pump_;
    Log log_;
    DWORD viewTimeoutMs_ = kViewTimeoutMs;
    // The stops of the current run, where its pictures go and how wide their numbers are.
    std::vector<TourStop> stops_;
    std::wstring folder_;
    int pictures_ = 0;
    int numberWidthCount_ = 0;
};

// The items of a tree in the order a reader meets them: each item, then its children.
std::vector<HTREEITEM> TreeItemsInOrder(HWND tree);
// The text of a tree item.
std::wstring TreeItemText(HWND tree, HTREEITEM item);
// A file name for the n-th stop: "07-segment-4.png" for number 7 and the label "Segment 4".
std::wstring StopFileName(int number, int count, std::wstring_view label);
// Whether a window class is the system class, also when superclassed under a name that keeps the system's
// name as one part; the system's names are compared without regard to case, as the system does.
bool IsClassOf(std::wstring_view className, std::wstring_view systemClass);
bool IsTreeViewClass(std::wstring_view className);
// The visible, enabled button among the window's descendants that shows exactly this text, or null.
HWND FindButton(HWND root, std::wstring_view text);

}  // namespace demo
