#include "framework/layout/CDummyLayout.h"

#include <algorithm>

#include "framework/contracts/ILayoutItem.h"

void CDummyLayout::Track(ILayoutItem& item) {
    const SIZE size = item.GetSize();
    const POINT position = item.GetPosition();
    width_ = std::max(width_, position.x + size.cx);
    height_ = std::max(height_, position.y + size.cy);
}

void CDummyLayout::DoLayout() {
    // The extent is never reset: an item moved towards the origin leaves it as large as it was.
    for (ILayoutItem* item : items_) {
        Track(*item);
    }
    ReportContentSize(SIZE{width_, height_});
}
