#pragma once
#include "diagnosis/views/CBlockViewCore.h"
#include "resource.h"

// The view of one device of a segment: its parameter page or its diagnosis page, by data mode.
class CDeviceView : public CBlockView<CDeviceView, IDD_DEVICE_VIEW> {
public:
    using CBlockView::CBlockView;

    platform::Owned<ICommonPage> CreatePage() override;
    int GetPageKind() override;
};
