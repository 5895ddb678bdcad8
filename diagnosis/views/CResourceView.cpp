#include "diagnosis/views/CResourceView.h"

#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/pages/CResourcePage.h"
#include "diagnosis/views/ViewIds.h"

CResourceView::CResourceView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode)
    : CBlockView(std::move(dtm), target, dataMode, kFirstSegmentBlock, 0) {}

platform::Owned<ICommonPage> CResourceView::CreatePage() {
    const wchar_t* title = GetDataMode() == kDataModeParameter ? L"RESOURCBLOCK_PAGE_TITLE" : nullptr;
    return AdoptPage(platform::MakeOwned<CResourcePage>(this, Dtm()), title, kHelpResource);
}

int CResourceView::GetPageKind() {
    switch (GetDataMode()) {
        case kDataModeParameter: return kPageResourceParam;
        case kDataModeDiagnosis: return kPageResourceDiagnosis;
        default: return kPageNone;
    }
}
