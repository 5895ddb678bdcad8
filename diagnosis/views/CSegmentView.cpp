/*
 * Keeps the first tab in step with the selected segment and data mode. Show does the work: it
 * passes the block index to the graph page, gets the page of the mode from PreparePage, puts it
 * into the tab and only then destroys the page of the other mode. OnTabChanged runs Show again on
 * return to the first tab, because Show leaves that tab alone while the graph is selected.
 * OnInitDialog has to run first, since it adds both tabs and makes graphPage_, which is null until
 * then.
 */
#include "diagnosis/views/CSegmentView.h"

#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/pages/CGraphOverviewPageEx.h"
#include "diagnosis/pages/CSegmentDiagnosisPage.h"
#include "diagnosis/pages/CSegmentParamPage.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/navigation/CNavigationArea.h"
#include "platform/core/Guard.h"

CSegmentView::CSegmentView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode, int blockIndex)
    : CQVXAppViewBase<CSegmentView>(std::move(dtm), target, dataMode, blockIndex, 0) {}

// The pages go before the tab control that shows them.
CSegmentView::~CSegmentView() {
    TabControl().ReleasePages();
}

platform::Owned<ICommonPage> CSegmentView::AdoptPage(platform::Owned<CCommonPageCore> page,
                                                     const wchar_t* titleKey) {
    page->Adopt(GetTextResource(), GetUIController(), titleKey, Hwnd(), kHelpSegment);
    return page;
}

platform::Owned<ICommonPage> CSegmentView::CreatePage() {
    // A page is given the view's window in AdoptPage, so none can be made before that window
    // exists.
    if (!IsWindow()) {
        return nullptr;
    }
    switch (GetDataMode()) {
        case kDataModeParameter:
            return AdoptPage(platform::MakeOwned<CSegmentParamPage>(this, Dtm(), GetBlockIndex()),
                             L"SEGMENT_PARAMPAGE_TITLE");
        case kDataModeDiagnosis:
            return AdoptPage(platform::MakeOwned<CSegmentDiagnosisPage>(this, Dtm(), GetBlockIndex()),
                             L"SEGMENT_DIAGNOSISPAGE_TITLE");
        // The self-test and graph modes have no page here; GetPageKind answers kPageNone for the
        // same modes, and the two switches must stay in step.
        default: return nullptr;
    }
}

void CSegmentView::DestroyPage(int mode) {
    // The tab is emptied only if it holds this very page. In Show the new page is already in the
    // tab when the other mode's page goes, so the tab keeps it.
    if (ICommonPage* page = PageOf(mode);
        page != nullptr && TabControl().GetPage(kDataTab) == &page->View()) {
        SetPage(kDataTab, nullptr);
    }
    CQVXAppViewBase<CSegmentView>::DestroyPage(mode);
}

int CSegmentView::GetPageKind() {
    switch (GetDataMode()) {
        case kDataModeParameter: return kPageSegmentParam;
        case kDataModeDiagnosis: return kPageSegmentDiagnosis;
        default: return kPageNone;
    }
}

void CSegmentView::Show() {
    // Done whichever tab is selected, so that the graph is already on the right segment when the
    // user turns to it.
    if (graphPage_ != nullptr) {
        graphPage_->SetBlockIndex(GetBlockIndex());
    }
    if (IsGraphTabSelected()) {
        if (graphPage_ != nullptr) {
            graphPage_->Activate();
        }
        return;
    }
    const int mode = GetDataMode();
    if (mode != kDataModeParameter && mode != kDataModeDiagnosis) {
        return;
    }
    ICommonPage* page = PreparePage(mode);
    if (page == nullptr) {
        return;
    }
    // The order matters: in mode 2 the diagnosis page enters the tab first, then DestroyPage(0)
    // removes the parameter page without the tab ever being empty or pointing to a destroyed page.
    SetPage(kDataTab, &page->View());
    DestroyPage(mode == kDataModeDiagnosis ? kDataModeParameter : kDataModeDiagnosis);
    page->View().Activate();
}

void CSegmentView::SetHidden(int hide, int, int) {
    if (hide == 1) {
        ShowWindow(TabControl().Hwnd(), SW_HIDE);
        if (graphPage_ != nullptr) {
            ShowWindow(graphPage_->GetHwnd(), SW_HIDE);
        }
    } else {
        ShowWindow(TabControl().Hwnd(), SW_SHOW);
    }
}

void CSegmentView::Deactivate() {
    // The graph page is held by graphPage_ and not handed to KeepPage, so it is deactivated by
    // name.
    if (graphPage_ != nullptr) {
        graphPage_->Deactivate();
    }
    DeactivatePages();
}

void CSegmentView::UpdateUI(UpdateKind kind, const std::wstring& xml) {
    CTabbedApplicationViewBase::UpdateUI(kind, xml);
    OnUpdate(kind, xml);
}

void CSegmentView::OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) {
    if (GetCurrentPageIndex() != kDataTab) {
        SwitchPage(newPage, oldPage);
        return;
    }
    // While the graph was shown another segment or mode may have been chosen: the first tab shows what is
    // selected now, not what it held before.
    if (oldPage != nullptr) {
        // This path does not go through SwitchPage, so the page being left is deactivated by hand.
        oldPage->Deactivate();
    }
    platform::DropErrors([&] { Show(); });
    // Asked for only after Show, which may have replaced and destroyed the page that newPage
    // points to, for instance when the mode went from diagnosis to parameter meanwhile. newPage
    // must not be used from here on.
    IApplicationView* shown = CurrentPage();
    if (shown == nullptr) {
        return;
    }
    if (!shown->IsActive()) {
        shown->Activate();  // the refresh failed: the page stays as it was, but it is the one shown
    }
    if (IUIController* controller = GetUIController()) {
        CViewActivatedEventImpl activated(shown->GetViewId());
        controller->RaiseEvent(&activated);
    }
}

win::Result CSegmentView::OnInitDialog() {
    const win::Result result = CTabbedApplicationViewBase::OnInitDialog();
    // Made directly and not through CreatePage, which goes by the data mode and can return null,
    // while the page is dereferenced below. Show swaps it for the parameter page if the mode asks
    // for that.
    ICommonPage* diagnosis =
        KeepPage(kDataModeDiagnosis,
                 AdoptPage(platform::MakeOwned<CSegmentDiagnosisPage>(this, Dtm(), GetBlockIndex()),
                           L"SEGMENT_DIAGNOSISPAGE_TITLE"));
    ITextResource* texts = GetTextResource();
    const auto text = [&](const wchar_t* key) { return texts != nullptr ? texts->GetTextByKey(key) : key; };
    // The order of the two AddPage calls must match kDataTab and kGraphTab: this page becomes tab
    // 0, the graph tab 1.
    AddPage(text(L"SEGMENT_PARAMTAB_TITLE"), &diagnosis->View());
    graphPage_ = platform::MakeOwned<CGraphOverviewPageEx>(GetBlockIndex(), Dtm());
    // The window is created before its help id is set and before the page joins the tab control.
    graphPage_->Create(Hwnd());
    SetWindowContextHelpId(graphPage_->Hwnd(), kHelpSegmentGraph);
    AddPage(text(L"SEGMENT_GRAPHTAB_TITLE"), graphPage_.get());
    SetWindowContextHelpId(TabControl().Hwnd(), kHelpSegment);
    return result;
}

win::Result CSegmentView::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_SIZE:
            OnSize();
            InvalidateRect(Hwnd(), nullptr, TRUE);
            return win::Handled(0);
        case WM_HELP: {
            const auto* help = reinterpret_cast<const HELPINFO*>(message.lParam);
            if (help == nullptr) {
                return win::Handled(TRUE);  // a help request without its record asks for nothing
            }
            if (IUIController* controller = GetUIController()) {
                controller->ShowHelp(GetViewId(), static_cast<int>(help->dwContextId));
                return win::Handled(TRUE);
            }
            return win::NotHandled();
        }
        case CNavigationArea::kLeaveGroupMessage:
            // The message goes to the page in the first tab even while the graph is selected, and
            // counts as handled if there is no page.
            if (IApplicationView* page = TabControl().GetPage(kDataTab)) {
                SendMessageW(page->GetHwnd(), CNavigationArea::kLeaveGroupMessage, 0, 0);
            }
            return win::Handled(0);
        default: break;
    }
    // Reflection comes last, so it gets only what neither the cases above nor the base has
    // handled.
    if (const win::Result result = CTabbedApplicationViewBase::OnMessage(message); result.handled) {
        return result;
    }
    return win::ReflectNotification(message);
}
