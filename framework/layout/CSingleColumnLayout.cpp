#include "framework/layout/CSingleColumnLayout.h"

#include <algorithm>

#include "framework/contracts/ILayoutItem.h"

void CSingleColumnLayout::Track(ILayoutItem& item) {
    const SIZE size = item.GetSize();
    height_ += size.cy + kGap;
    width_ = std::max(width_, size.cx);
}

void CSingleColumnLayout::DoLayout() {
    LONG next = kTopMargin;
    for (ILayoutItem* item : items_) {
        item->SetLocation(kLeftMargin, next);
        // Read back: the item decides where it actually landed and how tall it is now.
        next = item->GetPosition().y + item->GetSize().cy + kGap;
    }
    // The extent comes from the sizes taken as the items came in, with no margin right or below.
    ReportContentSize(SIZE{width_ + kLeftMargin, height_});
}
