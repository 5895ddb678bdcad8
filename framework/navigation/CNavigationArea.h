#pragma once
#include <windows.h>
#include <commctrl.h>
#include <msxml2.h>

#include <map>
#include <memory>
#include <string>

#include "framework/contracts/IInternalUpdateUI.h"
#include "framework/contracts/INavigationArea.h"
#include "framework/navigation/NavigationMerge.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

class IUIController;

// The navigation tree: each item carries a NavigationEntry (view, status level, tag). Selecting an item
// activates its view. A navigation document is read and planned without the window (NavigationMerge);
// this class applies the plan.
class CNavigationArea : public win::Window, public IInternalUpdateUI, public INavigationArea {
public:
    // Posted to the view of the group of items that the selection left.
    static constexpr UINT kLeaveGroupMessage = WM_USER + 0x100;

    CNavigationArea();
    ~CNavigationArea() override;

    // Creates the tree window (a superclassed "SysTreeView32") as a child of parent.
    HWND Create(HWND parent, DWORD style);
    void SetUIController(IUIController* controller) noexcept { controller_ = controller; }
    // Merges, prunes, sorts and marks a parsed navigation document; raises when it is not one.
    void UpdateFromDocument(IXMLDOMNode* document);
    NavigationEntry* AddEntry(int viewId, const std::wstring& label, HTREEITEM parent, HTREEITEM insertAfter);
    HTREEITEM FindItemByTag(const std::wstring& tag);

    void UpdateUI(UpdateKind, const std::wstring&) override {}

    void ExpandAll() override;
    void CollapseAll() override;
    void ShowIcons(bool show) override;
    void RefreshViewIcons(int viewId, int status) override;
    void Clear() override;
    bool DeleteLeaf(HTREEITEM item) override;
    NavigationEntry* InsertEntry(int viewId, const std::wstring& label, HTREEITEM parent,
                                 HTREEITEM insertAfter) override;
    void DeleteChildren(HTREEITEM item) override;
    NavigationEntry* FindEntryByTag(const std::wstring& tag) override;
    HTREEITEM FindItemByViewId(int viewId) override;
    NavigationEntry* GetEntry(HTREEITEM item) override;
    bool SelectView(int viewId) override;
    void RefreshAllIcons() override;
    int GetMaxStatusLevel() override;
    HTREEITEM GetSelectedItem() const override;
    void SelectItem(HTREEITEM item) override;
    HTREEITEM GetRootItem() const override { return FirstRootItem(); }
    HTREEITEM GetParentItem(HTREEITEM item) const override { return Parent(item); }
    HTREEITEM GetChildItem(HTREEITEM item) const override { return FirstChild(item); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override { return NextSibling(item); }
    HTREEITEM GetPreviousSiblingItem(HTREEITEM item) const override { return PreviousSibling(item); }
    HWND GetHwnd() const override { return Hwnd(); }
    int GetViewMode() const override { return viewMode_; }
    void SetViewMode(int mode) override { viewMode_ = mode; }
    void SetMonitoredPrefix(const std::wstring& text) override;
    void SetPinnedTag(const std::wstring& tag) override { pinnedTag_ = tag; }
    bool UpdateFromLayoutDescription(const std::wstring& xml) override;

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    LRESULT OnCustomDraw(NMTVCUSTOMDRAW& draw) const;
    win::Result OnCreate();
    win::Result OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem);
    win::Result OnRightClick();
    void AttachImages() noexcept;

    HTREEITEM Relative(HTREEITEM item, UINT relation) const noexcept;
    HTREEITEM FirstRootItem() const noexcept { return Relative(nullptr, TVGN_ROOT); }
    HTREEITEM Parent(HTREEITEM item) const noexcept { return Relative(item, TVGN_PARENT); }
    HTREEITEM FirstChild(HTREEITEM item) const noexcept { return Relative(item, TVGN_CHILD); }
    HTREEITEM NextSibling(HTREEITEM item) const noexcept { return Relative(item, TVGN_NEXT); }
    HTREEITEM PreviousSibling(HTREEITEM item) const noexcept { return Relative(item, TVGN_PREVIOUS); }
    void Select(HTREEITEM item) noexcept;
    // The whole text of the item, however long.
    std::wstring ItemText(HTREEITEM item) const;
    void SetItemText(HTREEITEM item, const std::wstring& text);
    void SetItemImage(HTREEITEM item, int level) noexcept;

    bool LeavesGroup(HTREEITEM newItem, HTREEITEM oldItem) const noexcept;
    void PostLeaveMessage(HTREEITEM oldItem);
    void RefreshIcons(HTREEITEM item, bool show) noexcept;
    // The item after item in tree order within top's subtree, without entering item's children when
    // skipChildren; null after the last. Walks keep no stack, whatever the depth.
    HTREEITEM NextInSubtree(HTREEITEM item, HTREEITEM top, bool skipChildren) const noexcept;
    void DeleteAllItems() noexcept;

    NavigationTreeState State() const;
    void Apply(const NavigationChanges& changes);
    void Prune(HTREEITEM item);
    void SortGrandchildren() noexcept;
    void AddMonitoredPrefix(HTREEITEM item);
    void RemoveMonitoredPrefix(HTREEITEM item);

    void OnFinalMessage() noexcept override;

    std::map<HTREEITEM, std::unique_ptr<NavigationEntry>> entries_;
    IUIController* controller_ = nullptr;
    bool iconsShown_ = false;
    win::UniqueImageList images_;
    int viewMode_ = 0;
    std::wstring monitoredPrefix_;
    std::wstring pinnedTag_;
    bool clearing_ = false;
};
