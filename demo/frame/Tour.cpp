#include "demo/frame/Tour.h"

#include <cwctype>

#include "demo/frame/DemoError.h"
#include "demo/frame/WindowCapture.h"

namespace demo {

namespace {

constexpr DWORD kTreeTimeoutMs = 30000;
constexpr DWORD kPaintTimeoutMs = 5000;
constexpr std::wstring_view kTreeViewClass = L"SysTreeView32";
constexpr int kLongestItemText = 260;

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK AddDescendant(HWND child, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> windows;
    EnumChildWindows(window, &AddDescendant, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HTREEITEM Next(HWND tree, HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

void AddSubtree(HWND tree, HTREEITEM item, std::vector<HTREEITEM>& items) {
    for (; item != nullptr; item = Next(tree, item, TVGN_NEXT)) {
        items.push_back(item);
        AddSubtree(tree, Next(tree, item, TVGN_CHILD), items);
    }
}

HTREEITEM Selected(HWND tree) {
    return Next(tree, nullptr, TVGN_CARET);
}

}  // namespace

bool IsTreeViewClass(std::wstring_view className) {
    if (className == kTreeViewClass) {
        return true;
    }
    // A generated superclass name keeps the system name as one dot-separated part.
    const std::size_t at = className.find(kTreeViewClass);
    if (at == std::wstring_view::npos) {
        return false;
    }
    const std::size_t end = at + kTreeViewClass.size();
    return (at == 0 || className[at - 1] == L'.') && (end == className.size() || className[end] == L'.');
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
    const int width = count >= 100 ? 3 : 2;
    std::wstring digits = std::to_wstring(number);
    std::wstring name(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0, L'0');
    name += digits;
    name += L'-';
    bool pendingDash = false;
    bool any = false;
    for (const wchar_t c : label) {
        if (c < 0x80 && std::iswalnum(c) != 0) {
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
    GetWindowRect(tree, &treeRect);
    // Walk up from the tree: the first ancestor with a visible child right of the tree holds the views.
    for (HWND ancestor = GetParent(tree); ancestor != nullptr; ancestor = GetParent(ancestor)) {
        for (HWND child = GetWindow(ancestor, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (child == tree || IsChild(child, tree) || !IsWindowVisible(child)) {
                continue;
            }
            RECT rect{};
            GetWindowRect(child, &rect);
            if (rect.left >= treeRect.right && rect.right > rect.left && rect.bottom > rect.top) {
                return child;
            }
        }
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
            tree = FindTree();
            return tree != nullptr && Next(tree, nullptr, TVGN_ROOT) != nullptr &&
                   RightHandView(tree) != nullptr;
        },
        kTreeTimeoutMs);
    if (!found) {
        throw DemoError(L"The control shows no navigation tree with a view beside it");
    }
    const std::vector<HTREEITEM> items = TreeItemsInOrder(tree);
    std::vector<TourStop> stops;
    int number = 0;
    for (const HTREEITEM item : items) {
        TourStop stop;
        stop.label = TreeItemText(tree, item);
        stop.file = folder + L"\\" + StopFileName(++number, static_cast<int>(items.size()), stop.label);
        stop.shown = Visit(tree, item, stop);
        log_((stop.shown ? L"shown:  " : L"FAILED: ") + stop.label + L" -> " + stop.file);
        stops.push_back(std::move(stop));
        if (pump_.QuitSeen()) {
            break;
        }
    }
    return stops;
}

bool Tour::Visit(HWND tree, HTREEITEM item, TourStop& stop) {
    const HWND viewBefore = RightHandView(tree);
    const long requestsBefore = business_.ViewDataRequests();
    const bool alreadySelected = Selected(tree) == item;
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // A view has changed when another window shows, or the same one has asked for the new entry's data.
    const bool shown = pump_.PumpUntil(
        [&] {
            const HWND view = RightHandView(tree);
            const bool changed =
                alreadySelected || view != viewBefore || business_.ViewDataRequests() > requestsBefore;
            return Selected(tree) == item && view != nullptr && IsWindowVisible(view) && changed;
        },
        viewTimeoutMs_);
    RedrawWindow(top_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump_.PumpUntilIdle(kPaintTimeoutMs);
    SaveWindowAsPng(top_, stop.file);
    return shown;
}

}  // namespace demo
