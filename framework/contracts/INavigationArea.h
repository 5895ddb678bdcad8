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

// The navigation tree as the controller, the edit model and the views see it.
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
};
