#include "framework/views/CTabbedApplicationViewBase.h"

#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "platform/core/Module.h"
#include "resource.h"

namespace {
constexpr DWORD kTabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
}

CTabbedApplicationViewBase::~CTabbedApplicationViewBase() = default;

HWND CTabbedApplicationViewBase::Create(HWND parent) {
    return Dialog::Create(platform::ThisModule(), IDD_TABBED_VIEW, parent);
}

int CTabbedApplicationViewBase::AddPage(const std::wstring& title, IApplicationView* page) {
    return tabControl_.AddPage(title, page);
}

bool CTabbedApplicationViewBase::SetPage(int index, IApplicationView* page) {
    return tabControl_.SetPage(index, page);
}

void CTabbedApplicationViewBase::Activate() {
    SetActiveFlag(true);
    SwitchPage(CurrentPage(), nullptr);
}

void CTabbedApplicationViewBase::Deactivate() {
    SetActiveFlag(false);
    if (IApplicationView* page = CurrentPage()) {
        page->Deactivate();
    }
}

void CTabbedApplicationViewBase::ApplyViewData(const std::wstring& xml) {
    if (IApplicationView* page = CurrentPage()) {
        page->ApplyViewData(xml);
    }
}

void CTabbedApplicationViewBase::UpdateUI(UpdateKind kind, const std::wstring& xml) {
    if (IApplicationView* page = CurrentPage()) {
        page->UpdateUI(kind, xml);
    }
}

std::wstring CTabbedApplicationViewBase::GetListOfControls() {
    IApplicationView* page = CurrentPage();
    return page != nullptr ? page->GetListOfControls() : std::wstring();
}

void CTabbedApplicationViewBase::UpdateEnableState() {
    for (int index = 0; index < tabControl_.GetPageCount(); ++index) {
        if (IApplicationView* page = tabControl_.GetPage(index)) {
            page->UpdateEnableState();
        }
    }
}

void CTabbedApplicationViewBase::OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) {
    SwitchPage(newPage, oldPage);
}

void CTabbedApplicationViewBase::SwitchPage(IApplicationView* newPage, IApplicationView* oldPage) {
    if (oldPage != nullptr) {
        oldPage->Deactivate();
    }
    if (newPage == nullptr) {
        return;
    }
    newPage->Activate();
    if (IUIController* controller = Controller()) {
        CViewActivatedEventImpl activated(newPage->GetViewId());
        controller->RaiseEvent(&activated);
    }
}

win::Result CTabbedApplicationViewBase::OnInitDialog() {
    tabControl_.Create(Hwnd(), kTabStyle);
    return win::Handled(TRUE);
}

void CTabbedApplicationViewBase::OnSize() {
    if (!IsWindow() || !tabControl_.IsWindow()) {
        return;
    }
    RECT client{};
    GetClientRect(Hwnd(), &client);
    MoveWindow(tabControl_.Hwnd(), 0, 0, client.right, client.bottom, TRUE);
    tabControl_.PlacePages();
}

win::Result CTabbedApplicationViewBase::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_SIZE: OnSize(); return win::Handled(0);
        case WM_ERASEBKGND: return win::Handled(1);  // the tab control and the page cover the view
        default: return win::NotHandled();
    }
}
