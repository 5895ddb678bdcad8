#pragma once

class ILayoutItem;
class IApplicationViewLayout;

// Places the controls of a generic view and gives the view its content size.
class ILayoutManager {
public:
    virtual ~ILayoutManager() = default;
    virtual void AddItem(ILayoutItem* item) = 0;
    virtual void DoLayout() = 0;
    virtual void SetView(IApplicationViewLayout* view) = 0;
};
