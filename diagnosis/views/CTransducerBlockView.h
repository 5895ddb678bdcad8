#pragma once
#include "diagnosis/views/CBlockViewCore.h"
#include "resource.h"

// The view of the transducer block. Its pages are those of block 10, which carries the module's self test,
// whatever entry selected the view.
class CTransducerBlockView : public CBlockView<CTransducerBlockView, IDD_TRANSDUCER_BLOCK_VIEW> {
public:
    CTransducerBlockView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode);

    platform::Owned<ICommonPage> CreatePage() override;
    int GetPageKind() override;
};
