#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

// The record behind each item of the navigation tree.
struct NavigationEntry {
    int viewId = 0;
    HTREEITEM item = nullptr;
    int level = 0;  // ControlStatus shown by the item's icon
    std::wstring tag;
};

// The navigation tree as the controller, the edit model and the views see it. Item relations answer null
// where there is no such item.
class INavigationArea {
public:
    virtual ~INavigationArea() = default;
    virtual void ExpandAll() = 0;
    virtual void CollapseAll() = 0;
    virtual void ShowIcons(bool show) = 0;
    virtual void RefreshViewIcons(int viewId, int status) = 0;
    virtual void Clear() = 0;
    virtual bool DeleteLeaf(HTREEITEM item) = 0;
    virtual NavigationEntry* InsertEntry(int viewId, const std::wstring& label, HTREEITEM parent,
                                         HTREEITEM insertAfter) = 0;
    virtual void DeleteChildren(HTREEITEM item) = 0;
    virtual NavigationEntry* FindEntryByTag(const std::wstring& tag) = 0;
    virtual HTREEITEM FindItemByViewId(int viewId) = 0;
    virtual NavigationEntry* GetEntry(HTREEITEM item) = 0;
    virtual bool SelectView(int viewId) = 0;
    virtual void RefreshAllIcons() = 0;
    virtual int GetMaxStatusLevel() = 0;

    virtual HTREEITEM GetSelectedItem() const = 0;
    // Selecting runs the selection handling, as a click does; null clears the selection.
    virtual void SelectItem(HTREEITEM item) = 0;
    virtual HTREEITEM GetRootItem() const = 0;
    virtual HTREEITEM GetParentItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetChildItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetNextSiblingItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetPreviousSiblingItem(HTREEITEM item) const = 0;

    virtual HWND GetHwnd() const = 0;
    // The mode that the picked view-mode tab stands for.
    virtual int GetViewMode() const = 0;
    virtual void SetViewMode(int mode) = 0;
    // Items the document marks as monitored show text, then one blank, before their label.
    virtual void SetMonitoredPrefix(const std::wstring& text) = 0;
    // A new entry with this tag heads the children of the first root item; empty: none does.
    virtual void SetPinnedTag(const std::wstring& tag) = 0;
    // Merges a navigation document into the tree; raises when it is not one.
    virtual bool UpdateFromLayoutDescription(const std::wstring& xml) = 0;
};
