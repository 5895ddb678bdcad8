#include "framework/frame/CFdtActiveXImpl.h"

#include <commctrl.h>

#include <algorithm>

#include "DtmUiInterfaces.h"
#include "Fdt100.h"
#include "framework/contracts/IUIEditModel.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/frame/DtmInterfaces.h"
#include "framework/frame/TooltipRelay.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/win/WindowPlaces.h"

namespace {

constexpr wchar_t kFunctionCallSchema[] = L"x-schema:DTMFunctionCallSchema.xml";
constexpr unsigned kNavigationPane = 0;
constexpr unsigned kActionPane = 2;
constexpr unsigned kToolbarPane = 3;

void AddExtendedStyle(HWND window, LONG_PTR style) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | style);
}

}  // namespace

CFdtActiveXImpl::CFdtActiveXImpl() = default;
// The process-wide validator factory must not keep pointing at this frame's texts once it is gone.
CFdtActiveXImpl::~CFdtActiveXImpl() {
    CValidatorFactory::GetInstance().ForgetTextResource(&textProvider_);
}

HRESULT CFdtActiveXImpl::_Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm, VARIANT_BOOL* result) {
    com::RequireOut(result);
    *result = VARIANT_FALSE;
    if (dtm == nullptr) {
        return S_OK;
    }
    const std::wstring call = com::ToText(functionCall);
    if (call.find(kFunctionCallSchema) == std::wstring::npos) {
        return S_OK;
    }
    // Init is served once, and only once the window and its areas exist.
    if (initialised_ || !areasCreated_) {
        return S_OK;
    }
    initialised_ = true;
    // Whatever fails from here on takes the same way back: nothing kept, the frame laid out and empty, and
    // the flag never saying yes to a failure.
    bool asked = false;
    try {
        Start(invokeId, dtm, call, asked, *result);
    } catch (...) {
        *result = VARIANT_FALSE;
        AbandonStart(asked);
        throw;
    }
    return S_OK;
}

void CFdtActiveXImpl::Start(BSTR invokeId, IUnknown* dtm, const std::wstring& call, bool& asked,
                            VARIANT_BOOL& result) {
    invokeId_ = com::ToText(invokeId);
    dtm_ = QueryDtmInterface<IUnknown>(dtm);
    functionCall_ = call;

    const auto control = QueryDtmInterface<IDtmActiveXControl>(GetControlUnknown().Get());
    const com::Bstr progId(progId_);
    const com::Bstr invoke(invokeId_);
    const auto registerWith = [&](auto& registrar) {
        if (control) {
            VARIANT_BOOL accepted = VARIANT_FALSE;
            asked = true;
            registrar->RegisterUI(progId.Get(), invoke.Get(), control.Get(), VARIANT_TRUE, &accepted);
            registered_ = accepted == VARIANT_TRUE;
            controller_.SetDtmRegistered(registered_);
            result = VARIANT_TRUE;
        }
    };
    if (auto registration = QueryDtmInterface<IDtmUiRegistration>(dtm_.Get())) {
        textProvider_.SetTextSource(QueryDtmInterface<IDtmUiServices>(registration.Get()));
        registerWith(registration);
    } else if (auto services2 = QueryDtmInterface<IDtmUiServices2>(dtm_.Get())) {
        textProvider_.SetTextSource2(services2);
        registerWith(services2);
    }

    CValidatorFactory::GetInstance().SetTextResource(&textProvider_);
    controller_.SetTextResource(&textProvider_);
    controller_.SetProgId(progId_);
    StartUI();
}

void CFdtActiveXImpl::StartUI() {
    if (!relayInstalled_) {
        relayInstalled_ = InstallTooltipRelayHook();
    }
    ApplyDtmInfo();
    if (editModel_ != nullptr) {
        editModel_->Initialize(&controller_, &textProvider_, dtm_, invokeId_, progId_);
        editModel_->SetFunctionCall(functionCall_);
        controller_.SetEditModel(editModel_);
        editModel_->CreateUI();
    }
    ShowFrame();
}

void CFdtActiveXImpl::ShowFrame() {
    OnSize();
    ApplyNavigationWidth();
    if (treeWindow_ != nullptr) {
        const HTREEITEM root = TreeView_GetRoot(treeWindow_);
        if (root != nullptr && TreeView_GetSelection(treeWindow_) == nullptr) {
            TreeView_SelectItem(treeWindow_, root);
        }
        SetFocus(treeWindow_);
    }
}

void CFdtActiveXImpl::RebuildUI() {
    if (!relayInstalled_) {
        relayInstalled_ = InstallTooltipRelayHook();
    }
    // First the pushed state, then the business object's current information over it.
    if (!stateWhileHidden_.empty()) {
        platform::DropErrors([&] { statusArea_.UpdateUI(UpdateKind::StateChanged, stateWhileHidden_); });
        stateWhileHidden_.clear();
    }
    ApplyDtmInfo();
    if (editModel_ != nullptr) {
        controller_.SetEditModel(editModel_);
        editModel_->RebuildUI();
    }
    ShowFrame();
}

void CFdtActiveXImpl::AbandonStart(bool unregister) noexcept {
    if (editModel_ != nullptr) {
        platform::DropErrors([&] { editModel_->Stop(); });
    }
    controller_.SetEditModel(nullptr);
    // Only a business object that was asked to register hears of the unregistration.
    platform::DropErrors([&] {
        if (dtm_ && unregister) {
            Unregister();
        }
    });
    registered_ = false;
    controller_.SetDtmRegistered(false);
    dtm_.Reset();
    textProvider_.SetTextSource(nullptr);
    textProvider_.SetTextSource2(nullptr);
    initialised_ = false;
    CValidatorFactory::GetInstance().ForgetTextResource(&textProvider_);
    // The areas go back to how they were made, so that the next Init fills them as the first one would.
    platform::DropErrors([&] {
        controller_.RemoveAllViews();
        navigationHost_.RemoveAllTabs();
        toolbar_.RemoveAllButtons();
        actionArea_.RemoveAllButtons();
        OnSize();
        ApplyNavigationWidth();
    });
}

void CFdtActiveXImpl::ApplyDtmInfo() {
    // What cannot be read is skipped; what was applied before stays.
    platform::DropErrors([&] {
        com::Bstr info;
        if (auto services = QueryDtmInterface<IDtmUiServices>(dtm_.Get())) {
            services->GetDtmInfo(info.Out());
        } else if (auto services2 = QueryDtmInterface<IDtmUiServices2>(dtm_.Get())) {
            services2->GetDtmInfo(info.Out());
        }
        const auto document = LoadXmlDocument(info.Str());
        identificationArea_.SetLine1(
            textProvider_.GetTextOrKey(GetXPathValue(document.Get(), L"//@name", L"")));
        const std::wstring state = GetXPathValue(document.Get(), L"//@state", L"");
        statusArea_.SetConnectionStateText(state);
        if (editModel_ != nullptr) {
            editModel_->SetOnlineState(state);
        }
        statusArea_.SetDataSetStateText(GetXPathValue(document.Get(), L"//@dataSetState", L""));
        const std::wstring level = GetXPathValue(document.Get(), L"//@userLevel", L"");
        controller_.SetUserLevel(level);
        if (editModel_ != nullptr) {
            editModel_->SetUserLevel(level);
        }
        controller_.SetPrivateDialogEnabled(
            GetXPathValue(document.Get(), L"//@isPrivateDialogEnabled", L"0") == L"1");
    });
}

HRESULT CFdtActiveXImpl::PrepareToRelease(VARIANT_BOOL* result) {
    com::RequireOut(result);
    bool refused = false;
    // An edit model that cannot answer does not hold the release back.
    if (editModel_ != nullptr) {
        platform::DropErrors([&] { refused = !editModel_->CanRelease(); });
    }
    if (refused) {
        *result = VARIANT_FALSE;
        return S_OK;
    }
    const bool failed = !ReleaseBusinessObject();
    released_ = true;
    *result = VARIANT_TRUE;
    return failed ? E_FAIL : S_OK;
}

void CFdtActiveXImpl::LeaveContainer() noexcept {
    ReleaseBusinessObject();
    released_ = released_ || initialised_;
}

bool CFdtActiveXImpl::ReleaseBusinessObject() noexcept {
    bool failed = false;
    if (dtm_) {
        if (editModel_ != nullptr) {
            // Whatever fails while stopping, the model is detached and the business object let go.
            failed = !platform::DropErrors([&] { editModel_->Stop(); });
            controller_.SetEditModel(nullptr);
            editModel_ = nullptr;
        }
        failed = !platform::DropErrors([&] { Unregister(); }) || failed;
    }
    dtm_.Reset();
    // The texts shown stay; what is asked from now on gets the built-in answers.
    textProvider_.SetTextSource(nullptr);
    textProvider_.SetTextSource2(nullptr);
    return !failed;
}

void CFdtActiveXImpl::Unregister() {
    const com::Bstr invoke(invokeId_);
    const VARIANT_BOOL wasRegistered = registered_ ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT_BOOL answer = VARIANT_FALSE;
    if (auto registration = QueryDtmInterface<IDtmUiRegistration>(dtm_.Get())) {
        registration->UnregisterUI(invoke.Get(), wasRegistered, &answer);
    } else if (auto services2 = QueryDtmInterface<IDtmUiServices2>(dtm_.Get())) {
        services2->UnregisterUI(invoke.Get(), wasRegistered, &answer);
    }
}

HRESULT CFdtActiveXImpl::UpdateUI(long kind, const VARIANT& data) {
    // Released, or without its windows for good, the control shows nothing more: the update is refused as
    // untimely. Deactivated in place, it keeps the update's state for when its windows come back.
    if (released_ || windowGone_) {
        return E_UNEXPECTED;
    }
    const std::wstring text = com::ToText(data);
    controller_.UpdateUI(static_cast<UpdateKind>(kind), text);
    if (!areasCreated_ && static_cast<UpdateKind>(kind) == UpdateKind::StateChanged) {
        stateWhileHidden_ = text;
    }
    return S_OK;
}

win::Result CFdtActiveXImpl::OnFrameMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_SIZE: OnSize(); return win::Handled(0);
        case WM_ERASEBKGND: return win::Handled(1);
        case WM_NOTIFY: return OnToolTipGetDispInfo(message);
        case WM_DESTROY: OnDestroy(); return win::NotHandled();
        default: return win::NotHandled();
    }
}

win::Result CFdtActiveXImpl::OnInitDialog() {
    if (!iconsAcquired_) {
        AcquireLibraryIcons();
        iconsAcquired_ = true;
    }
    controller_.SetPaneNavigator(&paneNavigator_);
    controller_.SetSplitter(&splitter_);
    controller_.SetActionArea(&actionArea_);
    controller_.SetIdentificationArea(&identificationArea_);
    controller_.SetStatusArea(&statusArea_);
    controller_.SetToolbarArea(&toolbar_);
    controller_.SetNavigationAreaHost(&navigationHost_);
    controller_.SetNavigationArea(navigationHost_.GetNavigationArea());
    navigationHost_.SetUIController(&controller_);
    actionArea_.SetUIController(&controller_);
    toolbar_.SetUIController(&controller_);
    CreateAreas();
    if (initialised_ && dtm_ && !released_) {
        RebuildUI();
    }
    return win::Handled(TRUE);
}

void CFdtActiveXImpl::CreateAreas() {
    const HWND control = GetControlWindow();
    splitter_.Create(control);
    navigationHost_.SetTextResource(&textProvider_);
    navigationHost_.Create(splitter_.Hwnd());
    treeWindow_ = navigationHost_.GetNavigationArea()->Hwnd();
    statusArea_.Create(control);
    statusArea_.SetTextResource(&textProvider_);
    toolbar_.Create(control);
    AddExtendedStyle(toolbar_.Hwnd(), WS_EX_CONTROLPARENT);
    toolbar_.SetTextResource(&textProvider_);
    identificationArea_.Create(control);
    actionArea_.Create(control);
    AddExtendedStyle(actionArea_.Hwnd(), WS_EX_CONTROLPARENT);
    paneNavigator_.RegisterPane(kActionPane, actionArea_.Hwnd());
    paneNavigator_.RegisterPane(kNavigationPane, navigationHost_.Hwnd());
    paneNavigator_.RegisterPane(kToolbarPane, toolbar_.Hwnd());
    splitter_.SetPane(CFdtSplitterWindow::kLeftPane, navigationHost_.Hwnd());
    areasCreated_ = true;
}

void CFdtActiveXImpl::OnSize() {
    if (!areasCreated_) {
        return;
    }
    RECT client{};
    GetClientRect(GetControlWindow(), &client);
    const int width = client.right;
    const int height = client.bottom;
    const int statusHeight = std::min(height, statusArea_.GetHeight());
    int rest = height - statusHeight;
    const int toolbarHeight = toolbar_.IsVisible() ? std::min(rest, toolbar_.GetHeight()) : 0;
    rest -= toolbarHeight;
    const int actionHeight = actionArea_.IsVisible() ? std::min(rest, actionArea_.GetHeight()) : 0;
    rest -= actionHeight;
    const int identificationHeight = std::min(rest, identificationArea_.GetHeight());
    const int splitterHeight = rest - identificationHeight;

    // The areas move in one step and paint with the next paint, once: a drag of the host's edge sends
    // sizes faster than a full repaint of every area could follow.
    {
        const int splitterTop = identificationHeight + toolbarHeight;
        win::WindowMoves moves;
        moves.Move(identificationArea_.Hwnd(), RECT{0, 0, width, identificationHeight});
        moves.Move(toolbar_.Hwnd(), RECT{0, identificationHeight, width, splitterTop});
        moves.Move(splitter_.Hwnd(), RECT{0, splitterTop, width, splitterTop + splitterHeight});
        moves.Move(statusArea_.GetHwnd(), RECT{0, height - statusHeight, width, height});
        moves.Move(actionArea_.Hwnd(),
                   RECT{0, splitterTop + splitterHeight, width, splitterTop + splitterHeight + actionHeight});
    }
    InvalidateRect(actionArea_.Hwnd(), nullptr, TRUE);
}

void CFdtActiveXImpl::ApplyNavigationWidth() {
    const double ratio = controller_.GetNavigationWidthRatio();
    int position = controller_.GetNavigationWidth();
    if (ratio != 0.0) {
        RECT client{};
        GetClientRect(GetControlWindow(), &client);
        position = static_cast<int>(ratio * client.right);
    }
    splitter_.SetSplitterPosition(position, true);
}

void CFdtActiveXImpl::OnDestroy() {
    // Deactivated in place, the control keeps its business object, registration and model, and builds
    // its windows again when it is activated again. A window destroyed from outside is the end: a host
    // that destroys it and releases the control without PrepareToRelease would otherwise leave the
    // business object and the control holding each other for good.
    const bool keep = dtm_ && !released_ && IsDeactivatingInPlace();
    if (keep) {
        if (editModel_ != nullptr) {
            platform::DropErrors([&] { editModel_->ReleaseUI(); });
        }
    } else {
        ReleaseBusinessObject();
        windowGone_ = true;
    }
    paneNavigator_.UnregisterPane(kActionPane);
    paneNavigator_.UnregisterPane(kNavigationPane);
    paneNavigator_.UnregisterPane(kToolbarPane);
    treeWindow_ = nullptr;
    controller_.Detach();
    if (keep && editModel_ != nullptr) {
        // Updates reach the model while the windows are gone.
        controller_.SetEditModel(editModel_);
    }
    if (iconsAcquired_) {
        ReleaseLibraryIcons();
        iconsAcquired_ = false;
    }
    if (relayInstalled_) {
        UninstallTooltipRelayHook();
        relayInstalled_ = false;
    }
    areasCreated_ = false;
}

win::Result CFdtActiveXImpl::OnToolTipGetDispInfo(const win::Message& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
    if (header == nullptr || header->code != TTN_GETDISPINFOW || !toolbar_.IsWindow()) {
        return win::NotHandled();
    }
    auto* request = reinterpret_cast<NMTTDISPINFOW*>(message.lParam);
    const bool handled = toolbar_.GetToolTipText(static_cast<int>(message.wParam), request) != 0;
    return handled ? win::Handled(0) : win::NotHandled();
}
