/*
 * Times how the control follows a change of its size, and how it repaints rows of text, each
 * against a floor of bare Windows calls. The three resize figures open a different view and then
 * share MeasureResize, which alternates the control between two sizes through Resizer and does the
 * same with a WindowReplica of its windows. The replica needs a fixed order: sizes and both sets
 * of places first, then Build, then MoveTo. The painting figure has no replica, since its floor
 * draws straight into the control's own row windows. A view that did not come up as expected ends
 * the run with an exception.
 */
#include "benchmarks/Resizing.h"

#include <windows.h>
#include <oleidl.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <set>
#include <stdexcept>

#include "benchmarks/ControlUnderTest.h"
#include "benchmarks/Documents.h"
#include "platform/com/Object.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/UserInput.h"
#include "tests/support/WindowFixtures.h"

namespace bench {

namespace {

constexpr int kWarmUp = 5;
constexpr int kRounds = 31;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// One step of a drag of the frame's edge, both ways.
constexpr int kStep = 16;
constexpr int kPageRows = 40;
constexpr int kGraphQuantities = 12;
constexpr int kGraphTab = 1;
constexpr int kUserConfigurationTab = 1;
constexpr int kTextRows = 10;
constexpr int kResourceView = 1001;
constexpr int kResourceBlock = 9;
constexpr UINT kTextFormat = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// Text beyond 1,023 characters is cut off, and a window without text gives an empty string.
std::wstring TextOf(HWND window) {
    std::array<wchar_t, 1024> text{};
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

struct TextSearch {
    std::wstring_view text;
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration, so the first window with exactly this text wins. With no
// match, found stays null.
BOOL CALLBACK FindText(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<TextSearch*>(data);
    if (TextOf(window) == search.text) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The window below root that shows this text.
HWND WindowWithText(HWND root, std::wstring_view text) {
    TextSearch search{text};
    // EnumChildWindows goes through all descendants, not just direct children, but does not visit
    // root itself. Hidden windows are found too.
    EnumChildWindows(root, &FindText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts at the top-level ancestor, so a repaint of the surrounding frame counts as well. Nothing
// is invalidated here: only regions already marked by the preceding moves are painted, at once
// instead of from the message queue.
void PaintAll(HWND window) {
    RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Sizes a top-level window's client area, as the container's Resize does.
void SizeClient(HWND window, int width, int height) {
    RECT frame{0, 0, width, height};
    // Turns the wanted client rectangle into the outer one, whose left and top become negative.
    // With borders of 8, a width of 1024 runs from -8 to 1032, so the window must be 1040 wide.
    // That is why differences are passed on below, not right and bottom.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window of the floor that stands for one of a class of ours: it only fills its background.
const wchar_t* PaneClass() {
    // The static makes the registration happen once, on the first call. Later calls just return
    // the name.
    static const wchar_t* const name = [] {
        WNDCLASSEXW description{};
        description.cbSize = sizeof description;
        description.lpfnWndProc = DefWindowProcW;
        description.hInstance = GetModuleHandleW(nullptr);
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        description.lpszClassName = L"ResizeFloorPane";
        RegisterClassExW(&description);
        return description.lpszClassName;
    }();
    return name;
}

// The system class a window of ours is made from (superclasses carry its name inside theirs), or the
// floor's plain pane for a class of our own.
std::wstring FloorClassOf(HWND window) {
    std::array<wchar_t, 128> buffer{};
    GetClassNameW(window, buffer.data(), static_cast<int>(buffer.size()));
    std::wstring name = buffer.data();
    std::wstring upper = name;
    CharUpperW(upper.data());
    constexpr std::wstring_view kSuper = L".SUPER.";
    // The mark is looked for in the upper-case copy, which has the same length, so its positions
    // also fit name. For "Foo.SUPER.Edit.3" start is 10 and the next dot is at 14, which leaves
    // "Edit".
    if (const auto at = upper.find(kSuper); at != std::wstring::npos) {
        const auto start = at + kSuper.size();
        name = name.substr(start, upper.find(L'.', start) - start);
    }
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    // The lookup without a module handle decides: a name it does not find cannot be made again as
    // a plain window, so the pane takes its place.
    return GetClassInfoExW(nullptr, name.c_str(), &description) ? name : std::wstring(PaneClass());
}

// These classes can create inner windows themselves, such as the edit field of a combo box or the
// header of a list view. Take does not go below them, or the copy would get such windows twice.
bool MakesItsOwnChildren(const std::wstring& systemClass) {
    for (const wchar_t* name : {WC_COMBOBOXW, WC_TABCONTROLW, WC_LISTVIEWW}) {
        if (CompareStringOrdinal(systemClass.c_str(), -1, name, -1, TRUE) == CSTR_EQUAL) {
            return true;
        }
    }
    return false;
}

bool IsClass(const std::wstring& systemClass, const wchar_t* name) {
    return CompareStringOrdinal(systemClass.c_str(), -1, name, -1, TRUE) == CSTR_EQUAL;
}

// What the common controls of the frame show, given to their copies: buttons, panes, tabs and entries.
void CopyToolbar(HWND from, HWND to) {
    // The toolbar has to know the structure's size before the first button is added. The image
    // list is shared with the original, not copied.
    SendMessageW(to, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(to, TB_SETIMAGELIST, 0, SendMessageW(from, TB_GETIMAGELIST, 0, 0));
    const auto count = static_cast<int>(SendMessageW(from, TB_BUTTONCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TBBUTTON button{};
        SendMessageW(from, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
        // A string index refers to the string pool of the original toolbar, which the copy does
        // not have, so the buttons are added without text.
        button.iString = -1;
        SendMessageW(to, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
}

void CopyStatusBar(HWND from, HWND to) {
    std::array<int, 32> edges{};
    // The message returns the number of parts and fills in their right edges. An edge of -1 means
    // that the part reaches to the end of the bar, and it keeps that meaning when handed on.
    const auto parts = static_cast<int>(
        SendMessageW(from, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())));
    SendMessageW(to, SB_SETPARTS, parts, reinterpret_cast<LPARAM>(edges.data()));
    for (int part = 0; part < parts; ++part) {
        std::array<wchar_t, 512> text{};
        SendMessageW(from, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
        SendMessageW(to, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
        SendMessageW(to, SB_SETICON, part, SendMessageW(from, SB_GETICON, part, 0));
    }
}

void CopyTabs(HWND from, HWND to) {
    const auto count = static_cast<int>(SendMessageW(from, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        std::array<wchar_t, 256> text{};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        // The control may point pszText at its own text instead of filling the buffer. Passing on
        // the same item works in both cases, while reading the buffer would not.
        SendMessageW(from, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
        SendMessageW(to, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    }
    // The selection comes last because the tab it names must exist first.
    SendMessageW(to, TCM_SETCURSEL, SendMessageW(from, TCM_GETCURSEL, 0, 0), 0);
}

// Siblings are handled by the loop and children by the recursion, so order and depth stay the
// same. A null item, as for an empty tree or a leaf, ends the call at once.
void CopyTreeItems(HWND from, HWND to, HTREEITEM item, HTREEITEM parent) {
    for (; item != nullptr; item = TreeView_GetNextSibling(from, item)) {
        std::array<wchar_t, 256> text{};
        TVITEMW read{};
        read.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        read.hItem = item;
        read.pszText = text.data();
        read.cchTextMax = static_cast<int>(text.size());
        read.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
        TreeView_GetItem(from, &read);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item = read;
        // The state is read but not inserted: expansion and selection are applied below through
        // the tree's own messages.
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        const HTREEITEM copy = TreeView_InsertItem(to, &insert);
        // Children go in before the expansion, since an item that has none yet cannot be expanded.
        CopyTreeItems(from, to, TreeView_GetChild(from, item), copy);
        if ((read.state & TVIS_EXPANDED) != 0) {
            TreeView_Expand(to, copy, TVE_EXPAND);
        }
        if ((read.state & TVIS_SELECTED) != 0) {
            TreeView_SelectItem(to, copy);
        }
    }
}

void CopyTree(HWND from, HWND to) {
    TreeView_SetImageList(to, TreeView_GetImageList(from, TVSIL_NORMAL), TVSIL_NORMAL);
    CopyTreeItems(from, to, TreeView_GetRoot(from), TVI_ROOT);
}

// The control's windows made again as plain windows in a host of their own, with the places the control
// gave them at two sizes. Moving them there is the floor of a resize step.
class WindowReplica {
public:
    explicit WindowReplica(HWND root) : host_(kWidth, kHeight) { Take(root, -1); }
    ~WindowReplica() {
        // Take lists a parent before its children, so going backwards destroys children first and
        // every handle is still valid when its turn comes. The bitmaps follow once no window shows
        // them.
        for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
            DestroyWindow(node->copy);
        }
        for (const HBITMAP bitmap : bitmaps_) {
            DeleteObject(bitmap);
        }
    }
    WindowReplica(const WindowReplica&) = delete;
    WindowReplica& operator=(const WindowReplica&) = delete;

    // Notes where every window is now, as the places of size 0 or 1.
    void NotePlaces(int size) {
        // Reads the original windows, so the control must already be laid out at the size in
        // question when this is called.
        for (Node& node : nodes_) {
            node.place[size] = testing_support::RectInParent(node.original);
        }
    }

    // Makes the copies, at the places of size 0, and notes which of them move between the sizes.
    void Build() {
        // Slot parent + 1 holds the children of a parent: the host, as parent -1, has slot 0, and
        // the children of node 4 are in slot 5. Windows with the same place at both sizes are left
        // out and cost the floor nothing.
        for (std::size_t index = 0; index < nodes_.size(); ++index) {
            const Node& node = nodes_[index];
            if (!EqualRect(&node.place[0], &node.place[1])) {
                moving_[node.parent + 1].push_back(static_cast<int>(index));
            }
        }
        for (Node& node : nodes_) {
            // The parent's copy exists by now, because a parent has a lower index than its
            // children.
            const HWND parent = node.parent < 0 ? host_.Hwnd() : nodes_[node.parent].copy;
            const RECT& place = node.place[0];
            node.copy =
                CreateWindowExW(node.exStyle, node.className.c_str(), node.text.c_str(), node.style,
                                place.left, place.top, place.right - place.left, place.bottom - place.top,
                                parent, nullptr, GetModuleHandleW(nullptr), nullptr);
            Require(node.copy != nullptr, "a window of the floor could not be made");
            // A result of 0 means that the original uses the system font, which the copy has
            // anyway.
            if (const auto font = SendMessageW(node.original, WM_GETFONT, 0, 0); font != 0) {
                SendMessageW(node.copy, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
            }
            CopyContent(node);
        }
        // Ends in the state of size 0, fully painted, so that the first MoveTo(1) is a real step
        // and does not pay for the first paint.
        SizeClient(host_.Hwnd(), sizes_[0].cx, sizes_[0].cy);
        PaintAll(host_.Hwnd());
    }

    // The indexes must match those given to NotePlaces: sizes_[0] is the client size at which the
    // places of size 0 were noted.
    void SetSizes(SIZE first, SIZE second) {
        sizes_[0] = first;
        sizes_[1] = second;
    }

    // The floor of one step: the host takes its size, each parent's children that move go in one batch,
    // and everything paints once.
    void MoveTo(int size) {
        SizeClient(host_.Hwnd(), sizes_[size].cx, sizes_[size].cy);
        // Starts with the host's children at -1 and goes on by index, so a window is moved before
        // the windows inside it.
        for (int parent = -1; parent < static_cast<int>(nodes_.size()); ++parent) {
            const std::vector<int>& children = moving_[parent + 1];
            if (children.empty()) {
                continue;
            }
            // A batch may only hold windows with the same parent, hence one per parent instead of
            // a single one for the whole tree.
            HDWP batch = BeginDeferWindowPos(static_cast<int>(children.size()));
            for (const int child : children) {
                const RECT& place = nodes_[child].place[size];
                batch = DeferWindowPos(batch, nodes_[child].copy, nullptr, place.left, place.top,
                                       place.right - place.left, place.bottom - place.top,
                                       SWP_NOZORDER | SWP_NOACTIVATE);
            }
            EndDeferWindowPos(batch);
        }
        PaintAll(host_.Hwnd());
    }

    std::size_t Windows() const noexcept { return nodes_.size(); }

private:
    // The parent is an index into nodes_, or -1 for the host, because the vector grows during Take
    // and pointers into it would not last. The original stays the control's window; the copy
    // belongs to the replica, which destroys it.
    struct Node {
        HWND original = nullptr;
        int parent = -1;
        std::wstring className;
        DWORD style = 0;
        DWORD exStyle = 0;
        std::wstring text;
        RECT place[2]{};
        HWND copy = nullptr;
    };

    void Take(HWND window, int parent) {
        const int index = static_cast<int>(nodes_.size());
        Node node;
        node.original = window;
        node.parent = parent;
        node.className = FloorClassOf(window);
        node.style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        node.exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        node.text = TextOf(window);
        // Decided before the move below, which takes the class name out of node.
        const bool descend = !MakesItsOwnChildren(node.className);
        nodes_.push_back(std::move(node));
        // One slot more than there are nodes, the extra one being the host's: three nodes give
        // four slots.
        moving_.resize(nodes_.size() + 1);
        if (!descend) {
            return;
        }
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            Take(child, index);
        }
    }

    // Classes without a branch here keep what creation gave them: style, place and text.
    void CopyContent(const Node& node) {
        if (IsClass(node.className, TOOLBARCLASSNAMEW)) {
            CopyToolbar(node.original, node.copy);
        } else if (IsClass(node.className, STATUSCLASSNAMEW)) {
            CopyStatusBar(node.original, node.copy);
        } else if (IsClass(node.className, WC_TABCONTROLW)) {
            CopyTabs(node.original, node.copy);
        } else if (IsClass(node.className, WC_TREEVIEWW)) {
            CopyTree(node.original, node.copy);
        } else if (IsClass(node.className, WC_STATICW)) {
            // The kind of a static control is a number in the low style bits, not a set of flags,
            // so it is masked out and compared as a whole.
            if ((node.style & SS_TYPEMASK) == SS_ICON) {
                SendMessageW(node.copy, STM_SETICON, SendMessageW(node.original, STM_GETICON, 0, 0), 0);
            } else if ((node.style & SS_TYPEMASK) == SS_BITMAP) {
                const auto shown =
                    reinterpret_cast<HBITMAP>(SendMessageW(node.original, STM_GETIMAGE, IMAGE_BITMAP, 0));
                if (shown != nullptr) {
                    // Zero for width and height keeps the bitmap's size. The duplicate belongs to
                    // the replica and is noted in bitmaps_, so the destructor deletes it and
                    // leaves the control's own bitmap alone.
                    const auto copy = static_cast<HBITMAP>(CopyImage(shown, IMAGE_BITMAP, 0, 0, 0));
                    bitmaps_.push_back(copy);
                    SendMessageW(node.copy, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(copy));
                }
            }
        }
    }

    testing_support::HostWindow host_;
    std::vector<Node> nodes_;
    // The children that move, of the host (first) and of each node, by index.
    std::vector<std::vector<int>> moving_{1};
    SIZE sizes_[2]{};
    std::vector<HBITMAP> bitmaps_;
};

// One step of a drag: the host takes its size, and the container tells the control its new place.
class Resizer {
public:
    // Keeps a reference to the host, which must therefore outlive the resizer.
    explicit Resizer(ControlUnderTest& host)
        : host_(host), inPlace_(com::Query<IOleInPlaceObject>(host.Unknown())) {
        Require(static_cast<bool>(inPlace_), "the control has no IOleInPlaceObject");
    }

    // The container's window changes first, then the control is told. The same rectangle serves as
    // place and as clip, so no part of the control is cut away. Painting belongs to the step and
    // is timed with it.
    void To(SIZE size) {
        host_.Container().Resize(size.cx, size.cy);
        const RECT place{0, 0, size.cx, size.cy};
        Require(inPlace_->SetObjectRects(&place, &place) == S_OK, "SetObjectRects failed");
        host_.Paint();
    }

private:
    ControlUnderTest& host_;
    com::Ptr<IOleInPlaceObject> inPlace_;
};

Line MeasureResize(ControlUnderTest& host, const std::string& name) {
    // The second size is one step smaller both ways: 1024 - 16 = 1008 by 768 - 16 = 752.
    const SIZE sizes[2] = {SIZE{kWidth, kHeight}, SIZE{kWidth - kStep, kHeight - kStep}};
    Resizer resize(host);
    // The small size is noted first and the large one last, so that control and replica both stand
    // at size 0 when the timing starts.
    resize.To(sizes[1]);
    WindowReplica floor(host.Window());
    floor.SetSizes(sizes[0], sizes[1]);
    floor.NotePlaces(1);
    resize.To(sizes[0]);
    floor.NotePlaces(0);
    floor.Build();
    int size = 0;
    int floorSize = 0;
    const Comparison figures = Compare(
        [&] {
            // Flipped before use: the first call goes to size 1, the next back to 0. Each call
            // thus changes the size; asking for the current one would measure a step in which
            // nothing moves.
            size ^= 1;
            resize.To(sizes[size]);
        },
        [&] {
            floorSize ^= 1;
            floor.MoveTo(floorSize);
        },
        kWarmUp, kRounds);
    return Line{"one resize step with SetObjectRects, " + name, figures.subject, figures.floor,
                "the same " + std::to_string(floor.Windows()) + " windows, moved in batches", 3.0};
}

Line HomeResize() {
    ControlUnderTest host(kWidth, kHeight);
    host.SetNavigation(Navigation(8, 4, 0));
    host.Open();
    return MeasureResize(host, "home view");
}

Line ParameterPageResize() {
    ControlUnderTest host(kWidth, kHeight);
    const std::wstring page = ParameterPage(kPageRows, 0);
    host.SetNavigation(Navigation(1, 1, 0));
    host.SetViewData([&](std::wstring_view) { return page; });
    host.Open();
    host.ChooseViewModeTab(kUserConfigurationTab);
    host.Select(DeviceLabel(1, 1));
    // Makes sure that the page is really there, as the figure would otherwise describe some other
    // view under this name.
    Require(WindowWithText(host.Window(), ParameterValue(kPageRows, 0)) != nullptr, "no parameter page");
    return MeasureResize(host, "parameter page of " + std::to_string(kPageRows) + " rows");
}

HWND TabsOf(HWND view) {
    for (HWND child = GetWindow(view, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // Looks for the class name anywhere in the window's name, since a superclass carries it in
        // the middle. Only direct children of view are considered, and null means that none fits.
        if (end_to_end::ClassName(child).find(WC_TABCONTROLW) != std::wstring::npos) {
            return child;
        }
    }
    return nullptr;
}

Line GraphPageResize() {
    ControlUnderTest host(kWidth, kHeight);
    const std::wstring graph = GraphData(kGraphQuantities, 0);
    host.SetViewData([&](std::wstring_view description) -> std::wstring {
        // Only requests with this data mode get the graph. The others get view data without any
        // controls.
        return description.find(L"dataMode='3'") != std::wstring_view::npos ? graph
                                                                            : L"<ViewData alertStatus='0'/>";
    });
    host.SetNavigation(Navigation(2, 1, 0));
    host.Open();
    host.Select(SegmentLabel(2));
    const HWND caption = WindowWithText(host.Window(), L"Graph Overview");
    Require(caption != nullptr, "no graph page");
    // The caption is found by its text whether or not it is visible, so it can lead to the segment
    // view, two levels up, before the graph tab has been chosen.
    const HWND segmentView = GetParent(GetParent(caption));
    const HWND tabs = TabsOf(segmentView);
    Require(tabs != nullptr, "no tabs on the segment view");
    end_to_end::ClickTab(tabs, kGraphTab);
    // Lets queued messages be handled before the selection is checked.
    testing_support::PumpMessages();
    Require(SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == kGraphTab, "the graph tab is not shown");
    return MeasureResize(host, "graph page");
}

// A resource page of right-aligned rows: labels and texts by turns.
std::wstring TextRowsPage() {
    std::wstring text = L"<ViewData alertStatus='0'>";
    // Ten rounds make twenty controls. The strings must stay equal to those that TextRowsPaint
    // looks for; row 10, for example, reads "FT-1010: answers on the bus".
    for (int row = 1; row <= kTextRows; ++row) {
        const std::wstring number = std::to_wstring(row);
        text += L"<ControlData controlType='QVXLableControl' tag='l" + number +
                L"' label='Supply of channel " + number + L"'/>";
        text += L"<ControlData controlType='QVXTextControl' tag='t" + number + L"' label='FT-10" + number +
                L": answers on the bus' alertStatus='0'/>";
    }
    return text + L"</ViewData>";
}

std::wstring ResourceNavigation() {
    // A tag holds the block number in its upper 16 bits: the resource block 9 gives 9 * 65536 =
    // 589824. Its entry is nested in the module's entry.
    return L"<UILayoutDescription><NavigationArea><Entry tag='" + std::to_wstring(kModuleBlock * 65536) +
           L"' label='R512K' assignedApplicationViewId='" + std::to_wstring(kHomeView) +
           L"' alertStatus='0'><Entry tag='" + std::to_wstring(kResourceBlock * 65536) +
           L"' label='Resource block' assignedApplicationViewId='" + std::to_wstring(kResourceView) +
           L"' alertStatus='0'/></Entry></NavigationArea></UILayoutDescription>";
}

struct RowSearch {
    std::set<std::wstring> texts;
    std::vector<HWND> found;
};

// Returns TRUE throughout, because all matches are wanted and not just the first. Hidden windows
// are skipped, as they would not paint.
BOOL CALLBACK FindRow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<RowSearch*>(data);
    if (search.texts.contains(TextOf(window)) && IsWindowVisible(window)) {
        search.found.push_back(window);
    }
    return TRUE;
}

Line TextRowsPaint() {
    ControlUnderTest host(kWidth, kHeight);
    const std::wstring page = TextRowsPage();
    host.SetNavigation(ResourceNavigation());
    host.SetViewData([&](std::wstring_view description) {
        // The block with index 11 gets the home data, and every other request the page of rows.
        return description.find(L"blockIndex='11'") != std::wstring_view::npos ? HomeData() : page;
    });
    host.Open();
    host.Select(L"Resource block");
    RowSearch search;
    for (int row = 1; row <= kTextRows; ++row) {
        const std::wstring number = std::to_wstring(row);
        search.texts.insert(L"Supply of channel " + number);
        search.texts.insert(L"FT-10" + number + L": answers on the bus");
    }
    EnumChildWindows(host.Window(), &FindRow, reinterpret_cast<LPARAM>(&search));
    // Ten rows of two windows each must give exactly 20; a missing row or a second window with the
    // same text fails here.
    Require(search.found.size() == 2 * kTextRows, "the page does not show its rows");
    const HWND pageWindow = GetParent(search.found.front());
    RECT visible{};
    GetClientRect(pageWindow, &visible);
    // A row below the visible part would be clipped and paint little or nothing, which would make
    // the figure too good.
    for (const HWND row : search.found) {
        const RECT place = testing_support::RectInParent(row);
        Require(place.bottom <= visible.bottom, "a row lies outside the page's visible part");
    }
    const Comparison figures = Compare(
        [&] {
            // Marks all rows first, background included, and then has them painted. UpdateWindow
            // sends the paint message directly, so the work falls within the timed call.
            for (const HWND row : search.found) {
                InvalidateRect(row, nullptr, TRUE);
            }
            UpdateWindow(pageWindow);
            for (const HWND row : search.found) {
                UpdateWindow(row);
            }
        },
        [&] {
            // Uses each row's own font, text and client area, so both sides draw the same
            // characters. The background is not erased here.
            for (const HWND row : search.found) {
                const HDC dc = GetDC(row);
                const auto font = reinterpret_cast<HFONT>(SendMessageW(row, WM_GETFONT, 0, 0));
                const HGDIOBJ old = SelectObject(dc, font);
                RECT client{};
                GetClientRect(row, &client);
                const std::wstring text = TextOf(row);
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, kTextFormat);
                // The row's font must be out of the device context before that is released.
                SelectObject(dc, old);
                ReleaseDC(row, dc);
            }
        },
        kWarmUp, kRounds);
    return Line{"painting " + std::to_string(2 * kTextRows) + " right-aligned text and label rows",
                figures.subject, figures.floor, "DrawText of the same texts", 3.0};
}

}  // namespace

std::vector<Line> ResizeFigures() {
    // The entries of a braced list are evaluated from left to right, so the figures run one after
    // another, each with a control of its own that is gone before the next one starts.
    return {HomeResize(), ParameterPageResize(), GraphPageResize(), TextRowsPaint()};
}

}  // namespace bench
