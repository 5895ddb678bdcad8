#pragma once
#include <windows.h>

#include <vector>

#include "framework/controls/CFdtControlBase.h"

// A field control laid out as one row of windows (label, status icon, input windows, unit). It measures
// and moves as the rectangle its windows cover together; each keeps its place within that rectangle.
class CRowControlBase : public CFdtControlBase {
public:
    using CFdtControlBase::CFdtControlBase;

    SIZE GetSize() override;
    POINT GetPosition() override;
    void SetLocation(int x, int y) override;
    // The screen rectangle the row covers.
    RECT GetBoundingRect() const;

protected:
    // Every window of the row; handles that are no windows (yet) are skipped.
    virtual std::vector<HWND> RowWindows() const = 0;
    // The windows whose union is the row's rectangle: all of them, unless a row knows fewer suffice.
    virtual std::vector<HWND> BoundingWindows() const { return RowWindows(); }
};
