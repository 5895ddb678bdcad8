#pragma once
#include <windows.h>

#include "platform/win/Window.h"

// An etched horizontal line across the middle of its window: a shadow line with a highlight line below it,
// on the button face colour. It paints itself the same way for the screen and for WM_PRINT.
class CSeparator : public win::Window {
public:
    // Creates the line in rect of parent's client area; an earlier line of this object goes first.
    void Create(HWND parent, const RECT& rect);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void Paint(HDC dc) const;
};
