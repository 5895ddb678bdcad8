#pragma once
#include <windows.h>

class ILayoutManager;

// What a layout manager sees of the view it lays out.
class IApplicationViewLayout {
public:
    virtual ~IApplicationViewLayout() = default;
    virtual ILayoutManager* GetLayoutManager() = 0;
    // The view owns the manager from then on.
    virtual void SetLayoutManager(ILayoutManager* manager) = 0;
    // Scrolls back to the origin and makes size the scrollable content size.
    virtual void SetContentSize(SIZE size) = 0;
};
