#pragma once
#include <windows.h>

namespace win {

// Keeps a shown window from drawing while many of its children are made and moved, then has it drawn once,
// whole. A window that is not shown is left as it is: nothing of it is drawn anyway.
class DrawingPause {
public:
    explicit DrawingPause(HWND window) noexcept;
    ~DrawingPause();
    DrawingPause(const DrawingPause&) = delete;
    DrawingPause& operator=(const DrawingPause&) = delete;

private:
    HWND window_ = nullptr;
};

}  // namespace win
