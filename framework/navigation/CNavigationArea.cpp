/*
 * Runs a tree-view window whose items are paired, through a map keyed by item handle, with heap
 * entries that hold a view id, a status level and a tag. Selection notifications reflected to the
 * window become view activations on the controller and a message posted to the view of a group
 * being left. A navigation document is turned into an outline, planned against a snapshot of the
 * tree and applied in a fixed order: merge, prune, sort, mark. Selecting an item can run other
 * code before the call returns, so handles kept across such a step are checked against the map
 * again.
 */
#include "framework/navigation/CNavigationArea.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "framework/contracts/ControlStatus.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IUIController.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "icons/ModuleIconIds.h"
#include "platform/com/ComError.h"
#include "platform/com/Object.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"

namespace {

// Posted to the tree by itself at creation: icons asked for before the window existed appear then.
constexpr UINT kAttachImagesMessage = WM_USER;

constexpr int kIconSize = 16;
// Room for five images at first and two more at each growth; the table below has eight rows, so
// the list grows while it is filled. This affects allocation only, not the indexes.
constexpr int kInitialImages = 5;
constexpr int kImageGrowth = 2;
// What an item text is first read into; longer texts are read again into a larger buffer.
constexpr std::size_t kInitialTextCapacity = 260;

// Decides both the loader and the ownership: a Module icon is loaded for the occasion and released
// after use, a Library icon is borrowed and not released here.
enum class IconSource { Module, Library };

struct StatusImage {
    ControlStatus level;
    IconSource source;
    // A resource id for Module, a LibraryIcon value cast to int for Library; read it only together
    // with source.
    int id;
};

// The image list in order: an item's image index is its level's position here. A level outside the table
// shows the normal image.
constexpr StatusImage kStatusImages[] = {
    {kStatusNormal, IconSource::Module, IDI_MODULE_NORMAL},
    {kStatusModified, IconSource::Library, static_cast<int>(LibraryIcon::Modified)},
    {kStatusInvalid, IconSource::Library, static_cast<int>(LibraryIcon::Invalid)},
    {kStatusRefreshing, IconSource::Library, static_cast<int>(LibraryIcon::Refreshing)},
    {kStatusNotAvailable, IconSource::Library, static_cast<int>(LibraryIcon::NotAvailable)},
    {kStatusPreAlert, IconSource::Module, IDI_MODULE_PRE_ALERT},
    {kStatusAlert, IconSource::Module, IDI_MODULE_ALERT},
    {kStatusFailure, IconSource::Module, IDI_MODULE_FAILURE},
};

// The index is the distance from the start of the table: kStatusInvalid stands in the third row
// and gives 2, an unlisted level gives 0. Reordering the rows is harmless only because the image
// list is filled from the same table.
int ImageOfLevel(int level) noexcept {
    const auto* found = std::find_if(std::begin(kStatusImages), std::end(kStatusImages),
                                     [level](const StatusImage& image) { return image.level == level; });
    return found != std::end(kStatusImages) ? static_cast<int>(found - std::begin(kStatusImages)) : 0;
}

// A fully transparent icon that keeps the place of one that did not load, so that the images after it
// keep their indexes.
win::UniqueIcon BlankIcon() {
    // One bit per pixel: 16 * 16 / 8 = 32 bytes, two per row. CreateIcon expects rows aligned to
    // 16 bits, so a size that is no multiple of 16 would need padding here.
    constexpr int kMaskBytes = kIconSize * kIconSize / 8;
    BYTE transparent[kMaskBytes];
    BYTE black[kMaskBytes] = {};
    // Ones in the AND mask keep the background and zeros in the XOR mask change nothing, which
    // together draw nothing at all.
    std::fill(std::begin(transparent), std::end(transparent), BYTE{0xFF});
    return win::UniqueIcon(CreateIcon(nullptr, kIconSize, kIconSize, 1, 1, transparent, black));
}

// Fills the list in table order, one image per row. When the list itself cannot be created the
// empty handle is returned, and the tree then simply has no images to attach.
win::UniqueImageList MakeStatusImages() {
    win::UniqueImageList list(
        ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, kInitialImages, kImageGrowth));
    if (!list) {
        return list;
    }
    const win::UniqueIcon blank = BlankIcon();
    for (const StatusImage& image : kStatusImages) {
        win::UniqueIcon moduleIcon;
        HICON icon = nullptr;
        if (image.source == IconSource::Module) {
            // The image list copies the icon, so the wrapper may destroy it at the end of this
            // pass.
            moduleIcon.Reset(platform::LoadModuleIcon(image.id, kIconSize));
            icon = moduleIcon.Get();
        } else {
            icon = GetLibraryIcon(static_cast<LibraryIcon>(image.id));
        }
        // A failed load and a failed add are treated alike, because a skipped row would shift the
        // rest: without the image at 2, the one for kStatusRefreshing would move from 3 to 2.
        if (icon == nullptr || ImageList_AddIcon(list.Get(), icon) < 0) {
            ImageList_AddIcon(list.Get(), blank.Get());
        }
    }
    return list;
}

com::Ptr<IXMLDOMDocument2> LoadNavigationDocument(const std::wstring& xml) {
    com::Ptr<IXMLDOMDocument2> document = LoadXmlDocument(xml);
    // Turns a null document into an exception, so the caller can use the result without a check.
    if (!document) {
        com::Throw(E_POINTER);
    }
    return document;
}

}  // namespace

CNavigationArea::CNavigationArea() = default;

CNavigationArea::~CNavigationArea() {
    // The window goes first, so that it never shows an image list or entries that are already gone, and
    // nothing it reports while it goes reaches a controller that may be gone already.
    controller_ = nullptr;
    DestroyWindowNow();
}

HWND CNavigationArea::Create(HWND parent, DWORD style) {
    return Window::Create(win::WindowClass::Superclass(WC_TREEVIEWW), {parent, RECT{}, style, 0, L"", 0});
}

void CNavigationArea::SetMonitoredPrefix(const std::wstring& text) {
    // The separating space is stored with the text, so adding and removing treat both as one
    // string: with "M", the item "Pump" becomes "M Pump". The field is empty only until the first
    // call.
    monitoredPrefix_ = text + L" ";
}

HTREEITEM CNavigationArea::GetSelectedItem() const {
    return Relative(nullptr, TVGN_CARET);
}

void CNavigationArea::SelectItem(HTREEITEM item) {
    Select(item);
}

HTREEITEM CNavigationArea::NextInSubtree(HTREEITEM item, HTREEITEM top, bool skipChildren) const noexcept {
    if (!skipChildren) {
        if (const HTREEITEM child = FirstChild(item)) {
            return child;
        }
    }
    // The climb ends at top before top's own siblings are looked at, which keeps the walk inside
    // the subtree. With top A holding B (child C) and D, the order is A, B, C, then up to B and
    // across to D, then null.
    for (; item != nullptr && item != top; item = Parent(item)) {
        if (const HTREEITEM next = NextSibling(item)) {
            return next;
        }
    }
    return nullptr;
}

HTREEITEM CNavigationArea::Relative(HTREEITEM item, UINT relation) const noexcept {
    // Only the root and the selection can be asked for without an item. Any other relation of null
    // is null, so chained calls such as the first child of a missing root end quietly.
    if (item == nullptr && relation != TVGN_ROOT && relation != TVGN_CARET) {
        return nullptr;
    }
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(Hwnd(), TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

void CNavigationArea::Select(HTREEITEM item) noexcept {
    // The message is sent, not posted: the selection notification, and with it the activation of a
    // view, runs before this returns. Callers must expect the tree and entries_ to have changed. A
    // null item clears the selection.
    SendMessageW(Hwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

std::wstring CNavigationArea::ItemText(HTREEITEM item) const {
    std::wstring buffer(kInitialTextCapacity, L'\0');
    for (;;) {
        TVITEMW data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = buffer.data();
        data.cchTextMax = static_cast<int>(buffer.size());
        // An item the control does not know reads as empty text, just like an item without any.
        if (SendMessageW(Hwnd(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) == FALSE) {
            return {};
        }
        // The control may point pszText at a string of its own instead of filling the buffer, so
        // the result is taken from wherever the pointer leads.
        if (data.pszText != buffer.data()) {
            return data.pszText != nullptr ? std::wstring(data.pszText) : std::wstring();
        }
        // A text that fills the buffer may have been cut: read it again with room to spare.
        const std::size_t length = wcsnlen(buffer.data(), buffer.size());
        // The extra one is the terminator. With 260 characters of room, a text of 258 is accepted
        // (259 < 260), while one of 259 fills the buffer and is read again with 520.
        if (length + 1 < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.assign(buffer.size() * 2, L'\0');
    }
}

void CNavigationArea::SetItemText(HTREEITEM item, const std::wstring& text) {
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    // The cast is sound because the control only reads the text when an item is set.
    data.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(Hwnd(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

void CNavigationArea::SetItemImage(HTREEITEM item, int level) noexcept {
    TVITEMW data{};
    data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    data.hItem = item;
    data.iImage = ImageOfLevel(level);
    // The tree view keeps a separate image for the selected state; both must match, or the status
    // icon would change when the item is selected.
    data.iSelectedImage = data.iImage;
    SendMessageW(Hwnd(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

// ---- Entries

NavigationEntry* CNavigationArea::AddEntry(int viewId, const std::wstring& label, HTREEITEM parent,
                                           HTREEITEM insertAfter) {
    return InsertEntry(viewId, label, parent, insertAfter);
}

NavigationEntry* CNavigationArea::InsertEntry(int viewId, const std::wstring& label, HTREEITEM parent,
                                              HTREEITEM insertAfter) {
    auto entry = std::make_unique<NavigationEntry>();
    entry->viewId = viewId;
    entry->level = kStatusNormal;
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(label.c_str());
    insert.item.iImage = ImageOfLevel(kStatusNormal);
    insert.item.iSelectedImage = insert.item.iImage;
    // The entry's address stays the same when its ownership moves into the map below, so this
    // pointer remains good for as long as the map holds the entry.
    insert.item.lParam = reinterpret_cast<LPARAM>(entry.get());
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(Hwnd(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    // The entry is still owned locally here, so a refused insertion frees it and leaves the map
    // untouched.
    if (item == nullptr) {
        return nullptr;
    }
    entry->item = item;
    NavigationEntry* added = entry.get();
    entries_[item] = std::move(entry);
    return added;
}

bool CNavigationArea::DeleteLeaf(HTREEITEM item) {
    // An item with children is refused, since the control would delete the whole subtree and leave
    // the children's entries behind in the map.
    if (item == nullptr || FirstChild(item) != nullptr) {
        return false;
    }
    // The entry leaves the map before the item goes, so that a selection the deletion causes never finds
    // it, nor an item that reuses the handle.
    auto entry = entries_.extract(item);
    if (SendMessageW(Hwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) == FALSE) {
        // Putting the extracted node back restores the same entry at the same address, so pointers
        // handed out earlier stay valid after a failed deletion.
        if (!entry.empty()) {
            entries_.insert(std::move(entry));
        }
        return false;
    }
    return true;
}

void CNavigationArea::DeleteChildren(HTREEITEM item) {
    // Deepest first, each leaf's parent next, so that any depth takes one pass and no stack.
    for (HTREEITEM current = item; current != nullptr;) {
        if (const HTREEITEM child = FirstChild(current)) {
            current = child;
            continue;
        }
        // Back at the starting item with no child left: everything below is gone, and the item
        // itself stays.
        if (current == item) {
            return;
        }
        // Read before the deletion, because the handle cannot be asked for its parent afterwards.
        const HTREEITEM parent = Parent(current);
        // Going on after a failure would find the same leaf again and never end.
        if (!DeleteLeaf(current)) {
            return;
        }
        current = parent;
    }
}

void CNavigationArea::Clear() {
    // Entries go first, so nothing that runs while the items are deleted can find one.
    entries_.clear();
    DeleteAllItems();
}

void CNavigationArea::DeleteAllItems() noexcept {
    if (!IsWindow()) {
        return;
    }
    // The control frees a subtree by recursion, so the items go leaf by leaf; the selection that wanders
    // meanwhile is no user's.
    clearing_ = true;
    for (HTREEITEM current = FirstRootItem(); current != nullptr;) {
        if (const HTREEITEM child = FirstChild(current)) {
            current = child;
            continue;
        }
        const HTREEITEM parent = Parent(current);
        if (SendMessageW(Hwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(current)) == FALSE) {
            break;
        }
        // Continues with the parent, which may now be a leaf, or with the next remaining root item
        // once a root has gone.
        current = parent != nullptr ? parent : FirstRootItem();
    }
    // Takes whatever is left when the loop above stopped at an item that could not be deleted.
    SendMessageW(Hwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    clearing_ = false;
}

NavigationEntry* CNavigationArea::FindEntryByTag(const std::wstring& tag) {
    // The map is ordered by handle, not by position in the tree, so among entries sharing a tag
    // the one found need not be the topmost.
    for (const auto& [item, entry] : entries_) {
        if (entry->tag == tag) {
            return entry.get();
        }
    }
    return nullptr;
}

HTREEITEM CNavigationArea::FindItemByTag(const std::wstring& tag) {
    const NavigationEntry* entry = FindEntryByTag(tag);
    return entry != nullptr ? entry->item : nullptr;
}

HTREEITEM CNavigationArea::FindItemByViewId(int viewId) {
    for (const auto& [item, entry] : entries_) {
        if (entry->viewId == viewId) {
            return item;
        }
    }
    return nullptr;
}

NavigationEntry* CNavigationArea::GetEntry(HTREEITEM item) {
    // The returned pointer is borrowed from the map and dies with the entry, so it should not be
    // kept across a selection or a deletion.
    const auto found = entries_.find(item);
    return found != entries_.end() ? found->second.get() : nullptr;
}

bool CNavigationArea::SelectView(int viewId) {
    const HTREEITEM item = FindItemByViewId(viewId);
    if (item == nullptr) {
        return false;
    }
    Select(item);
    return true;
}

int CNavigationArea::GetMaxStatusLevel() {
    int highest = kStatusNormal;
    // Only the root items' own levels are compared, as plain numbers and never below
    // kStatusNormal; deeper entries are not looked at, and an empty tree gives kStatusNormal.
    for (HTREEITEM item = FirstRootItem(); item != nullptr; item = NextSibling(item)) {
        if (const NavigationEntry* entry = GetEntry(item)) {
            highest = std::max(highest, entry->level);
        }
    }
    return highest;
}

void CNavigationArea::ExpandAll() {
    const HTREEITEM selected = GetSelectedItem();
    for (HTREEITEM item = FirstRootItem(); item != nullptr; item = NextSibling(item)) {
        SendMessageW(Hwnd(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
    // Expanding can push the selected item out of sight, so it is scrolled back into view; the
    // control also opens its ancestors if they are closed.
    if (selected != nullptr) {
        SendMessageW(Hwnd(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(selected));
    }
}

void CNavigationArea::CollapseAll() {
    for (HTREEITEM item = FirstRootItem(); item != nullptr; item = NextSibling(item)) {
        SendMessageW(Hwnd(), TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
    }
}

// ---- Icons

void CNavigationArea::ShowIcons(bool show) {
    if (show == iconsShown_) {
        return;
    }
    iconsShown_ = show;
    // Before the window exists only the flag is recorded; the message posted at creation attaches
    // the images later.
    if (IsWindow()) {
        SendMessageW(Hwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL,
                     reinterpret_cast<LPARAM>(show ? images_.Get() : nullptr));
        RefreshAllIcons();
    }
}

void CNavigationArea::AttachImages() noexcept {
    if (iconsShown_ && IsWindow()) {
        SendMessageW(Hwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_.Get()));
    }
}

void CNavigationArea::RefreshIcons(HTREEITEM item, bool show) noexcept {
    if (!show) {
        return;
    }
    // An item without an entry keeps its image, and so does its subtree.
    for (HTREEITEM current = item; current != nullptr;) {
        const NavigationEntry* entry = GetEntry(current);
        if (entry != nullptr) {
            SetItemImage(current, entry->level);
        }
        // A missing entry makes the walk skip the children as well, and passing item as the top
        // keeps it away from the siblings.
        current = NextInSubtree(current, item, entry == nullptr);
    }
}

void CNavigationArea::RefreshAllIcons() {
    for (HTREEITEM item = FirstRootItem(); item != nullptr; item = NextSibling(item)) {
        RefreshIcons(item, iconsShown_);
    }
}

void CNavigationArea::RefreshViewIcons(int viewId, int /*status*/) {
    if (!iconsShown_) {
        return;
    }
    HTREEITEM top = FindItemByViewId(viewId);
    if (top == nullptr) {
        // A view without an item cannot be narrowed down to a branch, so the whole tree is
        // refreshed.
        RefreshAllIcons();
        return;
    }
    // Climbs to the root item, so that the refresh covers the view's ancestors and their other
    // descendants, whose levels may have changed too.
    for (HTREEITEM parent = Parent(top); parent != nullptr; parent = Parent(top)) {
        top = parent;
    }
    RefreshIcons(top, true);
}

// ---- Messages

win::Result CNavigationArea::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_CREATE: return OnCreate();
        case WM_DESTROY:
            // The items are removed while the window can still answer messages, and the result
            // stays unhandled so that the tree view does its own cleanup.
            entries_.clear();
            DeleteAllItems();
            return win::NotHandled();
        case kAttachImagesMessage: AttachImages(); return win::Handled(0);
        case win::Reflected(WM_NOTIFY): {
            const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
            switch (header != nullptr ? header->code : 0U) {
                // The item fields sit at the same places in both forms.
                case TVN_SELCHANGEDW:
                case TVN_SELCHANGEDA: {
                    const auto* change = reinterpret_cast<const NMTREEVIEWW*>(message.lParam);
                    return OnSelectionChanged(change->itemOld.hItem, change->itemNew.hItem);
                }
                case NM_RCLICK: return OnRightClick();
                case NM_CUSTOMDRAW:
                    return win::Handled(OnCustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(message.lParam)));
                default: return win::NotHandled();
            }
        }
        default: return win::NotHandled();
    }
}

LRESULT CNavigationArea::OnCustomDraw(NMTVCUSTOMDRAW& draw) const {
    // Without the focus the selected entry keeps a colour of its own that shows on the window's ground
    // (the system's grey for it can be all but white).
    switch (draw.nmcd.dwDrawStage) {
        // Drawing item by item is requested only while the tree lacks the focus; otherwise the
        // control draws everything its usual way.
        case CDDS_PREPAINT: return GetFocus() != Hwnd() ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
        case CDDS_ITEMPREPAINT: {
            if (reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec) != TreeView_GetSelection(Hwnd())) {
                return CDRF_DODEFAULT;
            }
            const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
            const COLORREF ground = GetSysColor(COLOR_WINDOW);
            // The midpoint of each channel: a highlight of (0, 120, 215) on white gives (127, 187,
            // 235).
            draw.clrTextBk = RGB((GetRValue(highlight) + GetRValue(ground)) / 2,
                                 (GetGValue(highlight) + GetGValue(ground)) / 2,
                                 (GetBValue(highlight) + GetBValue(ground)) / 2);
            draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
            // Tells the control to draw the item with the values changed in the structure.
            return CDRF_NEWFONT;
        }
        default: return CDRF_DODEFAULT;
    }
}

win::Result CNavigationArea::OnCreate() {
    images_ = MakeStatusImages();
    // Posted because this runs before the tree view has handled its own WM_CREATE; the message is
    // taken from the queue once creation is over.
    PostMessageW(Hwnd(), kAttachImagesMessage, 0, 0);
    return win::NotHandled();  // the tree view creates itself
}

void CNavigationArea::OnFinalMessage() noexcept {
    // The items went with the window; their entries go with them.
    entries_.clear();
}

win::Result CNavigationArea::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
    if (clearing_) {
        return win::Handled(0);
    }
    // The focus is taken before the view is activated, so a view that claims it during activation
    // keeps it.
    SetFocus(Hwnd());
    if (controller_ == nullptr) {
        return win::Handled(0);
    }
    if (LeavesGroup(newItem, oldItem)) {
        // Only queued here, whereas the activation below is a direct call. It comes first because
        // activating a view may alter the tree from which the old group is worked out.
        PostLeaveMessage(oldItem);
    }
    if (const NavigationEntry* entry = GetEntry(newItem)) {
        controller_->ActivateView(entry->viewId);
    }
    return win::Handled(0);
}

win::Result CNavigationArea::OnRightClick() {
    // The click position is in screen coordinates and signed: on a monitor left of the primary one
    // x can be -10, which an unsigned low word would read as 65526.
    const DWORD position = GetMessagePos();
    TVHITTESTINFO hit{};
    hit.pt = POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ScreenToClient(Hwnd(), &hit.pt);
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(Hwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // A click beside the items leaves the selection alone; the notification stays unhandled either
    // way, so the usual right-click processing follows.
    if (item != nullptr) {
        Select(item);
    }
    return win::NotHandled();
}

// Moving within one group of items stays; moving to the root, between the root's children or between
// groups leaves.
bool CNavigationArea::LeavesGroup(HTREEITEM newItem, HTREEITEM oldItem) const noexcept {
    // Take root R with groups A (a1, a2) and B (b1). From a1 to a2, from a1 to A or from R to A
    // stays; from a1 to b1, from A to B or from anywhere to R leaves. Root means the first root
    // item only.
    const HTREEITEM root = FirstRootItem();
    if (newItem == root) {
        return true;
    }
    const HTREEITEM newParent = Parent(newItem);
    const HTREEITEM oldParent = Parent(oldItem);
    if (newParent == root && oldParent == root) {
        return true;
    }
    if (oldParent == newItem || newParent == oldItem) {
        return false;
    }
    if (newParent == nullptr || oldParent == nullptr) {
        return true;
    }
    return newParent != oldParent;
}

void CNavigationArea::PostLeaveMessage(HTREEITEM oldItem) {
    if (oldItem == nullptr) {
        return;
    }
    const HTREEITEM parent = Parent(oldItem);
    // A child of the root is its own group, a deeper item belongs to its parent: both A and a1
    // below it give A. The root itself has no parent, so no entry is found and nothing is posted.
    const HTREEITEM group = parent == FirstRootItem() ? oldItem : parent;
    const NavigationEntry* entry = GetEntry(group);
    if (entry == nullptr) {
        return;
    }
    // The controller is not checked here; the only caller has already ruled out null.
    if (IApplicationView* view = controller_->FindView(entry->viewId)) {
        PostMessageW(view->GetHwnd(), kLeaveGroupMessage, 0, 0);
    }
}

// ---- Navigation documents

bool CNavigationArea::UpdateFromLayoutDescription(const std::wstring& xml) {
    // The temporary document lives until the end of this statement, so the raw pointer is good for
    // the whole update. Failures arrive as exceptions, not through the result.
    UpdateFromDocument(LoadNavigationDocument(xml).Get());
    return true;
}

void CNavigationArea::UpdateFromDocument(IXMLDOMNode* document) {
    // Reading and planning finish before the first change, so a document that cannot be read
    // leaves the tree as it was.
    const NavigationOutline outline = ReadNavigationOutline(document);
    NavigationTreeState state = State();
    state.pinnedTag = pinnedTag_;
    Apply(PlanNavigationChanges(outline, state));
}

NavigationTreeState CNavigationArea::State() const {
    NavigationTreeState state;
    state.items.reserve(entries_.size());
    // The open ancestors of the item live on the heap, so any depth is walked with one message per step.
    std::vector<HTREEITEM> ancestors;
    for (HTREEITEM item = FirstRootItem(); item != nullptr;) {
        TreeItemState& added = state.items.emplace_back();
        added.item = item;
        added.parent = ancestors.empty() ? nullptr : ancestors.back();
        // An item without an entry is still listed, without tag or text, so that its children can
        // name it as their parent.
        if (const auto found = entries_.find(item); found != entries_.end()) {
            added.hasEntry = true;
            added.tag = found->second->tag;
            added.text = ItemText(item);
        }
        if (const HTREEITEM child = FirstChild(item)) {
            ancestors.push_back(item);
            item = child;
            continue;
        }
        // Goes to the next sibling or climbs until an ancestor has one. The pop runs after the
        // body, so each ancestor is asked for its sibling before it is dropped; with none left the
        // item stays null and the outer loop ends.
        for (item = NextSibling(item); item == nullptr && !ancestors.empty(); ancestors.pop_back()) {
            item = NextSibling(ancestors.back());
        }
    }
    return state;
}

void CNavigationArea::Apply(const NavigationChanges& changes) {
    // Handles of the new items in order of insertion. A later step names a parent that did not
    // exist at planning time by its index here, so 0 means the first item inserted.
    std::vector<HTREEITEM> inserted;
    const auto resolve = [&](const NavigationTarget& target) {
        return target.inserted == NavigationTarget::kInTree ? target.item : inserted[target.inserted];
    };
    for (const MergeStep& step : changes.merge) {
        const HTREEITEM where = resolve(step.where);
        if (step.insert) {
            HTREEITEM position = TVI_SORT;
            if (step.position == InsertPosition::First) {
                position = TVI_FIRST;
            } else if (step.position == InsertPosition::Last) {
                position = TVI_LAST;
            }
            NavigationEntry* added = InsertEntry(step.viewId, step.label, where, position);
            // Skipping a failed insertion would shift the later indexes and hang items under the
            // wrong parent, so the update ends instead.
            if (added == nullptr) {
                com::Throw(E_FAIL);
            }
            added->tag = step.tag;
            // Only the entry's level is set; the item was inserted with the normal image, and
            // RefreshIcons is what brings the image into line.
            added->level = step.level;
            inserted.push_back(added->item);
        } else if (NavigationEntry* entry = GetEntry(where)) {
            entry->viewId = step.viewId;
            entry->level = step.level;
            if (step.setText) {
                SetItemText(where, step.label);
            }
        }
    }
    // A failure found while planning is raised only now: the merge steps stay applied, but nothing
    // is pruned, sorted or marked.
    if (FAILED(changes.failure)) {
        com::Throw(changes.failure);
    }
    for (const HTREEITEM item : changes.prune) {
        // A view activated by a moved selection may have changed the tree meanwhile.
        if (entries_.contains(item)) {
            Prune(item);
        }
    }
    SortGrandchildren();
    platform::DropErrors([&] {
        for (const MarkStep& mark : changes.marks) {
            const HTREEITEM item = resolve(mark.target);
            // Pruning, or a view activated by it, may have removed the item since the target was
            // planned, and its handle must not be used then.
            if (!entries_.contains(item)) {
                continue;
            }
            if (mark.monitored) {
                AddMonitoredPrefix(item);
            } else {
                RemoveMonitoredPrefix(item);
            }
        }
    });
}

void CNavigationArea::Prune(HTREEITEM item) {
    // The selection leaves the subtree once, before it goes, rather than wandering through items that are
    // about to be deleted.
    HTREEITEM selected = GetSelectedItem();
    // Climbs from the selection towards the root: reaching item means the selection lies in the
    // doomed subtree, reaching null means it does not.
    while (selected != nullptr && selected != item) {
        selected = Parent(selected);
    }
    if (selected != nullptr) {
        // Preference is next sibling, previous sibling, parent. When all are missing, null clears
        // the selection.
        HTREEITEM next = NextSibling(item);
        if (next == nullptr) {
            next = PreviousSibling(item);
        }
        if (next == nullptr) {
            next = Parent(item);
        }
        Select(next);
        // The selection above may have activated a view that deleted the item, so the handle is
        // checked before it is used again.
        if (!entries_.contains(item)) {
            return;
        }
    }
    // Children must go first, since DeleteLeaf refuses an item that still has any; if one of them
    // could not be deleted, the item stays as well.
    DeleteChildren(item);
    DeleteLeaf(item);
}

void CNavigationArea::SortGrandchildren() noexcept {
    // Sorts the items inside each group below the first root item; the groups themselves keep
    // their order, and FALSE keeps the sort to one level. With an empty tree the loop does not
    // start.
    for (HTREEITEM child = FirstChild(FirstRootItem()); child != nullptr; child = NextSibling(child)) {
        SendMessageW(Hwnd(), TVM_SORTCHILDREN, FALSE, reinterpret_cast<LPARAM>(child));
    }
}

void CNavigationArea::AddMonitoredPrefix(HTREEITEM item) {
    if (monitoredPrefix_.empty()) {
        return;
    }
    const std::wstring text = ItemText(item);
    // Applying the same document again must not stack prefixes, so "M Pump" is left as it is.
    if (!text.starts_with(monitoredPrefix_)) {
        SetItemText(item, monitoredPrefix_ + text);
    }
}

void CNavigationArea::RemoveMonitoredPrefix(HTREEITEM item) {
    if (monitoredPrefix_.empty()) {
        return;
    }
    const std::wstring text = ItemText(item);
    // Only a text that really starts with the prefix is cut, and only once: "M Pump" becomes
    // "Pump", and "Pump" is not touched.
    if (text.starts_with(monitoredPrefix_)) {
        SetItemText(item, text.substr(monitoredPrefix_.size()));
    }
}
