#pragma once
#include "framework/layout/CLayoutManagerBase.h"

// Leaves every control where its own location put it and only measures: the content is as wide and as
// tall as the furthest right and bottom edges of the controls.
class CDummyLayout : public CLayoutManagerBase {
public:
    void DoLayout() override;

protected:
    void Track(ILayoutItem& item) override;
};
