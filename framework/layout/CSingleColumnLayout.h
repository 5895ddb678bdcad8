#pragma once
#include "framework/layout/CLayoutManagerBase.h"

// One column, first added on top, a fixed gap between neighbours.
class CSingleColumnLayout : public CLayoutManagerBase {
public:
    static constexpr LONG kLeftMargin = 8;
    static constexpr LONG kTopMargin = 8;
    static constexpr LONG kGap = 8;

    void DoLayout() override;

protected:
    void Track(ILayoutItem& item) override;
};
