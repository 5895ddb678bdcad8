#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/support/Msxml.h"

// One entry of a navigation document, in document order; parent is the index of the entry it sits in,
// or kTopLevel.
struct OutlineEntry {
    static constexpr int kTopLevel = -1;

    std::wstring tag;
    std::wstring label;
    int viewId = 0;
    int level = 0;  // ControlStatus from the alert bits
    int parent = kTopLevel;
};

// The Monitored attribute of one segment entry.
struct OutlineMark {
    std::wstring tag;
    bool monitored = false;
};

// What the tree takes from a navigation document, read without a window and without recursion, so that
// any nesting depth is read in constant stack.
struct NavigationOutline {
    // Entries nest this deep at most (top-level entries are at depth 1); an entry below it ends the entries
    // as a bad one does, with E_INVALIDARG. The device's documents nest three deep.
    static constexpr std::size_t kMaxDepth = 64;

    // The entries up to the first that does not read; failure says why reading stopped (S_OK: it did not).
    std::vector<OutlineEntry> entries;
    HRESULT failure = S_OK;
    // The tags of the entries read: an item whose tag is not here goes. An element that is no entry keeps
    // no item, so a merge leaves the same tree whether or not the item was there before it.
    std::unordered_set<std::wstring> tags;
    // The children of the first top-level entry, first of each tag only; empty when they do not read.
    std::vector<OutlineMark> marks;
};

// Raises E_POINTER when the document has no navigation area; a bad entry ends the entries with failure.
NavigationOutline ReadNavigationOutline(IXMLDOMNode* document);
