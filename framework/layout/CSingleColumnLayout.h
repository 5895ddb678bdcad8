#pragma once
#include "framework/layout/CLayoutManagerBase.h"

// Stacks the controls in one column in the order they were added, each a gap below the one before.
class CSingleColumnLayout : public CLayoutManagerBase {
public:
    static constexpr LONG kLeftMargin = 8;
    static constexpr LONG kTopMargin = 8;
    static constexpr LONG kGap = 8;

    void DoLayout() override;

protected:
    void Track(ILayoutItem& item) override;
};
