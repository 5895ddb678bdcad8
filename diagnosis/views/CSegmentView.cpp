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

namespace {

IApplicationView* AsView(ICommonPage* page) {
    return dynamic_cast<IApplicationView*>(page);
}

}  // namespace

CSegmentView::CSegmentView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode, int blockIndex)
    : CQVXAppViewBase<CSegmentView>(std::move(dtm), target, dataMode, blockIndex, 0) {
    SetPagesOwnedElsewhere(true);
}

// The tab control deletes the pages of its tabs; a page made for a refresh that failed before it reached
// the first tab is the view's to delete.
CSegmentView::~CSegmentView() {
    for (const int mode : {kDataModeParameter, kDataModeDiagnosis}) {
        if (ICommonPage* page = *PageSlot(mode); page != nullptr && !IsInDataTab(page)) {
            DestroyPage(mode);
        }
    }
}

bool CSegmentView::IsInDataTab(ICommonPage* page) {
    IApplicationView* view = AsView(page);
    return view != nullptr && TabControl().GetPage(kDataTab) == view;
}

ICommonPage* CSegmentView::AdoptPage(platform::Owned<CCommonPageCore> page, const wchar_t* titleKey) {
    page->Adopt(GetTextResource(), GetUIController(), titleKey, Hwnd(), kHelpSegment);
    return page.release();
}

ICommonPage* CSegmentView::CreatePage() {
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
        default: return nullptr;
    }
}

int CSegmentView::GetPageKind() {
    switch (GetDataMode()) {
        case kDataModeParameter: return kPageSegmentParam;
        case kDataModeDiagnosis: return kPageSegmentDiagnosis;
        default: return kPageNone;
    }
}

void CSegmentView::PutIntoDataTab(ICommonPage* page) {
    platform::Owned<IApplicationView> offered(AsView(page));
    SetPage(kDataTab, offered);
    // Whatever comes back is a page of a slot (or the offered page itself), which keeps it.
    static_cast<void>(offered.release());
}

void CSegmentView::Show() {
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
    PutIntoDataTab(page);
    DestroyPage(mode == kDataModeDiagnosis ? kDataModeParameter : kDataModeDiagnosis);
    if (IApplicationView* view = AsView(page)) {
        view->Activate();
    }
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
        oldPage->Deactivate();
    }
    platform::DropErrors([&] { Show(); });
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
    ICommonPage* diagnosis =
        AdoptPage(platform::MakeOwned<CSegmentDiagnosisPage>(this, Dtm(), GetBlockIndex()),
                  L"SEGMENT_DIAGNOSISPAGE_TITLE");
    *PageSlot(kDataModeDiagnosis) = diagnosis;
    ITextResource* texts = GetTextResource();
    const auto text = [&](const wchar_t* key) { return texts != nullptr ? texts->GetTextByKey(key) : key; };
    AddPage(text(L"SEGMENT_PARAMTAB_TITLE"), platform::Owned<IApplicationView>(AsView(diagnosis)));
    auto graph = platform::MakeOwned<CGraphOverviewPageEx>(GetBlockIndex(), Dtm());
    graph->Create(Hwnd());
    SetWindowContextHelpId(graph->Hwnd(), kHelpSegmentGraph);
    graphPage_ = graph.get();
    AddPage(text(L"SEGMENT_GRAPHTAB_TITLE"), platform::Owned<IApplicationView>(graph.release()));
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
            if (IApplicationView* page = TabControl().GetPage(kDataTab)) {
                SendMessageW(page->GetHwnd(), CNavigationArea::kLeaveGroupMessage, 0, 0);
            }
            return win::Handled(0);
        default: break;
    }
    if (const win::Result result = CTabbedApplicationViewBase::OnMessage(message); result.handled) {
        return result;
    }
    return win::ReflectNotification(message);
}
