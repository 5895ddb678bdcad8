#include "framework/frame/CUIController.h"

#include <vector>

#include "framework/areas/CActionArea.h"
#include "framework/areas/CIdentificationArea.h"
#include "framework/areas/CStatusArea.h"
#include "framework/areas/CToolbarArea.h"
#include "framework/contracts/IUIEditModel.h"
#include "framework/contracts/UIEvents.h"
#include "framework/frame/CAutoFlag.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CPaneNavigator.h"
#include "framework/layout/CLayoutDescriptionParser.h"
#include "framework/navigation/CNavigationArea.h"
#include "framework/support/Xml.h"
#include "platform/core/Guard.h"

namespace {
constexpr unsigned kActiveViewPane = 1;
}

CUIController::CUIController() = default;
CUIController::~CUIController() = default;

bool CUIController::RaiseEvent(CUIEventBase* event) {
    const CAutoFlag dispatching(&dispatching_);
    return editModel_ != nullptr && editModel_->HandleEvent(event);
}

void CUIController::ActivateView(int viewId) {
    if (splitter_ == nullptr) {
        return;
    }
    IApplicationView* view = FindView(viewId);
    if (view == nullptr && editModel_ != nullptr) {
        CViewRequestEventImpl request(viewId);
        editModel_->HandleEvent(&request);
        view = FindView(viewId);
    }
    if (view == nullptr) {
        return;
    }
    if (const HWND shown = splitter_->GetPane(CFdtSplitterWindow::kRightPane); ::IsWindow(shown)) {
        IApplicationView* previous = FindViewByWindow(shown);
        if (previous != nullptr) {
            previous->Deactivate();
        }
        if (previous != view) {
            ShowWindow(shown, SW_HIDE);
        }
    }
    const HWND window = view->GetHwnd();
    if (!::IsWindow(window)) {
        return;
    }
    splitter_->SetPane(CFdtSplitterWindow::kRightPane, window);
    ShowWindow(window, SW_SHOW);
    if (paneNavigator_ != nullptr) {
        paneNavigator_->RegisterPane(kActiveViewPane, window);
    }
    view->Activate();
    activeViewId_ = viewId;
    CViewActivatedEventImpl activated(viewId);
    RaiseEvent(&activated);
}

void CUIController::ApplyViewData(int viewId, const std::wstring& xml) {
    if (IApplicationView* view = FindView(viewId)) {
        view->ApplyViewData(xml);
    }
}

void CUIController::ApplyLayoutDescription(const std::wstring& xml) {
    // Without the frame's windows there is nothing to build views in; the caller builds them once the
    // windows are back.
    if (xml.empty() || navigationArea_ == nullptr || GetViewParentWindow() == nullptr) {
        return;
    }
    CLayoutDescriptionParser parser;
    parser.Init(GetViewParentWindow(), this, navigationArea_, textResource_);
    parser.Parse(xml);
}

bool CUIController::AddView(int viewId, platform::Owned<IApplicationView>&& view) {
    if (views_.contains(viewId)) {
        return false;
    }
    views_.emplace(viewId, std::move(view));
    return true;
}

HWND CUIController::GetViewParentWindow() {
    return splitter_ != nullptr ? splitter_->Hwnd() : nullptr;
}

void CUIController::RemoveAllViews() {
    while (!views_.empty()) {
        const int id = views_.begin()->first;
        DestroyView(views_.begin()->second.get());
        views_.erase(id);
    }
}

void CUIController::DestroyView(IApplicationView* view) {
    if (view == nullptr) {
        return;
    }
    if (const HWND window = view->GetHwnd(); ::IsWindow(window)) {
        ::DestroyWindow(window);
    }
    for (auto& [id, registered] : views_) {
        if (registered.get() == view) {
            registered.reset();  // freed once the dispatch that got here has returned
            return;
        }
    }
}

void CUIController::RemoveView(int viewId) {
    const auto found = views_.find(viewId);
    if (found != views_.end()) {
        DestroyView(found->second.get());
        views_.erase(found);
    }
}

IIdentificationArea* CUIController::GetIdentificationArea() {
    return identificationArea_;
}
IActionArea* CUIController::GetActionArea() {
    return actionArea_;
}
IStatusArea* CUIController::GetStatusArea() {
    return statusArea_;
}
IToolbarArea* CUIController::GetToolbarArea() {
    return toolbar_;
}
INavigationArea* CUIController::GetNavigationArea() {
    return navigationArea_;
}

IApplicationView* CUIController::FindView(int viewId) {
    const auto found = views_.find(viewId);
    return found != views_.end() ? found->second.get() : nullptr;
}

IApplicationView* CUIController::FindViewByWindow(HWND window) {
    IApplicationView* match = nullptr;
    for (const auto& [id, view] : views_) {
        if (view != nullptr && view->GetHwnd() == window) {
            match = view.get();
        }
    }
    return match;
}

void CUIController::PostFrameLayout() {
    if (splitter_ != nullptr) {
        PostMessageW(GetParent(splitter_->Hwnd()), WM_SIZE, 0, 0);
    }
}

void CUIController::HideActionArea(bool hide) {
    if (actionArea_ == nullptr) {
        return;
    }
    ShowWindow(actionArea_->Hwnd(), hide ? SW_HIDE : SW_SHOW);
    actionArea_->SetVisible(!hide);
    PostFrameLayout();
}

void CUIController::HideToolbar(bool hide) {
    if (toolbar_ == nullptr) {
        return;
    }
    toolbar_->SetVisible(!hide);
    PostFrameLayout();
}

void CUIController::HideNavigationArea(bool hide) {
    if (editModel_ == nullptr || splitter_ == nullptr) {
        return;
    }
    const HWND left = splitter_->GetPane(CFdtSplitterWindow::kLeftPane);
    const HWND right = splitter_->GetPane(CFdtSplitterWindow::kRightPane);
    if (hide) {
        if (right != nullptr && !IsWindowVisible(right)) {
            ShowWindow(right, SW_SHOW);
        }
        if (left != nullptr) {
            ShowWindow(left, SW_HIDE);
        }
        splitter_->SetDefaultActivePane(CFdtSplitterWindow::kRightPane);
        splitter_->SetSinglePaneMode(CFdtSplitterWindow::kRightPane);
    } else if (splitter_->GetSinglePaneMode() != CFdtSplitterWindow::kBothPanes) {
        const HWND other = splitter_->GetSinglePaneMode() == CFdtSplitterWindow::kRightPane ? left : right;
        if (other != nullptr) {
            ShowWindow(other, SW_SHOW);
        }
        splitter_->SetSinglePaneMode(CFdtSplitterWindow::kBothPanes);
    }
    splitter_->UpdateLayout();
}

bool CUIController::IsNavigationAreaHidden() {
    return splitter_ != nullptr && splitter_->GetSinglePaneMode() == CFdtSplitterWindow::kRightPane;
}

void CUIController::ShowHelp(int viewId, int helpContextId) {
    if (editModel_ != nullptr) {
        editModel_->ShowHelp(viewId, helpContextId);
    }
}

void CUIController::SetUserLevel(const std::wstring& level) {
    if (level != userLevel_) {
        userLevel_ = level;
        RefreshViewsEnableState();
    }
}

bool CUIController::CanEdit() {
    return editModel_ == nullptr || editModel_->CanEdit();
}

bool CUIController::IsDeviceOnline() {
    return editModel_ == nullptr || editModel_->IsOnline();
}

template <class Visit>
void CUIController::ForEachView(Visit visit) {
    // A view may add or remove views while it is visited; walk a snapshot of the ids.
    std::vector<int> ids;
    for (const auto& [id, view] : views_) {
        ids.push_back(id);
    }
    for (const int id : ids) {
        if (IApplicationView* view = FindView(id)) {
            visit(*view);
        }
    }
}

void CUIController::RefreshViewsEnableState() {
    ForEachView([](IApplicationView& view) { view.UpdateEnableState(); });
}

void CUIController::NotifyViewStatusChanged(int viewId, int status) {
    if (navigationArea_ != nullptr) {
        navigationArea_->RefreshViewIcons(viewId, status);
    }
    if (editModel_ != nullptr) {
        editModel_->OnViewStatusChanged(viewId);
    }
}

void CUIController::UpdateUI(UpdateKind kind, const std::wstring& text) {
    if (kind == UpdateKind::StateChanged) {
        const auto document = LoadXmlDocument(text);
        const std::wstring privateDialog = GetXPathValue(document.Get(), L"//@isPrivateDialogEnabled", L"");
        if (!privateDialog.empty()) {
            privateDialogEnabled_ = privateDialog == L"1";
        }
        const std::wstring level = GetXPathValue(document.Get(), L"//@userLevel", L"");
        if (!level.empty()) {
            SetUserLevel(level);
        }
    }
    IInternalUpdateUI* const receivers[] = {actionArea_, editModel_, identificationArea_, statusArea_,
                                            toolbar_};
    for (IInternalUpdateUI* receiver : receivers) {
        if (receiver != nullptr) {
            receiver->UpdateUI(kind, text);
        }
    }
    if (updateAllViews_) {
        ForEachView([&](IApplicationView& view) { view.UpdateUI(kind, text); });
        return;
    }
    if (IApplicationView* view = FindView(activeViewId_)) {
        view->UpdateUI(kind, text);
    }
}

void CUIController::Detach() {
    if (paneNavigator_ != nullptr) {
        paneNavigator_->UnregisterPane(kActiveViewPane);
    }
    // A view's deactivation may change the registry, so each step looks its view up again.
    while (!views_.empty()) {
        const int id = views_.begin()->first;
        platform::DropErrors([&] {
            if (IApplicationView* view = FindView(id); view != nullptr && view->IsActive()) {
                view->Deactivate();
            }
        });
        platform::DropErrors([&] { DestroyView(FindView(id)); });
        views_.erase(id);
    }
    splitter_ = nullptr;
    actionArea_ = nullptr;
    identificationArea_ = nullptr;
    statusArea_ = nullptr;
    toolbar_ = nullptr;
    editModel_ = nullptr;
}
