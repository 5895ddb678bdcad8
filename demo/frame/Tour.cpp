/*
 * Drives the control through its window handles and saves pictures of what it shows. Run waits for
 * the navigation tree, visits its entries in order and then goes through the graph, the method, a
 * refused value, the hexadecimal display and the keyboard. The stops follow one pattern: note the
 * present state, cause an action, let the pump dispatch until windows or the business object's
 * counters show the effect, take the picture and report. The stages share the tree, its selection
 * and the pump, and Run starts no further stage once WM_QUIT has been seen.
 */
#include "demo/frame/Tour.h"

#include <algorithm>
#include <cwctype>

#include "demo/business/AlarmOptimization.h"
#include "demo/business/TextCatalog.h"
#include "demo/frame/DemoError.h"
#include "demo/frame/WindowCapture.h"

namespace demo {

namespace {

constexpr DWORD kTreeTimeoutMs = 30000;
constexpr DWORD kPaintTimeoutMs = 5000;
// How long a page may take to show the window a stop starts from, once its view is there.
constexpr DWORD kStartTimeoutMs = 3000;
constexpr std::wstring_view kTreeViewClass = L"SysTreeView32";
constexpr std::wstring_view kButtonClass = L"Button";
constexpr std::wstring_view kEditClass = L"Edit";
constexpr std::wstring_view kTabClass = L"SysTabControl32";
constexpr std::wstring_view kToolbarClass = L"ToolbarWindow32";
// Counts the terminating null, so tree entries and tab captions are read up to 259 characters.
constexpr int kLongestItemText = 260;
// The tool-bar command of the control's hexadecimal display.
constexpr int kHexCommand = 15;
// Room in the picture numbers for the stops after the views.
constexpr int kFurtherStops = 10;
constexpr DataMode kConfigurationMode = DataMode::Parameter;

std::wstring ClassName(HWND window) {
    // The zeroed buffer makes the result an empty text when the call fails, for instance for a
    // window that has just gone.
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One character more than the length makes room for the null that GetWindowTextW writes; the
    // resize then cuts the text to what was copied. For Abc that is a buffer of 4 and a result of
    // 3.
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

bool Usable(HWND window) {
    return IsWindowVisible(window) != FALSE && IsWindowEnabled(window) != FALSE;
}

bool SameText(std::wstring_view a, std::wstring_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

LPARAM PointAt(const RECT& rect) {
    // The centre of the rectangle: left 10, right 30, top 4 and bottom 20 give x 20 and y 12.
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The most keys the keyboard-only stop presses to reach the tool bar, and then its button.
constexpr int kMostKeys = 80;

// Puts a key press and release into the queue, as the keyboard does; the frame's loop hands them on.
void PostKey(HWND window, WPARAM key) {
    // Posted keys pass through the pump's filter, where Tab becomes a move of the focus; a sent
    // key would go straight to the window and miss it. The 1 is the repeat count.
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // The two top bits say that the key was down before and is now released, as WM_KEYUP requires;
    // the low 1 is the repeat count again.
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001U));
}

// Presses and releases the left button over a point of the window, as a click of the user does.
void ClickAt(HWND window, const RECT& rect) {
    // The point must be in the window's client coordinates. The callers get their rectangles from
    // the tab control or tool bar itself, which gives them in that form.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(rect));
    SendMessageW(window, WM_LBUTTONUP, 0, PointAt(rect));
}

BOOL CALLBACK AddDescendant(HWND child, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> windows;
    // EnumChildWindows goes down through all levels, so grandchildren are found without a
    // recursion here.
    EnumChildWindows(window, &AddDescendant, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HTREEITEM Next(HWND tree, HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

void AddSubtree(HWND tree, HTREEITEM item, std::vector<HTREEITEM>& items) {
    // The loop walks the siblings and the recursion goes down a level, so a parent comes before
    // its children and these before its next sibling: A with A1 and A2, followed by B, gives A,
    // A1, A2, B. Collapsed branches are included.
    for (; item != nullptr; item = Next(tree, item, TVGN_NEXT)) {
        items.push_back(item);
        AddSubtree(tree, Next(tree, item, TVGN_CHILD), items);
    }
}

HTREEITEM Selected(HWND tree) {
    return Next(tree, nullptr, TVGN_CARET);
}

}  // namespace

bool IsClassOf(std::wstring_view className, std::wstring_view systemClass) {
    // A generated superclass name keeps the system name as one dot-separated part.
    std::size_t start = 0;
    for (;;) {
        // Without a further dot, find gives npos, which min turns into the end of the name.
        // Lib.systreeview32.3 is tried as Lib and then as systreeview32, which matches
        // SysTreeView32; MySysTreeView32 is a single part and does not match.
        const std::size_t end = std::min(className.find(L'.', start), className.size());
        if (SameText(className.substr(start, end - start), systemClass)) {
            return true;
        }
        if (end == className.size()) {
            return false;
        }
        start = end + 1;
    }
}

bool IsTreeViewClass(std::wstring_view className) {
    return IsClassOf(className, kTreeViewClass);
}

bool ShowsText(HWND root, std::wstring_view text) {
    const std::vector<HWND> windows = Descendants(root);
    return std::any_of(windows.begin(), windows.end(), [&](HWND window) {
        return IsWindowVisible(window) != FALSE && WindowText(window) == text;
    });
}

HWND FindButton(HWND root, std::wstring_view text) {
    for (const HWND window : Descendants(root)) {
        // A hidden or disabled button is passed over, so a wait built on this function goes on
        // until the button can really be clicked.
        if (IsClassOf(ClassName(window), kButtonClass) && Usable(window) && WindowText(window) == text) {
            return window;
        }
    }
    return nullptr;
}

std::vector<HTREEITEM> TreeItemsInOrder(HWND tree) {
    std::vector<HTREEITEM> items;
    AddSubtree(tree, Next(tree, nullptr, TVGN_ROOT), items);
    return items;
}

std::wstring TreeItemText(HWND tree, HTREEITEM item) {
    wchar_t text[kLongestItemText] = {};
    TVITEMW request{};
    request.mask = TVIF_TEXT | TVIF_HANDLE;
    request.hItem = item;
    request.pszText = text;
    request.cchTextMax = kLongestItemText;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request));
    return text;
}

std::wstring StopFileName(int number, int count, std::wstring_view label) {
    // The width follows the count and not the number, so that the names of one tour sort in order:
    // number 7 becomes 07 with a count of 34 and 007 with a count of 120.
    const int width = count >= 100 ? 3 : 2;
    std::wstring digits = std::to_wstring(number);
    // The comparison comes first because the subtraction is unsigned and would wrap for a number
    // longer than the width.
    std::wstring name(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0, L'0');
    name += digits;
    name += L'-';
    bool pendingDash = false;
    bool any = false;
    for (const wchar_t c : label) {
        // The test for ASCII keeps out letters that iswalnum would accept beyond it, so Gerät
        // becomes ger-t.
        if (c < 0x80 && std::iswalnum(c) != 0) {
            // A dash is written only when another kept character follows, so none leads, trails or
            // doubles. Number 7 of 34 with the label Alarm / Limits (1) gives
            // 07-alarm-limits-1.png.
            if (pendingDash && any) {
                name += L'-';
            }
            name += static_cast<wchar_t>(std::towlower(c));
            pendingDash = false;
            any = true;
        } else {
            pendingDash = true;
        }
    }
    if (!any) {
        name += L"entry";
    }
    return name + L".png";
}

Tour::Tour(HWND topWindow, HWND controlWindow, const BusinessObject& business, MessagePump& pump, Log log)
    : top_(topWindow), control_(controlWindow), business_(business), pump_(pump), log_(std::move(log)) {}

HWND Tour::FindTree() const {
    for (const HWND window : Descendants(control_)) {
        if (IsTreeViewClass(ClassName(window)) && IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

HWND Tour::RightHandView(HWND tree) const {
    RECT treeRect{};
    // Screen coordinates make windows with different parents comparable.
    GetWindowRect(tree, &treeRect);
    // Walk up from the tree: the first ancestor with a visible child right of the tree holds the views.
    for (HWND ancestor = GetParent(tree); ancestor != nullptr; ancestor = GetParent(ancestor)) {
        for (HWND child = GetWindow(ancestor, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // The child that holds the tree is passed over, as it cannot be the view beside it.
            if (child == tree || IsChild(child, tree) || !IsWindowVisible(child)) {
                continue;
            }
            RECT rect{};
            GetWindowRect(child, &rect);
            // With the tree's right edge at 250, a child from 254 to 1100 is taken, while a header
            // from 0 to 1100 that spans both is not. Windows without an area do not count.
            if (rect.left >= treeRect.right && rect.right > rect.left && rect.bottom > rect.top) {
                return child;
            }
        }
        // The control's own children have been looked at by now; going further up would take in
        // windows of the frame.
        if (ancestor == control_) {
            break;
        }
    }
    return nullptr;
}

std::vector<TourStop> Tour::Run(const std::wstring& folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    HWND tree = nullptr;
    const bool found = pump_.PumpUntil(
        [&] {
            // The tree is looked up afresh at each check and accepted only with a first entry and
            // a view beside it, since the window can exist before it is filled.
            tree = FindTree();
            return tree != nullptr && Next(tree, nullptr, TVGN_ROOT) != nullptr &&
                   RightHandView(tree) != nullptr;
        },
        kTreeTimeoutMs);
    if (!found) {
        throw DemoError(L"The control shows no navigation tree with a view beside it");
    }
    stops_.clear();
    pictures_ = 0;
    folder_ = folder;
    const std::vector<HTREEITEM> items = TreeItemsInOrder(tree);
    // Fixed before the first picture so that all file names get the same width: 95 entries count
    // as 105 and give three digits.
    numberWidthCount_ = static_cast<int>(items.size()) + kFurtherStops;
    for (const HTREEITEM item : items) {
        TourStop stop{TreeItemText(tree, item)};
        // An entry whose view does not come is still pictured and reported as failed, and the tour
        // goes on with the next one.
        stop.shown = Select(tree, item);
        TakePicture(stop);
        Report(std::move(stop));
        // The pump dispatches nothing after WM_QUIT, so later waits could not succeed; the stops
        // made so far are the answer.
        if (pump_.QuitSeen()) {
            return stops_;
        }
    }
    ShowGraph(tree);
    if (!pump_.QuitSeen()) {
        RunMethod(tree);
    }
    if (!pump_.QuitSeen()) {
        RefuseValue(tree);
    }
    if (!pump_.QuitSeen()) {
        ShowHexadecimal();
    }
    if (!pump_.QuitSeen()) {
        WalkByKeyboard(tree);
    }
    return stops_;
}

// Callers may pass the reason for a failure before they know the outcome, because it is left out
// of the line when the stop was shown.
void Tour::Report(TourStop stop, const std::wstring& why) {
    if (stop.skipped) {
        log_(L"skipped: " + stop.label + L": " + why);
    } else {
        log_((stop.shown ? L"shown:  " : L"FAILED: ") + stop.label + L" -> " + stop.file +
             (why.empty() || stop.shown ? L"" : L" (" + why + L")"));
    }
    stops_.push_back(std::move(stop));
}

bool Tour::WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    return pump_.PumpUntil(condition, timeoutMs);
}

bool Tour::Select(HWND tree, HTREEITEM item) {
    const HWND viewBefore = RightHandView(tree);
    // Read before the selection, because the control may ask for its data while the message below
    // is still being handled.
    const long requestsBefore = business_.ViewDataRequests();
    // Selecting the entry that is already selected changes nothing, so the wait must not insist on
    // a new view or request in that case.
    const bool alreadySelected = Selected(tree) == item;
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // A view has changed when another window shows, or the same one has asked for the new entry's data.
    return WaitFor(
        [&] {
            const HWND view = RightHandView(tree);
            const bool changed =
                alreadySelected || view != viewBefore || business_.ViewDataRequests() > requestsBefore;
            return Selected(tree) == item && view != nullptr && IsWindowVisible(view) && changed;
        },
        viewTimeoutMs_);
}

void Tour::TakePicture(TourStop& stop) {
    // The number goes up with each picture, also that of a failed stop. Skipped stops take none,
    // so the numbers have no gaps.
    stop.file = folder_ + L"\\" + StopFileName(++pictures_, numberWidthCount_, stop.label);
    // Paints the whole window before the call returns; the pumping after it lets waiting messages
    // finish their work. If the queue does not empty in time, the picture is taken all the same.
    RedrawWindow(top_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump_.PumpUntilIdle(kPaintTimeoutMs);
    SaveWindowAsPng(top_, stop.file);
}

HTREEITEM Tour::FindSegment(HWND tree) const {
    for (const HTREEITEM item : TreeItemsInOrder(tree)) {
        // The tree may mark a monitored segment in front of its label.
        const std::wstring text = TreeItemText(tree, item);
        // The size is checked first because the subtraction would wrap for a shorter text. With a
        // label of 7 characters and an entry of 9, the comparison starts at position 2.
        if (text.size() >= kSegmentLabel.size() &&
            text.compare(text.size() - kSegmentLabel.size(), kSegmentLabel.size(), kSegmentLabel) == 0) {
            return item;
        }
    }
    return nullptr;
}

void Tour::RunMethod(HWND tree) {
    TourStop start{L"Alarm optimisation"};
    const HTREEITEM segment = FindSegment(tree);
    HWND button = nullptr;
    if (segment == nullptr || !Select(tree, segment) ||
        !WaitFor([&] { return (button = FindButton(control_, AlarmOptimization::kButtonLabel)) != nullptr; },
                 kStartTimeoutMs)) {
        start.skipped = true;
        Report(std::move(start), L"the segment page shows no button \u201C" +
                                     std::wstring(AlarmOptimization::kButtonLabel) + L"\u201D");
        return;
    }
    // The page's button asks the control to start the method; the business object then sends its views.
    SendMessageW(button, BM_CLICK, 0, 0);
    for (int step = 1; step <= AlarmOptimization::kStepCount; ++step) {
        TourStop stop{L"Alarm optimisation step " + std::to_wstring(step)};
        const bool last = step == AlarmOptimization::kStepCount;
        const std::wstring_view onward =
            last ? AlarmOptimization::kFinishLabel : AlarmOptimization::kNextLabel;
        HWND next = nullptr;
        // The button alone would not do: the steps before the last use the same label, and the old
        // view's button would pass for the new one. The step number and the delivered updates tell
        // them apart.
        stop.shown = WaitFor(
            [&] {
                const AlarmOptimization* method = business_.RunningMethod();
                return method != nullptr && method->Step() == step && business_.UpdatesDelivered() &&
                       (next = FindButton(control_, onward)) != nullptr;
            },
            viewTimeoutMs_);
        TakePicture(stop);
        // Kept aside because the stop is moved into Report before the test.
        const bool shown = stop.shown;
        Report(std::move(stop), L"the method view of this step did not appear");
        if (!shown) {
            // Without this step's button the later steps cannot be reached, so they are not
            // reported one by one.
            return;
        }
        SendMessageW(next, BM_CLICK, 0, 0);
    }
    // The method has ended when the control shows the navigation again.
    if (!WaitFor(
            [&] {
                return business_.RunningMethod() == nullptr && business_.UpdatesDelivered() &&
                       IsWindowVisible(tree) != FALSE;
            },
            viewTimeoutMs_)) {
        // This stop exists only for a failure; a method that ends as expected adds nothing after
        // its last step.
        TourStop end{L"Alarm optimisation end"};
        TakePicture(end);
        Report(std::move(end), L"the control did not return from the method");
    }
}

Tour::Tab Tour::FindTab(std::wstring_view text) const {
    for (const HWND window : Descendants(control_)) {
        if (!IsClassOf(ClassName(window), kTabClass) || !Usable(window)) {
            continue;
        }
        const auto count = static_cast<int>(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            wchar_t caption[kLongestItemText] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption;
            item.cchTextMax = kLongestItemText;
            SendMessageW(window, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
            if (caption == text) {
                return {window, index};
            }
        }
    }
    // Callers recognise a missing tab by its null window.
    return {};
}

void Tour::ClickTab(const Tab& tab) {
    RECT rect{};
    SendMessageW(tab.window, TCM_GETITEMRECT, static_cast<WPARAM>(tab.index),
                 reinterpret_cast<LPARAM>(&rect));
    // A click is used because setting the selection with TCM_SETCURSEL sends no change
    // notification, and the control would not hear of the new tab.
    ClickAt(tab.window, rect);
}

void Tour::ShowGraph(HWND tree) {
    TourStop stop{L"Graph overview"};
    const HTREEITEM segment = FindSegment(tree);
    const std::wstring title = TextCatalog::English().Find(L"SEGMENT_GRAPHTAB_TITLE").value_or(L"");
    Tab tab;
    if (segment == nullptr || !Select(tree, segment) ||
        !WaitFor([&] { return (tab = FindTab(title)).window != nullptr; }, kStartTimeoutMs)) {
        stop.skipped = true;
        Report(std::move(stop), L"the segment view shows no tab \u201C" + title + L"\u201D");
        return;
    }
    const long requestsBefore = business_.ViewDataRequests();
    ClickTab(tab);
    stop.shown = WaitFor(
        [&] {
            // A higher count shows that a request came after the click, and the mode shows that it
            // was for the graph and not a refresh of the page before.
            return business_.ViewDataRequests() > requestsBefore &&
                   business_.LastViewRequest().dataMode == static_cast<long>(DataMode::Graph);
        },
        viewTimeoutMs_);
    TakePicture(stop);
    Report(std::move(stop), L"the graph tab asked the business object for nothing");
    // The other stops start from the segment's pages.
    if (const Tab pages = FindTab(TextCatalog::English().Find(L"SEGMENT_PARAMTAB_TITLE").value_or(L""));
        pages.window != nullptr) {
        ClickTab(pages);
    }
}

void Tour::RefuseValue(HWND tree) {
    TourStop stop{L"Refused limit"};
    const auto skip = [&](const std::wstring& why) {
        // The stop is moved away here, so each use of skip is followed by a return.
        stop.skipped = true;
        Report(std::move(stop), why);
    };
    // The limits are fields of the user configuration's pages; its tab switches the mode.
    const std::wstring configuration = TextCatalog::English().Find(L"TABHEADER_USERCONFIG").value_or(L"");
    const auto [tabs, tab] = FindTab(configuration);
    const HTREEITEM segment = FindSegment(tree);
    if (tabs == nullptr || segment == nullptr) {
        skip(L"the control shows no tab \u201C" + configuration + L"\u201D");
        return;
    }
    ClickTab({tabs, tab});
    // The answer is not needed, as the wait below checks both the selection and the mode.
    Select(tree, segment);
    HWND field = nullptr;
    const bool found = WaitFor(
        [&] {
            const ViewRequest& request = business_.LastViewRequest();
            if (request.dataMode != static_cast<long>(kConfigurationMode) || Selected(tree) != segment) {
                return false;
            }
            for (const HWND window : Descendants(control_)) {
                // Hidden, disabled and read-only fields are passed over, since typing into them
                // would send no value.
                if (IsClassOf(ClassName(window), kEditClass) && Usable(window) &&
                    (GetWindowLongW(window, GWL_STYLE) & ES_READONLY) == 0) {
                    field = window;
                    return true;
                }
            }
            return false;
        },
        kStartTimeoutMs);
    if (!found) {
        skip(L"the segment's parameter page shows no field to type a limit into");
        return;
    }
    // Typed as a user types: the field takes the focus, the characters replace its text, Enter commits.
    const long refusedBefore = business_.RefusedWrites();
    SetFocus(field);
    // The range from 0 to -1 selects the whole text, so the first character replaces it.
    SendMessageW(field, EM_SETSEL, 0, -1);
    for (const wchar_t c : kRefusedLimit) {
        SendMessageW(field, WM_CHAR, c, 0);
    }
    // Enter goes straight to the field; through the pump's filter the dialog handling could take
    // it for the default button.
    SendMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(field, WM_KEYUP, VK_RETURN, 0);
    // The stop succeeds when the business object refuses the value: the refusal is what the
    // picture is meant to show.
    stop.shown = WaitFor([&] { return business_.RefusedWrites() > refusedBefore; }, viewTimeoutMs_);
    TakePicture(stop);
    Report(std::move(stop), L"the control sent no value to the business object");
}

void Tour::ShowHexadecimal() {
    TourStop stop{L"Hexadecimal display"};
    const HWND toolbar = FindToolbar();
    if (toolbar == nullptr) {
        stop.skipped = true;
        Report(std::move(stop), L"the control shows no hexadecimal button");
        return;
    }
    RECT button{};
    // TB_GETITEMRECT takes a position and not a command, hence the inner message that converts one
    // into the other.
    SendMessageW(toolbar, TB_GETITEMRECT,
                 static_cast<WPARAM>(SendMessageW(toolbar, TB_COMMANDTOINDEX, kHexCommand, 0)),
                 reinterpret_cast<LPARAM>(&button));
    // A page that shows an address in decimal must show it in hexadecimal before the picture; a refused
    // value holds the page's refresh back until the next timer.
    const TextCatalog& texts = TextCatalog::English();
    // Asked before the click, because afterwards the decimal unit may have gone. On a page without
    // an address, the pressed button alone decides.
    const bool showsAddress = ShowsText(control_, texts.Find(L"DEC_FORMAT").value_or(L""));
    const std::wstring hexUnit = texts.Find(L"HEX_FORMAT").value_or(L"");
    ClickAt(toolbar, button);
    stop.shown = WaitFor([&] { return SendMessageW(toolbar, TB_ISBUTTONCHECKED, kHexCommand, 0) != 0; },
                         viewTimeoutMs_) &&
                 (!showsAddress || WaitFor([&] { return ShowsText(control_, hexUnit); }, viewTimeoutMs_));
    TakePicture(stop);
    Report(std::move(stop), L"the hexadecimal button did not stay pressed, or no address turned hexadecimal");
}

HWND Tour::FindToolbar() const {
    for (const HWND window : Descendants(control_)) {
        // TB_COMMANDTOINDEX gives -1 on a tool bar without the command, which tells the right one
        // from others in the control.
        if (IsClassOf(ClassName(window), kToolbarClass) && IsWindowVisible(window) &&
            SendMessageW(window, TB_COMMANDTOINDEX, kHexCommand, 0) >= 0) {
            return window;
        }
    }
    return nullptr;
}

void Tour::WalkByKeyboard(HWND tree) {
    TourStop stop{L"Keyboard only"};
    const HWND toolbar = FindToolbar();
    if (toolbar == nullptr || (GetWindowLongPtrW(toolbar, GWL_STYLE) & WS_TABSTOP) == 0) {
        stop.skipped = true;
        Report(std::move(stop), L"the control's tool bar is no stop of its keyboard order");
        return;
    }
    // From the tree, where the control puts the focus, with Tab to the tool bar and with the arrows to its
    // hexadecimal button: the picture shows the focus and the button's tooltip.
    SetFocus(tree);
    // The limit ends the walk when the tool bar is never reached, for instance when Tab circles
    // among other windows.
    for (int press = 0; press < kMostKeys && GetFocus() != toolbar; ++press) {
        const HWND from = GetFocus();
        PostKey(from, VK_TAB);
        // A posted key takes effect only when the pump dispatches it, so the focus must move
        // before the next press; otherwise several presses would start from the same window. If it
        // stays put, the walk gives up.
        if (!WaitFor([&] { return GetFocus() != from; }, viewTimeoutMs_)) {
            break;
        }
    }
    const auto hexIndex = static_cast<LRESULT>(SendMessageW(toolbar, TB_COMMANDTOINDEX, kHexCommand, 0));
    // TB_GETHOTITEM answers a position, or -1 when no button is hot, so it is compared with the
    // button's index and not with its command.
    const auto atHex = [&] { return SendMessageW(toolbar, TB_GETHOTITEM, 0, 0) == hexIndex; };
    for (int press = 0; press < kMostKeys && GetFocus() == toolbar && !atHex(); ++press) {
        const LRESULT from = SendMessageW(toolbar, TB_GETHOTITEM, 0, 0);
        PostKey(toolbar, VK_RIGHT);
        if (!WaitFor([&] { return SendMessageW(toolbar, TB_GETHOTITEM, 0, 0) != from; }, viewTimeoutMs_)) {
            break;
        }
    }
    // The loops end on arrival, on a key without effect or at the limit, so the goal itself is
    // tested here.
    stop.shown = GetFocus() == toolbar && atHex();
    pump_.PumpUntilIdle(viewTimeoutMs_);
    TakePicture(stop);
    Report(std::move(stop), L"Tab did not reach the tool bar, or the arrows not its hexadecimal button");
}

}  // namespace demo
