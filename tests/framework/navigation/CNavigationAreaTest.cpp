/*
 * Exercises a live tree-view control that is filled from XML layout descriptions. Tests mostly
 * describe a tree as nested entries, merge it, and compare an outline of the resulting items, so
 * order, nesting and labels are checked in one string. Others insert entries directly, or edit the
 * XML text or DOM to produce input that the entry list cannot express. The checks also follow what
 * a merge or selection sets off: status images, the active view in the controller, and messages
 * posted to view windows. Since items survive from one merge to the next, several tests clear the
 * tree or discard collected messages between cases.
 */
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/contracts/ControlStatus.h"
#include "framework/navigation/CNavigationArea.h"
#include "framework/navigation/NavigationOutline.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/Variant.h"
#include "tests/framework/navigation/NavigationDocument.h"
#include "tests/framework/navigation/NavigationFixture.h"
#include "tests/support/WindowFixtures.h"

namespace {

using namespace navigation_testing;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

constexpr UINT kLeave = CNavigationArea::kLeaveGroupMessage;

// The code of the COM error the update raised; S_OK when it raised none, E_UNEXPECTED for anything else.
HRESULT FailureOf(CNavigationArea& tree, const std::wstring& xml) {
    try {
        tree.UpdateFromLayoutDescription(xml);
        return S_OK;
    } catch (const com::Error& error) {
        return error.Code();
    } catch (...) {
        // This value marks an exception of another type, so a caller that expects a COM failure
        // has to rule it out as well as test for FAILED.
        return E_UNEXPECTED;
    }
}

// Bytes in use in every heap of the process.
std::size_t LiveHeapBytes() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    std::size_t bytes = 0;
    // GetProcessHeaps returns the number of heaps in the process, which can exceed the array size,
    // so the second condition keeps the index inside the 64 handles.
    for (DWORD i = 0; i < count && i < 64; ++i) {
        // The lock keeps other threads from allocating or freeing in this heap while it is walked.
        // The zeroed entry below makes HeapWalk start at the first block.
        HeapLock(heaps[i]);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry)) {
            // The walk also reports regions and free blocks; counting only busy ones makes the sum
            // follow allocations, not the size the heap has grown to.
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                bytes += entry.cbData;
            }
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

// The standard module and segment 1 with a chain of entries "L1" to "L<depth>" below the segment, built
// node by node, so that no parser's depth limit applies. The deepest entry is in failure.
com::Ptr<IXMLDOMDocument2> ChainDocument(int depth) {
    com::Ptr<IXMLDOMDocument2> document =
        LoadXmlDocument(L"<UILayoutDescription><NavigationArea/></UILayoutDescription>");
    com::Ptr<IXMLDOMNode> parent;
    // A document that did not load, or a failed query, comes back as null, which the callers check
    // with ASSERT_TRUE. Failures further down throw through ThrowIfFailed instead.
    if (!document ||
        FAILED(document->selectSingleNode(com::Bstr(L"//NavigationArea").Get(), parent.GetAddressOf()))) {
        return nullptr;
    }
    // Appends one entry below the current parent and then makes the added node the parent.
    // Successive calls therefore nest instead of producing siblings: after M, S1 and L1, the next
    // call writes below L1. The loop stays flat however large the depth is.
    const auto append = [&](const std::wstring& tag, int view, unsigned alert) {
        com::Ptr<IXMLDOMElement> element;
        com::ThrowIfFailed(document->createElement(com::Bstr(L"Entry").Get(), element.GetAddressOf()));
        const std::pair<const wchar_t*, std::wstring> attributes[] = {
            {L"tag", tag},
            {L"alertStatus", std::to_wstring(alert)},
            {L"label", L"Label " + tag},
            {L"assignedApplicationViewId", std::to_wstring(view)}};
        for (const auto& [name, value] : attributes) {
            com::ThrowIfFailed(
                element->setAttribute(com::Bstr(name).Get(), com::Variant(std::wstring_view(value)).Get()));
        }
        com::Ptr<IXMLDOMNode> added;
        com::ThrowIfFailed(parent->appendChild(element.Get(), added.GetAddressOf()));
        parent = added;
    };
    append(L"M", kModuleView, 0);
    append(L"S1", kSegment1View, 0);
    for (int level = 1; level <= depth; ++level) {
        // Every link of the chain shares view 1000, and only the last carries alert 16. A failure
        // level found on the deepest item thus comes from its own entry and not from one above it.
        append(L"L" + std::to_wstring(level), 1000, level == depth ? 16 : 0);
    }
    return document;
}

class CNavigationAreaTest : public NavigationFixture {
protected:
    // Goes through the control itself, so the selection change runs the same notifications as a
    // user's choice. A tag without an item gives a null handle, which clears the selection.
    void Select(const std::wstring& tag) { TreeView_SelectItem(Tree().Hwnd(), Item(tag)); }
};

TEST_F(CNavigationAreaTest, MergeBuildsTheTreeAndKeepsKnownItemsWhereTheyAre) {
    Merge(StandardTree());
    // Block 9 heads the segments, other segments follow in document order, devices are sorted.
    EXPECT_EQ(Outline(), L"Module(Block 9,Segment 1(Device A,Device b),Segment 2(Device C,Device d))");
    // The three lookups have to agree: tag to entry, entry to item, and item back to the same
    // entry pointer.
    const NavigationEntry* device = Tree().FindEntryByTag(L"D2d");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->viewId, kDevice2dView);
    EXPECT_EQ(device->item, Item(L"D2d"));
    EXPECT_EQ(Tree().GetEntry(device->item), device);

    // Next: a new segment before the others (still last), a renamed device that must move, a new device,
    // and a device that the document moved to another segment.
    std::vector<Entry> next = StandardTree();
    // The edits by index come before the insert at the front, which shifts segment 1 from index 0
    // to 1. The reference is to the vector itself, so it stays valid when the insert reallocates
    // the elements.
    std::vector<Entry>& segments = next[0].children;
    segments[0].children[1].label = L"Device z";
    // D2d is now listed under segment 1 with view 500. The outline still shows Device d under
    // Segment 2, while its view id reads 500: a merge updates a known tag but does not move its
    // item to another parent.
    segments[0].children.push_back({L"D2d", L"Device d", 500});
    segments[1].children = {{L"D2c", L"Device C", kDevice2cView}, {L"D2x", L"Device B2", 123}};
    segments.insert(segments.begin(), Entry{L"S3", L"Segment 3", 13, 0, {{L"D3a", L"Device 3", 131}}});
    Merge(next);
    EXPECT_EQ(Outline(),
              L"Module(Block 9,Segment 1(Device b,Device z),Segment 2(Device B2,Device C,Device d),"
              L"Segment 3(Device 3))");
    EXPECT_EQ(Tree().FindEntryByTag(L"D2d")->viewId, 500);  // updated in place
    EXPECT_EQ(TagOf(Tree().FindItemByViewId(13)), L"S3");
}

TEST_F(CNavigationAreaTest, AlertBitsGiveTheLevelThatTheIconShows) {
    struct Case {
        unsigned bits;
        int level;
        int image;
    };
    // Bits 1 and 4 mean pre-alert, 2 and 8 alert, 16 failure, and the most severe one set decides.
    // So 7 (1+2+4) is an alert and 18 (16+2) a failure, while 32 lies outside the known bits and
    // stays normal.
    const Case cases[] = {
        {0, kStatusNormal, 0},   {1, kStatusPreAlert, 5}, {4, kStatusPreAlert, 5}, {5, kStatusPreAlert, 5},
        {2, kStatusAlert, 6},    {8, kStatusAlert, 6},    {12, kStatusAlert, 6},   {7, kStatusAlert, 6},
        {16, kStatusFailure, 7}, {18, kStatusFailure, 7}, {31, kStatusFailure, 7}, {32, kStatusNormal, 0},
    };
    Entry module{L"M", L"Module", kModuleView};
    for (const Case& c : cases) {
        module.children.push_back(
            {L"A" + std::to_wstring(c.bits), L"Bits " + std::to_wstring(c.bits), 0, c.bits});
    }
    // Icons are switched on before the merge, so image 0 afterwards shows that the merge itself
    // did not refresh them, not that they were hidden.
    Tree().ShowIcons(true);
    Merge({module});
    for (const Case& c : cases) {
        const HTREEITEM item = Item(L"A" + std::to_wstring(c.bits));
        EXPECT_EQ(Tree().GetEntry(item)->level, c.level) << c.bits;
        EXPECT_EQ(Image(item), 0) << "a merge leaves the images to the next refresh";
    }
    Tree().RefreshAllIcons();
    for (const Case& c : cases) {
        const HTREEITEM item = Item(L"A" + std::to_wstring(c.bits));
        EXPECT_EQ(Image(item), c.image) << c.bits;
        EXPECT_EQ(Image(item, true), c.image) << c.bits;
    }
    // Only the top-level entries count for the highest level.
    EXPECT_EQ(Tree().GetMaxStatusLevel(), kStatusNormal);
    // Writing the level straight into the module's entry is enough: the highest level is read from
    // the entries at the call, without a merge or an icon refresh in between.
    Tree().GetEntry(Item(L"M"))->level = kStatusAlert;
    EXPECT_EQ(Tree().GetMaxStatusLevel(), kStatusAlert);
}

TEST_F(CNavigationAreaTest, EachLevelHasItsImageAndOthersShowNormal) {
    // The keys -1 and 8 have no image of their own and must fall back to image 0 instead of
    // indexing past the list.
    const std::map<int, int> imageOfLevel = {
        {kStatusNormal, 0},
        {kStatusModified, 1},
        {kStatusInvalid, 2},
        {kStatusRefreshing, 3},
        {kStatusNotAvailable, 4},
        {kStatusPreAlert, 5},
        {kStatusAlert, 6},
        {kStatusFailure, 7},
        {-1, 0},
        {8, 0},
    };
    NavigationEntry* module = Tree().InsertEntry(kModuleView, L"Module", TVI_ROOT, TVI_LAST);
    ASSERT_NE(module, nullptr);
    // All these entries share the same text and view id 0, so their item handles are kept here; a
    // lookup could not tell them apart.
    std::map<int, HTREEITEM> items;
    for (const auto& [level, image] : imageOfLevel) {
        NavigationEntry* entry = Tree().InsertEntry(0, L"Level", module->item, TVI_LAST);
        entry->level = level;
        items[level] = entry->item;
    }
    Tree().ShowIcons(true);  // showing refreshes every icon
    for (const auto& [level, image] : imageOfLevel) {
        EXPECT_EQ(Image(items[level]), image) << level;
        EXPECT_EQ(Image(items[level], true), image) << level;
    }
}

TEST_F(CNavigationAreaTest, IconsRefreshPerTopLevelSubtreeAndOnlyWhileShown) {
    const HWND tree = Tree().Hwnd();
    NavigationEntry* first = Tree().InsertEntry(1, L"First", TVI_ROOT, TVI_LAST);
    NavigationEntry* child = Tree().InsertEntry(2, L"Child", first->item, TVI_LAST);
    NavigationEntry* second = Tree().InsertEntry(3, L"Second", TVI_ROOT, TVI_LAST);
    for (NavigationEntry* entry : {first, child, second}) {
        entry->level = kStatusFailure;
    }
    EXPECT_EQ(TreeView_GetImageList(tree, TVSIL_NORMAL), nullptr);
    Tree().RefreshViewIcons(2, kStatusFailure);  // hidden: nothing changes
    EXPECT_EQ(Image(child->item), 0);

    Tree().ShowIcons(true);
    EXPECT_NE(TreeView_GetImageList(tree, TVSIL_NORMAL), nullptr);
    // The levels drop from failure to alert without a refresh, so the images are stale on purpose.
    // From here on, image 6 means an item was refreshed and 7 means it was left alone.
    for (NavigationEntry* entry : {first, child, second}) {
        entry->level = kStatusAlert;
    }
    // The view's top-level item and its subtree, not the other top-level item.
    Tree().RefreshViewIcons(2, kStatusNormal);
    EXPECT_EQ(Image(first->item), 6);
    EXPECT_EQ(Image(child->item), 6);
    EXPECT_EQ(Image(second->item), 7);
    // A view that no item carries refreshes every icon.
    Tree().RefreshViewIcons(999, kStatusNormal);
    EXPECT_EQ(Image(second->item), 6);

    Tree().ShowIcons(false);
    EXPECT_EQ(TreeView_GetImageList(tree, TVSIL_NORMAL), nullptr);
}

// Asking for icons without a window has to be remembered until Create. The test pumps messages
// because the image list may not be there when Create returns. The tree is declared after its
// host, so it is destroyed first.
TEST(CNavigationAreaWindowTest, IconsAskedForBeforeTheWindowExistsAppearOnceItDoes) {
    testing_support::HostWindow window;
    CNavigationArea tree;
    tree.ShowIcons(true);
    ASSERT_NE(tree.Create(window.Hwnd(), WS_CHILD | WS_VISIBLE), nullptr);
    EXPECT_TRUE(testing_support::PumpUntil(
        [&] { return TreeView_GetImageList(tree.Hwnd(), TVSIL_NORMAL) != nullptr; }));
    // Eight images cover the indexes 0 to 7 that the status levels map to.
    EXPECT_EQ(ImageList_GetImageCount(TreeView_GetImageList(tree.Hwnd(), TVSIL_NORMAL)), 8);
}

TEST_F(CNavigationAreaTest, EntriesLiveExactlyAsLongAsTheirItems) {
    NavigationEntry* parent = Tree().InsertEntry(1, L"Parent", TVI_ROOT, TVI_LAST);
    NavigationEntry* child = Tree().InsertEntry(2, L"Child", parent->item, TVI_LAST);
    NavigationEntry* grandchild = Tree().InsertEntry(3, L"Grandchild", child->item, TVI_LAST);
    // The handle is copied while the entry is alive. Deleting the item ends the entry as well, so
    // the child pointer must not be read after DeleteChildren.
    const HTREEITEM childItem = child->item;
    EXPECT_EQ(Tree().FindEntryByTag(L""), Tree().GetEntry(Tree().FindItemByTag(L"")));  // empty tags match

    // An item that still has children is refused and keeps its entry; DeleteChildren below is what
    // empties it, grandchildren included.
    EXPECT_FALSE(Tree().DeleteLeaf(parent->item));
    EXPECT_EQ(Tree().GetEntry(parent->item), parent);
    Tree().DeleteChildren(parent->item);
    EXPECT_EQ(TreeView_GetChild(Tree().Hwnd(), parent->item), nullptr);
    EXPECT_EQ(Tree().GetEntry(childItem), nullptr);
    EXPECT_EQ(Tree().FindItemByViewId(3), nullptr);
    EXPECT_EQ(Tree().FindItemByViewId(2), nullptr);
    (void)grandchild;

    // An item that came in without an entry has none, and the refreshes pass it by.
    TVINSERTSTRUCTW foreign{};
    foreign.hParent = parent->item;
    foreign.hInsertAfter = TVI_LAST;
    foreign.item.mask = TVIF_TEXT | TVIF_PARAM;
    foreign.item.pszText = const_cast<wchar_t*>(L"Foreign");
    // This lParam is a plain number and not the address of an entry. GetEntry has to recognise
    // that and return null, since treating it as a pointer would read foreign memory during the
    // refresh that ShowIcons starts.
    foreign.item.lParam = 12345;
    const HTREEITEM item = TreeView_InsertItem(Tree().Hwnd(), &foreign);
    EXPECT_EQ(Tree().GetEntry(item), nullptr);
    Tree().ShowIcons(true);

    EXPECT_TRUE(Tree().SelectView(1));
    EXPECT_FALSE(Tree().SelectView(77));
    Tree().Clear();
    EXPECT_EQ(TreeView_GetCount(Tree().Hwnd()), 0u);
    EXPECT_EQ(Tree().FindItemByViewId(1), nullptr);
    EXPECT_EQ(Tree().GetMaxStatusLevel(), kStatusNormal);
}

TEST_F(CNavigationAreaTest, ExpandingOpensOneLevelOfEachTopLevelItem) {
    Merge(StandardTree());
    const HWND tree = Tree().Hwnd();
    auto expanded = [&](const wchar_t* tag) {
        // The result is masked once more so that other state bits the control might return cannot
        // pass for the expanded one.
        return (TreeView_GetItemState(tree, Item(tag), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    Tree().ExpandAll();
    EXPECT_TRUE(expanded(L"M"));
    EXPECT_FALSE(expanded(L"S1"));
    Tree().CollapseAll();
    EXPECT_FALSE(expanded(L"M"));
}

TEST_F(CNavigationAreaTest, VanishedEntriesGoWithTheirSubtrees) {
    Merge(StandardTree());
    std::vector<Entry> next = StandardTree();
    next[0].children.erase(next[0].children.begin());                          // segment 1 and its devices
    // Segment 2 has moved to index 0 through the erase before, so the order of these two lines
    // decides which segment loses its first device.
    next[0].children[0].children.erase(next[0].children[0].children.begin());  // device C
    Merge(next);
    EXPECT_EQ(Outline(), L"Module(Block 9,Segment 2(Device d))");
    for (const wchar_t* gone : {L"S1", L"D1a", L"D1b", L"D2c"}) {
        EXPECT_EQ(Tree().FindEntryByTag(gone), nullptr) << gone;
    }
    // A document without the module keeps it all the same.
    Merge({{L"Other", L"Other module", 2}});
    EXPECT_NE(Item(L"M"), nullptr);
}

// The expected choice is the next sibling, then the previous one, then the parent. Removing S1
// selects S2; removing S2, which is last, selects S1; removing both D2c and D2d leaves no sibling
// and selects S2. If the selected device goes because its segment does, the segment's neighbour S2
// is taken.
TEST_F(CNavigationAreaTest, APrunedSelectionMovesToANeighbourAndActivatesItsView) {
    struct Case {
        const wchar_t* selected;
        std::vector<std::wstring> removed;
        const wchar_t* expected;
        int view;
    };
    const Case cases[] = {
        {L"S1", {L"S1"}, L"S2", kSegment2View},    {L"S2", {L"S2"}, L"S1", kSegment1View},
        {L"D1a", {L"D1a"}, L"D1b", kDevice1bView}, {L"D2c", {L"D2c", L"D2d"}, L"S2", kSegment2View},
        {L"D1b", {L"S1"}, L"S2", kSegment2View},
    };
    for (const Case& c : cases) {
        // Clearing first gives each case the standard order. Items kept from the case before would
        // stay ahead of reinserted ones and change which neighbour is found.
        Tree().Clear();
        Merge(StandardTree());
        Select(c.selected);
        ASSERT_EQ(TagOf(Tree().GetSelectedItem()), c.selected);
        std::vector<Entry> next = StandardTree();
        // Devices are filtered inside each segment before the segments themselves, so a tag in the
        // removed list is found on either level.
        for (Entry& segment : next[0].children) {
            std::erase_if(segment.children,
                          [&](const Entry& e) { return std::ranges::count(c.removed, e.tag) > 0; });
        }
        std::erase_if(next[0].children,
                      [&](const Entry& e) { return std::ranges::count(c.removed, e.tag) > 0; });
        Merge(next);
        EXPECT_EQ(TagOf(Tree().GetSelectedItem()), c.expected) << c.selected;
        EXPECT_EQ(controller.GetActiveViewId(), c.view) << c.selected;
        for (const std::wstring& tag : c.removed) {
            EXPECT_EQ(Item(tag), nullptr) << tag;
        }
    }
}

TEST_F(CNavigationAreaTest, TagsAreComparedAsDataNeverAsPartOfAQuery) {
    // Quotes of both kinds, a condition in query syntax and markup characters: pasted into a query
    // string, such a tag would break it or match other entries.
    const std::vector<std::wstring> tags = {L"it's", L"x' or '1'='1", L"1", L"say \"hi\"", L"a&b<c"};
    Entry module{L"M", L"Module", kModuleView};
    for (const std::wstring& tag : tags) {
        module.children.push_back({tag, L"Tag " + tag, 0});
    }
    Merge({module});
    for (const std::wstring& tag : tags) {
        ASSERT_NE(Item(tag), nullptr) << tag;
    }

    // Keep two of them; near misses of "1" must not keep it, and a query-like tag matches only itself.
    Entry next{L"M", L"Module", kModuleView};
    next.children = {{L"it's", L"Tag it's", 0},
                     {L"10", L"Ten", 0},
                     {L" 1", L"Blank one", 0},
                     {L"say \"hi\"", L"Tag say \"hi\"", 0}};
    ASSERT_EQ(FailureOf(Tree(), NavigationDocument({next})), S_OK);
    EXPECT_NE(Item(L"it's"), nullptr);
    EXPECT_NE(Item(L"say \"hi\""), nullptr);
    EXPECT_EQ(Item(L"x' or '1'='1"), nullptr);
    EXPECT_EQ(Item(L"1"), nullptr);
    EXPECT_EQ(Item(L"a&b<c"), nullptr);
    // The two kept items hold their places and the new ones follow in document order. Ten stands
    // before Blank one, so entries directly below the module are not sorted by label.
    EXPECT_EQ(Outline(), L"Module(Tag it's,Tag say \"hi\",Ten,Blank one)");
}

TEST_F(CNavigationAreaTest, MonitoredMarksGoToTheItemsWithTheirTags) {
    Tree().SetMonitoredPrefix(L"[M]");
    // At 300 characters the label is longer than a text buffer of 256 or 260, so a merge that
    // reads and rewrites it through such a buffer would show up as a cut label.
    const std::wstring longLabel(300, L'x');
    std::vector<Entry> document = StandardTree();
    document[0].children[0].label = longLabel;
    Merge(document);
    ASSERT_EQ(Outline(),
              L"Module(Block 9," + longLabel + L"(Device A,Device b),Segment 2(Device C,Device d))");

    // The document lists the segments in another order than the tree.
    auto marked = [&](std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> marks) {
        std::vector<Entry> next = StandardTree();
        next[0].children[0].label = longLabel;
        std::vector<Entry> reordered;
        for (const auto& [tag, monitored] : marks) {
            for (const Entry& segment : next[0].children) {
                if (segment.tag == tag) {
                    reordered.push_back(segment);
                    // A null leaves the optional empty, so the attribute is not written at all.
                    // This differs from "0", which writes it with a value that means unmarked.
                    if (monitored != nullptr) {
                        reordered.back().monitored = monitored;
                    }
                }
            }
        }
        next[0].children = reordered;
        Merge(next);
        return std::vector<std::wstring>{Text(Item(L"589824")), Text(Item(L"S1")), Text(Item(L"S2"))};
    };
    using Texts = std::vector<std::wstring>;
    EXPECT_EQ(marked({{L"S2", L"1"}, {L"589824", L"0"}, {L"S1", nullptr}}),
              (Texts{L"Block 9", longLabel, L"[M] Segment 2"}));
    // Merged again, the mark is not doubled; a lenient number counts.
    EXPECT_EQ(marked({{L"S1", L"2abc"}, {L"S2", L"1"}, {L"589824", nullptr}}),
              (Texts{L"Block 9", L"[M] " + longLabel, L"[M] Segment 2"}));
    // Removing marks keeps the whole label.
    EXPECT_EQ(marked({{L"589824", L"7"}, {L"S2", L"0"}, {L"S1", L"x"}}),
              (Texts{L"[M] Block 9", longLabel, L"Segment 2"}));
}

TEST_F(CNavigationAreaTest, ADecoratedDocumentGivesThePlainTreeAtEveryMerge) {
    Tree().SetMonitoredPrefix(L"[M]");
    std::vector<Entry> document = StandardTree();
    document[0].children[1].monitored = L"1";
    Merge(document);
    const std::wstring plain = Outline();
    ASSERT_EQ(plain, L"Module(Block 9,Segment 1(Device A,Device b),[M] Segment 2(Device C,Device d))");

    const struct {
        const char* name;
        unsigned decorations;
    } cases[] = {
        {"declaration", kDeclaration},
        {"comments", kComments},
        {"single quotes", kSingleQuotes},
        {"reordered attributes", kReorderedAttributes},
        {"foreign attributes", kForeignAttributes},
        {"foreign children", kForeignChildren},
        {"all together", kAllDecorations},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Starting from an empty tree makes every decoration build all items itself; otherwise the
        // items of the previous case could hide an entry that was not read.
        Tree().Clear();
        const std::wstring xml = NavigationDocument(document, item.decorations);
        ASSERT_EQ(FailureOf(Tree(), xml), S_OK) << xml;
        EXPECT_EQ(Outline(), plain);
        // Merged again, every item stays and the selection with it.
        const HTREEITEM device = Item(L"D2c");
        Select(L"D2c");
        // Discards the messages caused by the selection just made, so that the check for none at
        // the end covers the second merge alone.
        TakePosted();
        ASSERT_EQ(FailureOf(Tree(), xml), S_OK);
        EXPECT_EQ(Outline(), plain);
        EXPECT_EQ(Item(L"D2c"), device);
        EXPECT_EQ(TreeView_GetSelection(Tree().Hwnd()), device);
        EXPECT_TRUE(TakePosted().empty());
    }
}

TEST_F(CNavigationAreaTest, AnElementOfAnotherNameIsNeverAnItem) {
    // Below an entry it carries everything an entry would, and an Entry element inside it is not one of the
    // tree's either; outside the navigation area an Entry keeps no item alive.
    const std::wstring foreign =
        L"<Extra tag='X' alertStatus='0' label='Extra' assignedApplicationViewId='5'>"
        L"<Entry tag='D2d' alertStatus='0' label='Device d' assignedApplicationViewId='122'/></Extra>";
    std::wstring xml = NavigationDocument(StandardTree());
    xml.insert(xml.find(L"<Entry tag=\"D2c\""), foreign);
    std::wstring withoutD2d = xml;
    // The search uses double quotes, as the plain document does. The D2d inside the foreign
    // element is written with single quotes and is passed over, so the erased text is the real
    // entry, up to and including the two characters that close it.
    const std::size_t d2d = withoutD2d.find(L"<Entry tag=\"D2d\"");
    withoutD2d.erase(d2d, withoutD2d.find(L"/>", d2d) + 2 - d2d);
    withoutD2d.insert(withoutD2d.find(L"</UILayoutDescription>"),
                      L"<Entry tag='D2d' alertStatus='0' label='Device d' assignedApplicationViewId='122'/>");
    const std::wstring expected =
        L"Module(Block 9,Segment 1(Device A,Device b),Segment 2(Device C,Device d))";
    const std::wstring withoutDevice = L"Module(Block 9,Segment 1(Device A,Device b),Segment 2(Device C))";
    // The tree after each merge depends on the document alone, not on what the merge before it left.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(FailureOf(Tree(), xml), S_OK);
        EXPECT_EQ(Outline(), expected);
        ASSERT_EQ(FailureOf(Tree(), withoutD2d), S_OK);
        EXPECT_EQ(Outline(), withoutDevice);
    }
    Tree().Clear();
    ASSERT_EQ(FailureOf(Tree(), withoutD2d), S_OK);
    EXPECT_EQ(Outline(), withoutDevice);
}

TEST_F(CNavigationAreaTest, AFailingDocumentKeepsWhatWasMergedAndPrunesNothing) {
    Merge(StandardTree());
    const std::wstring before = Outline();
    // Segment 5 is new and stands before the broken entry, so it gets merged. Segment 2, Block 9
    // and the devices are absent here and would be pruned if pruning ran after a failure.
    const std::wstring head =
        L"<UILayoutDescription><NavigationArea>"
        L"<Entry tag='M' alertStatus='0' label='Module' assignedApplicationViewId='1'>"
        L"<Entry tag='S1' alertStatus='0' label='Segment 1' assignedApplicationViewId='11'/>"
        L"<Entry tag='S5' alertStatus='0' label='Segment 5' assignedApplicationViewId='15'/>";
    const std::wstring tail = L"</Entry></NavigationArea></UILayoutDescription>";
    struct Case {
        std::wstring broken;
        HRESULT code;  // S_OK: any COM error
    };
    const Case cases[] = {
        {L"<Entry alertStatus='0' label='No tag' assignedApplicationViewId='5'/>", E_POINTER},
        {L"<Entry tag='T' label='No status' assignedApplicationViewId='5'/>", E_POINTER},
        {L"<Entry tag='T' alertStatus='0' assignedApplicationViewId='5'/>", E_POINTER},
        {L"<Entry tag='T' alertStatus='0' label='No view'/>", E_POINTER},
        {L"<Entry tag='T' alertStatus='high' label='Text status' assignedApplicationViewId='5'/>", S_OK},
        {L"<Entry tag='T' alertStatus='-1' label='Negative' assignedApplicationViewId='5'/>", S_OK},
    };
    for (const Case& c : cases) {
        const HRESULT code = FailureOf(Tree(), std::wstring(head).append(c.broken).append(tail));
        // E_UNEXPECTED is excluded because FailureOf returns it for an exception that is not a COM
        // error.
        EXPECT_TRUE(FAILED(code) && code != E_UNEXPECTED) << c.broken;
        if (c.code != S_OK) {
            EXPECT_EQ(code, c.code) << c.broken;
        }
        EXPECT_EQ(Outline(),
                  L"Module(Block 9,Segment 1(Device A,Device b),Segment 2(Device C,Device d),Segment 5)")
            << c.broken;
        EXPECT_EQ(Item(L"T"), nullptr) << c.broken;
        // A good merge prunes Segment 5 again, so each case starts from the same tree.
        Merge(StandardTree());
        ASSERT_EQ(Outline(), before);
    }
    // Each of these lacks a navigation area below the layout description. The last has the area as
    // its root, which does not count either. They fail before any item is touched.
    for (const wchar_t* whole :
         {L"", L"not xml", L"<UILayoutDescription/>", L"<NavigationArea><Entry/></NavigationArea>"}) {
        EXPECT_EQ(FailureOf(Tree(), whole), E_POINTER) << whole;
        EXPECT_EQ(Outline(), before) << whole;
    }

    // Failing again and again holds on to nothing.
    const std::wstring broken = head + cases[0].broken + tail;
    // These first rounds let caches fill and Segment 5 be merged before the baseline is taken, so
    // neither counts as growth.
    for (int i = 0; i < 5; ++i) {
        FailureOf(Tree(), broken);
        FailureOf(Tree(), L"not xml");
    }
    const std::size_t live = LiveHeapBytes();
    for (int i = 0; i < 40; ++i) {
        FailureOf(Tree(), broken);
        FailureOf(Tree(), L"not xml");
    }
    // Forty rounds make 80 failing calls. A loss of 52 bytes in each adds up to 4160 and exceeds
    // the allowance, while small one-time allocations pass.
    EXPECT_LT(LiveHeapBytes(), live + 4096);
}

TEST_F(CNavigationAreaTest, EntriesNestUpToTheBoundAndADocumentNestedDeeperIsABadOne) {
    const int bound = static_cast<int>(NavigationOutline::kMaxDepth);
    const HWND tree = Tree().Hwnd();
    Tree().ShowIcons(true);
    // The module and the segment are two levels; the chain fills the rest down to the bound.
    const std::wstring deepest = L"L" + std::to_wstring(bound - 2);
    const com::Ptr<IXMLDOMDocument2> full = ChainDocument(bound - 2);
    ASSERT_TRUE(full);
    // The count proves that the chain is the whole tree, so leftovers of an earlier merge are gone
    // too. A failed ASSERT leaves only this lambda, not the test.
    const auto mergeFull = [&] {
        Tree().UpdateFromDocument(full.Get());
        ASSERT_EQ(TreeView_GetCount(tree), static_cast<UINT>(bound));
        ASSERT_NE(Item(deepest), nullptr);
        EXPECT_EQ(TagOf(TreeView_GetParent(tree, Item(deepest))), L"L" + std::to_wstring(bound - 3));
        EXPECT_EQ(Tree().GetEntry(Item(deepest))->level, kStatusFailure);
    };
    mergeFull();
    Tree().RefreshAllIcons();
    EXPECT_EQ(Image(Item(deepest)), 7);
    Tree().GetEntry(Item(deepest))->level = kStatusAlert;
    // All links of the chain carry view 1000. Whichever is found, its top-level item is the
    // module, so the refresh has to walk the full depth to reach the deepest one.
    Tree().RefreshViewIcons(1000, kStatusAlert);
    EXPECT_EQ(Image(Item(deepest)), 6);
    // A document without the chain prunes it, deepest first.
    Merge(StandardTree());
    EXPECT_EQ(Outline(), L"Module(Block 9,Segment 1(Device A,Device b),Segment 2(Device C,Device d))");
    EXPECT_EQ(Item(L"L1"), nullptr);
    mergeFull();
    Tree().Clear();
    EXPECT_EQ(TreeView_GetCount(tree), 0u);

    // A hundred thousand levels, built node by node, which no parser's limit stops: the entries down to the
    // bound merge, the first below it fails the document, and nothing is pruned.
    Merge(StandardTree());
    const com::Ptr<IXMLDOMDocument2> chain = ChainDocument(100000);
    ASSERT_TRUE(chain);
    // Caught here and not through FailureOf, which takes XML text; this chain is handed over as a
    // document object so that no parsing is involved.
    try {
        Tree().UpdateFromDocument(chain.Get());
        ADD_FAILURE() << "a document nested a hundred thousand deep was taken";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Code(), E_INVALIDARG);
    }
    // The deepest allowed entry is L(bound - 2), counting M and S1, so L(bound - 1) is the first
    // one refused. D2d is not in the chain and survives because a failed merge does not prune.
    EXPECT_NE(Item(deepest), nullptr);
    EXPECT_EQ(Item(L"L" + std::to_wstring(bound - 1)), nullptr);
    EXPECT_NE(Item(L"D2d"), nullptr);

    // The window goes with the chain in it.
    ASSERT_TRUE(DestroyWindow(host.Hwnd()));
    EXPECT_FALSE(IsWindow(tree));
    EXPECT_EQ(Item(deepest), nullptr);
}

TEST_F(CNavigationAreaTest, LeavingAGroupPostsToTheViewOfTheGroupLeft) {
    Merge(StandardTree());
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
        int postedTo;  // 0: nothing posted
    };
    // A group is a segment or block with everything below it. D1a to D2c posts to segment 1's
    // view, not to the device's own; D1a to D1b stays inside the group; and the module belongs to
    // no group, so leaving it posts nothing.
    const Case cases[] = {
        {L"D1a", L"S1", 0},
        {L"D1a", L"D1b", 0},
        {L"M", L"S1", 0},
        {L"S1", L"D1a", 0},
        {L"S1", L"S2", kSegment1View},
        {L"D1a", L"D2c", kSegment1View},
        {L"S1", L"D2c", kSegment1View},
        {L"D1b", L"M", kSegment1View},
        {L"S2", L"M", kSegment2View},
        {L"589824", L"D2d", kBlock9View},
    };
    for (const Case& c : cases) {
        Select(c.from);
        // Selecting the start item may itself leave the previous case's group. Pumping and then
        // discarding removes that message before the step under test.
        PumpMessages();
        TakePosted();
        Select(c.to);
        EXPECT_TRUE(TakePosted().empty()) << "posted, not sent: " << c.from << L" -> " << c.to;
        EXPECT_EQ(controller.GetActiveViewId(), Tree().GetEntry(Item(c.to))->viewId);
        EXPECT_EQ(GetFocus(), Tree().Hwnd());
        PumpMessages();
        // Comparing the whole map also rejects a second copy of the message and a message to any
        // other view.
        std::map<int, std::vector<UINT>> expected;
        if (c.postedTo != 0) {
            expected[c.postedTo] = {kLeave};
        }
        EXPECT_EQ(TakePosted(), expected) << c.from << L" -> " << c.to;
    }

    // A group whose view the controller does not hold gets nothing.
    Select(L"S1");
    PumpMessages();
    TakePosted();
    // The view leaves both the controller and the fixture's own map. Moving on to S2 must still
    // activate segment 2, although the group left has no receiver.
    controller.RemoveView(kSegment1View);
    views.erase(kSegment1View);
    Select(L"S2");
    PumpMessages();
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ(controller.GetActiveViewId(), kSegment2View);
}

TEST_F(CNavigationAreaTest, ARightClickSelectsTheItemUnderTheMouse) {
    Merge(StandardTree());
    // The control gives a rectangle only for a visible item, so the module has to be open before
    // S2 is measured. TRUE limits the rectangle to the text, which puts its centre on the label.
    Tree().ExpandAll();
    const HWND tree = Tree().Hwnd();
    RECT rect{};
    ASSERT_TRUE(TreeView_GetItemRect(tree, Item(L"S2"), &rect, TRUE));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tree, &point);
    // The click's position is that of the last message taken from the queue, which a posted message takes
    // from the cursor. The cursor is the whole desktop's, and another program may move it in between: then
    // the message is posted again until the last one taken carries the point.
    ASSERT_TRUE(PumpUntil([&] {
        SetCursorPos(point.x, point.y);
        PostMessageW(tree, WM_NULL, 0, 0);
        PumpMessages();
        const DWORD position = GetMessagePos();
        return GET_X_LPARAM(position) == point.x && GET_Y_LPARAM(position) == point.y;
    })) << "the cursor did not stay at the item";
    // The notification is the one the tree sends its parent for a right click, reflected back to it.
    NMHDR click{tree, 0, static_cast<UINT>(NM_RCLICK)};
    SendMessageW(GetParent(tree), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(TagOf(Tree().GetSelectedItem()), L"S2");
    EXPECT_EQ(controller.GetActiveViewId(), kSegment2View);
}

}  // namespace
