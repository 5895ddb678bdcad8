#pragma once
#include <windows.h>

#include <memory>

#include "platform/win/Handles.h"

// What the rows of the device pages draw alike: the small alert and pre-alert icons and the background of a
// read-only field. Each is made once and shared by the rows that live; the last row to let go frees it.
// Icons and brushes are among the objects a process has only 10,000 of, so a page of a thousand rows does
// not make a thousand of each.
class RowResources {
public:
    RowResources();

    static std::shared_ptr<const RowResources> Shared();

    // 16 x 16 module icons.
    HICON AlertIcon() const noexcept { return alertIcon_.Get(); }
    HICON PreAlertIcon() const noexcept { return preAlertIcon_.Get(); }
    HBRUSH ReadOnlyBrush() const noexcept { return readOnlyBrush_.Get(); }

private:
    win::UniqueIcon alertIcon_;
    win::UniqueIcon preAlertIcon_;
    win::UniqueBrush readOnlyBrush_;
};
