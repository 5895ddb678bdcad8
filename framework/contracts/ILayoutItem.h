#pragma once
#include <windows.h>

// How layout managers and factories measure and place a control: the rectangle around all its windows.
class ILayoutItem {
public:
    virtual ~ILayoutItem() = default;
    virtual SIZE GetSize() = 0;
    // Where the item starts, in its view's client area.
    virtual POINT GetPosition() = 0;
    virtual void SetLocation(int x, int y) = 0;
    virtual int GetGroupType() const { return groupType_; }
    void SetGroupType(int groupType) noexcept { groupType_ = groupType; }

private:
    int groupType_ = 0;
};
