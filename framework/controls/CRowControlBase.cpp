#include "framework/controls/CRowControlBase.h"

#include "framework/controls/WindowPlacement.h"

RECT CRowControlBase::GetBoundingRect() const {
    RECT bounds{};
    for (const HWND window : BoundingWindows()) {
        UnionWindowRect(bounds, window);
    }
    return bounds;
}

SIZE CRowControlBase::GetSize() {
    const RECT bounds = GetBoundingRect();
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

POINT CRowControlBase::GetPosition() {
    return CornerIn(GetBoundingRect(), HostWindow());
}

void CRowControlBase::SetLocation(int x, int y) {
    MoveGroupTo(RowWindows(), GetBoundingRect(), HostWindow(), x, y);
}
