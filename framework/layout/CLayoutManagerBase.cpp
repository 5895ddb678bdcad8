/*
 * Keeps the items in the order they arrive and passes a measured content size to the view, if one
 * is set.
 */
#include "framework/layout/CLayoutManagerBase.h"

#include "framework/contracts/IApplicationViewLayout.h"
#include "framework/contracts/ILayoutItem.h"

void CLayoutManagerBase::AddItem(ILayoutItem* item) {
    if (item == nullptr) {
        return;
    }
    items_.push_back(item);
    Track(*item);
}

void CLayoutManagerBase::ReportContentSize(SIZE size) const {
    if (view_ != nullptr) {
        view_->SetContentSize(size);
    }
}
