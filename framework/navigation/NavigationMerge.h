#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "framework/navigation/NavigationOutline.h"

// An item of the tree as a merge sees it before it starts.
struct TreeItemState {
    HTREEITEM item = nullptr;
    HTREEITEM parent = nullptr;  // null at the top level
    bool hasEntry = false;
    std::wstring tag;
    std::wstring text;
};

// The tree before a merge: its items with parents before children, siblings in tree order.
struct NavigationTreeState {
    std::vector<TreeItemState> items;
    // The tag of the entry that heads the children of the first root item; empty: none does.
    std::wstring pinnedTag;
};

// An item the changes refer to: one already in the tree, or the n-th that they insert.
struct NavigationTarget {
    static constexpr std::size_t kInTree = static_cast<std::size_t>(-1);

    HTREEITEM item = nullptr;
    std::size_t inserted = kInTree;
    bool operator==(const NavigationTarget&) const = default;
};

enum class InsertPosition { First, Last, Sorted };

// One step of a merge, in document order. An update sets the entry's view and level, and its text when
// setText; an insert adds a new entry under where.
struct MergeStep {
    bool insert = false;
    NavigationTarget where;  // update: the item; insert: its parent
    InsertPosition position = InsertPosition::Sorted;
    std::wstring tag;
    std::wstring label;
    bool setText = false;
    int viewId = 0;
    int level = 0;
};

struct MarkStep {
    NavigationTarget target;
    bool monitored = false;
};

// What a navigation document changes in the tree, in the order the tree applies it: merge steps; then,
// unless failure, the items to delete with their subtrees (in tree order), the sorting of device lists
// and the Monitored marks.
struct NavigationChanges {
    std::vector<MergeStep> merge;
    HRESULT failure = S_OK;
    std::vector<HTREEITEM> prune;
    std::vector<MarkStep> marks;
};

// Known tags keep their items (the entry of the lowest item handle decides, as the tree finds entries);
// new ones are inserted, the pinned tag first under the first root item, other children of it last and
// everything else sorted. Nothing outside the document's entries and the tree's state is consulted.
NavigationChanges PlanNavigationChanges(const NavigationOutline& outline, const NavigationTreeState& tree);
