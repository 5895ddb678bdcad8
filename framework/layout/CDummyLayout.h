#pragma once
#include "framework/layout/CLayoutManagerBase.h"

// Leaves every control where its own location put it and only measures: the content reaches from the
// origin to the largest right and bottom edges seen.
class CDummyLayout : public CLayoutManagerBase {
public:
    void DoLayout() override;

protected:
    void Track(ILayoutItem& item) override;
};
