#pragma once
#include "diagnosis/pages/CColumnPageCore.h"
#include "diagnosis/pages/CCommonPage.h"
#include "resource.h"

// The segment view's first tab in data mode Parameter, with the check box that has the segment monitored
// alone. Leaving the segment switches monitoring back off.
class CSegmentParamPage : public CCommonPage<CSegmentParamPage, IDD_PARAMETER_PAGE, CColumnPageCore> {
public:
    CSegmentParamPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm, int blockIndex);

    int GetBlockIndex() const noexcept { return blockIndex_; }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    void OnMonitorOnlyBox();
    void OnLeaveSegment();

    int blockIndex_;
};
