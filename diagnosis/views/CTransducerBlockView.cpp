/*
 * Picks the parameter or diagnosis page by data mode and gives both the same title and help id.
 * Each page is built for kBlockTransducer, not for the block index the view holds, so a change of
 * that index does not change what a new page is asked to show.
 */
#include "diagnosis/views/CTransducerBlockView.h"

#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/pages/CDeviceSTBDiagnosisPage.h"
#include "diagnosis/pages/CDeviceSTBParamPage.h"
#include "diagnosis/views/ViewIds.h"

namespace {
constexpr wchar_t kTitleKey[] = L"STB_PARAMPAGE_TITLE";
}

CTransducerBlockView::CTransducerBlockView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode)
    : CBlockView(std::move(dtm), target, dataMode, kFirstSegmentBlock, 0) {}

platform::Owned<ICommonPage> CTransducerBlockView::CreatePage() {
    switch (GetDataMode()) {
        case kDataModeParameter:
            return AdoptPage(platform::MakeOwned<CDeviceSTBParamPage>(this, Dtm(), kBlockTransducer, 0),
                             kTitleKey, kHelpDevice);
        case kDataModeDiagnosis:
            return AdoptPage(platform::MakeOwned<CDeviceSTBDiagnosisPage>(this, Dtm(), kBlockTransducer, 0),
                             kTitleKey, kHelpDevice);
        default: return nullptr;
    }
}

// Covers the same modes as CreatePage: a mode added to one switch needs its case in the other.
int CTransducerBlockView::GetPageKind() {
    switch (GetDataMode()) {
        case kDataModeParameter: return kPageTransducerBlockParam;
        case kDataModeDiagnosis: return kPageTransducerBlockDiagnosis;
        default: return kPageNone;
    }
}
