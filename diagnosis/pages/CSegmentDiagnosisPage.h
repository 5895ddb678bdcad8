#pragma once
#include "diagnosis/pages/CColumnPageCore.h"
#include "diagnosis/pages/CCommonPage.h"
#include "resource.h"

// The segment view's first tab in data mode Diagnosis. When the selection leaves the segment while the
// segment was monitored alone, monitoring is switched back off.
class CSegmentDiagnosisPage : public CCommonPage<CSegmentDiagnosisPage, IDD_DIAGNOSIS_PAGE, CColumnPageCore> {
public:
    CSegmentDiagnosisPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm, int blockIndex);

    int GetBlockIndex() const noexcept { return blockIndex_; }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    int blockIndex_;
};
