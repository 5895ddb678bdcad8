#pragma once
#include "diagnosis/views/CBlockViewCore.h"
#include "framework/contracts/ControlStatus.h"
#include "resource.h"

// The view of the resource block: one resource page in every data mode, titled only in mode Parameter.
// It reports no status of its own.
class CResourceView : public CBlockView<CResourceView, IDD_RESOURCE_VIEW> {
public:
    CResourceView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode);

    platform::Owned<ICommonPage> CreatePage() override;
    int GetPageKind() override;
    int GetStatus() override { return kStatusNormal; }
    // The view's own controls (it has none); its page is not reached.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the block view's pages are skipped on purpose
    void UpdateEnableState() override { CApplicationViewCore::UpdateEnableState(); }
};
