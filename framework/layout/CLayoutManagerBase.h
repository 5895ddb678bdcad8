#pragma once
#include <windows.h>

#include <vector>

#include "framework/contracts/ILayoutManager.h"

// What both layout managers keep: the items in the order they were added (the view owns them), the extent
// tracked so far, which only grows, and the view that receives the content size.
class CLayoutManagerBase : public ILayoutManager {
public:
    // A null item is ignored; any other is appended and grows the tracked extent.
    void AddItem(ILayoutItem* item) final;
    void SetView(IApplicationViewLayout* view) override { view_ = view; }

protected:
    // Grows the tracked extent by an item as it stands now.
    virtual void Track(ILayoutItem& item) = 0;
    void ReportContentSize(SIZE size) const;

    std::vector<ILayoutItem*> items_;
    LONG width_ = 0;
    LONG height_ = 0;

private:
    IApplicationViewLayout* view_ = nullptr;
};
