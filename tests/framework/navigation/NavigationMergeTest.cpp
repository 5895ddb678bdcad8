#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "framework/contracts/ControlStatus.h"
#include "framework/navigation/NavigationMerge.h"
#include "framework/navigation/NavigationOutline.h"
#include "framework/support/Xml.h"
#include "platform/com/ComError.h"

namespace {

HTREEITEM H(int n) {
    return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(n * 16));
}

NavigationTarget InTree(int n) {
    return NavigationTarget{H(n)};
}

NavigationTarget Inserted(std::size_t n) {
    return NavigationTarget{nullptr, n};
}

NavigationOutline Read(const std::wstring& xml) {
    const auto document = LoadXmlDocument(xml);
    EXPECT_TRUE(document) << xml;
    return ReadNavigationOutline(document.Get());
}

OutlineEntry At(const wchar_t* tag, int parent, const wchar_t* label = L"") {
    return OutlineEntry{tag, label, 0, kStatusNormal, parent};
}

// The module (1) with segments S1 (2, device D1 as 3) and S2 (4), and a second top-level item X (5).
NavigationTreeState ModuleTree() {
    NavigationTreeState tree;
    tree.items = {{H(1), nullptr, true, L"M", L"Module"},
                  {H(2), H(1), true, L"S1", L"Segment 1"},
                  {H(3), H(2), true, L"D1", L"Device 1"},
                  {H(4), H(1), true, L"S2", L"[M] Segment 2"},
                  {H(5), nullptr, true, L"X", L"Other"}};
    tree.pinnedTag = L"589824";
    return tree;
}

TEST(NavigationOutlineTest, ReadsEntriesInDocumentOrderWithTheirParents) {
    const NavigationOutline outline = Read(
        L"<UILayoutDescription><NavigationArea>"
        L"<Other tag='no' alertStatus='0' label='skipped' assignedApplicationViewId='1'/>"
        L"<Entry tag='M' alertStatus='18' label='Module' assignedApplicationViewId='7x'>"
        L"<Entry tag='S1' alertStatus='5' label='One' assignedApplicationViewId='11' Monitored='1'>"
        L"<Device tag='D1' alertStatus='0' label='Dev' assignedApplicationViewId='111'/></Entry>"
        L"<Entry tag='S2' alertStatus='8' label='Two' assignedApplicationViewId='12' Monitored='0'/>"
        L"<Entry tag='S1' alertStatus='0' label='Again' assignedApplicationViewId='11' Monitored='0'/>"
        L"</Entry></NavigationArea><Entry tag='elsewhere'/></UILayoutDescription>");
    ASSERT_EQ(outline.failure, S_OK);
    struct Expected {
        const wchar_t* tag;
        int parent;
        int viewId;
        int level;
    };
    const Expected expected[] = {{L"M", OutlineEntry::kTopLevel, 7, kStatusFailure},
                                 {L"S1", 0, 11, kStatusPreAlert},
                                 {L"S2", 0, 12, kStatusAlert},
                                 {L"S1", 0, 11, kStatusNormal}};
    ASSERT_EQ(outline.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(outline.entries[i].tag, expected[i].tag) << i;
        EXPECT_EQ(outline.entries[i].parent, expected[i].parent) << i;
        EXPECT_EQ(outline.entries[i].viewId, expected[i].viewId) << i;
        EXPECT_EQ(outline.entries[i].level, expected[i].level) << i;
    }
    // Only entries count: an element of another name is no entry at any depth, and an Entry element
    // outside the navigation area keeps nothing.
    EXPECT_EQ(outline.tags, (std::unordered_set<std::wstring>{L"M", L"S1", L"S2"}));
    // The first element of a tag decides its mark.
    ASSERT_EQ(outline.marks.size(), 2u);
    EXPECT_EQ(outline.marks[0].tag, L"S1");
    EXPECT_TRUE(outline.marks[0].monitored);
    EXPECT_EQ(outline.marks[1].tag, L"S2");
    EXPECT_FALSE(outline.marks[1].monitored);
}

TEST(NavigationOutlineTest, ABadEntryEndsTheEntriesAndAMissingAreaRaises) {
    const NavigationOutline outline = Read(
        L"<UILayoutDescription><NavigationArea>"
        L"<Entry tag='M' alertStatus='0' label='Module' assignedApplicationViewId='1'>"
        L"<Entry tag='A' alertStatus='0' label='A' assignedApplicationViewId='2'/>"
        L"<Entry tag='B' alertStatus='0' assignedApplicationViewId='3'/>"
        L"<Entry tag='C' alertStatus='0' label='C' assignedApplicationViewId='4'/>"
        L"</Entry></NavigationArea></UILayoutDescription>");
    EXPECT_EQ(outline.failure, E_POINTER);
    ASSERT_EQ(outline.entries.size(), 2u);
    EXPECT_EQ(outline.entries[1].tag, L"A");
    EXPECT_TRUE(outline.marks.empty());

    for (const wchar_t* xml : {L"<UILayoutDescription/>", L"<NavigationArea><Entry/></NavigationArea>"}) {
        const auto document = LoadXmlDocument(xml);
        ASSERT_TRUE(document);
        try {
            ReadNavigationOutline(document.Get());
            ADD_FAILURE() << xml;
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Code(), E_POINTER) << xml;
        }
    }
}

TEST(NavigationMergeTest, KnownTagsUpdateInPlaceAndNewOnesArePlacedByTheirParent) {
    NavigationOutline outline;
    outline.entries = {
        At(L"M", OutlineEntry::kTopLevel, L"Module"),  // 0: known, same text
        At(L"S2", 0, L"Segment 2"),                    // 1: known, text without the mark
        At(L"D1", 1, L"Device 1"),                     // 2: known under another parent: stays
        At(L"S3", 0, L"Segment 3"),                    // 3: new child of the first root: last
        At(L"589824", 0, L"Block 9"),                  // 4: new pinned child: first
        At(L"D3", 3, L"Device 3"),                     // 5: new below a new item: sorted
        At(L"D4", 1, L"Device 4"),                     // 6: new below a known item: sorted
        At(L"Y", OutlineEntry::kTopLevel, L"Y"),       // 7: new at the top level: sorted
        At(L"589824", 1, L"Block nine"),               // 8: its tag is known by now: the insert updates
        At(L"X", 7, L"Other"),                         // 9: known, same text
    };
    outline.tags = {L"M", L"S2", L"D1", L"S3", L"589824", L"D3", L"D4", L"Y", L"X"};
    const NavigationChanges changes = PlanNavigationChanges(outline, ModuleTree());
    struct Expected {
        bool insert;
        NavigationTarget where;
        InsertPosition position;
        bool setText;
    };
    const Expected expected[] = {
        {false, InTree(1), InsertPosition::Sorted, false},
        {false, InTree(4), InsertPosition::Sorted, true},
        {false, InTree(3), InsertPosition::Sorted, false},
        {true, InTree(1), InsertPosition::Last, false},
        {true, InTree(1), InsertPosition::First, false},
        {true, Inserted(0), InsertPosition::Sorted, false},
        {true, InTree(4), InsertPosition::Sorted, false},
        {true, NavigationTarget{TVI_ROOT}, InsertPosition::Sorted, false},
        {false, Inserted(1), InsertPosition::Sorted, true},
        {false, InTree(5), InsertPosition::Sorted, false},
    };
    ASSERT_EQ(changes.merge.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const MergeStep& step = changes.merge[i];
        EXPECT_EQ(step.insert, expected[i].insert) << i;
        EXPECT_EQ(step.where, expected[i].where) << i;
        if (step.insert) {
            EXPECT_EQ(step.position, expected[i].position) << i;
            EXPECT_EQ(step.tag, outline.entries[i].tag) << i;
        } else {
            EXPECT_EQ(step.setText, expected[i].setText) << i;
        }
        if (step.insert || step.setText) {
            EXPECT_EQ(step.label, outline.entries[i].label) << i;
        }
    }
    EXPECT_EQ(changes.failure, S_OK);
    // Segment 1 vanished, and its subtree goes with it, the device that the document names elsewhere too.
    EXPECT_EQ(changes.prune, (std::vector<HTREEITEM>{H(2)}));

    // Without a pinned tag, block 9 goes last like any other segment.
    NavigationTreeState unpinned = ModuleTree();
    unpinned.pinnedTag.clear();
    EXPECT_EQ(PlanNavigationChanges(outline, unpinned).merge[4].position, InsertPosition::Last);
}

TEST(NavigationMergeTest, TheLowestItemOfATagIsTheOneFoundAndAnEmptyTreeRootsAtItsFirstInsert) {
    NavigationTreeState tree;
    tree.items = {{H(9), nullptr, true, L"T", L"Nine"},
                  {H(3), nullptr, true, L"T", L"Three"},
                  {H(5), nullptr, false, L"", L""}};
    NavigationOutline outline;
    outline.entries = {At(L"T", OutlineEntry::kTopLevel, L"Three")};
    const NavigationChanges known = PlanNavigationChanges(outline, tree);
    ASSERT_EQ(known.merge.size(), 1u);
    EXPECT_EQ(known.merge[0].where, InTree(3));
    EXPECT_FALSE(known.merge[0].setText);

    NavigationTreeState empty;
    empty.pinnedTag = L"P";
    outline.entries = {At(L"M", OutlineEntry::kTopLevel), At(L"A", 0), At(L"P", 0),
                       At(L"N", OutlineEntry::kTopLevel), At(L"B", 3)};
    const NavigationChanges built = PlanNavigationChanges(outline, empty);
    ASSERT_EQ(built.merge.size(), 5u);
    const InsertPosition positions[] = {InsertPosition::Sorted, InsertPosition::Last, InsertPosition::First,
                                        InsertPosition::Sorted, InsertPosition::Sorted};
    for (std::size_t i = 0; i < built.merge.size(); ++i) {
        EXPECT_TRUE(built.merge[i].insert) << i;
        EXPECT_EQ(built.merge[i].position, positions[i]) << i;
    }
    EXPECT_EQ(built.merge[4].where, Inserted(3));
}

TEST(NavigationMergeTest, VanishedTagsBelowTheFirstRootGoWithTheirSubtreesOnly) {
    NavigationTreeState tree = ModuleTree();
    // An item without an entry is passed through to its children.
    tree.items.insert(tree.items.begin() + 4, {H(6), H(1), false, L"", L"Foreign"});
    tree.items.insert(tree.items.begin() + 5, {H(7), H(6), true, L"F1", L"Under foreign"});
    NavigationOutline outline;
    outline.entries = {At(L"M", OutlineEntry::kTopLevel)};
    struct Case {
        std::vector<std::wstring> tags;
        std::vector<HTREEITEM> prune;
    };
    const Case cases[] = {
        {{L"M", L"S1", L"D1", L"S2", L"F1", L"X"}, {}},
        {{L"M", L"S1", L"S2", L"F1"}, {H(3)}},
        {{L"M", L"D1", L"S2", L"F1"}, {H(2)}},  // the device goes with its segment
        {{}, {H(2), H(4), H(7)}},               // never the first root item, nor another top-level item
        {{L"S2"}, {H(2), H(7)}},
    };
    for (const Case& c : cases) {
        outline.tags = {c.tags.begin(), c.tags.end()};
        EXPECT_EQ(PlanNavigationChanges(outline, tree).prune, c.prune) << c.tags.size();
    }
}

TEST(NavigationMergeTest, MarksFollowTagsAndAFailureStopsAfterTheMerge) {
    NavigationOutline outline;
    outline.entries = {At(L"M", OutlineEntry::kTopLevel), At(L"S9", 0), At(L"S2", 0)};
    outline.tags = {L"M", L"S9", L"S2"};
    outline.marks = {{L"S2", true}, {L"gone", true}, {L"S9", false}};
    const NavigationChanges changes = PlanNavigationChanges(outline, ModuleTree());
    ASSERT_EQ(changes.marks.size(), 2u);
    EXPECT_EQ(changes.marks[0].target, InTree(4));
    EXPECT_TRUE(changes.marks[0].monitored);
    EXPECT_EQ(changes.marks[1].target, Inserted(0));
    EXPECT_FALSE(changes.marks[1].monitored);
    EXPECT_EQ(changes.prune, (std::vector<HTREEITEM>{H(2)}));

    outline.failure = E_POINTER;
    const NavigationChanges failed = PlanNavigationChanges(outline, ModuleTree());
    EXPECT_EQ(failed.failure, E_POINTER);
    EXPECT_EQ(failed.merge.size(), 3u);
    EXPECT_TRUE(failed.prune.empty());
    EXPECT_TRUE(failed.marks.empty());
}

}  // namespace
