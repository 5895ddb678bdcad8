/*
 * Runs a dialog pane that lays a navigation tree over a tab control and keeps the two on the same
 * view mode. OnInitDialog creates the tree and fetches the tab handle, so InsertTab, RemoveAllTabs
 * and Layout test for them first. A tab click passes through OnTabChange to the tree and then to
 * the controller, while ShowViewMode moves tab and tree without telling the controller. Both read
 * the mode from the lParam stored with the tab.
 */
#include "framework/navigation/CNavigationAreaHost.h"

#include <algorithm>
#include <string>

#include "framework/contracts/IUIController.h"
#include "framework/contracts/UpdateKind.h"
#include "framework/frame/CUIController.h"
#include "framework/support/Conversions.h"
#include "platform/core/Module.h"
#include "resource.h"

namespace {

constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
// The tabs stay visible below the tree.
constexpr int kTabStripHeight = 22;
// Field diagnosis, the mode the navigation starts in.
constexpr int kInitialViewMode = 2;
constexpr int kTabTextCapacity = 256;
// Help that the host itself asks for is not tied to a view.
constexpr int kNoView = 0;

std::wstring ViewModeDocument(int mode) {
    return L"<ViewMode mode='" + FormatInt(mode) + L"'/>";
}

}  // namespace

HWND CNavigationAreaHost::Create(HWND parent) {
    return Dialog::Create(platform::ThisModule(), IDD_NAVIGATION_HOST, parent);
}

// The pointer is kept without ownership and also handed to the tree, so a controller that goes
// away has to be replaced, or set to null, through this method for both.
void CNavigationAreaHost::SetUIController(IUIController* controller) noexcept {
    controller_ = controller;
    navigationArea_.SetUIController(controller);
}

// The item should set TCIF_PARAM and carry the view mode in lParam, because OnTabChange and
// ShowViewMode know a tab by that number alone.
int CNavigationAreaHost::InsertTab(int index, const TCITEMW& item) {
    if (tabControl_ == nullptr) {
        return -1;
    }
    return static_cast<int>(SendMessageW(tabControl_, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(&item)));
}

void CNavigationAreaHost::RemoveAllTabs() noexcept {
    if (tabControl_ != nullptr) {
        TabCtrl_DeleteAllItems(tabControl_);
    }
}

win::Result CNavigationAreaHost::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_HELP: return OnHelp(reinterpret_cast<const HELPINFO*>(message.lParam));
        case WM_INITDIALOG: return OnInitDialog();
        case WM_SIZE: Layout(); return win::Handled(0);
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
            // Only a selection change of the tab control is handled here; its other codes, and
            // notifications from other controls, leave the switch and are reflected.
            if (header != nullptr && header->idFrom == IDC_NAVIGATION_TABS && header->code == TCN_SELCHANGE) {
                return OnTabChange();
            }
            break;
        }
        default: break;
    }
    // The tree acts on its own notifications.
    return win::ReflectNotification(message);
}

win::Result CNavigationAreaHost::OnInitDialog() {
    if (navigationArea_.Create(Hwnd(), kTreeStyle) != nullptr) {
        // Layout gives the tab control the whole client area, so the tree has to stand above it in
        // the z-order or the tabs would cover it.
        SetWindowPos(navigationArea_.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    tabControl_ = GetDlgItem(Hwnd(), IDC_NAVIGATION_TABS);
    if (tabControl_ != nullptr) {
        SetWindowLongPtrW(tabControl_, GWL_STYLE, GetWindowLongPtrW(tabControl_, GWL_STYLE) | WS_TABSTOP);
    }
    navigationArea_.SetViewMode(kInitialViewMode);
    Layout();
    return win::Handled(TRUE);
}

win::Result CNavigationAreaHost::OnHelp(const HELPINFO* help) {
    if (controller_ != nullptr && help != nullptr) {
        controller_->ShowHelp(kNoView, static_cast<int>(help->dwContextId));
    }
    return win::Handled(TRUE);
}

void CNavigationAreaHost::Layout() noexcept {
    RECT client{};
    if (GetClientRect(Hwnd(), &client) == FALSE) {
        return;
    }
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (tabControl_ != nullptr) {
        MoveWindow(tabControl_, client.left, client.top, width, height, TRUE);
    }
    // With a client height of 300 the tree gets 278, and the lowest 22 pixels of the tab control
    // show. At a height of 15 the difference is -7 and the tree gets 0.
    if (navigationArea_.IsWindow()) {
        MoveWindow(navigationArea_.Hwnd(), client.left, client.top, width,
                   std::max(0, height - kTabStripHeight), TRUE);
    }
}

void CNavigationAreaHost::ShowViewMode(int mode) {
    const auto count = static_cast<int>(SendMessageW(tabControl_, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TCITEMW item{};
        item.mask = TCIF_PARAM;
        if (SendMessageW(tabControl_, TCM_GETITEMW, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&item)) != FALSE &&
            static_cast<int>(item.lParam) == mode) {
            // TCM_SETCURSEL sends no TCN_SELCHANGE, so selecting the tab here does not come back
            // through OnTabChange.
            if (SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0) != index) {
                SendMessageW(tabControl_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
            }
            navigationArea_.SetViewMode(mode);
            return;
        }
    }
}

win::Result CNavigationAreaHost::OnTabChange() {
    // The mode goes straight to the frame's controller, not through the business object's path.
    auto* frameController = dynamic_cast<CUIController*>(controller_);
    // The cast also gives null when no controller is set; the tree then keeps its mode and the
    // focus does not move.
    if (frameController == nullptr) {
        return win::Handled(0);
    }
    SetFocus(navigationArea_.Hwnd());
    const auto selected = static_cast<int>(SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0));
    wchar_t text[kTabTextCapacity] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = kTabTextCapacity;
    if (selected < 0 || SendMessageW(tabControl_, TCM_GETITEMW, static_cast<WPARAM>(selected),
                                     reinterpret_cast<LPARAM>(&item)) == FALSE) {
        return win::Handled(0);
    }
    const auto mode = static_cast<int>(item.lParam);
    navigationArea_.SetViewMode(mode);
    frameController->UpdateUI(UpdateKind::ViewMode, ViewModeDocument(mode));
    return win::Handled(0);
}
