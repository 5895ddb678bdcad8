#include "diagnosis/controls/ColumnPlacement.h"

RECT ColumnRect(HWND column, HWND host) {
    RECT rect{};
    if (::IsWindow(column) && GetWindowRect(column, &rect)) {
        MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

void PlaceWindow(HWND window, int x, int y, int width, int height) {
    if (::IsWindow(window)) {
        MoveWindow(window, x, y, width, height, TRUE);
    }
}
